/*
 * Registers the budget editor's data class with wxWidgets' run-time type information.
 */
#include "budget/budgetmanagementdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(BudgetManagementDTX, wxObject);
