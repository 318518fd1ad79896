#include "database/yearline.h"

#include "database/attached.h"
#include "database/linkedrows.h"
#include "database/natures.h"
#include "database/yearfiles.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/ordinal.h"

#include <wx/datetime.h>
#include <wx/filename.h>

#include <algorithm>
#include <map>
#include <set>

namespace yearline
{

namespace
{

const wxString grouped = wxString("IFNULL(Nature, '') IN ") + nature::kGroupedSql;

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
    for (std::size_t before = 0; moving.Size() != before;)
    {
        before = moving.Size();
        const wxString rows = "(SELECT Compte, Tier, DateOperation, Montant, DebitCredit, Categorie, Note, Nature FROM " +
                              Table(schema, true) + " WHERE " + moving.In(true) +
                              " UNION ALL SELECT Compte, Tier, DateOperation, Montant, DebitCredit, Categorie, Note, "
                              "Nature FROM " + Table(schema, false) + " WHERE " + moving.In(false) + ")";
        for (const bool booked : {true, false})
        {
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
        const std::vector<wxString> target = TableColumns(&db, to, table);
        for (const wxString& column : TableColumns(&db, from, table))
            if (std::find(target.begin(), target.end(), column) == target.end())
                throw wxSQLite3Exception(WXSQLITE_ERROR, "the other year's file lacks a column");
    }
}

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
        const wxString held = "EXISTS (SELECT 1 FROM " + Table(to, true) + " n WHERE n.Note = m.Note AND n.Nature = " +
                              nature::kBankLineSql + " UNION ALL SELECT 1 FROM " + Table(to, false) +
                              " n WHERE n.Note = m.Note AND n.Nature = " + nature::kBankLineSql + ")";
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
        for (long n = 2; free.empty() || NoteHeld(db, free, {from, to}); ++n)
            free = wxString::Format("%s-%ld", reference, n);
        for (const bool booked : {true, false})
        {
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
    return "(Instrument = 'Card debit' OR Instrument = 'Card credit') AND IFNULL(Rapprochement, '') = ''";
}

// The first day of the year a label holds, its first month given.
wxString FirstDay(const wxString& label, long month)
{
    return FirstYearOfLabel(label) + wxString::Format("-%02ld-01", month);
}

long FirstMonthOf(const wxString& label, wxSQLite3Database& db)
{
    if (label.length() <= 4)
        return 1;
    wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT MonthStartOfExercise FROM ComptesCourants WHERE "
                                              "CAST(MonthStartOfExercise AS INTEGER) BETWEEN 1 AND 12 LIMIT 1");
    return rows.NextRow() ? rows.GetInt(0) : 1;
}

} // namespace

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
    wxDateTime next = IsoToDateTime(FirstDay(FollowingYearLabel(label), month));
    days.last = next.IsValid() ? next.Subtract(wxDateSpan::Day()).FormatISODate() : wxString();
    return days;
}

Rows RowsOfLaterYears(wxSQLite3Database& db, const wxString& firstDay, const wxString& schema)
{
    const wxString placed = linked::PlacingDateTest("IFNULL(#, '') >= ?1", Schema(schema));
    Rows rows;
    for (const bool booked : {false, true})
    {
        wxSQLite3Statement select = db.PrepareStatement(
            "SELECT Ordinal FROM " + Table(schema, booked) + " WHERE " + placed +
            (booked ? " AND Compte IN (SELECT Compte FROM " + Schema(schema) + ".ComptesCourants)" : wxString()) +
            " ORDER BY Ordinal");
        select.Bind(1, firstDay);
        (booked ? rows.booked : rows.pending) = Numbers(select);
    }
    return rows;
}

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

Rows WithLinkedRows(wxSQLite3Database& db, const wxString& schema, const Rows& asked)
{
    Moving moving(asked);
    AddLinkedRows(db, schema, moving);
    return moving.AsRows();
}

MoveResult MoveRows(wxSQLite3Database& db, const MoveRequest& request)
{
    MoveResult result;
    Moving moving(request.rows);
    AddLinkedRows(db, request.from, moving);
    if (moving.Size() == 0)
        return result;
    RequireEveryColumn(db, request.from, request.to);
    result.renamedReferences = RenameClashingReferences(db, request.from, request.to, moving);

    // New numbers in one batch, in the order of the old ones; else the same
    // (unique over every year).
    std::map<long long, long long> numbers;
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
        if (booked && request.beforeBooked)
            request.beforeBooked();
        const std::set<long long>& rows = moving.Of(booked);
        if (rows.empty())
            continue;
        wxString names, values;
        for (const wxString& column : TableColumns(&db, request.from, booked ? "Mouvements" : "MouvementsEnAttente"))
        {
            if (column.CmpNoCase("Ordinal") == 0)
                continue;
            names += "," + QuoteSqlIdentifier(column);
            values += "," + QuoteSqlIdentifier(column);
        }
        const wxString into = "INSERT INTO " + Table(request.to, booked || request.landBooked) + " (Ordinal" + names +
                              ") SELECT ";
        const wxString from = " FROM " + Table(request.from, booked);
        long inserted = 0;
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
        if (inserted != expected || removed != expected)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "rows changed while moving");
    }
    for (long long ordinal : moving.booked)
        result.leftBooked.Add(wxString::Format("%lld", ordinal));
    result.moved = static_cast<long>(moving.Size());
    return result;
}

Rows RowsOfLaterYearsWhole(wxSQLite3Database& db, const wxString& firstDay)
{
    return WithLinkedRows(db, "main", RowsOfLaterYears(db, firstDay));
}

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
        wxSQLite3Statement statement = base.PrepareStatement("SELECT 1 FROM Mouvements WHERE " + where +
                                                             " UNION ALL SELECT 1 FROM MouvementsEnAttente WHERE " +
                                                             where + " LIMIT 1");
        statement.Bind(1, reference);
        if (!firstDay.empty())
            statement.Bind(2, firstDay);
        return statement.ExecuteQuery().NextRow();
    };
    if (held(db, wxString(), wxString()))
        return true;
    const wxString open = db.GetDatabaseFilename("main");
    const auto heldIn = [&](const wxString& file, const wxString& extra, const wxString& firstDay) {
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

} // namespace yearline
