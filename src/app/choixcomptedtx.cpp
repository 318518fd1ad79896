/*
 * Supplies the wxWidgets run-time class information that ChoixCompteDTX declares.
 */
#include "app/choixcomptedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChoixCompteDTX, wxObject);
