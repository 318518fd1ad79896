#include "pending/booking.h"

#include "database/attached.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "foundation/dberror.h"
#include "foundation/ordinal.h"

#include <wx/filename.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{

// Every column but Ordinal, in schema order.
const char* const rowColumns = "Compte,DateComptabilisation,DateOperation,Instrument,Tier,DebitCredit,"
                               "Montant,Categorie,Rapprochement,Note,Nature,NumGrandLivre,NoteDetail";

const char* const horizonAccounts =
    "Compte IN (SELECT Compte FROM ComptesCourants WHERE Type IN ('Checking', 'Checking Pro'))";

// Due rows of the open year (placed on or before the cutoff and the year's
// last day; a composite by its bank line's date), or of the next year
// (placed after the year's last day, on or before the cutoff).
wxString DueCondition(bool nextYear)
{
    return linked::PlacingDateTest("# <= ?1") + " AND " + linked::PlacingDateTest(nextYear ? "# > ?2" : "# <= ?2");
}

std::vector<wxLongLong> DueRows(wxSQLite3Database* db, const DueBooking& booking, bool nextYear)
{
    wxSQLite3Statement select = db->PrepareStatement(
        "SELECT Ordinal FROM main.MouvementsEnAttente WHERE " + DueCondition(nextYear) + " ORDER BY Ordinal");
    select.Bind(1, booking.cutoff);
    select.Bind(2, booking.lastDayOfYear);
    std::vector<wxLongLong> rows;
    wxSQLite3ResultSet found = select.ExecuteQuery();
    while (found.NextRow())
        rows.push_back(found.GetInt64(0));
    return rows;
}

} // namespace

long BookDuePendingRows(wxSQLite3Database* db, wxSQLite3Database* globalDb, const DueBooking& booking,
                        const std::function<void()>& beforeCommit, wxArrayString* renamedReferences)
{
    const bool useNextYear = !booking.nextYearFile.empty() && wxFileName::FileExists(booking.nextYearFile) &&
                             wxFileName(booking.nextYearFile).GetFullPath() != db->GetDatabaseFilename(wxS("main"));
    // Most starts find nothing due: nothing is attached nor locked then.
    if (DueRows(db, booking, false).empty() && (!useNextYear || DueRows(db, booking, true).empty()))
        return 0;
    std::unique_ptr<AttachedFile> nextYear;
    if (useNextYear)
        nextYear = std::make_unique<AttachedFile>(db, booking.nextYearFile, "nextyear");

    DbTransaction transaction(db, WXSQLITE_TRANSACTION_IMMEDIATE);
    // Next year's due rows go to its file, booked, each with its linked rows
    // (a transfer's other side, booked here or pending); the year's own are
    // booked here. Without next year's file a row of the next year stays
    // pending.
    yearline::Rows later;
    if (useNextYear)
    {
        yearline::Rows due;
        due.pending = DueRows(db, booking, true);
        later = yearline::WithLinkedRows(*db, "main", due);
    }
    const std::vector<wxLongLong> rows = DueRows(db, booking, false);
    // New numbers in one batch, in the order of the old ones whichever file
    // a row goes to: a failed counter books nothing.
    std::set<long long> old;
    for (const std::vector<wxLongLong>* list : {&std::as_const(later.booked), &std::as_const(later.pending), &rows})
        for (const wxLongLong& ordinal : *list)
            old.insert(ordinal.GetValue());
    if (old.empty())
        return 0;
    const long first = ReserveOrdinals(globalDb, static_cast<long>(old.size()), HighestYearOrdinal(db));
    if (first < 0)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction numbers");
    std::map<long long, long long> numbers;
    long long next = first;
    for (long long ordinal : old)
        numbers[ordinal] = next++;

    long booked = 0;
    if (later.Count() > 0)
    {
        yearline::MoveRequest move;
        move.to = "nextyear";
        move.rows = later;
        move.landBooked = true;
        move.newNumbers = &numbers;
        const yearline::MoveResult moved = yearline::MoveRows(*db, move);
        booked += moved.moved;
        if (renamedReferences != nullptr)
            *renamedReferences = moved.renamedReferences;
    }
    if (!rows.empty())
    {
        wxSQLite3Statement insert = db->PrepareStatement(
            wxString::Format("INSERT INTO main.Mouvements (Ordinal,%s) SELECT ?,%s FROM main.MouvementsEnAttente "
                             "WHERE Ordinal = ?",
                             rowColumns, rowColumns));
        wxSQLite3Statement remove = db->PrepareStatement("DELETE FROM main.MouvementsEnAttente WHERE Ordinal = ?");
        for (const wxLongLong& ordinal : rows)
        {
            insert.Bind(1, wxLongLong(numbers[ordinal.GetValue()]));
            insert.Bind(2, ordinal);
            insert.ExecuteUpdate();
            insert.Reset();
            remove.Bind(1, ordinal);
            remove.ExecuteUpdate();
            remove.Reset();
        }
        booked += static_cast<long>(rows.size());
    }
    if (booked == 0)
        return 0;
    if (beforeCommit)
        beforeCommit();
    transaction.Commit();
    return booked;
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
