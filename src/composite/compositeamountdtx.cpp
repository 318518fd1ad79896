/*
 * Registers the data carrier with wxWidgets' run-time class information, for creation by name.
 */
#include "composite/compositeamountdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CompositeAmountDTX, wxObject);
