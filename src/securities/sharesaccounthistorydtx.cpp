/*
 * Registers the history's data carrier with wxWidgets' run-time class information.
 */
#include "securities/sharesaccounthistorydtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SharesAccountHistoryDTX, wxObject);
