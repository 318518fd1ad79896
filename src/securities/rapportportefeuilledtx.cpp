/*
 * Registers the report's data class with wxWidgets for dynamic creation.
 */
#include "securities/rapportportefeuilledtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(RapportPortefeuilleDTX, wxObject);
