/*
 * Registers the form's exchange object with wxWidgets for creation by name.
 */
#include "securities/mouvementctdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(MouvementCTDTX, wxObject);
