#include "pending/pendingactions.h"

#include "database/bound.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "foundation/ownterms.h"

#include <vector>

namespace
{

// The rows of the series, as an SQL condition, and the statement's bound
// values in their order.
struct Series
{
    wxString where;
    std::vector<wxString> values;
};

// A series is its account, instrument, third party, amount, category and
// note (the note tells two standing orders of one day apart), and its
// sense unless withSense is false.
Series SeriesOf(const PendingRow& row, bool thisOnly, bool withSense)
{
    Series series;
    series.where = wxString("DateOperation ") + (thisOnly ? "=" : ">=") +
                   " ? AND Compte = ? AND Instrument = ? AND Tier = ? AND Montant = ? AND Categorie = ?"
                   " AND IFNULL(Note, '') = ?";
    series.values = {row.dateOperation, row.compte, row.instrument, row.tier, row.montant, row.categorie, row.note};
    if (withSense)
    {
        series.where += " AND DebitCredit = ?";
        series.values.push_back(row.debitCredit);
    }
    // Never a composite's rows: they go with their group.
    series.where += wxString(" AND ") + linked::kNotGroupedSql;
    return series;
}

// The pending rows of the series, each with its transfer twin when it is
// one (booked or pending: the other account may show it already).
struct SeriesRows
{
    wxArrayString rows;
    std::vector<linked::Placed> twins;
};

SeriesRows ReadSeries(wxSQLite3Database* db, const Series& series, bool transfer, const wxString& schema = "main")
{
    SeriesRows found;
    std::vector<linked::TransferSide> sides;
    {
        wxSQLite3Statement statement = db->PrepareStatement(
            "SELECT Ordinal, Compte, Tier, DateOperation, Montant, DebitCredit, Categorie, IFNULL(Note, '') "
            "FROM " + schema + ".MouvementsEnAttente WHERE " + series.where + " ORDER BY DateOperation, Ordinal");
        for (std::size_t i = 0; i < series.values.size(); ++i)
            statement.Bind(1 + static_cast<int>(i), series.values[i]);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        while (rows.NextRow())
        {
            found.rows.Add(rows.GetAsString(0));
            sides.push_back({rows.GetAsString(1), rows.GetAsString(2), rows.GetAsString(3), rows.GetAsString(4),
                             rows.GetAsString(5), rows.GetAsString(6), rows.GetAsString(7)});
        }
    }
    if (!transfer)
        return found;
    wxArrayString taken = found.rows;
    for (const linked::TransferSide& side : sides)
    {
        const linked::Placed twin = linked::FindTwin(*db, side, linked::kPending, taken, schema);
        if (twin.ordinal.empty())
            continue;
        taken.Add(twin.ordinal);
        found.twins.push_back(twin);
    }
    return found;
}

} // namespace

bool IsTransferCategory(const wxString& category)
{
    return IsStoredForm(category, "Account to account transfer");
}

bool IsGroupRow(const PendingRow& row)
{
    // What is stored for it: a user's category may hold the same words.
    return row.nature == "Global";
}

bool IsTransferRow(const PendingRow& row)
{
    // Its other side is found by their link; any transfer's instrument (a
    // loan's drawdown, an investment) or category says where to look.
    return row.instrument == "Transfer sent" || row.instrument == "Transfer received" ||
           IsTransferCategory(row.categorie);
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
    // The following copies go on past the year's end, into next year's file.
    const linked::YearFilesBeside next(*db, !thisOnly);
    DbTransaction transaction(db);
    const bool transfer = IsTransferRow(row);
    for (const wxString& schema : next.Schemas())
    {
        SeriesRows found = ReadSeries(db, SeriesOf(row, thisOnly, true), transfer, schema);
        if (found.rows.empty())
            found = ReadSeries(db, SeriesOf(row, thisOnly, false), transfer, schema);
        for (const wxString& ordinal : found.rows)
            change.rows += ExecuteBound(*db, "DELETE FROM " + schema + ".MouvementsEnAttente WHERE Ordinal = ?", {ordinal});
        for (const linked::Placed& twin : found.twins)
            change.counterparts +=
                ExecuteBound(*db, "DELETE FROM " + schema + "." + twin.table + " WHERE Ordinal = ?", {twin.ordinal});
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
    const linked::YearFilesBeside next(*db, !thisOnly);
    DbTransaction transaction(db);
    for (const wxString& schema : next.Schemas())
    {
        const SeriesRows found =
            ReadSeries(db, SeriesOf(row, thisOnly, true), IsTransferRow(row), schema);
        for (const wxString& ordinal : found.rows)
            change.rows += ExecuteBound(*db, "UPDATE " + schema + ".MouvementsEnAttente SET Montant = ? WHERE Ordinal = ?",
                                        {newCents, ordinal});
        for (const linked::Placed& twin : found.twins)
            change.counterparts += ExecuteBound(
                *db, "UPDATE " + schema + "." + twin.table + " SET Montant = ? WHERE Ordinal = ?", {newCents, twin.ordinal});
    }
    transaction.Commit();
    return change;
}

long DeletePendingGroup(wxSQLite3Database* db, const wxString& bankOrdinal)
{
    DbTransaction transaction(db);
    wxString compte, reference;
    const linked::Group group = linked::GroupOfBankLine(*db, bankOrdinal, &compte, &reference);
    if (group.bankLine.ordinal.empty())
        return 0;
    // The whole group, its elements and any second bank line, wherever each stands.
    long count = 0;
    for (const char* table : {linked::kBooked, linked::kPending})
        count += ExecuteBound(*db, wxString("DELETE FROM ") + table +
                             " WHERE Compte = ? AND Note = ? AND IFNULL(Nature, '') IN ('Global', 'Detail', 'Multi')",
                     {compte, reference});
    transaction.Commit();
    return count;
}
