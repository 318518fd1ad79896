/*
 * Supplies the wxWidgets run-time class information that ChoixDateDTX declares.
 */
#include "app/choixdatedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChoixDateDTX, wxObject);
