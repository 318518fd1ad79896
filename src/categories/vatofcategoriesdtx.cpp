/*
 * Registers the carrier class with wxWidgets' run-time type information.
 */
#include "categories/vatofcategoriesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(VatOfCategoriesDTX, wxObject);
