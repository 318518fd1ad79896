/*
 * Registers the value chart's data carrier with wxWidgets' run-time class information.
 */
#include "securities/valeursboursedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ValeursBourseDTX, wxObject);
