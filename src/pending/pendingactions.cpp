#include "pending/pendingactions.h"

#include "database/transaction.h"

#include <wx/intl.h>

#include <vector>

namespace
{

// The rows of the series, as an SQL condition with 8 or 7 markers (sense
// dropped), and the statement's bound values in their order.
struct Series
{
    wxString where;
    std::vector<wxString> values;
};

Series SeriesOf(const PendingRow& row, bool thisOnly, bool withSense, bool withNote)
{
    Series series;
    series.where = wxString("DateOperation ") + (thisOnly ? "=" : ">=") +
                   " ? AND Compte = ? AND Instrument = ? AND Tier = ? AND Montant = ? AND Categorie = ?";
    series.values = {row.dateOperation, row.compte, row.instrument, row.tier, row.montant, row.categorie};
    if (withSense)
    {
        series.where += " AND DebitCredit = ?";
        series.values.push_back(row.debitCredit);
    }
    if (withNote)
    {
        series.where += " AND Note = ?";
        series.values.push_back(row.note);
    }
    // Never a composite's rows: they go with their group.
    series.where += " AND Nature NOT IN ('Global', 'Detail')";
    return series;
}

// The other account's rows of a transfer on the same dates: accounts swapped,
// the opposite sense.
Series CounterpartsOf(const PendingRow& row, bool thisOnly)
{
    Series series;
    series.where = wxString("DateOperation ") + (thisOnly ? "=" : ">=") +
                   " ? AND Compte = ? AND Tier = ? AND Montant = ? AND DebitCredit = ? AND Categorie = ?"
                   " AND Nature NOT IN ('Global', 'Detail')";
    series.values = {row.dateOperation, row.tier, row.compte, row.montant, row.debitCredit == "D" ? "C" : "D",
                     row.categorie};
    return series;
}

long Run(wxSQLite3Database* db, const wxString& sql, const std::vector<wxString>& values)
{
    wxSQLite3Statement statement = db->PrepareStatement(sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.Bind(1 + static_cast<int>(i), values[i]);
    return statement.ExecuteUpdate();
}

long CountOf(wxSQLite3Database* db, const Series& series)
{
    wxSQLite3Statement statement =
        db->PrepareStatement("SELECT COUNT(*) FROM MouvementsEnAttente WHERE " + series.where);
    for (std::size_t i = 0; i < series.values.size(); ++i)
        statement.Bind(1 + static_cast<int>(i), series.values[i]);
    wxSQLite3ResultSet result = statement.ExecuteQuery();
    return result.NextRow() ? result.GetInt(0) : 0;
}

} // namespace

bool IsTransferCategory(const wxString& category)
{
    return category == "Account to account transfer" || category == _("Account to account transfer");
}

bool IsGroupRow(const PendingRow& row)
{
    return row.nature == "Global" || row.categorie == "Grouped debits" || row.categorie == "Grouped credits" ||
           row.categorie == _("Grouped debits") || row.categorie == _("Grouped credits");
}

PendingRow ReadPendingRow(wxSQLite3Database* db, const wxString& ordinal, bool booked)
{
    PendingRow row;
    wxSQLite3Statement statement = db->PrepareStatement(
        wxString("SELECT Ordinal, Compte, DateOperation, Instrument, Tier, Montant, DebitCredit, Categorie, Note, "
                 "Nature FROM ") +
        (booked ? "Mouvements" : "MouvementsEnAttente") + " WHERE Ordinal = ?");
    statement.Bind(1, ordinal);
    wxSQLite3ResultSet result = statement.ExecuteQuery();
    if (!result.NextRow())
        return row;
    row.found = true;
    wxString* fields[] = {&row.ordinal, &row.compte,      &row.dateOperation, &row.instrument, &row.tier,
                          &row.montant, &row.debitCredit, &row.categorie,     &row.note,       &row.nature};
    for (int i = 0; i < 10; ++i)
        *fields[i] = result.GetAsString(i);
    return row;
}

PendingChange DeletePendingSeries(wxSQLite3Database* db, const PendingRow& row, bool thisOnly)
{
    PendingChange change;
    if (!row.found)
        return change;
    DbTransaction transaction(db);
    Series series = SeriesOf(row, thisOnly, true, false);
    if (CountOf(db, series) == 0)
        series = SeriesOf(row, thisOnly, false, false);
    change.rows = Run(db, "DELETE FROM MouvementsEnAttente WHERE " + series.where, series.values);
    if (IsTransferCategory(row.categorie))
    {
        const Series other = CounterpartsOf(row, thisOnly);
        change.counterparts = Run(db, "DELETE FROM MouvementsEnAttente WHERE " + other.where, other.values);
    }
    transaction.Commit();
    return change;
}

PendingChange ModifyPendingAmount(wxSQLite3Database* db, const PendingRow& row, bool thisOnly,
                                  const wxString& newCents)
{
    PendingChange change;
    if (!row.found)
        return change;
    DbTransaction transaction(db);
    const Series series = SeriesOf(row, thisOnly, true, true);
    std::vector<wxString> values{newCents};
    values.insert(values.end(), series.values.begin(), series.values.end());
    change.rows = Run(db, "UPDATE MouvementsEnAttente SET Montant = ? WHERE " + series.where, values);
    if (IsTransferCategory(row.categorie))
    {
        Series other = CounterpartsOf(row, thisOnly);
        other.where += " AND Note = ?";
        other.values.push_back(row.note);
        values = {newCents};
        values.insert(values.end(), other.values.begin(), other.values.end());
        change.counterparts = Run(db, "UPDATE MouvementsEnAttente SET Montant = ? WHERE " + other.where, values);
    }
    transaction.Commit();
    return change;
}

long DeletePendingGroup(wxSQLite3Database* db, const wxString& note)
{
    DbTransaction transaction(db);
    const long count =
        Run(db, "DELETE FROM MouvementsEnAttente WHERE Note = ? AND Nature IN ('Global', 'Detail')", {note});
    transaction.Commit();
    return count;
}
