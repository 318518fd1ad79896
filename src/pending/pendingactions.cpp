#include "pending/pendingactions.h"

#include "database/bound.h"
#include "database/linkedrows.h"
#include "database/natures.h"
#include "database/transaction.h"

#include <vector>

namespace
{

// The series of the row as the pending list takes it: its account,
// instrument, third party, amount, category and note (the note tells two
// standing orders of one day apart), its sense unless withSense is false,
// on its date (thisOnly) or from it on.
linked::SeriesKey SeriesOf(const PendingRow& row, bool thisOnly, bool withSense)
{
    linked::SeriesKey key(row.compte, row.instrument, row.tier, row.montant, row.categorie);
    key.note = row.note;
    key.debitCredit = withSense ? row.debitCredit : wxString();
    key.date = row.dateOperation;
    key.dateOnly = thisOnly;
    return key;
}

} // namespace

bool IsGroupRow(const PendingRow& row)
{
    // What is stored for it: a user's category may hold the same words.
    return nature::IsBankLine(row.nature);
}

bool IsSecuritiesCashRow(wxSQLite3Database* db, const PendingRow& row)
{
    return row.found && linked::RowsWith(*db, row.ordinal).kind == linked::RowKind::securitiesCash;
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
    for (const wxString& schema : next.Schemas())
    {
        // Each copy with what goes with it: a transfer's other side, booked or pending.
        std::vector<linked::SeriesCopy> found = linked::SeriesCopies(*db, SeriesOf(row, thisOnly, true), schema);
        if (found.empty())
            found = linked::SeriesCopies(*db, SeriesOf(row, thisOnly, false), schema);
        for (const linked::SeriesCopy& copy : found)
        {
            change.rows +=
                ExecuteBound(*db, "DELETE FROM " + schema + ".MouvementsEnAttente WHERE Ordinal = ?", {copy.ordinal});
            if (!copy.twin.ordinal.empty())
                change.counterparts += ExecuteBound(
                    *db, "DELETE FROM " + schema + "." + copy.twin.table + " WHERE Ordinal = ?", {copy.twin.ordinal});
        }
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
        for (const linked::SeriesCopy& copy : linked::SeriesCopies(*db, SeriesOf(row, thisOnly, true), schema))
        {
            change.rows += ExecuteBound(
                *db, "UPDATE " + schema + ".MouvementsEnAttente SET Montant = ? WHERE Ordinal = ?", {newCents, copy.ordinal});
            if (!copy.twin.ordinal.empty())
                change.counterparts += ExecuteBound(*db, "UPDATE " + schema + "." + copy.twin.table +
                                                             " SET Montant = ? WHERE Ordinal = ?",
                                                    {newCents, copy.twin.ordinal});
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
        count += ExecuteBound(*db,
                              wxString("DELETE FROM ") + table + " WHERE Compte = ? AND Note = ? AND IFNULL(Nature, '') IN " +
                                  nature::kGroupedSql,
                              {compte, reference});
    transaction.Commit();
    return count;
}
