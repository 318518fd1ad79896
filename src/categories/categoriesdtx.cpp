/*
 * Supplies the wxWidgets run-time class information that CategoriesDTX declares in its header.
 */
#include "categories/categoriesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CategoriesDTX, wxObject);
