/*
 * Supplies the run-time class information that InterroDTX declares with wxDECLARE_DYNAMIC_CLASS.
 */
#include "query/interrodtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(InterroDTX, wxObject);
