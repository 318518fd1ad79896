/*
 * Supplies the wxWidgets run-time class information for the warning's data object.
 */
#include "entry/futuretransactiondtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(FutureTransactionDTX, wxObject);
