/*
 * Defines the run-time class information that wxWidgets uses for GestionComptesDTX.
 */
#include "accounts/gestioncomptesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GestionComptesDTX, wxObject);
