/*
 * Gives ReportDTX its wxWidgets runtime class information and creation by name.
 */
#include "reports/reportdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ReportDTX, wxObject);
