/*
 * Reads the Instruments table and reduces it to the names, stored words and senses that suit one
 * account type. One pass filters the rows. The two checking types collect whole rows, sort them
 * and only then split them into lists, while the other types fill the lists directly and sort just
 * the displayed names. Accounts::LoadInstruments copies the result into the account's own three
 * lists.
 */
#include "thirdparties/instrument_lists.h"

#include "app/accounts.h"
#include "foundation/text.h"

#include <wx/intl.h>

#include <algorithm>
#include <vector>

namespace
{

// Each entry is both an account type word and the name of a Y/N column in Instruments.
const char* const typeColumns[] = {"Checking", "Checking Pro", "Savings",
                                   "Life Insurance", "Stocks", "Loan"};

// One row kept whole through the sort, so that its three values move together.
struct Offered
{
    wxString displayed;
    wxString stored;
    wxString sense;
};

} // namespace

InstrumentLists ReadInstrumentLists(wxSQLite3Database& yearDb, const wxString& accountType)
{
    InstrumentLists lists;
    const bool checking = accountType == "Checking" || accountType == "Checking Pro";
    std::vector<Offered> offered;
    wxSQLite3ResultSet rows = yearDb.ExecuteQuery("SELECT * FROM Instruments");
    while (rows.NextRow())
    {
        const wxString stored = rows.GetAsString("Instrument");
        // Every type column is read, so a base that lacks one fails for all.
        bool valid = false;
        for (const char* column : typeColumns)
        {
            const bool yes = rows.GetAsString(column) == "Y";
            if (accountType == column && yes)
                valid = true;
        }
        if (!valid)
            continue;
        const bool shown = rows.GetAsString("Display") == "Y";
        const wxString sense = rows.GetAsString("Sens");
        if (checking)
        {
            if (shown)
                offered.push_back({wxGetTranslation(stored), stored, sense});
            continue;
        }
        // Here displayed can be shorter than stored: of three valid rows with one hidden, it gets
        // two names, so an index in one list does not fit the other.
        if (shown)
            lists.displayed.Add(wxGetTranslation(stored));
        lists.stored.Add(stored);
        lists.senses.Add(sense);
    }
    rows.Finalize();

    if (checking)
    {
        // Compares character codes, so capitals come before small letters; equal translations stay
        // in table order.
        std::stable_sort(offered.begin(), offered.end(), [](const Offered& a, const Offered& b) {
            return a.displayed.compare(b.displayed) < 0;
        });
        for (const Offered& instrument : offered)
        {
            lists.displayed.Add(instrument.displayed);
            lists.stored.Add(instrument.stored);
            lists.senses.Add(instrument.sense);
        }
    }
    else
        std::sort(lists.displayed.begin(), lists.displayed.end(),
                  [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    return lists;
}

wxString GetSensForInstrument(wxSQLite3Database& yearDb, wxString instrument)
{
    wxSQLite3ResultSet rows = yearDb.ExecuteQuery(
        "SELECT Sens FROM Instruments WHERE Instrument='" + OneQuoteToTwo(instrument) + "'");
    wxString sense;
    if (rows.NextRow())
        sense = rows.GetAsString(0);
    rows.Finalize();
    return sense;
}

void Accounts::LoadInstruments(wxString accountType)
{
    // Cleared before the read, so that if it throws the account has empty lists and not those of
    // the former type.
    instrumentsDisplayed.Clear();
    instruments.Clear();
    instrumentsSens.Clear();
    InstrumentLists lists = ReadInstrumentLists(*db, accountType);
    instrumentsDisplayed = lists.displayed;
    instruments = lists.stored;
    instrumentsSens = lists.senses;
}
