/*
 * Registers SelectBankStatementDTX with wxWidgets' run-time class information.
 */
#include "reports/selectbankstatementdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SelectBankStatementDTX, wxObject);
