/*
 * Supplies the wxWidgets run-time class information that the class declares in its header.
 */
#include "pending/repetitiondtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(RepetitionDTX, wxObject);
