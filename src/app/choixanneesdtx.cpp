/*
 * Supplies the wxWidgets run-time class information that ChoixAnneesDTX declares.
 */
#include "app/choixanneesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChoixAnneesDTX, wxObject);
