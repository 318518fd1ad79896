/*
 * Registers the question's data class with wxWidgets' run-time class information.
 */
#include "qif/translatetransactioncodesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(TranslateTransactionCodesDTX, wxObject);
