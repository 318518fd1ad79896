/*
 * Gives the restructuring dialog's data class its wxWidgets run-time type information.
 */
#include "categories/catgoriesrestructuredtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CatgoriesRestructureDTX, wxObject);
