/*
 * Supplies the run-time class information that wxWidgets needs for CompteDTX.
 */
#include "accounts/comptedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CompteDTX, wxObject);
