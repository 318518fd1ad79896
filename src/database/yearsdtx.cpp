/*
 * Supplies the wxWidgets run-time class information that the YearsDTX header declares.
 */
#include "database/yearsdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(YearsDTX, wxObject);
