/*
 * Defines the run-time class information that wxWidgets uses for PrincipalCurrencyDTX.
 */
#include "accounts/principalcurrencydtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(PrincipalCurrencyDTX, wxObject);
