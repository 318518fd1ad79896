/*
 * Registers the chooser's data carrier with wxWidgets' run-time type information.
 */
#include "composite/choixnotedefraisdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChoixNoteDeFraisDTX, wxObject);
