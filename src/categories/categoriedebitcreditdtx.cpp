/*
 * Registers the sense dialog's data class with wxWidgets' run-time type information.
 */
#include "categories/categoriedebitcreditdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CategorieDebitCreditDTX, wxObject);
