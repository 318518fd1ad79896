/*
 * Registers the element dialog's data carrier with wxWidgets' run-time class information.
 */
#include "composite/compositeamountitemdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CompositeAmountItemDTX, wxObject);
