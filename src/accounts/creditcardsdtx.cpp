/*
 * Supplies the run-time class information that wxWidgets needs for CreditCardsDTX.
 */
#include "accounts/creditcardsdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CreditCardsDTX, wxObject);
