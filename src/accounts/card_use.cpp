#include "accounts/card_use.h"

#include "accounts/account_sql.h"
#include "database/attached.h"
#include "foundation/text.h"

#include <wx/filename.h>

#include <cstdlib>

namespace accounts
{

const char* const cardUseAlias = "AliasEncoursCarte";

namespace
{

// Attaches the previous year's file under the alias, unless it is there
// already; another file under that alias is detached first.
void AttachPreviousYear(wxSQLite3Database* db, const wxString& file)
{
    wxArrayString names;
    wxArrayString files;
    db->GetDatabaseList(names, files);
    const int at = names.Index(cardUseAlias);
    if (at != wxNOT_FOUND)
    {
        if (wxFileName(files[at]).SameAs(wxFileName(file)))
            return;
        db->ExecuteUpdate(wxString("DETACH DATABASE ") + cardUseAlias);
    }
    AttachDatabase(db, file, cardUseAlias);
}

} // namespace

wxString CardUseQuery(wxSQLite3Database* db, const wxString& account, const wxString& fromIso,
                      const wxString& toIso, const wxString& exerciseStart, const wxString& previousYearFile)
{
    // The text is kept and run again for the details, so the values are
    // placed in it, each quoted once and in one pass: no marker is looked for
    // in what a value brought (an account named "Visa thisDay").
    auto quoted = [](const wxString& value) { return "'" + OneQuoteToTwo(value) + "'"; };
    const wxString text = "SELECT * FROM AliasEncoursCarte.Mouvements WHERE (Instrument = 'Card debit' OR "
                          "Instrument = 'Card credit') AND Compte = " +
                          quoted(account) + " AND DateOperation BETWEEN " + quoted(fromIso) + " AND " +
                          quoted(toIso) + " ";

    const wxString thisYear = "SELECT * FROM Mouvements" + text.Mid(text.find(" WHERE "));
    if (fromIso >= exerciseStart || previousYearFile.empty() || !wxFileName::FileExists(previousYearFile))
        return thisYear;
    AttachPreviousYear(db, previousYearFile);
    return thisYear + " UNION " + text;
}

long CardUseTotal(wxSQLite3ResultSet& rows)
{
    long total = 0;
    while (rows.NextRow())
        total = CardUseAfterEntry(total, rows.GetAsString("DebitCredit"),
                                  static_cast<long>(rows.GetInt64("Montant").GetValue()));
    return total;
}

wxString CardUseLabel(long total)
{
    return wxString::Format("%ld", std::labs(total) / 100);
}

long CardUseAfterEntry(long total, const wxString& debitCredit, long amount)
{
    const long m = std::labs(amount);
    return debitCredit == "C" ? total + m : total - m;
}

} // namespace accounts
