/*
 * Registers MouvementCCDTX with wxWidgets' run-time type information, for creation by name.
 */
#include "entry/mouvementccdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(MouvementCCDTX, wxObject);
