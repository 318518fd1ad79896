/*
 * Registers the date picker's data class with wxWidgets' run-time class information.
 */
#include "query/datedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(DateDTX, wxObject);
