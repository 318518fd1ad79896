/*
 * Gives the ledger's data carrier its wxWidgets run-time class information.
 */
#include "association/grandlivredtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GrandLivreDTX, wxObject);
