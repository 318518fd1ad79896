/*
 * Completes the following year's file from the open one and moves into it the transactions that
 * belong there. That file is first upgraded on a connection of its own, closed before the same
 * file is attached to the open year's connection. Reference rows are then inserted by SQL that
 * reads main and writes the attached alias, and yearline::MoveRows takes the transactions over,
 * all in one transaction. The last two functions serve the display afterwards, working from the
 * old numbers and the reference pairs left in the result.
 */
#include "database/sync.h"

#include "database/attached.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "database/yearfiles.h"
#include "database/yearupgrade.h"
#include "foundation/dberror.h"
#include "foundation/ordinal.h"
#include "view/transactionlist.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <unordered_set>
#include <set>

namespace
{

// The attached file's schema name. Column lookups, inserts and the move's target all use it, so
// they reach the same attachment.
const char* const nextAlias = "NextYearBase";

std::vector<wxString> SharedColumns(wxSQLite3Database* db, const wxString& table)
{
    return SharedColumns(db, "main", nextAlias, table);
}

// The key alone decides whether next year has a row already: one with the same key is left as it
// is, even when its other columns differ.
struct ReferenceTable
{
    const char* table;
    const char* key;
    std::set<wxString> skipped; // left to the new file's defaults
};

// What a copied column receives in next year's file.
wxString SourceValue(const wxString& table, const wxString& column)
{
    // A new account starts at zero with SoldeReel 'N'. Following carried balances touches rows
    // marked 'C' and no others, so this one stays put until CarryIntoYear is called with all set.
    if (table == "ComptesCourants" && column.CmpNoCase("SoldeInitial") == 0)
        return "'0'";
    if (table == "ComptesCourants" && column.CmpNoCase("SoldeReel") == 0)
        return "'N'";
    // The prefix ties the name to the row o read by AddMissingRows. Without it SQLite could take a
    // quoted name it cannot resolve as a text literal.
    return "o." + QuoteSqlIdentifier(column);
}

// Gives the number of rows inserted. With keys A, A and B in the open year and B already in next
// year's file, it adds one row: the A with the lower rowid.
long AddMissingRows(wxSQLite3Database* db, const ReferenceTable& ref)
{
    wxString names, values;
    for (const wxString& column : SharedColumns(db, ref.table))
    {
        // Skipped before both lists are extended, because names and values pair up by position.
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
    // Both files may differ in columns, so the currency is named in the statement only where the
    // target list has it, and read from the account's row only where that table has it.
    const bool withCurrency = std::find(listed.begin(), listed.end(), "Currency") != listed.end();
    long added = 0;
    // An account present in both tables gets its row on the first pass; on the second, NOT EXISTS
    // finds it listed and passes it over.
    for (const wxString accounts : {"ComptesCourants", "ComptesTitres"})
    {
        const std::vector<wxString> columns = TableColumns(db, nextAlias, accounts);
        const bool ownCurrency = std::find(columns.begin(), columns.end(), "Currency") != columns.end();
        wxString names = "Compte, Type, Rank";
        // The open year's list decides type and rank; the account's own row fills in where that
        // list lacks the account or holds a null.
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
        // Stops before next year's file is opened, so it is not upgraded with a currency that
        // could not be read.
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
    // Closed before the caller attaches the same file, so that this connection holds no lock on
    // it.
    next.Close();
    return true;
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
    // Label "2025-2026" with month 9 gives 2025-09-01; label "2026" gives 2026-01-01 whatever
    // month was passed, as it was set to 1 above.
    const wxString firstDay = FirstYearOfLabel(nextLabel) + wxString::Format("-%02ld-01", firstMonth);

    if (!UpgradeNextYear(globalDb, nextFile))
    {
        result->failedStep = 2;
        return false;
    }

    // Declared outside the try block because the handler reads it to tell where the exception came
    // from.
    int step = 1;
    try
    {
        // Declared before the transaction and so destroyed after it: SQLite will not detach a file
        // that an unfinished transaction still holds.
        AttachedFile attachment(yearDb, nextFile, nextAlias);
        // Asks for the write lock at once, so a file locked by another program fails here, while
        // step is still 1, and not halfway through the copying.
        DbTransaction transaction(yearDb, WXSQLITE_TRANSACTION_IMMEDIATE);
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
        // Must follow the loop, since it reads the account rows that the loop has just added to
        // next year's file.
        result->referenceRowsAdded += ListMissingAccounts(yearDb);

        // Next year's rows, each under a new number, whole groups placed by
        // their bank line, with their linked rows: pending, then booked.
        yearline::MoveRequest move;
        // MoveRows treats pending rows first and calls this just before the booked ones, so a
        // later failure is reported as step 3.
        move.beforeBooked = [&step] { step = 3; };
        move.to = nextAlias;
        move.rows = yearline::RowsOfLaterYears(*yearDb, firstDay);
        move.newNumbersFrom = globalDb;
        const yearline::MoveResult moved = yearline::MoveRows(*yearDb, move);
        result->renamedReferences = moved.renamedReferences;
        result->movedOrdinals = moved.leftBooked;
        result->bookedMoved = static_cast<long>(moved.leftBooked.GetCount());
        // moved counts both tables: 5 moved rows of which 3 were booked leave 2 pending.
        result->pendingMoved = moved.moved - result->bookedMoved;
        transaction.Commit();
        return true;
    }
    catch (const wxSQLite3Exception&)
    {
        // The counts gathered so far describe rows the rollback has taken back, so the result is
        // cleared before the step is written into it.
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
    // Goes from the last row up, so that removing one does not shift the rows still to be visited.
    for (long row = list->RowCount() - 1; row >= 0; --row)
    {
        const wxString ordinal = list->RowOrdinal(row);
        if (!ordinal.empty() && moved.count(ordinal.ToStdWstring()))
            list->RemoveRow(row);
    }
}

wxString RenamedReferencesText(const wxString& label, const wxArrayString& renamed)
{
    wxString text = _("The base of * held these references already for other composite transactions; "
                      "the ones moved there were given new references:");
    // Done after translation, so a translator may put the star wherever the label belongs in the
    // sentence.
    text.Replace("*", label);
    // "R1", a tab and "R1-2" become a line showing R1, an arrow and R1-2.
    for (const wxString& pair : renamed)
        text += "\n" + pair.BeforeFirst('\t') + wxString(L" \u2192 ") + pair.AfterFirst('\t');
    return text;
}
