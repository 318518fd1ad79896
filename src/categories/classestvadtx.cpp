/*
 * Gives the VAT classes dialog's data its wxWidgets run-time type information.
 */
#include "categories/classestvadtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ClassesTVADTX, wxObject);
