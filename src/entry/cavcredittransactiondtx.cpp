/*
 * Registers the transfer object with wxWidgets' run-time class information.
 */
#include "entry/cavcredittransactiondtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CAVCreditTransactionDTX, wxObject);
