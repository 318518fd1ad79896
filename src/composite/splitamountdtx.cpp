/*
 * Registers the split picker's data carrier with wxWidgets' run-time class information.
 */
#include "composite/splitamountdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SplitAmountDTX, wxObject);
