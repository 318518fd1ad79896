/*
 * Registers the data-transfer class with wxWidgets' run-time type information.
 */
#include "reconciliation/rapprochementdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(RapprochementDTX, wxObject);
