/*
 * Registers the holdings report's data carrier with wxWidgets' run-time class information.
 */
#include "securities/sharesinstantreportdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SharesInstantReportDTX, wxObject);
