// Amounts in cents: the amount field filter and the conversions between
// typed text, cents and display text.

#include "foundation/amounts.h"

#include <wx/grid.h>
#include <wx/textctrl.h>

#include <cmath>

namespace
{

const wxString amountAlphabet = "0123456789-,. ";
const wxUniChar minusSign = 0x2212; // the typographic minus some sources copy

bool InAlphabet(wxUniChar c)
{
    return amountAlphabet.find(c) != wxString::npos;
}

bool IsSeparator(wxUniChar c)
{
    return c == ',' || c == '.';
}

// The first separator of either kind; npos when none.
size_t FirstSeparator(const wxString& text)
{
    return text.find_first_of(",.");
}

size_t CountSeparators(const wxString& text)
{
    return static_cast<size_t>(text.Freq(',') + text.Freq('.'));
}

// Characters after the first separator of either kind; -1 when none.
long Decimals(const wxString& text)
{
    const size_t p = FirstSeparator(text);
    return p == wxString::npos ? -1 : static_cast<long>(text.length() - p - 1);
}

// Characters after the first occurrence of c; -1 when c does not occur.
long After(const wxString& text, wxUniChar c)
{
    const size_t p = text.find(c);
    return p == wxString::npos ? -1 : static_cast<long>(text.length() - p - 1);
}

// A separator typed too early leaves more than two digits after it: drop
// it rather than guess.
void DropMisplacedSeparator(wxString& text, size_t typed)
{
    if (typed > 0 && text.length() - typed - 1 > 2)
        text.erase(typed, 1);
}

// A pasted value without the characters an amount never holds; a "-" only
// in first place.
wxString KeepAmountCharacters(const wxString& text)
{
    wxString kept;
    for (wxUniChar c : text)
    {
        if (c == minusSign)
            c = '-';
        if (InAlphabet(c) && (c != '-' || kept.empty()))
            kept += c;
    }
    return kept;
}

int WholeText(wxString& text, int caret, bool comma)
{
    if (text.empty())
        return 0;
    text = KeepAmountCharacters(text);
    if (text.empty())
        return 0;
    text.Trim(true).Trim(false);

    if (comma)
    {
        // Points followed by more than two characters group thousands.
        while (After(text, '.') > 2)
            text.erase(text.find('.'), 1);
        text.Replace(".", ",");
        // Never more than two decimals: a value that has them is not read.
        if (text.Freq(',') > 1 || After(text, ',') > 2)
            return -1;
        return static_cast<int>(text.length());
    }
    if (text.find('.') != wxString::npos)
    {
        if (After(text, '.') != 2)
            return -1;
        text.Replace(",", "");
        return caret;
    }
    if (text.find(',') != wxString::npos)
    {
        if (After(text, ',') != 2)
            return -1;
        text.Replace(",", ".");
        return caret;
    }
    text += ".00";
    return caret;
}

int Keystroke(wxString& text, int caret, bool comma)
{
    if (caret <= 0 || static_cast<size_t>(caret) > text.length())
        return caret < 0 ? 0 : caret;
    const size_t typed = static_cast<size_t>(caret - 1);
    wxUniChar c = text[typed];
    if (c == minusSign)
    {
        c = '-';
        text[typed] = c;
    }

    if (!InAlphabet(c))
        text.Replace(wxString(c), "");
    else if (IsSeparator(c))
    {
        // Under the comma preference a "." is a comma; under the point
        // preference a "," is read as the other separator. Either way an
        // amount has one separator.
        if (comma)
            text[typed] = ',';
        if (CountSeparators(text) > 1)
            text.erase(typed, 1);
        else
            DropMisplacedSeparator(text, typed);
    }

    // A third decimal is refused, after either separator.
    if (Decimals(text) > 2)
        text.RemoveLast();
    return caret;
}

const char* const pastedMark = "amount pasted";

wxString FieldValue(wxTextCtrl* field)
{
    return field != nullptr ? field->GetValue() : wxString();
}

double ReadDouble(wxString text)
{
    text.Replace(",", ".");
    text.Trim(true).Trim(false);
    double v = 0;
    if (!text.ToCDouble(&v))
        return 0;
    return v;
}

} // namespace

int ValidateMontant(wxString* text, int caret, bool comma, bool whole)
{
    if (whole && caret >= 2)
        return WholeText(*text, caret, comma);
    return Keystroke(*text, caret, comma);
}

void WatchAmountPaste(wxTextCtrl* field)
{
    field->Bind(wxEVT_TEXT_PASTE, [field](wxClipboardTextEvent& event) {
        field->SetClientData(const_cast<char*>(pastedMark));
        event.Skip();
    });
}

int ValidateMontant(wxTextCtrl* field, bool comma, bool whole)
{
    if (field->GetClientData() == pastedMark)
    {
        field->SetClientData(nullptr);
        whole = true;
    }
    wxString text = field->GetValue();
    const int caret = static_cast<int>(field->GetInsertionPoint());
    if (whole && caret >= 2)
    {
        // Removals show at once and raise the field's change event, as typed
        // deletions would.
        const wxString kept = KeepAmountCharacters(text);
        if (kept != text)
            field->SetValue(kept);
    }
    const int result = ValidateMontant(&text, caret, comma, whole);
    if (result == 0)
        return 0;
    field->ChangeValue(text);
    if (result > 0)
        field->SetInsertionPoint(result);
    else
        field->SetInsertionPointEnd();
    return result;
}

wxString MontantToCentimesToString(wxString text, bool comma)
{
    if (text.empty() || text == "0" || text == "0,00" || text == "0.00")
        return "0";
    text.Replace(" ", "");
    text.Replace(wxString(minusSign), "-");
    wxUniChar sep = comma ? ',' : '.';
    size_t p = text.find(sep);
    if (p == wxString::npos)
    {
        sep = comma ? '.' : ',';
        p = text.find(sep);
    }
    if (p == wxString::npos)
        return text + "00";
    text.Replace(wxString(sep), "");
    const size_t decimals = text.length() - p;
    // A third decimal, or a second separator, is no amount: never read it as
    // the cents of a smaller one.
    if (decimals > 2 || FirstSeparator(text) != wxString::npos)
        return wxString();
    if (decimals == 1)
        text += "0";
    else if (decimals == 0)
        text += "00";
    return text;
}

wxString MontantToCentimesToString(wxTextCtrl* field, bool comma)
{
    return MontantToCentimesToString(FieldValue(field), comma);
}

wxString MontantToCentimesToString(long cents)
{
    return wxString::Format("%ld", cents);
}

wxString MontantToCentimesToString(wxString a, wxString b, bool /*comma*/)
{
    long sum = 0;
    if (__builtin_add_overflow(EurosToLong(a), EurosToLong(b), &sum))
        return wxString(); // past the range of cents: no amount, never a wrapped one
    return wxString::Format("%.2ld", sum);
}

long EurosToLong(wxString text)
{
    long cents = 0;
    if (!MontantToCentimesToString(text, true).ToLong(&cents))
        return 0;
    return cents;
}

long EurosToLong(wxTextCtrl* field)
{
    return EurosToLong(FieldValue(field));
}

long EurosToLong(wxGrid* grid, int row, int column)
{
    if (grid == nullptr || grid->GetTable() == nullptr)
        return EurosToLong(wxString());
    return EurosToLong(grid->GetCellValue(row, column));
}

wxString MontantToEurosToString(long cents, bool comma)
{
    if (cents == 0)
        return wxString();
    // Unsigned, so that even the most negative amount has a magnitude.
    const unsigned long magnitude =
        cents < 0 ? 0UL - static_cast<unsigned long>(cents) : static_cast<unsigned long>(cents);
    return wxString(cents < 0 ? "-" : "") +
           wxString::Format("%lu%c%02lu", magnitude / 100, comma ? ',' : '.', magnitude % 100);
}

wxString BalanceText(long cents, bool comma)
{
    return cents == 0 ? wxString(comma ? "0,00" : "0.00") : MontantToEurosToString(cents, comma);
}

wxString MontantToEurosToString(wxString cents, bool comma)
{
    const wxString sep = comma ? "," : ".";
    if (cents.empty())
        return cents;
    if (cents == "0")
        return "0" + sep + "00";
    const size_t p = cents.find(sep);
    if (p != wxString::npos && p > 0)
        return cents;
    const bool negative = cents.StartsWith("-");
    wxString digits = negative ? cents.Mid(1) : cents;
    while (digits.length() < 3)
        digits.Prepend("0");
    digits.insert(digits.length() - 2, sep);
    return negative ? "-" + digits : digits;
}

wxString MontantToEurosToString(wxTextCtrl* field, bool comma)
{
    return MontantToEurosToString(FieldValue(field), comma);
}

wxString MontantToEurosToString(double value, bool comma, int decimals)
{
    wxString text = wxString::FromCDouble(value, 6);
    const size_t p = text.find('.');
    if (p == wxString::npos)
        return text;
    if (decimals <= 0)
        return text.Left(p);
    text[p] = comma ? ',' : '.';
    return text.Left(p + 1 + static_cast<size_t>(decimals));
}

wxString Ttc2Ht(long centsWithVat, double rate)
{
    return wxString::Format("%.2f", static_cast<double>(centsWithVat) / (100.0 + rate));
}

wxString Ttc2Ht(wxString amount, double rate)
{
    return wxString::Format("%.2f", ReadDouble(amount) * 100.0 / (100.0 + rate));
}

wxString Ttc2Ht(wxTextCtrl* field, double rate)
{
    return Ttc2Ht(FieldValue(field), rate);
}

wxString Ht2Ttc(long centsWithoutVat, double rate)
{
    // A rate such as 19.6 has no exact binary form; the nudge keeps an exact
    // result from being cut one cent short.
    double v = static_cast<double>(centsWithoutVat) * (100.0 + rate) / 100.0;
    v = std::trunc(v + (v >= 0 ? 1e-6 : -1e-6));
    // Past the range of cents (or no number at all): no amount.
    if (!(v > -9.2e18 && v < 9.2e18))
        return wxString();
    return wxString::Format("%ld", static_cast<long>(v));
}

wxString Ht2Ttc(wxString amount, double rate)
{
    return wxString::Format("%.2f", (100.0 + rate) * ReadDouble(amount) / 100.0);
}

wxString Ht2Ttc(wxTextCtrl* field, double rate)
{
    return Ht2Ttc(FieldValue(field), rate);
}
