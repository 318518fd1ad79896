/*
 * Registers BankDTX with the wxWidgets run-time class information.
 */
#include "thirdparties/bankdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(BankDTX, wxObject);
