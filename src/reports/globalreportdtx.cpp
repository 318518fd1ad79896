/*
 * Registers GlobalReportDTX with wxWidgets' run-time class information, so it can be created by
 * name.
 */
#include "reports/globalreportdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GlobalReportDTX, wxObject);
