#include "pending/booking.h"

#include "database/attached.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "foundation/dberror.h"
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

// Due rows: a composite is due by its bank line's date, whole; a row of
// the next fiscal year only when next year's file can take it.
wxString DueCondition(bool nextYear)
{
    return linked::PlacingDateTest("# <= ?1") +
           (nextYear ? wxString() : " AND " + linked::PlacingDateTest("# <= ?2"));
}

long CountDue(wxSQLite3Database* db, const DueBooking& booking, bool nextYear)
{
    wxSQLite3Statement count =
        db->PrepareStatement("SELECT COUNT(*) FROM main.MouvementsEnAttente WHERE " + DueCondition(nextYear));
    count.Bind(1, booking.cutoff);
    if (!nextYear)
        count.Bind(2, booking.lastDayOfYear);
    wxSQLite3ResultSet row = count.ExecuteQuery();
    return row.NextRow() ? row.GetInt(0) : 0;
}

} // namespace

long BookDuePendingRows(wxSQLite3Database* db, wxSQLite3Database* globalDb, const DueBooking& booking,
                        const std::function<void()>& beforeCommit)
{
    const bool useNextYear = !booking.nextYearFile.empty() && wxFileName::FileExists(booking.nextYearFile) &&
                             wxFileName(booking.nextYearFile).GetFullPath() != db->GetDatabaseFilename(wxS("main"));
    const long due = CountDue(db, booking, useNextYear);
    if (due == 0)
        return 0;
    // Numbers first, in one batch: a failed counter books nothing.
    const long first = ReserveOrdinals(globalDb, due, HighestYearOrdinal(db));
    if (first < 0)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction numbers");

    std::unique_ptr<AttachedFile> nextYear;
    if (useNextYear)
        nextYear = std::make_unique<AttachedFile>(db, booking.nextYearFile, "nextyear");

    DbTransaction transaction(db);
    std::vector<DueRow> rows;
    {
        wxSQLite3Statement select = db->PrepareStatement("SELECT Ordinal, " + linked::PlacingDateTest("# > ?2") +
                                                         " FROM main.MouvementsEnAttente WHERE " +
                                                         DueCondition(useNextYear) + " ORDER BY Ordinal");
        select.Bind(1, booking.cutoff);
        select.Bind(2, booking.lastDayOfYear);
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

long BookLastYearDueRows(const wxString& lastYearFile, const wxString& lastDayOfLastYear,
                         wxSQLite3Database* globalDb)
{
    if (lastYearFile.empty() || !wxFileName::FileExists(lastYearFile))
        return 0;
    wxSQLite3Database lastYear;
    OpenDatabase(lastYear, lastYearFile, WXSQLITE_OPEN_READWRITE);
    DueBooking booking;
    booking.cutoff = lastDayOfLastYear;
    booking.lastDayOfYear = lastDayOfLastYear;
    return BookDuePendingRows(&lastYear, globalDb, booking);
}

long SyncPendingRows(wxSQLite3Database* db, const wxString& cutoff, const wxString& lastDayOfYear)
{
    const wxString columns = wxString("Ordinal,") + rowColumns;
    DbTransaction transaction(db);
    long moved = 0;
    // Later rows out of the list, due rows of the year back in, a composite
    // by its bank line's date; each set copied then removed (the copies
    // change neither set: a bank line keeps its date wherever it is).
    const struct
    {
        const char* from;
        const char* to;
        const char* test;
    } moves[] = {{"Mouvements", "MouvementsEnAttente", "# > ?1"},
                 {"MouvementsEnAttente", "Mouvements", "# <= ?1 AND # <= ?2"}};
    for (const auto& move : moves)
    {
        const wxString where =
            wxString::Format("WHERE %s AND ", horizonAccounts) + linked::PlacingDateTest(move.test);
        wxSQLite3Statement insert = db->PrepareStatement(wxString::Format(
            "INSERT INTO %s (%s) SELECT %s FROM %s ", move.to, columns, columns, move.from) + where);
        const bool toLastDay = wxString(move.test).Contains("?2");
        insert.Bind(1, cutoff);
        if (toLastDay)
            insert.Bind(2, lastDayOfYear);
        moved += insert.ExecuteUpdate();
        insert.Finalize();
        wxSQLite3Statement remove = db->PrepareStatement(wxString::Format("DELETE FROM %s ", move.from) + where);
        remove.Bind(1, cutoff);
        if (toLastDay)
            remove.Bind(2, lastDayOfYear);
        remove.ExecuteUpdate();
        remove.Finalize();
    }
    transaction.Commit();
    return moved;
}
