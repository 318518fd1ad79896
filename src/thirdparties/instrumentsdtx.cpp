/*
 * Registers the instrument dialog's data class with wxWidgets' run-time class information.
 */
#include "thirdparties/instrumentsdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(InstrumentsDTX, wxObject);
