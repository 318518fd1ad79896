/*
 * Defines the wxWidgets run-time class information declared in the header, allowing creation by
 * name.
 */
#include "qif/importquickenfiledtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ImportQuickenFileDTX, wxObject);
