/*
 * Supplies the wxWidgets run-time class information that lets GestionTitresDTX be created by name.
 */
#include "securities/gestiontitresdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GestionTitresDTX, wxObject);
