/*
 * Registers the data class with the run-time type information of wxWidgets.
 */
#include "thirdparties/gestiontiersdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GestionTiersDTX, wxObject);
