/*
 * Registers CompositesDTX with wxWidgets, so it can be created by class name.
 */
#include "accounts/compositesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CompositesDTX, wxObject);
