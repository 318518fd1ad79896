/*
 * Supplies the wxWidgets run-time class information that ChoixDisqueDTX declares.
 */
#include "app/choixdisquedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChoixDisqueDTX, wxObject);
