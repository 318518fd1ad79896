/*
 * Gives the VAT report's data class its wxWidgets run-time type information.
 */
#include "categories/reportvatdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ReportVatDTX, wxObject);
