/*
 * Builds the selection behind the statement presentation: one function works out the upper date
 * limit, the other reads one account's unvalidated rows up to it. Dates are compared as ISO text,
 * which sorts in calendar order.
 */
#include "reconciliation/presentation.h"

Movements RowsToTick(wxSQLite3Database* db, const wxString& account, const wxString& limit)
{
    // Ordinal comes last in the sort, so rows alike in instrument, date and amount keep a fixed
    // order.
    wxSQLite3Statement statement = db->PrepareStatement(
        "SELECT Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
        "Categorie, Rapprochement, Note, Nature FROM Mouvements WHERE Compte = ? AND "
        "(Rapprochement IS NULL OR Rapprochement = '' OR Rapprochement = 'r') AND DateOperation <= ? "
        "ORDER BY Instrument, DateOperation, Montant, Ordinal");
    statement.Bind(1, account);
    statement.Bind(2, limit);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    Movements result = ReadMovements(rows);
    rows.Finalize();
    return result;
}

wxString EndOfLastMonth(const wxString& todayIso)
{
    long year = 0, month = 0;
    todayIso.Left(4).ToLong(&year);
    todayIso.Mid(5, 2).ToLong(&month);
    // January steps back into December of the year before: "2024-01-15" gives "2023-12-32". Day 32
    // sorts after each real day of its month and before the next month.
    if (--month == 0)
    {
        month = 12;
        --year;
    }
    return wxString::Format("%04ld-%02ld-32", year, month);
}
