#pragma once
// The texts of the weighted average purchase price of a share (PAMP of
// Titres): written with a "." whatever the interface language; older files
// hold them with a ",", so both are read. The price itself comes from the
// rows (share_positions.h).

#include <wx/string.h>

// A number written with that many decimals and a "." ("%.*f" in the C locale).
wxString CNumberText(double value, int decimals);

// A stored number read with either decimal separator; empty or unreadable
// text gives 0.
double ReadStoredNumber(const wxString& text);
