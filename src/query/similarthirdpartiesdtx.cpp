/*
 * Gives the dialog's data object its wxWidgets run-time class information.
 */
#include "query/similarthirdpartiesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SimilarThirdPartiesDTX, wxObject);
