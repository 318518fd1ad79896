#pragma once
// Amounts in cents. Money is a signed 64-bit count of cents (long); SQL gets
// it as plain decimal text, the user sees units, a separator ("," when comma
// is true, else ".") and two digits, without grouping. Typed amounts accept
// either separator whatever the preference, never more than two digits after
// it, and the minus sign U+2212 as "-".

#include <wx/string.h>

class wxGrid;
class wxTextCtrl;

// Amount field filter. Keystroke mode: the character just typed stands before
// caret; the text is repaired in place (one separator, a third decimal
// refused) and caret is given back. Whole-text mode (whole true and caret
// >= 2, a pasted value): the text is cleaned and normalised to the
// separator; -1 when its decimals cannot be placed or are more than two (the
// text is then left for the field's own refusal). 0 when there was nothing
// to do.
int ValidateMontant(wxString* text, int caret, bool comma, bool whole);
// The same on a field's value and insertion point, written back. A change
// that WatchAmountPaste saw pasted is filtered in whole-text mode.
int ValidateMontant(wxTextCtrl* field, bool comma, bool whole);
// Lets ValidateMontant tell a paste into field from a keystroke, so that a
// pasted value is refused whole rather than cut to two decimals.
void WatchAmountPaste(wxTextCtrl* field);

// A typed amount as a cents text for SQL: "12,5" gives "1250". A text with
// more than two digits after its separator, or with separators of both
// kinds, gives an empty text (no amount).
wxString MontantToCentimesToString(wxString text, bool comma);
wxString MontantToCentimesToString(wxTextCtrl* field, bool comma);
wxString MontantToCentimesToString(long cents);
// The sum of two typed amounts, as a cents text; empty past the range of cents.
wxString MontantToCentimesToString(wxString a, wxString b, bool comma);

// A typed amount as cents; 0 for a text that is not an amount.
long EurosToLong(wxString text);
long EurosToLong(wxTextCtrl* field);
long EurosToLong(wxGrid* grid, int row, int column);

// Cents as display text; the number 0 gives an empty text.
wxString MontantToEurosToString(long cents, bool comma);
// A balance shows its zero ("0,00"), where a list cell leaves it blank.
wxString BalanceText(long cents, bool comma);
// A stored cents text as display text; "0" gives "0,00".
wxString MontantToEurosToString(wxString cents, bool comma);
wxString MontantToEurosToString(wxTextCtrl* field, bool comma);
// A price or average with the given number of decimals, cut, not rounded.
wxString MontantToEurosToString(double value, bool comma, int decimals);

// VAT conversions; rate in percent.
wxString Ttc2Ht(long centsWithVat, double rate);
wxString Ttc2Ht(wxString amount, double rate);
wxString Ttc2Ht(wxTextCtrl* field, double rate);
wxString Ht2Ttc(long centsWithoutVat, double rate); // empty past the range of cents
wxString Ht2Ttc(wxString amount, double rate);
wxString Ht2Ttc(wxTextCtrl* field, double rate);
