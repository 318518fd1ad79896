#include "database/linkedrows.h"

#include "database/attached.h"
#include "database/yearfiles.h"
#include "database/yearwatch.h"

#include <wx/filename.h>

namespace linked
{

const char* const kBooked = "Mouvements";
const char* const kPending = "MouvementsEnAttente";
const char* const kNotGroupedSql = "IFNULL(Nature, '') NOT IN ('Global', 'Detail', 'Multi')";
const char* const kNotElementSql = "IFNULL(Nature, '') NOT IN ('Detail', 'Multi')";
const char* const kRowColumns = "Ordinal,Compte,DateComptabilisation,DateOperation,Instrument,Tier,DebitCredit,"
                                "Montant,Categorie,Rapprochement,Note,Nature,NumGrandLivre,NoteDetail";

namespace
{

void BindAll(wxSQLite3Statement& statement, const std::vector<wxString>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.Bind(static_cast<int>(i) + 1, values[i]);
}

// The first column of every row, as text.
wxArrayString FirstColumn(wxSQLite3Statement& statement)
{
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    wxArrayString values;
    while (rows.NextRow())
        values.Add(rows.GetAsString(0));
    return values;
}

std::vector<Placed> PlacedRows(wxSQLite3Database& db, const wxString& sql, const std::vector<wxString>& values)
{
    wxSQLite3Statement statement = db.PrepareStatement(sql);
    BindAll(statement, values);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    std::vector<Placed> found;
    while (rows.NextRow())
        found.push_back({rows.GetAsString(0), rows.GetAsString(1)});
    return found;
}

// Both tables as one, each row with the name of its table first.
wxString BothTables(const wxString& columns, const wxString& where, const wxString& schema = "main")
{
    return wxString::Format("SELECT '%s' AS Place, %s FROM %s.Mouvements WHERE %s UNION ALL "
                            "SELECT '%s' AS Place, %s FROM %s.MouvementsEnAttente WHERE %s",
                            kBooked, columns, schema, where, kPending, columns, schema, where);
}

} // namespace

wxString TableName(const wxString& table)
{
    return table == kPending ? wxString(kPending) : wxString(kBooked);
}

wxString OtherTable(const wxString& table)
{
    return TableName(table) == kBooked ? wxString(kPending) : wxString(kBooked);
}

void MoveRow(wxSQLite3Database& db, const wxString& ordinal, const wxString& to)
{
    const wxString target = TableName(to);
    const wxString source = OtherTable(target);
    for (const wxString& sql : {wxString::Format("INSERT INTO %s (%s) SELECT %s FROM %s WHERE Ordinal = ?",
                                                 target, kRowColumns, kRowColumns, source),
                                wxString::Format("DELETE FROM %s WHERE Ordinal = ?", source)})
    {
        wxSQLite3Statement statement = db.PrepareStatement(sql);
        statement.Bind(1, ordinal);
        statement.ExecuteUpdate();
    }
}

wxString TableOf(wxSQLite3Database& db, const wxString& ordinal)
{
    const std::vector<Placed> rows = PlacedRows(db, BothTables("Ordinal", "Ordinal = ?1"), {ordinal});
    return rows.empty() ? wxString() : rows.front().table;
}

Group FindGroup(wxSQLite3Database& db, const wxString& compte, const wxString& reference)
{
    Group group;
    wxSQLite3Statement statement = db.PrepareStatement(
        "SELECT * FROM (" +
        BothTables("Ordinal, Nature = 'Global' AS Line",
                   "Compte = ?1 AND Note = ?2 AND IFNULL(Nature, '') IN ('Global', 'Detail', 'Multi')") +
        ") ORDER BY Line DESC, CAST(Ordinal AS INTEGER)");
    BindAll(statement, {compte, reference});
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    while (rows.NextRow())
    {
        const Placed row{rows.GetAsString(0), rows.GetAsString(1)};
        // A second bank line under the reference counts as neither.
        if (rows.GetInt(2) != 0)
        {
            if (group.bankLine.ordinal.empty())
                group.bankLine = row;
        }
        else
            group.elements.push_back(row);
    }
    return group;
}

Group GroupOfBankLine(wxSQLite3Database& db, const wxString& ordinal, wxString* compte, wxString* reference)
{
    wxSQLite3Statement statement = db.PrepareStatement(
        "SELECT Compte, Note FROM Mouvements WHERE Ordinal = ?1 AND Nature = 'Global' UNION ALL "
        "SELECT Compte, Note FROM MouvementsEnAttente WHERE Ordinal = ?1 AND Nature = 'Global'");
    statement.Bind(1, ordinal);
    wxSQLite3ResultSet row = statement.ExecuteQuery();
    if (!row.NextRow())
        return Group();
    const wxString account = row.GetAsString(0);
    const wxString note = row.GetAsString(1);
    row.Finalize();
    if (compte != nullptr)
        *compte = account;
    if (reference != nullptr)
        *reference = note;
    Group group = FindGroup(db, account, note);
    // Of two bank lines under one reference, the one asked for leads.
    group.bankLine = {TableOf(db, ordinal), ordinal};
    return group;
}

wxArrayString WithWholeGroups(wxSQLite3Database& db, const wxString& table, const wxArrayString& ordinals)
{
    wxArrayString all;
    const wxString from = TableName(table);
    wxSQLite3Statement elements = db.PrepareStatement(
        "SELECT e.Ordinal FROM " + from + " e JOIN " + from +
        " g ON g.Compte = e.Compte AND g.Note = e.Note WHERE g.Ordinal = ?1 AND g.Nature = 'Global' AND "
        "IFNULL(e.Nature, '') IN ('Detail', 'Multi') ORDER BY e.Ordinal");
    for (const wxString& ordinal : ordinals)
    {
        if (all.Index(ordinal) == wxNOT_FOUND)
            all.Add(ordinal);
        elements.Bind(1, ordinal);
        for (const wxString& element : FirstColumn(elements))
            if (all.Index(element) == wxNOT_FOUND)
                all.Add(element);
        elements.Reset();
    }
    return all;
}

wxString PlacingTest(const wxString& own, const wxString& schema)
{
    // The bank lines of both tables, as (account, reference) pairs; the
    // subqueries read their own table's columns.
    const wxString lines = wxString::Format(
        "SELECT Compte, Note FROM %s.Mouvements WHERE Nature = 'Global' AND Note IS NOT NULL AND %%s UNION ALL "
        "SELECT Compte, Note FROM %s.MouvementsEnAttente WHERE Nature = 'Global' AND Note IS NOT NULL AND %%s",
        schema, schema);
    const wxString placed = wxString::Format(lines, "(" + own + ")", "(" + own + ")");
    const wxString any = wxString::Format(lines, "1", "1");
    // One test per row: its own, unless it is an element.
    return wxString::Format("(CASE WHEN Nature IN ('Detail', 'Multi') THEN ((Compte, Note) IN (%s) OR "
                            "((%s) AND (Compte, Note) NOT IN (%s))) ELSE (%s) END)",
                            placed, own, any, own);
}

wxString PlacingDateTest(const wxString& test, const wxString& schema)
{
    wxString own = test;
    own.Replace("#", "DateOperation");
    return PlacingTest(own, schema);
}

wxString OrdinalIn(const std::vector<wxLongLong>& ordinals)
{
    wxString list;
    for (const wxLongLong& ordinal : ordinals)
        list += (list.empty() ? "" : ",") + ordinal.ToString();
    // An empty list is false, and its negation true (NULL would be neither).
    return "Ordinal IN (" + (list.empty() ? wxString("SELECT 0 WHERE 0") : list) + ")";
}

wxArrayString RowsCrossingHorizon(wxSQLite3Database& db, const wxString& compte, const wxString& horizon,
                                  bool toPending, const wxString& lastDay)
{
    const wxString test = toPending ? "# > ?2" : "# <= ?2 AND # <= ?3";
    wxString own = test;
    own.Replace("#", "DateOperation");
    const wxString table = toPending ? kBooked : kPending;
    const auto bind = [&](wxSQLite3Statement& statement) {
        statement.Bind(1, compte);
        statement.Bind(2, horizon);
        if (!toPending)
            statement.Bind(3, lastDay);
    };
    // A row crosses by its own date, found through the account's date
    // index, or as an element whose bank line crosses: the account's other
    // rows are read only when one of its bank lines is placed across. Coming
    // back from the pending rows, nearly every booked bank line is placed
    // this side: they are looked at only when pending elements could follow.
    wxString sql = "SELECT Ordinal FROM " + table + " WHERE Compte = ?1 AND " + own + " AND " + PlacingDateTest(test);
    bool elementsCross = true;
    if (!toPending)
    {
        wxSQLite3Statement elements = db.PrepareStatement(
            "SELECT 1 FROM " + wxString(kPending) + " WHERE Compte = ?1 AND Nature IN ('Detail', 'Multi') LIMIT 1");
        elements.Bind(1, compte);
        elementsCross = elements.ExecuteQuery().NextRow();
    }
    wxSQLite3Statement lines = db.PrepareStatement(wxString::Format(
        "SELECT 1 FROM %s WHERE Compte = ?1 AND %s AND Nature = 'Global' AND Note IS NOT NULL UNION ALL "
        "SELECT 1 FROM %s WHERE Compte = ?1 AND %s AND Nature = 'Global' AND Note IS NOT NULL LIMIT 1",
        kBooked, own, kPending, own));
    bind(lines);
    if (elementsCross && lines.ExecuteQuery().NextRow())
        sql += " UNION SELECT Ordinal FROM " + table + " WHERE Compte = ?1 AND Nature IN ('Detail', 'Multi') AND " +
               PlacingDateTest(test);
    wxSQLite3Statement statement = db.PrepareStatement(sql + " ORDER BY 1");
    bind(statement);
    return FirstColumn(statement);
}

Placed FindTwin(wxSQLite3Database& db, const TransferSide& side, const wxString& table,
                const wxArrayString& taken, const wxString& schema)
{
    if (side.tier.empty())
        return Placed();
    const wxString where =
        wxString("DateOperation = ?1 AND Compte = ?2 AND Tier = ?3 AND Montant = ?4 AND DebitCredit = ?5 AND "
                 "Categorie = ?6 AND IFNULL(Note, '') = ?7 AND ") +
        kNotGroupedSql;
    const std::vector<Placed> rows =
        PlacedRows(db,
                   "SELECT * FROM (" + BothTables("Ordinal", where, schema) +
                       ") ORDER BY Place = ?8 DESC, CAST(Ordinal AS INTEGER)",
                   {side.dateOperation, side.tier, side.compte, side.montant, side.debitCredit == "D" ? "C" : "D",
                    side.categorie, side.note, TableName(table)});
    for (const Placed& row : rows)
        if (taken.Index(row.ordinal) == wxNOT_FOUND)
            return row;
    return Placed();
}

YearFilesBeside::YearFilesBeside(wxSQLite3Database& db, bool wantNext, bool wantLast) : db(db)
{
    const wxString open = db.GetDatabaseFilename("main");
    const auto attach = [&](bool wanted, const wxString& file, const char* alias) {
        if (!wanted || file.empty() || !wxFileName::FileExists(file))
            return false;
        AttachDatabase(&db, file, alias);
        yearwatch::WatchAttached(db, alias, file);
        return true;
    };
    next = attach(wantNext, FollowingYearFile(open), "NextYear");
    try
    {
        last = attach(wantLast, PrecedingYearFile(open), "LastYear");
    }
    catch (const wxSQLite3Exception&)
    {
        this->~YearFilesBeside();
        throw;
    }
}

YearFilesBeside::~YearFilesBeside()
{
    for (auto [attached, alias] : {std::pair<bool*, const char*>{&next, "NextYear"}, {&last, "LastYear"}})
    {
        if (!*attached)
            continue;
        *attached = false;
        try
        {
            yearwatch::UnwatchAttached(db, alias);
            db.ExecuteUpdate(wxString("DETACH DATABASE ") + alias);
        }
        catch (const wxSQLite3Exception&)
        {
            // Only an open transaction keeps it attached; its owner ends it first.
        }
    }
}

std::vector<wxString> YearFilesBeside::Schemas() const
{
    std::vector<wxString> schemas{"main"};
    if (next)
        schemas.push_back("NextYear");
    if (last)
        schemas.push_back("LastYear");
    return schemas;
}

wxArrayString RowsWithNote(wxSQLite3Database& db, const wxString& note, const wxString& schema)
{
    wxSQLite3Statement statement = db.PrepareStatement(
        wxString::Format("SELECT Ordinal FROM %s.Mouvements WHERE Note = ?1 UNION ALL "
                         "SELECT Ordinal FROM %s.MouvementsEnAttente WHERE Note = ?1 ORDER BY 1",
                         schema, schema));
    statement.Bind(1, note);
    return FirstColumn(statement);
}

} // namespace linked
