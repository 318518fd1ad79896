#include "accounts/card_use.h"

#include "accounts/account_sql.h"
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
    Execute(db, wxString("ATTACH DATABASE ? AS ") + cardUseAlias, {file});
}

} // namespace

wxString CardUseQuery(wxSQLite3Database* db, const wxString& account, const wxString& fromIso,
                      const wxString& toIso, const wxString& exerciseStart, const wxString& previousYearFile)
{
    wxString text = "SELECT * FROM AliasEncoursCarte.Mouvements WHERE (Instrument = 'Card debit' OR "
                    "Instrument = 'Card credit') AND Compte = 'C*ompte' AND DateOperation BETWEEN '30DaysBack' "
                    "AND 'thisDay' ";
    text.Replace("C*ompte", OneQuoteToTwo(account));
    text.Replace("30DaysBack", OneQuoteToTwo(fromIso));
    text.Replace("thisDay", OneQuoteToTwo(toIso));

    wxString thisYear = text;
    thisYear.Replace(wxString(cardUseAlias) + ".", "");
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
