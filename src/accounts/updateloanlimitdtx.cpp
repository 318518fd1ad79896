/*
 * Supplies the run-time class information behind wxWidgets' creation by name.
 */
#include "accounts/updateloanlimitdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(UpdateLoanLimitDTX, wxObject);
