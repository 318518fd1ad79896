#include "database/sync.h"

#include "database/attached.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "database/yearfiles.h"
#include "database/yearupgrade.h"
#include "foundation/dberror.h"
#include "foundation/ordinal.h"
#include "view/transactionlist.h"

#include <wx/filename.h>

#include <algorithm>
#include <unordered_set>
#include <set>

namespace
{

const char* const nextAlias = "NextYearBase";

std::vector<wxString> SharedColumns(wxSQLite3Database* db, const wxString& table)
{
    return SharedColumns(db, "main", nextAlias, table);
}

struct ReferenceTable
{
    const char* table;
    const char* key;
    std::set<wxString> skipped; // left to the new file's defaults
};

// What a copied column receives in next year's file.
wxString SourceValue(const wxString& table, const wxString& column)
{
    if (table == "ComptesCourants" && column.CmpNoCase("SoldeInitial") == 0)
        return "'0'";
    if (table == "ComptesCourants" && column.CmpNoCase("SoldeReel") == 0)
        return "'N'";
    return "o." + QuoteSqlIdentifier(column);
}

long AddMissingRows(wxSQLite3Database* db, const ReferenceTable& ref)
{
    wxString names, values;
    for (const wxString& column : SharedColumns(db, ref.table))
    {
        if (ref.skipped.count(column))
            continue;
        names += (names.empty() ? "" : ",") + QuoteSqlIdentifier(column);
        values += (values.empty() ? "" : ",") + SourceValue(ref.table, column);
    }
    const wxString table = QuoteSqlIdentifier(ref.table);
    const wxString key = QuoteSqlIdentifier(ref.key);
    const wxString next = QuoteSqlIdentifier(nextAlias) + "." + table;
    // One row per key (the first stored), only for keys next year lacks.
    return db->ExecuteUpdate("INSERT INTO " + next + " (" + names + ") SELECT " + values +
                             " FROM main." + table + " o WHERE o.rowid IN (SELECT MIN(rowid) FROM main." +
                             table + " GROUP BY " + key + ") AND o." + key +
                             " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + next + " n WHERE n." +
                             key + " = o." + key + ")");
}

// Every account next year's ComptesCourants or ComptesTitres holds gets its
// row of the list of accounts, or next year would hold rows of an account
// that its lists never show (and the account form would refuse to make it).
long ListMissingAccounts(wxSQLite3Database* db)
{
    const wxString next = QuoteSqlIdentifier(nextAlias);
    const std::vector<wxString> listed = TableColumns(db, nextAlias, "TousLesComptes");
    const bool withCurrency = std::find(listed.begin(), listed.end(), "Currency") != listed.end();
    long added = 0;
    for (const wxString accounts : {"ComptesCourants", "ComptesTitres"})
    {
        const std::vector<wxString> columns = TableColumns(db, nextAlias, accounts);
        const bool ownCurrency = std::find(columns.begin(), columns.end(), "Currency") != columns.end();
        wxString names = "Compte, Type, Rank";
        wxString values = "c.Compte, COALESCE(t.Type, c.Type), COALESCE(t.Rank, c.Rank)";
        if (withCurrency)
        {
            names += ", Currency";
            values += ownCurrency ? wxString(", COALESCE(t.Currency, c.Currency, 'EUR')")
                                  : wxString(", COALESCE(t.Currency, 'EUR')");
        }
        added += db->ExecuteUpdate("INSERT INTO " + next + ".TousLesComptes (" + names + ") SELECT " + values +
                                   " FROM " + next + "." + accounts +
                                   " c LEFT JOIN main.TousLesComptes t ON t.Compte = c.Compte"
                                   " WHERE c.Compte IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + next +
                                   ".TousLesComptes n WHERE n.Compte = c.Compte) AND c.rowid IN"
                                   " (SELECT MIN(rowid) FROM " + next + "." + accounts + " GROUP BY Compte)");
    }
    return added;
}

// The rows that leave the open year must keep every column: a column next
// year's table lacks would be lost with them.
void RequireEveryColumn(wxSQLite3Database* db, const wxString& table)
{
    const std::vector<wxString> next = TableColumns(db, nextAlias, table);
    for (const wxString& column : TableColumns(db, "main", table))
        if (std::find(next.begin(), next.end(), column) == next.end())
            throw wxSQLite3Exception(WXSQLITE_ERROR, "next year's file lacks a column");
}

// Next year's file, made by an older version or left behind by one, is
// brought to the current shape first, as the start-up does with a year file.
bool UpgradeNextYear(wxSQLite3Database* globalDb, const wxString& nextFile)
{
    YearUpgradeSettings settings;
    settings.yearFile = nextFile;
    try
    {
        if (globalDb != nullptr && globalDb->IsOpen() && SqlColumnExists(globalDb, "Preferences", "PrincipalCurrency"))
        {
            wxSQLite3ResultSet rows = globalDb->ExecuteQuery("SELECT PrincipalCurrency FROM Preferences");
            if (rows.NextRow())
                settings.principalCurrency = rows.GetAsString(0);
        }
    }
    catch (const wxSQLite3Exception&)
    {
        return false;
    }
    wxSQLite3Database next;
    wxString log;
    try
    {
        OpenDatabase(next, nextFile, WXSQLITE_OPEN_READWRITE);
    }
    catch (const wxSQLite3Exception&)
    {
        return false;
    }
    if (!UpgradeYearBase(next, settings, log))
        return false; // the upgrade has closed the connection
    next.Close();
    return true;
}

long HighestOrdinal(wxSQLite3Database* db)
{
    long highest = 0;
    for (const wxString& schema : {wxString("main"), QuoteSqlIdentifier(nextAlias)})
        for (const char* table : {"Mouvements", "MouvementsEnAttente", "MouvementsTitres"})
        {
            wxSQLite3ResultSet rows = db->ExecuteQuery("SELECT MAX(Ordinal) FROM " + schema + "." + table);
            if (rows.NextRow() && !rows.IsNull(0))
                highest = std::max(highest, rows.GetInt64(0).ToLong());
        }
    return highest;
}

// Copies the rows of these numbers into next year's table under the numbers
// first, first + 1, ... in the order of their old numbers, then deletes them
// from the open year. Gives the number of rows moved.
long MoveRows(wxSQLite3Database* db, const wxString& table, const std::vector<wxLongLong>& ordinals, long first)
{
    wxString names, values;
    for (const wxString& column : SharedColumns(db, table))
    {
        if (column.CmpNoCase("Ordinal") == 0)
            continue;
        names += "," + QuoteSqlIdentifier(column);
        values += "," + QuoteSqlIdentifier(column);
    }
    const wxString condition = linked::OrdinalIn(ordinals);
    wxSQLite3Statement insert = db->PrepareStatement(
        "INSERT INTO " + QuoteSqlIdentifier(nextAlias) + "." + table + " (Ordinal" + names +
        ") SELECT ?1 + ROW_NUMBER() OVER (ORDER BY Ordinal) - 1" + values + " FROM main." + table +
        " WHERE " + condition);
    insert.Bind(1, wxLongLong(first));
    const long inserted = insert.ExecuteUpdate();
    const long removed = db->ExecuteUpdate("DELETE FROM main." + table + " WHERE " + condition);
    const long expected = static_cast<long>(ordinals.size());
    if (inserted != expected || removed != expected)
        throw wxSQLite3Exception(WXSQLITE_ERROR, "rows changed while moving");
    return inserted;
}

// Whether a row of the open year or of next year's file holds the note.
bool NoteHeld(wxSQLite3Database* db, const wxString& note)
{
    const wxString next = QuoteSqlIdentifier(nextAlias);
    wxSQLite3Statement find = db->PrepareStatement(
        "SELECT 1 FROM main.Mouvements WHERE Note = ?1 UNION ALL SELECT 1 FROM main.MouvementsEnAttente WHERE Note = ?1 "
        "UNION ALL SELECT 1 FROM " + next + ".Mouvements WHERE Note = ?1 UNION ALL SELECT 1 FROM " + next +
        ".MouvementsEnAttente WHERE Note = ?1 LIMIT 1");
    find.Bind(1, note);
    wxSQLite3ResultSet rows = find.ExecuteQuery();
    return rows.NextRow();
}

// The moving composites whose reference a group of next year's file holds
// take a free one, in the open year before they move.
wxArrayString RenameClashingReferences(wxSQLite3Database* db, const linked::YearRows& moving)
{
    const wxString next = QuoteSqlIdentifier(nextAlias);
    std::vector<std::pair<wxString, wxString>> clashes; // account, reference
    {
        const wxString held = "EXISTS (SELECT 1 FROM " + next + ".Mouvements n WHERE n.Note = m.Note AND n.Nature = "
                              "'Global' UNION ALL SELECT 1 FROM " + next +
                              ".MouvementsEnAttente n WHERE n.Note = m.Note AND n.Nature = 'Global')";
        wxSQLite3ResultSet rows = db->ExecuteQuery(
            "SELECT DISTINCT Compte, Note FROM (SELECT Compte, Note FROM main.MouvementsEnAttente m WHERE Nature = "
            "'Global' AND m." + linked::OrdinalIn(moving.pending) + " AND " + held +
            " UNION ALL SELECT Compte, Note FROM main.Mouvements m WHERE Nature = 'Global' AND m." +
            linked::OrdinalIn(moving.booked) + " AND " + held + ") ORDER BY Note, Compte");
        while (rows.NextRow())
            clashes.emplace_back(rows.GetAsString(0), rows.GetAsString(1));
    }
    wxArrayString renamed;
    for (const auto& [account, reference] : clashes)
    {
        wxString free;
        for (long n = 2; free.empty() || NoteHeld(db, free); ++n)
            free = wxString::Format("%s-%ld", reference, n);
        for (const char* table : {"Mouvements", "MouvementsEnAttente"})
        {
            wxSQLite3Statement rename = db->PrepareStatement(
                wxString("UPDATE main.") + table + " SET Note = ?3 WHERE Compte = ?1 AND Note = ?2 AND " +
                "IFNULL(Nature, '') IN ('Global', 'Detail', 'Multi')");
            rename.Bind(1, account);
            rename.Bind(2, reference);
            rename.Bind(3, free);
            rename.ExecuteUpdate();
        }
        renamed.Add(reference + "\t" + free);
    }
    return renamed;
}

} // namespace

bool SynchronizeNextYear(wxSQLite3Database* yearDb, wxSQLite3Database* globalDb,
                         const wxString& nextFile, const wxString& nextLabel, long firstMonth,
                         NextYearSync* result)
{
    *result = NextYearSync();
    // Attaching a missing file would create an empty one.
    if (!IsYearLabel(nextLabel) || !wxFileName::FileExists(nextFile))
    {
        result->failedStep = 2;
        return false;
    }
    // Rows placed from the first day of next year's first month on belong to it.
    if (nextLabel.length() == 4 || firstMonth < 1 || firstMonth > 12)
        firstMonth = 1;
    const wxString firstDay = FirstYearOfLabel(nextLabel) + wxString::Format("-%02ld-01", firstMonth);

    if (!UpgradeNextYear(globalDb, nextFile))
    {
        result->failedStep = 2;
        return false;
    }

    int step = 1;
    try
    {
        AttachedFile attachment(yearDb, nextFile, nextAlias);
        DbTransaction transaction(yearDb, WXSQLITE_TRANSACTION_IMMEDIATE);
        // Whole groups, placed by their bank line, read before anything moves.
        const linked::YearRows moving = linked::RowsPlacedFrom(*yearDb, firstDay);
        const long pending = static_cast<long>(moving.pending.size());
        const long booked = static_cast<long>(moving.booked.size());
        long first = 0;
        if (pending + booked > 0)
        {
            first = ReserveOrdinals(globalDb, pending + booked, HighestOrdinal(yearDb));
            if (first < 0)
                throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction number");
        }

        step = 2;
        const ReferenceTable references[] = {
            {"Instruments", "Instrument", {}},
            {"Categories", "Categorie", {}},
            {"Tiers", "Tier", {"NCarte"}},
            {"ComptesCourants", "Compte", {}},
            {"ComptesTitres", "Compte", {}},
            {"MouvementsType", "Tier", {}},
            {"CompositeCategories", "CompositeCategorie", {}},
            {"CompositeTiers", "CompositeTier", {}},
        };
        for (const ReferenceTable& ref : references)
            result->referenceRowsAdded += AddMissingRows(yearDb, ref);
        result->referenceRowsAdded += ListMissingAccounts(yearDb);
        RequireEveryColumn(yearDb, "MouvementsEnAttente");
        RequireEveryColumn(yearDb, "Mouvements");
        result->renamedReferences = RenameClashingReferences(yearDb, moving);
        result->pendingMoved = MoveRows(yearDb, "MouvementsEnAttente", moving.pending, first);

        step = 3;
        for (const wxLongLong& ordinal : moving.booked)
            result->movedOrdinals.Add(ordinal.ToString());
        result->bookedMoved = MoveRows(yearDb, "Mouvements", moving.booked, first + pending);
        transaction.Commit();
        return true;
    }
    catch (const wxSQLite3Exception&)
    {
        const long failedAt = step;
        *result = NextYearSync();
        result->failedStep = failedAt;
        return false;
    }
}

void RemoveMovedRows(TransactionList* list, const wxArrayString& movedOrdinals)
{
    if (list == nullptr || movedOrdinals.IsEmpty())
        return;
    std::unordered_set<std::wstring> moved;
    for (const wxString& ordinal : movedOrdinals)
        moved.insert(ordinal.ToStdWstring());
    TransactionList::Batch batch(list);
    for (long row = list->RowCount() - 1; row >= 0; --row)
    {
        const wxString ordinal = list->RowOrdinal(row);
        if (!ordinal.empty() && moved.count(ordinal.ToStdWstring()))
            list->RemoveRow(row);
    }
}
