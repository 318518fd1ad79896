/*
 * Defines the run-time class information that lets wxWidgets create PreferencesDTX by name.
 */
#include "app/preferencesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreferencesDTX, wxObject);
