/*
 * Works out card numbers, family names, split parts and the instruments to offer from the database
 * and lists passed in. HighestCardNumber yields a number that can seed NextCardNumber, whose list
 * then carries the count from call to call. Nothing is kept here between calls, and both queries
 * only read.
 */
#include "composite/element_rules.h"

#include "foundation/text.h"


#include <map>

namespace composite
{

long HighestCardNumber(wxSQLite3Database& db, long firstYear)
{
    // The number is taken from the sixth character, so firstYear must have four digits: "2025-041"
    // gives 41. The cast compares as numbers, placing 1000 above 999.
    wxSQLite3Statement statement =
        db.PrepareStatement("SELECT MAX(CAST(substr(NCarte, 6) AS INTEGER)) FROM Tiers WHERE NCarte LIKE ?1");
    statement.Bind(1, wxString::Format("%ld-%%", firstYear));
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    // MAX over no matching rows still returns one row, holding NULL.
    if (!rows.NextRow() || rows.IsNull(0))
        return 0;
    return static_cast<long>(rows.GetInt64(0).GetValue());
}

wxString NextCardNumber(wxArrayString* cardNumbers, long seed)
{
    long highest = seed;
    if (cardNumbers != nullptr)
        for (const wxString& text : *cardNumbers)
        {
            long n = 0;
            // Text that is not wholly a number, such as "2025-041", is skipped.
            if (text.ToLong(&n) && n > highest)
                highest = n;
        }
    const wxString next = wxString::Format("%03ld", highest + 1);
    // Makes the next call move on: seed 41 gives "042", then "043". Without a list, the same seed
    // repeats its answer.
    if (cardNumbers != nullptr)
        cardNumbers->Add(next);
    return next;
}

wxString FamilyPrefix(const wxString& tier)
{
    const int first = tier.Find(' ');
    if (first == wxNOT_FOUND)
        return tier;
    // The space's position is the first word's length: "Martin Paul" gives "Martin", while "De
    // Smet Anna" goes on to the second space and gives "De Smet".
    if (first >= 4)
        return tier.Left(static_cast<size_t>(first));
    const int second = tier.find(' ', static_cast<size_t>(first) + 1) == wxString::npos
                           ? wxNOT_FOUND
                           : static_cast<int>(tier.find(' ', static_cast<size_t>(first) + 1));
    return second == wxNOT_FOUND ? tier : tier.Left(static_cast<size_t>(second));
}

std::pair<long, long> SplitCents(long cents)
{
    // Subtracting the half keeps the sum exact: 101 gives 51 and 50.
    const long second = cents / 2;
    return {cents - second, second};
}

wxArrayString OfferedInstruments(wxSQLite3Database& db, const wxArrayString& shown, const wxArrayString& english,
                                 const wxArrayString& local, bool credit)
{
    std::map<wxString, wxString> senses;
    wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT Instrument, Sens FROM Instruments");
    while (rows.NextRow())
        senses.emplace(rows.GetAsString(0), rows.GetAsString(1));
    rows.Finalize();
    const wxString wanted = credit ? "C" : "D";
    wxArrayString offered;
    for (const wxString& name : shown)
    {
        // A shown name found among the local terms is looked up by the English term at the same
        // position; otherwise it is looked up as it stands.
        const int index = local.Index(name, true);
        const wxString stored = index == wxNOT_FOUND || static_cast<size_t>(index) >= english.size()
                                    ? name
                                    : english[static_cast<size_t>(index)];
        const auto found = senses.find(stored);
        if (found != senses.end() && found->second == wanted)
            offered.Add(name);
    }
    return offered;
}

} // namespace composite
