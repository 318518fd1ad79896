/*
 * Registers PresentationReleveDTX with wxWidgets' run-time class information for creation by name.
 */
#include "reports/presentationrelevedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(PresentationReleveDTX, wxObject);
