/*
 * Registers the amount dialog's data class with wxWidgets' run-time type information.
 */
#include "pending/modifyamountdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ModifyAmountDTX, wxObject);
