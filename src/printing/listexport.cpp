/*
 * Builds the export text in one pass over the chosen rows, one line a row, and takes the balances
 * and totals ready-made from the RowChoice instead of adding up cells. Amount lines line up with
 * the captions by counting semicolons up to the debit column, so the credit column is taken to
 * follow it directly.
 */
#include "printing/listexport.h"

#include "foundation/amounts.h"
#include "printing/exportfiles.h"

#include <wx/intl.h>

namespace
{

wxString Separators(int count)
{
    return wxString(';', static_cast<std::size_t>(count > 0 ? count : 0));
}

// A balance goes into the debit field when negative, else the credit field.
wxString BalanceLine(const wxString& label, long long cents, const ListColumns& columns)
{
    // With debit at index 3, -500 cents gets three separators and lands in field 3, while 500 or 0
    // gets four and lands in field 4.
    const int field = cents < 0 ? columns.debit : columns.debit + 1;
    return label + Separators(field) + MontantToEurosToString(static_cast<long>(cents), true) + "\n";
}

} // namespace

wxString DisplayedListText(const ListSnapshot& list, const RowChoice& choice, const wxString& title, bool stocks)
{
    ListColumns columns = LocateColumns(list.captions);
    // Without a debit column there is no field to place amounts in, so these lines are left out.
    const bool balances = !stocks && columns.debit >= 0;
    const std::size_t columnCount = list.captions.size();

    wxString text;
    text.reserve(choice.rows.size() * 80 + 512);
    text << CsvField(title) << "\n";
    if (balances)
        text << BalanceLine(_("Opening balance"), choice.openingBalance, columns);
    for (std::size_t c = 0; c < columnCount; ++c)
    {
        if (c > 0)
            text << ';';
        text << CsvField(list.captions[c]);
    }
    text << "\n";
    for (long r : choice.rows)
    {
        for (std::size_t c = 0; c < columnCount; ++c)
        {
            if (c > 0)
                text << ';';
            text << CsvField(list.rows->Cell(static_cast<std::size_t>(r), c));
        }
        text << "\n";
    }
    if (balances)
    {
        text << _("Totals") << Separators(columns.debit)
             << MontantToEurosToString(static_cast<long>(choice.totalDebit), true) << ';'
             << MontantToEurosToString(static_cast<long>(choice.totalCredit), true) << "\n";
        text << BalanceLine("Net", choice.totalCredit - choice.totalDebit, columns);
        text << BalanceLine(_("Closing balance"), choice.closingBalance, columns);
    }
    return text;
}
