/*
 * Supplies the wxWidgets run-time class information that AproposDTX declares.
 */
#include "app/aproposdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(AproposDTX, wxObject);
