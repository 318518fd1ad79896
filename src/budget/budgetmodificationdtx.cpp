/*
 * Registers the line dialog's data class with wxWidgets' run-time type information.
 */
#include "budget/budgetmodificationdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(BudgetModificationDTX, wxObject);
