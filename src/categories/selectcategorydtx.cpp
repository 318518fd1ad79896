/*
 * Gives the picker's data class its wxWidgets run-time type information.
 */
#include "categories/selectcategorydtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SelectCategoryDTX, wxObject);
