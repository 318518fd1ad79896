/*
 * Registers the month chooser's data class with wxWidgets' run-time class information.
 */
#include "printing/selectmonthtoprintdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SelectMonthToPrintDTX, wxObject);
