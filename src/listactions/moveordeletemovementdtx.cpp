/*
 * Supplies the wxWidgets run-time class information for the dialog's data object.
 */
#include "listactions/moveordeletemovementdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(MoveOrDeleteMovementDTX, wxObject);
