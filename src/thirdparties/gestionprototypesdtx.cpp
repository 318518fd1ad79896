/*
 * Registers the data class with the run-time type information of wxWidgets.
 */
#include "thirdparties/gestionprototypesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GestionPrototypesDTX, wxObject);
