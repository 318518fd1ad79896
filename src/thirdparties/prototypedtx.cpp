/*
 * Supplies the wxWidgets run-time class information declared for PrototypeDTX.
 */
#include "thirdparties/prototypedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(PrototypeDTX, wxObject);
