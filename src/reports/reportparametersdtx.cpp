/*
 * Registers ReportParametersDTX with wxWidgets' run-time class information, with wxObject as its
 * base.
 */
#include "reports/reportparametersdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ReportParametersDTX, wxObject);
