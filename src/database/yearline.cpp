/*
 * Moves transactions between year files and keeps the opening balances carried by later years in
 * step with them. A move widens the asked rows to whole composites and transfers, renames clashing
 * references in the source, then copies and deletes, inside the caller's transaction. For
 * balances, FollowChanges turns a write's changes into new openings: those on the writing
 * connection are set at once, the others planned and recorded in a table of that same connection.
 * FinishFollow applies the plan after the commit, and FinishCarriedBalances works through records
 * still left in the files.
 */
#include "database/yearline.h"

#include "database/attached.h"
#include "database/linkedrows.h"
#include "database/natures.h"
#include "database/renames.h"
#include "database/transaction.h"
#include "database/yearfiles.h"
#include "database/yearupgrade.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/durablefile.h"
#include "foundation/ordinal.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace yearline
{

// The table's mere presence means that a follow is unfinished: FollowChanges then stops trusting
// stored balances and has the years carried again from their rows.
const char* const kFollowRecord = "CarriedBalancesToFollow";

namespace
{

const wxString grouped = wxString("IFNULL(Nature, '') IN ") + nature::kGroupedSql;

// Takes the raw alias. A name that is already quoted must not be passed, or the second quoting
// would make it a different name.
wxString Schema(const wxString& schema)
{
    return schema == "main" ? schema : QuoteSqlIdentifier(schema);
}

bool Exists(const wxString& file)
{
    return !file.empty() && wxFileName::FileExists(file);
}

std::vector<wxLongLong> Numbers(wxSQLite3Statement& statement)
{
    std::vector<wxLongLong> numbers;
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    while (rows.NextRow())
        numbers.push_back(rows.GetInt64(0));
    return numbers;
}

// "schema.Mouvements" or "schema.MouvementsEnAttente".
wxString Table(const wxString& schema, bool booked)
{
    return Schema(schema) + (booked ? ".Mouvements" : ".MouvementsEnAttente");
}

// The rows being moved, by table, while a move is worked out.
struct Moving
{
    // Sorted sets: a row reached by several links counts once, and new numbers are later handed
    // out in ascending order of the old ones.
    std::set<long long> booked, pending;

    explicit Moving(const Rows& rows)
    {
        for (const wxLongLong& ordinal : rows.booked)
            booked.insert(ordinal.GetValue());
        for (const wxLongLong& ordinal : rows.pending)
            pending.insert(ordinal.GetValue());
    }
    std::size_t Size() const { return booked.size() + pending.size(); }
    std::set<long long>& Of(bool isBooked) { return isBooked ? booked : pending; }
    // "Ordinal IN (...)" for the rows of one table.
    wxString In(bool isBooked) const
    {
        wxString list;
        for (long long ordinal : isBooked ? booked : pending)
            list += (list.empty() ? "" : ",") + wxString::Format("%lld", ordinal);
        // An empty list is false, and its negation true (NULL would be neither).
        return "Ordinal IN (" + (list.empty() ? wxString("SELECT 0 WHERE 0") : list) + ")";
    }
    Rows AsRows() const
    {
        Rows rows;
        for (long long ordinal : booked)
            rows.booked.push_back(wxLongLong(ordinal));
        for (long long ordinal : pending)
            rows.pending.push_back(wxLongLong(ordinal));
        return rows;
    }
};

// Adds to the rows, until nothing more comes, every row linked to one of
// them: the other rows of a composite (same account and reference), the
// other side of a transfer (the third party's row whose third party is this
// account, same date, amount, category and note, the opposite sense).
void AddLinkedRows(wxSQLite3Database& db, const wxString& schema, Moving& moving)
{
    // Repeats until a pass adds nothing, because a row just found may have links of its own, in
    // either table. The set can only grow, so the loop ends; an empty set ends it before the first
    // query.
    for (std::size_t before = 0; moving.Size() != before;)
    {
        before = moving.Size();
        // Built before the inner loop, so rows found among the booked ones serve as starting
        // points on the next pass, which their arrival makes certain.
        const wxString rows = "(SELECT Compte, Tier, DateOperation, Montant, DebitCredit, Categorie, Note, Nature FROM " +
                              Table(schema, true) + " WHERE " + moving.In(true) +
                              " UNION ALL SELECT Compte, Tier, DateOperation, Montant, DebitCredit, Categorie, Note, "
                              "Nature FROM " + Table(schema, false) + " WHERE " + moving.In(false) + ")";
        for (const bool booked : {true, false})
        {
            // The first half finds composite rows by account and reference, the second plain
            // transfers by their mirror. A debit of 100 on account A for third party B finds the
            // credit of 100 on account B for third party A, if date, category and note agree. A
            // null note matches an empty one, but a null category matches nothing. Rows that find
            // themselves do no harm, as the result goes into a set.
            wxSQLite3ResultSet found = db.ExecuteQuery(
                "SELECT o.Ordinal FROM " + rows + " m JOIN " + Table(schema, booked) +
                " o ON o.Compte = m.Compte AND o.Note = m.Note WHERE IFNULL(m.Nature, '') IN " + nature::kGroupedSql +
                " AND IFNULL(o.Nature, '') IN " + nature::kGroupedSql + " UNION SELECT o.Ordinal FROM " +
                rows + " m JOIN " + Table(schema, booked) +
                " o ON o.Compte = m.Tier AND o.Tier = m.Compte AND o.DateOperation = m.DateOperation AND "
                "o.Montant = m.Montant AND o.DebitCredit <> m.DebitCredit AND o.Categorie = m.Categorie "
                "AND IFNULL(o.Note, '') = IFNULL(m.Note, '') WHERE IFNULL(m.Nature, '') = '' AND "
                "IFNULL(o.Nature, '') = ''");
            while (found.NextRow())
                moving.Of(booked).insert(found.GetInt64(0).GetValue());
        }
    }
}

// The rows that leave must keep every column: one the target lacks would be
// lost with them.
void RequireEveryColumn(wxSQLite3Database& db, const wxString& from, const wxString& to)
{
    for (const char* table : {"Mouvements", "MouvementsEnAttente"})
    {
        // The check goes one way: a column that the target alone has is accepted and takes its
        // default in the moved rows.
        const std::vector<wxString> target = TableColumns(&db, to, table);
        for (const wxString& column : TableColumns(&db, from, table))
            if (std::find(target.begin(), target.end(), column) == target.end())
                throw wxSQLite3Exception(WXSQLITE_ERROR, "the other year's file lacks a column");
    }
}

// Any row bearing the note counts, whatever its account or Nature, so a plain row whose note
// happens to equal a candidate reference rules that candidate out as well.
bool NoteHeld(wxSQLite3Database& db, const wxString& note, const std::vector<wxString>& schemas)
{
    for (const wxString& schema : schemas)
        for (const bool booked : {true, false})
        {
            wxSQLite3Statement find = db.PrepareStatement("SELECT 1 FROM " + Table(schema, booked) + " WHERE Note = ? LIMIT 1");
            find.Bind(1, note);
            if (find.ExecuteQuery().NextRow())
                return true;
        }
    return false;
}

// The moving composites whose reference a group of the target holds take a
// free one, in the source before they move.
wxArrayString RenameClashingReferences(wxSQLite3Database& db, const wxString& from, const wxString& to,
                                       const Moving& moving)
{
    std::vector<std::pair<wxString, wxString>> clashes; // account, reference
    {
        // Compares the reference without the account: a bank line of another account in the target
        // is enough to make a clash.
        const wxString held = "EXISTS (SELECT 1 FROM " + Table(to, true) + " n WHERE n.Note = m.Note AND n.Nature = " +
                              nature::kBankLineSql + " UNION ALL SELECT 1 FROM " + Table(to, false) +
                              " n WHERE n.Note = m.Note AND n.Nature = " + nature::kBankLineSql + ")";
        // Read into a list before any update, so the renaming does not disturb the query it
        // depends on. The order fixes which account gets which suffix when two share a reference.
        wxSQLite3ResultSet rows = db.ExecuteQuery(
            "SELECT DISTINCT Compte, Note FROM (SELECT Compte, Note FROM " + Table(from, true) +
            " m WHERE Nature = " + nature::kBankLineSql + " AND m." + moving.In(true) + " AND " + held +
            " UNION ALL SELECT Compte, Note FROM " + Table(from, false) + " m WHERE Nature = " + nature::kBankLineSql +
            " AND m." +
            moving.In(false) + " AND " + held +
            ") ORDER BY Note, Compte");
        while (rows.NextRow())
            clashes.emplace_back(rows.GetAsString(0), rows.GetAsString(1));
    }
    wxArrayString renamed;
    for (const auto& [account, reference] : clashes)
    {
        wxString free;
        // Starts at 2 and tests both files. If accounts A and B both move a composite "R1", A gets
        // "R1-2"; that update is already in the source when B is treated, so B gets "R1-3".
        for (long n = 2; free.empty() || NoteHeld(db, free, {from, to}); ++n)
            free = wxString::Format("%s-%ld", reference, n);
        for (const bool booked : {true, false})
        {
            // Limited to composite rows of this account: a plain row whose note has the same text
            // keeps it.
            wxSQLite3Statement rename = db.PrepareStatement("UPDATE " + Table(from, booked) +
                                                            " SET Note = ?3 WHERE Compte = ?1 AND Note = ?2 AND " +
                                                            grouped);
            rename.Bind(1, account);
            rename.Bind(2, reference);
            rename.Bind(3, free);
            rename.ExecuteUpdate();
        }
        renamed.Add(reference + "\t" + free);
    }
    return renamed;
}

// Looks at all three tables that draw on the common numbering, securities included. An empty table
// gives a null maximum and is passed over, so files without rows give 0.
long HighestOrdinal(wxSQLite3Database& db, const std::vector<wxString>& schemas)
{
    long highest = 0;
    for (const wxString& schema : schemas)
        for (const char* table : {".Mouvements", ".MouvementsEnAttente", ".MouvementsTitres"})
        {
            wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT MAX(Ordinal) FROM " + Schema(schema) + table);
            if (rows.NextRow() && !rows.IsNull(0))
                highest = std::max(highest, rows.GetInt64(0).ToLong());
        }
    return highest;
}

wxString OpenCardCondition()
{
    // The parentheses make the missing mark a condition for both card instruments. A null
    // Rapprochement counts as no mark, like an empty one.
    return "(Instrument = 'Card debit' OR Instrument = 'Card credit') AND IFNULL(Rapprochement, '') = ''";
}

// The first day of the year a label holds, its first month given.
wxString FirstDay(const wxString& label, long month)
{
    return FirstYearOfLabel(label) + wxString::Format("-%02ld-01", month);
}

// A four-digit label means a calendar year and needs no query. Otherwise the first account with a
// month from 1 to 12 speaks for the whole file; the cast lets a month stored as text take part,
// and without a usable one the year starts in January.
long FirstMonthOf(const wxString& label, wxSQLite3Database& db)
{
    if (label.length() <= 4)
        return 1;
    wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT MonthStartOfExercise FROM ComptesCourants WHERE "
                                              "CAST(MonthStartOfExercise AS INTEGER) BETWEEN 1 AND 12 LIMIT 1");
    return rows.NextRow() ? rows.GetInt(0) : 1;
}

} // namespace

// An open db is read in place of the file and must therefore be a connection to that same year. A
// path that names no year file gives two empty days.
YearDays DaysOfYearFile(const wxString& yearFile, wxSQLite3Database* db)
{
    const wxString label = YearLabelOfFile(yearFile);
    if (label.empty())
        return YearDays();
    long month = 1;
    if (label.length() > 4)
    {
        if (db != nullptr && db->IsOpen())
            month = FirstMonthOf(label, *db);
        else if (Exists(yearFile))
        {
            wxSQLite3Database file;
            OpenDatabase(file, yearFile, WXSQLITE_OPEN_READONLY);
            month = FirstMonthOf(label, file);
        }
    }
    YearDays days;
    days.first = FirstDay(label, month);
    // The last day is the eve of the following year's first day, which takes care of month
    // lengths: "2025-2026" starting in month 9 runs from 2025-09-01 to 2026-08-31.
    wxDateTime next = IsoToDateTime(FirstDay(FollowingYearLabel(label), month));
    days.last = next.IsValid() ? next.Subtract(wxDateSpan::Day()).FormatISODate() : wxString();
    return days;
}

Rows RowsOfLaterYears(wxSQLite3Database& db, const wxString& firstDay, const wxString& schema)
{
    // A null date is read as an empty text, which sorts before any day, so a row without a date is
    // not taken for a later year's.
    const wxString placed = linked::PlacingDateTest("IFNULL(#, '') >= ?1", Schema(schema));
    Rows rows;
    for (const bool booked : {false, true})
    {
        // Booked rows are taken for accounts listed in ComptesCourants alone; pending rows are
        // taken whatever their account.
        wxSQLite3Statement select = db.PrepareStatement(
            "SELECT Ordinal FROM " + Table(schema, booked) + " WHERE " + placed +
            (booked ? " AND Compte IN (SELECT Compte FROM " + Schema(schema) + ".ComptesCourants)" : wxString()) +
            " ORDER BY Ordinal");
        select.Bind(1, firstDay);
        (booked ? rows.booked : rows.pending) = Numbers(select);
    }
    return rows;
}

// Covers the booked table; the pending list of the result stays empty. When redated is given, it
// receives the rows chosen by the card condition, without those that come for their date alone.
Rows RowsClosingTheBooks(wxSQLite3Database& db, const wxString& schema, const wxString& firstDay, Rows* redated)
{
    const wxString s = Schema(schema);
    Rows rows;
    wxSQLite3Statement select = db.PrepareStatement(
        "SELECT Ordinal FROM " + Table(schema, true) + " WHERE " +
        linked::PlacingTest("(" + OpenCardCondition() + ") OR DateOperation = ?1", s) + " ORDER BY Ordinal");
    select.Bind(1, firstDay);
    rows.booked = Numbers(select);
    if (redated != nullptr)
    {
        wxSQLite3Statement open = db.PrepareStatement("SELECT Ordinal FROM " + Table(schema, true) + " WHERE " +
                                                      linked::PlacingTest(OpenCardCondition(), s) + " ORDER BY Ordinal");
        *redated = Rows();
        redated->booked = Numbers(open);
    }
    return rows;
}

// The asked numbers stay in the answer even if no row bears them, since the set starts from them.
// Callers that go on to delete or move rely on the count checks there.
Rows WithLinkedRows(wxSQLite3Database& db, const wxString& schema, const Rows& asked)
{
    Moving moving(asked);
    AddLinkedRows(db, schema, moving);
    return moving.AsRows();
}

// Must run inside a transaction of the caller: it renames, inserts and deletes in separate
// statements, and an exception between them leaves the earlier ones to be rolled back.
MoveResult MoveRows(wxSQLite3Database& db, const MoveRequest& request)
{
    MoveResult result;
    Moving moving(request.rows);
    AddLinkedRows(db, request.from, moving);
    if (moving.Size() == 0)
        return result;
    // Comes before the first write. With nothing to move the method has already returned, so a
    // target that lacks a column does not matter then.
    RequireEveryColumn(db, request.from, request.to);
    // Done after the linked rows are gathered. The set holds row numbers, not references, so the
    // renaming does not loosen it.
    result.renamedReferences = RenameClashingReferences(db, request.from, request.to, moving);

    // New numbers in one batch, in the order of the old ones; else the same
    // (unique over every year).
    std::map<long long, long long> numbers;
    // Three ways to number: a map given by the caller, which must cover every row including the
    // linked ones; a block from the global counter; or, with neither, the old numbers, shown by an
    // empty map.
    if (request.newNumbers != nullptr)
    {
        for (const bool booked : {false, true})
            for (long long ordinal : moving.Of(booked))
            {
                const auto given = request.newNumbers->find(ordinal);
                if (given == request.newNumbers->end())
                    throw wxSQLite3Exception(WXSQLITE_ERROR, "no number given for a row");
                numbers[ordinal] = given->second;
            }
    }
    else if (request.newNumbersFrom != nullptr)
    {
        // Reserves one number for each row, passing along the highest number either file uses.
        // With 2 pending and 2 booked rows and a first number of 101, the pending ones become 101
        // and 102, the booked ones 103 and 104.
        const long first = ReserveOrdinals(request.newNumbersFrom, static_cast<long>(moving.Size()),
                                           HighestOrdinal(db, {request.from, request.to}));
        if (first < 0)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction numbers");
        long long next = first;
        for (const bool booked : {false, true})
            for (long long ordinal : moving.Of(booked))
                numbers[ordinal] = next++;
    }

    for (const bool booked : {false, true})
    {
        // Called even when no booked row is moving, as long as the move has rows at all.
        if (booked && request.beforeBooked)
            request.beforeBooked();
        const std::set<long long>& rows = moving.Of(booked);
        if (rows.empty())
            continue;
        wxString names, values;
        for (const wxString& column : TableColumns(&db, request.from, booked ? "Mouvements" : "MouvementsEnAttente"))
        {
            // The number is written separately, as ?1 or as the old value, and so stays out of the
            // copied columns. The other names each start with a comma to follow it.
            if (column.CmpNoCase("Ordinal") == 0)
                continue;
            names += "," + QuoteSqlIdentifier(column);
            values += "," + QuoteSqlIdentifier(column);
        }
        // With landBooked set, pending rows enter the target's Mouvements; they are still read and
        // deleted from the pending table of the source.
        const wxString into = "INSERT INTO " + Table(request.to, booked || request.landBooked) + " (Ordinal" + names +
                              ") SELECT ";
        const wxString from = " FROM " + Table(request.from, booked);
        long inserted = 0;
        // Rows that keep their numbers go over in a single statement; renumbered ones need one
        // insert each, as old and new numbers pair up row by row.
        if (numbers.empty())
            inserted = db.ExecuteUpdate(into + "Ordinal" + values + from + " WHERE " + moving.In(booked));
        else
        {
            wxSQLite3Statement insert = db.PrepareStatement(into + "?1" + values + from + " WHERE Ordinal = ?2");
            for (long long ordinal : rows)
            {
                insert.Bind(1, wxLongLong(numbers[ordinal]));
                insert.Bind(2, wxLongLong(ordinal));
                inserted += insert.ExecuteUpdate();
                insert.Reset();
            }
        }
        const long removed = db.ExecuteUpdate("DELETE" + from + " WHERE " + moving.In(booked));
        const long expected = static_cast<long>(rows.size());
        // A number whose row has gone in the meantime is neither inserted nor deleted, so a set of
        // 3 would give 2 and 2. The exception then makes the caller roll back instead of reporting
        // a partial move.
        if (inserted != expected || removed != expected)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "rows changed while moving");
    }
    // Old numbers of the rows that left Mouvements, for callers that still show them. Pending rows
    // that landed booked are not among them.
    for (long long ordinal : moving.booked)
        result.leftBooked.Add(wxString::Format("%lld", ordinal));
    result.moved = static_cast<long>(moving.Size());
    return result;
}

Rows RowsOfLaterYearsWhole(wxSQLite3Database& db, const wxString& firstDay)
{
    return WithLinkedRows(db, "main", RowsOfLaterYears(db, firstDay));
}

// The counterpart of Remove: applied with the same rows to two copies of one year file, the two
// share its rows out with no loss and no double.
void KeepOnly(wxSQLite3Database& db, const Rows& rows)
{
    db.ExecuteUpdate("DELETE FROM main.Mouvements WHERE NOT " + linked::OrdinalIn(rows.booked));
    db.ExecuteUpdate("DELETE FROM main.MouvementsEnAttente WHERE NOT " + linked::OrdinalIn(rows.pending));
}

void Remove(wxSQLite3Database& db, const Rows& rows)
{
    const long booked = db.ExecuteUpdate("DELETE FROM main.Mouvements WHERE " + linked::OrdinalIn(rows.booked));
    const long pending =
        db.ExecuteUpdate("DELETE FROM main.MouvementsEnAttente WHERE " + linked::OrdinalIn(rows.pending));
    // Checked after both deletions, so the caller needs a transaction to undo them when this
    // throws.
    if (booked != static_cast<long>(rows.booked.size()) || pending != static_cast<long>(rows.pending.size()))
        throw wxSQLite3Exception(WXSQLITE_ERROR, "rows changed while moving");
}

bool ReferenceInUse(wxSQLite3Database& db, const wxString& reference)
{
    // extra: a condition on the rows of the file that will meet this year's
    const auto held = [&](wxSQLite3Database& base, const wxString& extra, const wxString& firstDay) {
        wxString where = "Note = ?1";
        if (!extra.empty())
            where += " AND " + extra;
        // The condition appears in both halves of the query, but numbered parameters are shared,
        // so one binding of ?1 and of ?2 serves both tables.
        wxSQLite3Statement statement = base.PrepareStatement("SELECT 1 FROM Mouvements WHERE " + where +
                                                             " UNION ALL SELECT 1 FROM MouvementsEnAttente WHERE " +
                                                             where + " LIMIT 1");
        statement.Bind(1, reference);
        // ?2 occurs only in the condition used for last year's file; the other calls pass an empty
        // day and leave it unbound.
        if (!firstDay.empty())
            statement.Bind(2, firstDay);
        return statement.ExecuteQuery().NextRow();
    };
    if (held(db, wxString(), wxString()))
        return true;
    const wxString open = db.GetDatabaseFilename("main");
    const auto heldIn = [&](const wxString& file, const wxString& extra, const wxString& firstDay) {
        // A neighbouring year without a file holds no reference and is not an error.
        if (!Exists(file))
            return false;
        wxSQLite3Database other;
        OpenDatabase(other, file, WXSQLITE_OPEN_READONLY);
        return held(other, extra, firstDay);
    };
    // Next year's rows, where this year's later rows go; last year's rows
    // that come here: placed in this year by their date, or brought by
    // closing the books (its card rows without a mark, and the rows dated
    // this year's first day, a composite as its bank line decides).
    const YearDays days = DaysOfYearFile(open, &db);
    return heldIn(FollowingYearFile(open), wxString(), wxString()) ||
           (!days.first.empty() &&
            heldIn(PrecedingYearFile(open),
                   "(" + linked::PlacingDateTest("IFNULL(#, '') >= ?2") + " OR " +
                       linked::PlacingTest("(" + OpenCardCondition() + ") OR DateOperation = ?2") + ")",
                   days.first));
}

bool ReferenceInUse(const wxString& yearFile, const wxString& reference)
{
    wxSQLite3Database db;
    OpenDatabase(db, yearFile, WXSQLITE_OPEN_READONLY);
    return ReferenceInUse(db, reference);
}

// ---- Carried opening balances

namespace
{

struct Movement
{
    wxString date;
    wxLongLong ordinal;
    long long cents = 0;
    bool debit = false;
    // When set, cents is the value of the whole account on that date, not an amount, and debit is
    // ignored.
    bool valuation = false;
};

// The account's rows dated within days in a year file (both tables, no
// composite element).
void ReadMovements(wxSQLite3Database& db, const wxString& account, const YearDays& days, std::vector<Movement>* into)
{
    for (const bool booked : {true, false})
    {
        // Appends to the list, so that several files can be read one after the other. Both limits
        // belong to the period, and a row without a date falls outside it.
        wxSQLite3Statement select = db.PrepareStatement(
            "SELECT DateOperation, Ordinal, Montant, DebitCredit, Instrument FROM " + Table("main", booked) +
            " WHERE Compte = ?1 AND DateOperation BETWEEN ?2 AND ?3 AND " + nature::kNotElementSql);
        select.Bind(1, account);
        select.Bind(2, days.first);
        select.Bind(3, days.last);
        wxSQLite3ResultSet rows = select.ExecuteQuery();
        while (rows.NextRow())
        {
            const wxString instrument = rows.GetAsString(4);
            into->push_back({rows.GetAsString(0), rows.GetInt64(1), rows.GetInt64(2).GetValue(),
                             rows.GetAsString(3) == "D",
                             instrument == "Update value" || instrument == "Year-end value"});
        }
    }
}

// Takes the rows by value and sorts its own copy. The order matters for valuations, each measured
// against the one before; equal dates are settled by the row number.
long long Closing(long long opening, std::vector<Movement> rows)
{
    std::sort(rows.begin(), rows.end(), [](const Movement& a, const Movement& b) {
        return a.date != b.date ? a.date < b.date : a.ordinal < b.ordinal;
    });
    // A valuation counts its difference with the last value (the opening
    // balance first) as a credit or a debit; other rows their amount.
    long long credits = 0, debits = 0, lastValue = opening;
    for (const Movement& row : rows)
    {
        if (row.valuation)
        {
            if (row.cents > lastValue)
                credits += row.cents - lastValue;
            else
                debits += lastValue - row.cents;
            lastValue = row.cents;
        }
        else if (row.debit)
            debits += row.cents;
        else
            credits += row.cents;
    }
    // Opening 1000, a debit of 200, a valuation of 1500, then a credit of 100: the valuation adds
    // 500 to the credits, so the result is 1000 + 600 - 200 = 1400.
    return opening + credits - debits;
}

// An account that is absent and one with a null balance both give 0; held is what tells them
// apart.
long long OpeningBalance(wxSQLite3Database& db, const wxString& account, bool* held = nullptr)
{
    wxSQLite3Statement select = db.PrepareStatement("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = ?");
    select.Bind(1, account);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    const bool found = row.NextRow();
    if (held != nullptr)
        *held = found;
    return found && !row.IsNull(0) ? row.GetInt64(0).GetValue() : 0;
}

// The year files that hold rows of a year: its own and those beside it,
// each opened once (read-only), the one open in `open` reused.
class Neighbours
{
public:
    // Files that do not exist are left out. Reusing the open connection also lets its uncommitted
    // rows count, which a second connection would not see.
    Neighbours(const wxString& yearFile, wxSQLite3Database* open)
    {
        for (const wxString& file : {PrecedingYearFile(yearFile), yearFile, FollowingYearFile(yearFile)})
        {
            if (!Exists(file))
                continue;
            if (open != nullptr && open->IsOpen() && wxFileName(open->GetDatabaseFilename("main")).SameAs(file))
            {
                bases.push_back(open);
                continue;
            }
            // Each connection lives behind its own pointer, so the plain pointers kept in bases
            // stay valid while this vector grows.
            owned.push_back(std::make_unique<wxSQLite3Database>());
            OpenDatabase(*owned.back(), file, WXSQLITE_OPEN_READONLY);
            bases.push_back(owned.back().get());
        }
    }
    // The opening balance comes from the year's own file, the rows from every file held here,
    // because a row dated in the year may lie in the file before or after it.
    long long Closing(wxSQLite3Database& year, const wxString& account, const YearDays& days)
    {
        std::vector<Movement> rows;
        for (wxSQLite3Database* base : bases)
            ReadMovements(*base, account, days, &rows);
        // The namespace is spelled out because this method hides the free function of the same
        // name.
        return yearline::Closing(OpeningBalance(year, account), rows);
    }

private:
    std::vector<std::unique_ptr<wxSQLite3Database>> owned;
    std::vector<wxSQLite3Database*> bases;
};

} // namespace

long long ClosingBalance(const wxString& yearFile, const wxString& account)
{
    wxSQLite3Database year;
    OpenDatabase(year, yearFile, WXSQLITE_OPEN_READONLY);
    Neighbours files(yearFile, &year);
    return files.Closing(year, account, DaysOfYearFile(yearFile, &year));
}

namespace
{

// With all set, each listed account outside the two excluded types is carried and becomes 'C';
// without it, only accounts already marked 'C' are refreshed. The answer holds the balances worked
// out, including those that were right already.
std::vector<std::pair<wxString, long long>> CarryInto(wxSQLite3Database& year, bool all)
{
    std::vector<std::pair<wxString, long long>> set;
    const wxString file = year.GetDatabaseFilename("main");
    const wxString precedingFile = PrecedingYearFile(file);
    // The first year of a folder has nothing to carry from and keeps its balances.
    if (!Exists(precedingFile))
        return set;
    wxSQLite3Database preceding;
    OpenDatabase(preceding, precedingFile, WXSQLITE_OPEN_READONLY);
    std::vector<wxString> accounts;
    {
        wxSQLite3ResultSet rows = year.ExecuteQuery(
            all ? "SELECT Compte FROM TousLesComptes WHERE Type IS NULL OR Type NOT IN ('Stocks','Consolidation')"
                : "SELECT c.Compte FROM ComptesCourants c JOIN TousLesComptes t ON t.Compte = c.Compte WHERE "
                  "c.SoldeReel = 'C' AND (t.Type IS NULL OR t.Type NOT IN ('Stocks','Consolidation'))");
        while (rows.NextRow())
            accounts.push_back(rows.GetAsString(0));
    }
    Neighbours files(precedingFile, &preceding);
    const YearDays days = DaysOfYearFile(precedingFile, &preceding);
    for (const wxString& account : accounts)
    {
        bool held = false;
        OpeningBalance(preceding, account, &held);
        // An account that the preceding year does not hold keeps its opening balance; it is not
        // set to 0.
        if (held)
            set.emplace_back(account, files.Closing(preceding, account, days));
    }
    // IS NOT also treats a null as different, where an ordinary comparison would give null and
    // pass the row over. Rows already right are not written.
    wxSQLite3Statement update = year.PrepareStatement(
        "UPDATE ComptesCourants SET SoldeInitial = ?1, SoldeReel = 'C' WHERE Compte = ?2 AND (SoldeReel IS NOT 'C' "
        "OR SoldeInitial IS NOT ?1)");
    for (const auto& [account, balance] : set)
    {
        update.Reset();
        update.Bind(1, wxLongLong(balance));
        update.Bind(2, account);
        update.ExecuteUpdate();
    }
    return set;
}

} // namespace

std::vector<std::pair<wxString, long long>> CarryIntoYear(wxSQLite3Database& yearDb, bool all)
{
    // SQLite transactions do not nest. When one is already open the balances join it, and
    // committing stays with the caller.
    if (!yearDb.GetAutoCommit())
        return CarryInto(yearDb, all);
    DbTransaction transaction(&yearDb);
    const auto set = CarryInto(yearDb, all);
    transaction.Commit();
    return set;
}


namespace
{

wxArrayString& Unfollowed()
{
    // Built on first use and kept for the whole run; it answers UnfollowedFiles and also keeps a
    // file from being announced twice.
    static wxArrayString files;
    return files;
}

// Tells the user once a run that a later year's balance stays as it was.
void NoteUnfollowed(const wxString& file)
{
    if (Unfollowed().Index(file) != wxNOT_FOUND)
        return;
    Unfollowed().Add(file);
    if (wxTheApp == nullptr)
        return;
    // Shown later from the event loop, since this point may lie inside an open transaction, which
    // a waiting message box would hold up. The name is captured by value because the argument may
    // be gone by then.
    wxTheApp->CallAfter([file] {
        wxMessageBox(wxString::Format(_("The file %s was made by a newer version of the program: the opening "
                                        "balances it carries from the year before could not follow this change."),
                                      file),
                     _("Message"), wxOK | wxCENTRE);
    });
}

bool NewerVersion(wxSQLite3Database& db, const wxString& schema = "main")
{
    wxSQLite3ResultSet rows = db.ExecuteQuery("PRAGMA " + QuoteSqlIdentifier(schema) + ".user_version");
    return rows.NextRow() && rows.GetInt(0) > kYearFileVersion;
}

} // namespace

void FollowCarriedBalances(const wxString& fromFile)
{
    const wxString fromLabel = YearLabelOfFile(fromFile);
    if (fromLabel.empty())
        return;
    // YearFilesOf sorts the paths, so under one program name the years come in order and each
    // reads a preceding file that has already been carried. A wrong order would pass on stale
    // balances.
    for (const wxString& file : YearFilesOf(FilesOfFolderOf(fromFile)))
    {
        // The starting file itself is included: its own opening balance is worked out again from
        // the year before.
        if (FirstYearOfLabel(YearLabelOfFile(file)) < FirstYearOfLabel(fromLabel))
            continue;
        // Worked out afresh here: the connection does not follow its own
        // changes again.
        wxSQLite3Database year;
        OpenDatabaseUnwatched(year, file, WXSQLITE_OPEN_READWRITE);
        if (NewerVersion(year))
        {
            NoteUnfollowed(file);
            // A file of a newer version is left alone, but the years after it are still carried,
            // from the balances it holds.
            continue;
        }
        CarryIntoYear(year, false);
    }
}

wxArrayString UnfollowedFiles()
{
    return Unfollowed();
}

namespace
{

// The earliest year file from which a record asks every year to be carried
// again (empty when there is no record).
wxString RecordedFollow(wxSQLite3Database& db)
{
    // Gives a bare file name, without folder. A record of the first kind fills FromFile, one of
    // the second YearFile; if the names differ only in the year, 2027 in one and 2026 in the
    // other, the answer is the 2026 file.
    if (!db.TableExists(kFollowRecord))
        return wxString();
    const std::vector<wxString> columns = TableColumns(&db, "main", kFollowRecord);
    const bool settings = std::find(columns.begin(), columns.end(), "YearFile") != columns.end();
    wxSQLite3ResultSet rows = db.ExecuteQuery(wxString("SELECT ") +
                                              (settings ? "IFNULL(FromFile, YearFile)" : "FromFile") + " AS f FROM " +
                                              kFollowRecord + " WHERE f IS NOT NULL ORDER BY f LIMIT 1");
    return rows.NextRow() ? rows.GetAsString(0) : wxString();
}

void ClearFollow(wxSQLite3Database& db)
{
    if (db.TableExists(kFollowRecord))
        db.ExecuteUpdate(wxString("DROP TABLE ") + kFollowRecord);
}

// A record that the next start finishes: every year from file's on carried
// again (fromFile), or one account's balance to set in file.
void Record(wxSQLite3Database& db, const wxString& fromFile, const Follow::Setting* setting = nullptr)
{
    // Runs on the connection of the write being followed, so within its transaction the record is
    // committed together with the rows that made it necessary, or not at all.
    db.ExecuteUpdate(wxString("CREATE TABLE IF NOT EXISTS ") + kFollowRecord +
                     " (FromFile TEXT, YearFile TEXT, Compte TEXT, SoldeInitial INTEGER)");
    // A record of an older version names the year only.
    const std::vector<wxString> columns = TableColumns(&db, "main", kFollowRecord);
    if (std::find(columns.begin(), columns.end(), "YearFile") == columns.end())
        for (const char* column : {"YearFile TEXT", "Compte TEXT", "SoldeInitial INTEGER"})
            db.ExecuteUpdate(wxString("ALTER TABLE ") + kFollowRecord + " ADD COLUMN " + column);
    wxSQLite3Statement insert = db.PrepareStatement(wxString("INSERT INTO ") + kFollowRecord +
                                                    " (FromFile, YearFile, Compte, SoldeInitial) VALUES (?, ?, ?, ?)");
    if (setting == nullptr)
    {
        // Stored without its folder, so the record still holds after the data folder is moved. The
        // columns of the other kind stay null, which is how RecordedFollow tells which one to
        // read.
        insert.Bind(1, wxFileName(fromFile).GetFullName());
        insert.BindNull(2);
        insert.BindNull(3);
        insert.BindNull(4);
    }
    else
    {
        insert.BindNull(1);
        insert.Bind(2, wxFileName(setting->file).GetFullName());
        insert.Bind(3, setting->account);
        insert.Bind(4, wxLongLong(setting->balance));
    }
    insert.ExecuteUpdate();
}

// The year files a follow reads and writes, by their first calendar year:
// those on the writing connection (main and attached) are read and written
// there, with the write's own changes; the others on connections of their
// own, which carry nothing further themselves.
class FollowFiles
{
public:
    struct File
    {
        wxString path;
        bool exists = false;
        bool newer = false;
        wxString schema; // on the writing connection, else empty
        // Set just for an existing file that is not on the writing connection. Db and Schema
        // choose by it, and Set uses it to decide between writing now and planning.
        std::unique_ptr<wxSQLite3Database> own;
        YearDays days;
    };

    explicit FollowFiles(wxSQLite3Database& db) : db(db)
    {
        mainPath = db.GetDatabaseFilename("main");
        FirstYearOfLabel(YearLabelOfFile(mainPath)).ToLong(&mainYear);
        // Characters 5 and 6 of the first day are the month: "2025-09-01" gives 9.
        DaysOfYearFile(mainPath, &db).first.Mid(5, 2).ToLong(&month);
        wxSQLite3ResultSet list = db.ExecuteQuery("PRAGMA database_list");
        while (list.NextRow())
            if (list.GetAsString(1) != "temp" && !list.GetAsString(2).empty())
                onConnection.emplace_back(list.GetAsString(1), list.GetAsString(2));
    }

    // Looks a year up once and keeps the answer. References into a std::map stay valid when
    // entries are added, which FollowAccount needs, as it holds one year while asking for others.
    File& Of(long year)
    {
        const auto found = files.find(year);
        if (found != files.end())
            return found->second;
        File& file = files[year];
        file.path = mainPath;
        // Walks from the main file one year at a time, which keeps its folder and program name.
        // The files on the way need not exist; existence is tested for the final path.
        for (long y = mainYear; y < year && !file.path.empty(); ++y)
            file.path = FollowingYearFile(file.path);
        for (long y = mainYear; y > year && !file.path.empty(); --y)
            file.path = PrecedingYearFile(file.path);
        // Every year is taken to start in the same month as the main file's, so the days can be
        // given even for a year that has no file.
        file.days.first = wxString::Format("%04ld-%02ld-01", year, month);
        const wxDateTime next = IsoToDateTime(wxString::Format("%04ld-%02ld-01", year + 1, month));
        file.days.last = next.Subtract(wxDateSpan::Day()).FormatISODate();
        file.exists = Exists(file.path);
        if (!file.exists)
            return file;
        for (const auto& [schema, path] : onConnection)
            if (wxFileName(path).SameAs(file.path))
                file.schema = schema;
        if (file.schema.empty())
        {
            file.own = std::make_unique<wxSQLite3Database>();
            // Stays open after the reading, because Apply writes through this same connection once
            // the commit is done.
            OpenDatabaseUnwatched(*file.own, file.path, WXSQLITE_OPEN_READWRITE);
        }
        file.newer = NewerVersion(Db(file), Schema(file));
        return file;
    }

    wxSQLite3Database& Db(File& file) { return file.own ? *file.own : db; }
    static wxString Schema(const File& file) { return file.own ? wxString("main") : file.schema; }
    static wxString Table(const File& file, const char* table)
    {
        return QuoteSqlIdentifier(Schema(file)) + "." + table;
    }

    // The account's opening balance there and how it is set ('C' carried),
    // a balance this follow means to set counted; false when the file does
    // not hold the account.
    bool Account(File& file, const wxString& account, long long* opening, wxString* how)
    {
        wxSQLite3Statement select = Db(file).PrepareStatement("SELECT SoldeInitial, SoldeReel FROM " +
                                                               Table(file, "ComptesCourants") + " WHERE Compte = ?");
        select.Bind(1, account);
        wxSQLite3ResultSet row = select.ExecuteQuery();
        if (!row.NextRow())
            return false;
        *opening = row.IsNull(0) ? 0 : row.GetInt64(0).GetValue();
        *how = row.GetAsString(1);
        // A planned balance is not in its file yet. Reading the stored one would make the next
        // link of the chain start from the old figure.
        const auto set = planned.find({file.path, account});
        if (set != planned.end())
            *opening = set->second;
        return true;
    }

    // Whether a valuation row of the account is dated in the year, in any
    // file that may hold rows of it.
    bool HasValuation(const wxString& account, long year)
    {
        const YearDays days = Of(year).days;
        for (const long y : {year - 1, year, year + 1})
        {
            File& file = Of(y);
            if (!file.exists)
                continue;
            for (const char* table : {"Mouvements", "MouvementsEnAttente"})
            {
                wxSQLite3Statement select = Db(file).PrepareStatement(
                    "SELECT 1 FROM " + Table(file, table) + " WHERE Compte = ?1 AND DateOperation BETWEEN ?2 AND ?3 "
                    "AND Instrument IN ('Update value', 'Year-end value') LIMIT 1");
                select.Bind(1, account);
                select.Bind(2, days.first);
                select.Bind(3, days.last);
                if (select.ExecuteQuery().NextRow())
                    return true;
            }
        }
        return false;
    }

    // The account's closing balance of the year from its rows: the last
    // valuation (else the opening balance) plus every other row of the year,
    // whatever their order.
    long long Closing(const wxString& account, long year, long long opening)
    {
        // Agrees with the row-by-row Closing: there the steps between valuations add up to the
        // last value less the opening, so the last value and the sum of the other rows are enough.
        // A last value of 1500 with rows of -200 and +100 gives 1400.
        const YearDays days = Of(year).days;
        long long sum = 0;
        wxString lastDate;
        long long lastOrdinal = -1, lastValue = opening;
        for (const long y : {year - 1, year, year + 1})
        {
            File& file = Of(y);
            if (!file.exists)
                continue;
            for (const char* table : {"Mouvements", "MouvementsEnAttente"})
            {
                // Finds the latest valuation of one table; up to six tables are asked, two in each
                // of three files.
                wxSQLite3Statement value = Db(file).PrepareStatement(
                    "SELECT DateOperation, Ordinal, Montant FROM " + Table(file, table) +
                    " WHERE Compte = ?1 AND DateOperation BETWEEN ?2 AND ?3 AND Instrument IN ('Update value', "
                    "'Year-end value') ORDER BY DateOperation DESC, Ordinal DESC LIMIT 1");
                wxSQLite3Statement rows = Db(file).PrepareStatement(
                    "SELECT IFNULL(SUM(CASE WHEN DebitCredit = 'D' THEN -CAST(Montant AS INTEGER) ELSE "
                    "CAST(Montant AS INTEGER) END), 0) FROM " + Table(file, table) +
                    " WHERE Compte = ?1 AND DateOperation BETWEEN ?2 AND ?3 AND " + nature::kNotElementSql +
                    " AND IFNULL(Instrument, '') NOT IN ('Update value', 'Year-end value')");
                for (wxSQLite3Statement* statement : {&value, &rows})
                {
                    statement->Bind(1, account);
                    statement->Bind(2, days.first);
                    statement->Bind(3, days.last);
                }
                wxSQLite3ResultSet found = value.ExecuteQuery();
                if (found.NextRow())
                {
                    const wxString date = found.GetAsString(0);
                    const long long ordinal = found.GetInt64(1).GetValue();
                    // Keeps the latest over all tables, the higher number winning on equal dates.
                    // The empty date and the -1 at the start let the first one found win.
                    if (date > lastDate || (date == lastDate && ordinal > lastOrdinal))
                    {
                        lastDate = date;
                        lastOrdinal = ordinal;
                        lastValue = found.GetInt64(2).GetValue();
                    }
                }
                wxSQLite3ResultSet total = rows.ExecuteQuery();
                if (total.NextRow())
                    sum += total.GetInt64(0).GetValue();
            }
        }
        return lastValue + sum;
    }

    // Sets a carried balance: on the writing connection now, else after the
    // commit (recorded for a stop in between).
    void Set(File& file, const wxString& account, long long balance, Follow& follow)
    {
        // Without a connection of its own the file is reached through the writing one, and the
        // balance becomes part of the same transaction. It needs no record, as it stands or falls
        // with the write.
        if (!file.own)
        {
            wxSQLite3Statement update = db.PrepareStatement("UPDATE " + Table(file, "ComptesCourants") +
                                                            " SET SoldeInitial = ?1 WHERE Compte = ?2 AND SoldeReel "
                                                            "= 'C'");
            update.Bind(1, wxLongLong(balance));
            update.Bind(2, account);
            update.ExecuteUpdate();
            return;
        }
        // Kept in three places: planned for later reads in this follow, settings for Apply after
        // the commit, and the record for a start that finds the work undone.
        planned[{file.path, account}] = balance;
        follow.settings.push_back({file.path, account, balance});
        Record(db, wxString(), &follow.settings.back());
    }

    // The other files' balances, set after the commit.
    void Apply(const Follow& follow)
    {
        // Grouped by file, so that each gets a single transaction holding all its accounts.
        std::map<wxString, std::vector<const Follow::Setting*>> byFile;
        for (const Follow::Setting& setting : follow.settings)
            byFile[setting.file].push_back(&setting);
        for (const auto& [path, settings] : byFile)
        {
            wxSQLite3Database* own = nullptr;
            for (auto& [year, file] : files)
                if (file.path == path && file.own)
                    own = file.own.get();
            if (own == nullptr)
                continue;
            // Each file's commit is whole at any stop; that it lasts is made
            // sure once for the folder below, before the record goes.
            own->ExecuteUpdate("PRAGMA synchronous = FULL");
            DbTransaction transaction(own);
            // Tests the mark again, since the account may have been given a balance of its own
            // between the planning and this write.
            wxSQLite3Statement update = own->PrepareStatement(
                "UPDATE ComptesCourants SET SoldeInitial = ?1 WHERE Compte = ?2 AND SoldeReel = 'C'");
            for (const Follow::Setting* setting : settings)
            {
                update.Reset();
                update.Bind(1, wxLongLong(setting->balance));
                update.Bind(2, setting->account);
                update.ExecuteUpdate();
            }
            update.Finalize();
            transaction.Commit();
        }
        // One call is enough because the neighbouring paths share the main file's folder. A
        // failure throws, so FinishFollow does not reach the removal of the record.
        if (!byFile.empty() && !SyncFolder(wxFileName(byFile.begin()->first).GetPath()))
            throw wxSQLite3Exception(WXSQLITE_ERROR, "folder not synced");
    }

private:
    wxSQLite3Database& db;
    wxString mainPath;
    long mainYear = 0, month = 1;
    std::vector<std::pair<wxString, wxString>> onConnection; // schema, file
    std::map<long, File> files;
    std::map<std::pair<wxString, wxString>, long long> planned; // (file, account)
};

// One account's chain, from the first year it changed in.
void FollowAccount(FollowFiles& files, const wxString& account, const std::map<long, yearwatch::Change>& years,
                   Follow& follow)
{
    // Past this year the walk goes on just as long as the previous year's balance has moved; up to
    // it, a gap must not end the walk, as a later change is still waiting.
    const long lastChanged = years.rbegin()->first;
    long long carried = 0; // what this follow changed in the year's opening balance
    for (long year = years.begin()->first;; ++year)
    {
        const auto found = years.find(year);
        const yearwatch::Change change = found == years.end() ? yearwatch::Change() : found->second;
        // Takes over the shift left by the previous year and clears it, so that leaving this round
        // early passes nothing on.
        const long long opening = carried;
        carried = 0;
        if (opening == 0 && change.Empty())
        {
            if (year >= lastChanged)
                return;
            continue;
        }
        FollowFiles::File& self = files.Of(year);
        FollowFiles::File& next = files.Of(year + 1);
        long long nextOpening = 0, ownOpening = 0;
        wxString nextHow, ownHow;
        // Only a year whose file holds the account carries it into the next.
        if (!self.exists || !next.exists || !files.Account(self, account, &ownOpening, &ownHow) ||
            !files.Account(next, account, &nextOpening, &nextHow) || nextHow != "C")
        {
            if (year >= lastChanged)
                return;
            continue;
        }
        // Rows worth -200 in 2025 turn a 2026 opening of 1000 into 800, and that shift of -200
        // turns a 2027 opening of 1300 into 1100. If 2026 holds a valuation, the shift ends there
        // and 2027 stays at 1300. When a valuation itself changed, a difference is not enough and
        // the year is added up from its rows.
        long long closing = 0;
        if (change.valuation)
            closing = files.Closing(account, year, ownOpening);
        // A new opening balance moves the closing one unless a valuation row
        // of the year decides it; the other rows move it in any case.
        else if ((opening != 0 || change.opening != 0) && files.HasValuation(account, year))
            closing = nextOpening + change.rows;
        else
            closing = nextOpening + opening + change.opening + change.rows;
        // Nothing to write for the next year, and carried stays 0, so later years are looked at
        // for their own changes alone.
        if (closing == nextOpening)
        {
            if (year >= lastChanged)
                return;
            continue;
        }
        // The balance cannot be set there, so no shift is handed on either: the years behind it
        // build on the figure that file keeps.
        if (next.newer)
        {
            NoteUnfollowed(next.path);
            if (year >= lastChanged)
                return;
            continue;
        }
        files.Set(next, account, closing, follow);
        // The difference, not the balance, is what the next round needs, as it is added to the
        // opening already stored one year further on.
        carried = closing - nextOpening;
    }
}

} // namespace

Follow FollowChanges(wxSQLite3Database& db, const yearwatch::Changes& changes)
{
    Follow follow;
    const wxString mainFile = db.GetDatabaseFilename("main");
    // A base that is not a year file, such as the global one, has no later years to carry into.
    if (YearLabelOfFile(mainFile).empty() || changes.empty())
        return follow;
    long earliest = changes.begin()->second.begin()->first;
    for (const auto& [account, years] : changes)
        earliest = std::min(earliest, years.begin()->first);
    // Shared with the returned Follow, so the connections opened here live on until FinishFollow
    // has applied the plan.
    auto files = std::make_shared<FollowFiles>(db);
    follow.files = files;
    // A record left by a follow that failed: the years are carried again
    // from the rows, this write's included, rather than from balances that
    // may not have followed yet.
    const bool pending = db.TableExists(kFollowRecord);
    if (!pending)
    {
        // Lets a failed follow be undone, with the balances and records it has written, while the
        // caller's own rows stay in the transaction.
        db.ExecuteUpdate("SAVEPOINT follow");
        try
        {
            for (const auto& [account, years] : changes)
                FollowAccount(*files, account, years, follow);
            db.ExecuteUpdate("RELEASE follow");
            return follow;
        }
        catch (const wxSQLite3Exception&)
        {
            // A year that cannot be read now (another program holds it):
            // the whole chain is carried again from the rows after the
            // commit, or by the next start.
            db.ExecuteUpdate("ROLLBACK TO follow");
            // ROLLBACK TO leaves the savepoint itself in place, so it still has to be released.
            // The plan is then emptied too, as its records have just been undone.
            db.ExecuteUpdate("RELEASE follow");
            follow.settings.clear();
        }
    }
    // The earliest change moves the opening of the year after it: changes from 2025 on are carried
    // again from 2026. Without such a path the main file serves as the start.
    FollowFiles::File& first = files->Of(earliest + 1);
    follow.fromFile = first.path.empty() ? mainFile : first.path;
    Record(db, follow.fromFile);
    return follow;
}

// To be called after the commit, since it writes through other connections. An exception does not
// reach the caller: the rows are already stored, and the record is enough to finish the balances
// later.
void FinishFollow(wxSQLite3Database& db, const Follow& follow)
{
    if (follow.settings.empty() && follow.fromFile.empty())
        return;
    try
    {
        if (!follow.settings.empty())
            static_cast<FollowFiles*>(follow.files.get())->Apply(follow);
        // The recorded name may be earlier than follow.fromFile if an older follow was left
        // unfinished, so the carrying starts from the record. When only planned balances were
        // applied, fromFile is empty and nothing is worked out again.
        const wxString from = RecordedFollow(db);
        if (!from.empty() && !follow.fromFile.empty())
            FollowCarriedBalances(wxFileName(db.GetDatabaseFilename("main")).GetPathWithSep() + from);
        // A record that a stop brings back costs the next start a follow
        // worked out afresh, nothing more: its removal need not last.
        db.ExecuteUpdate("PRAGMA synchronous = FULL");
        try
        {
            ClearFollow(db);
        }
        catch (const wxSQLite3Exception&)
        {
            // Restores the connection's setting on the failing path as well, so that later commits
            // do not run with the lower one.
            db.ExecuteUpdate("PRAGMA synchronous = EXTRA");
            throw;
        }
        db.ExecuteUpdate("PRAGMA synchronous = EXTRA");
    }
    catch (const wxSQLite3Exception&)
    {
        // The record stays: the next start carries the balances again.
    }
}

void FinishCarriedBalances(const wxArrayString& yearFiles)
{
    for (const wxString& file : YearFilesOf(yearFiles))
    {
        // Caught for each file separately: one that is locked or unreadable does not keep the
        // others from being finished.
        try
        {
            wxSQLite3Database db;
            OpenDatabaseUnwatched(db, file, WXSQLITE_OPEN_READWRITE);
            if (NewerVersion(db))
                continue;
            const wxString from = RecordedFollow(db);
            if (from.empty())
                continue;
            // Carried again from the rows: what a stop left half set is
            // worked out afresh.
            FollowCarriedBalances(wxFileName(file).GetPathWithSep() + from);
            // Reached only if the carrying did not throw; otherwise the record survives and the
            // same work can be started again, which is harmless as it is computed from the rows.
            ClearFollow(db);
        }
        catch (const wxSQLite3Exception&)
        {
            // Left as it is: the next start tries again.
        }
    }
}

} // namespace yearline
