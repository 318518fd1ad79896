/*
 * Supplies the wxWidgets run-time class information for the dialog's data object.
 */
#include "database/fiscalyeardtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(FiscalYearDTX, wxObject);
