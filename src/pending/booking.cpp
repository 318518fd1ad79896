#include "pending/booking.h"

#include "database/attached.h"
#include "database/transaction.h"
#include "foundation/ordinal.h"

#include <wx/filename.h>

#include <memory>
#include <vector>

namespace
{

// Every column but Ordinal, in schema order.
const char* const rowColumns = "Compte,DateComptabilisation,DateOperation,Instrument,Tier,DebitCredit,"
                               "Montant,Categorie,Rapprochement,Note,Nature,NumGrandLivre,NoteDetail";

const char* const horizonAccounts =
    "Compte IN (SELECT Compte FROM ComptesCourants WHERE Type IN ('Checking', 'Checking Pro'))";

struct DueRow
{
    wxLongLong ordinal;
    bool nextYear;
};

long CountDue(wxSQLite3Database* db, const wxString& cutoff)
{
    wxSQLite3Statement count =
        db->PrepareStatement("SELECT COUNT(*) FROM MouvementsEnAttente WHERE DateOperation <= ?");
    count.Bind(1, cutoff);
    wxSQLite3ResultSet row = count.ExecuteQuery();
    return row.NextRow() ? row.GetInt(0) : 0;
}

} // namespace

long BookDuePendingRows(wxSQLite3Database* db, wxSQLite3Database* globalDb, const DueBooking& booking,
                        const std::function<void()>& beforeCommit)
{
    const long due = CountDue(db, booking.cutoff);
    if (due == 0)
        return 0;
    // Numbers first, in one batch: a failed counter books nothing.
    const long first = ReserveOrdinals(globalDb, due, HighestYearOrdinal(db));
    if (first < 0)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction numbers");

    const bool useNextYear = !booking.nextYearFile.empty() && wxFileName::FileExists(booking.nextYearFile) &&
                             wxFileName(booking.nextYearFile).GetFullPath() != db->GetDatabaseFilename(wxS("main"));
    std::unique_ptr<AttachedFile> nextYear;
    if (useNextYear)
        nextYear = std::make_unique<AttachedFile>(db, booking.nextYearFile, "nextyear");

    DbTransaction transaction(db);
    std::vector<DueRow> rows;
    {
        wxSQLite3Statement select = db->PrepareStatement(
            "SELECT Ordinal, DateOperation > ? FROM MouvementsEnAttente WHERE DateOperation <= ? ORDER BY Ordinal");
        select.Bind(1, booking.lastDayOfYear);
        select.Bind(2, booking.cutoff);
        wxSQLite3ResultSet found = select.ExecuteQuery();
        while (found.NextRow())
            rows.push_back({found.GetInt64(0), useNextYear && found.GetInt(1) != 0});
    }
    // Another program may have added rows since they were counted.
    if (static_cast<long>(rows.size()) > due)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "more due rows than numbers");

    const wxString copy = wxString::Format(
        "INSERT INTO %%s.Mouvements (Ordinal,%s) SELECT ?,%s FROM main.MouvementsEnAttente WHERE Ordinal = ?",
        rowColumns, rowColumns);
    wxSQLite3Statement here = db->PrepareStatement(wxString::Format(copy, "main"));
    wxSQLite3Statement there;
    if (nextYear)
        there = db->PrepareStatement(wxString::Format(copy, nextYear->Schema()));
    wxSQLite3Statement remove = db->PrepareStatement("DELETE FROM main.MouvementsEnAttente WHERE Ordinal = ?");
    long number = first;
    for (const DueRow& row : rows)
    {
        wxSQLite3Statement& insert = row.nextYear ? there : here;
        insert.Bind(1, wxLongLong(number++));
        insert.Bind(2, row.ordinal);
        insert.ExecuteUpdate();
        insert.Reset();
        remove.Bind(1, row.ordinal);
        remove.ExecuteUpdate();
        remove.Reset();
    }
    here.Finalize();
    if (nextYear)
        there.Finalize();
    remove.Finalize();
    if (beforeCommit)
        beforeCommit();
    transaction.Commit();
    return static_cast<long>(rows.size());
}

long SyncPendingRows(wxSQLite3Database* db, const wxString& cutoff)
{
    const wxString columns = wxString("Ordinal,") + rowColumns;
    DbTransaction transaction(db);
    long moved = 0;
    // Later rows out of the list, due rows back in; each set copied then removed.
    const struct
    {
        const char* from;
        const char* to;
        const char* test;
    } moves[] = {{"Mouvements", "MouvementsEnAttente", ">"}, {"MouvementsEnAttente", "Mouvements", "<="}};
    for (const auto& move : moves)
    {
        const wxString where = wxString::Format("WHERE DateOperation %s ? AND %s", move.test, horizonAccounts);
        wxSQLite3Statement insert = db->PrepareStatement(wxString::Format(
            "INSERT INTO %s (%s) SELECT %s FROM %s %s", move.to, columns, columns, move.from, where));
        insert.Bind(1, cutoff);
        moved += insert.ExecuteUpdate();
        insert.Finalize();
        wxSQLite3Statement remove = db->PrepareStatement(wxString::Format("DELETE FROM %s %s", move.from, where));
        remove.Bind(1, cutoff);
        remove.ExecuteUpdate();
        remove.Finalize();
    }
    transaction.Commit();
    return moved;
}
