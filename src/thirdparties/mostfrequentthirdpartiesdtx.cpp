/*
 * Registers the shortlist dialog's data class with wxWidgets' run-time class information.
 */
#include "thirdparties/mostfrequentthirdpartiesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(MostFrequentThirdPartiesDTX, wxObject);
