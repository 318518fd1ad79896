/*
 * Temporary triggers on a year file's transaction and account tables add up what each write puts
 * in or takes out, in temp tables private to the connection. Begun clears those notes and marks
 * the connection as writing, and the triggers then collect while the writer works. Commit folds
 * the notes into Changes, hands them to yearline::FollowChanges while the transaction is still
 * open, clears the notes again, commits, and ends with FinishFollow. Whether a connection is
 * watched is held in no C++ flag: it is read from the temp schema, where the triggers themselves
 * are the evidence.
 */
#include "database/yearwatch.h"

#include "database/natures.h"
#include "database/yearfiles.h"
#include "database/yearline.h"
#include "database/yearupgrade.h"
#include "foundation/dberror.h"

#include <wx/filename.h>

namespace yearwatch
{

namespace
{

// The note of what changed: by account and month of the date for rows
// ("YYYY-MM"), by account and "=" followed by the year's label for an
// opening balance.
const char* const kChanges = "WatchChanges";
// One line per account renamed, numbered by Step so that TakeChanges can replay chained renames in
// order.
const char* const kRenames = "WatchRenames";
// Holds a row while a DbTransaction writes.
const char* const kWriting = "WatchWriting";

wxString TriggerName(const wxString& schema, const wxString& table, const wxString& what)
{
    // The schema is part of the name because the triggers of main and of every attached file share
    // the one temp schema. HasTrigger builds the same text without quotes, so the two must change
    // together.
    return QuoteSqlIdentifier("watch " + schema + " " + table + " " + what);
}

// A write outside a DbTransaction is counted: the program makes none (its
// tests check), and what such a write changes is not carried.
const char* const kGuard = "SELECT watch_loose() WHERE NOT EXISTS (SELECT 1 FROM temp.WatchWriting);";

class LooseCount : public wxSQLite3ScalarFunction
{
public:
    void Execute(wxSQLite3FunctionContext& ctx) override
    {
        // The triggers fire per row, so one loose UPDATE of three rows adds three.
        ++count;
        ctx.SetResultNull();
    }
    long count = 0;
};

LooseCount& Loose()
{
    // A single object serves every connection, so the count is for the whole process. SQLite calls
    // back into it for as long as a connection is open, hence the static lifetime.
    static LooseCount function;
    return function;
}

wxString IsValuation(const wxString& row)
{
    // IFNULL keeps the result at 0 or 1 for a row without an instrument; a NULL would break the
    // NOT NULL Valuation column.
    return "(IFNULL(" + row + ".Instrument, '') IN ('Update value', 'Year-end value'))";
}

// Notes one side of a row: its signed amount (nothing for a valuation, whose
// amount is a value), unless it is a composite's element.
wxString NoteRow(const wxString& row, bool leaving)
{
    // An arriving credit counts plus and an arriving debit minus; a leaving row counts the
    // reverse. A debit of 1500 changed to 2000 notes +1500 for OLD and -2000 for NEW, which the
    // upsert sums to -500.
    const wxString amount = "CAST(" + row + ".Montant AS INTEGER)";
    const wxString debit = leaving ? amount : "-" + amount;
    const wxString credit = leaving ? "-" + amount : amount;
    // A NULL date gives a NULL Period, which never conflicts in the key, so such rows pile up
    // separately until TakeChanges skips them. SQLite also needs the WHERE here: without one, it
    // would read ON CONFLICT after a SELECT as a join condition.
    return "INSERT INTO WatchChanges (Compte, Period, Rows, Valuation) SELECT " + row + ".Compte, substr(" + row +
           ".DateOperation, 1, 7), CASE WHEN " + IsValuation(row) + " THEN 0 WHEN " + row + ".DebitCredit = 'D' THEN " +
           debit + " ELSE " + credit + " END, " + IsValuation(row) + " WHERE IFNULL(" + row +
           ".Nature, '') NOT IN " + nature::kElementsSql + " ON CONFLICT (Compte, Period) DO UPDATE SET Rows = Rows + "
           "excluded.Rows, Valuation = MAX(Valuation, excluded.Valuation);";
}

wxString NoteOpening(const wxString& row, bool leaving, const wxString& label)
{
    // The label is written into the SQL text because a trigger body cannot hold bound parameters.
    // An opening balance going from 10000 to 12000 notes -10000 and then +12000, leaving 2000.
    return "INSERT INTO WatchChanges (Compte, Period, Opening) VALUES (" + row + ".Compte, '=" + label + "', " +
           (leaving ? "-" : "") + "CAST(IFNULL(" + row +
           ".SoldeInitial, 0) AS INTEGER)) ON CONFLICT (Compte, Period) DO UPDATE SET Opening = Opening + "
           "excluded.Opening;";
}

std::vector<wxString> TriggerNames(const wxString& schema)
{
    // These must stay the same table and event pairs that Install creates, or Drop would leave
    // triggers behind.
    std::vector<wxString> names;
    for (const char* table : {"Mouvements", "MouvementsEnAttente", "ComptesCourants"})
        for (const char* what : {"insert", "delete", "update"})
            names.push_back(TriggerName(schema, table, what));
    return names;
}

void Drop(wxSQLite3Database& db, const wxString& schema)
{
    for (const wxString& name : TriggerNames(schema))
        db.ExecuteUpdate("DROP TRIGGER IF EXISTS temp." + name);
}

// schema: "main" or an alias; label: the year's label of its file.
void Install(wxSQLite3Database& db, const wxString& schema, const wxString& label)
{
    // The function is registered per connection and must exist before a trigger calls it. The
    // tables use IF NOT EXISTS because main and each attached file note into the same ones.
    db.CreateFunction("watch_loose", 0, Loose());
    // The primary key is what the ON CONFLICT clauses of the notes rely on.
    db.ExecuteUpdate(wxString("CREATE TEMP TABLE IF NOT EXISTS ") + kChanges +
                     " (Compte TEXT, Period TEXT, Rows INTEGER NOT NULL DEFAULT 0, Opening INTEGER NOT NULL DEFAULT "
                     "0, Valuation INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (Compte, Period))");
    db.ExecuteUpdate(wxString("CREATE TEMP TABLE IF NOT EXISTS ") + kRenames +
                     " (Step INTEGER PRIMARY KEY, OldName TEXT, NewName TEXT)");
    db.ExecuteUpdate(wxString("CREATE TEMP TABLE IF NOT EXISTS ") + kWriting + " (Writing INTEGER)");
    const wxString on = QuoteSqlIdentifier(schema) + ".";
    // A failure part way leaves the earlier triggers in place, so the handler removes the whole
    // set; a schema is watched completely or not at all.
    try
    {
        for (const char* table : {"Mouvements", "MouvementsEnAttente"})
        {
            const wxString t = table;
            db.ExecuteUpdate("CREATE TEMP TRIGGER " + TriggerName(schema, t, "insert") + " AFTER INSERT ON " + on + t +
                             " BEGIN " + kGuard + NoteRow("NEW", false) + " END");
            db.ExecuteUpdate("CREATE TEMP TRIGGER " + TriggerName(schema, t, "delete") + " AFTER DELETE ON " + on + t +
                             " BEGIN " + kGuard + NoteRow("OLD", true) + " END");
            // IS NOT compares NULL as a value, so a change from or to NULL is seen, and rewriting
            // the same values notes nothing. A row moved to another month or account leaves one
            // key and enters another, which is why both sides are noted.
            db.ExecuteUpdate(
                "CREATE TEMP TRIGGER " + TriggerName(schema, t, "update") +
                " AFTER UPDATE OF Compte, DateOperation, Montant, DebitCredit, Nature, Instrument ON " + on + t +
                " WHEN OLD.Compte IS NOT NEW.Compte OR OLD.DateOperation IS NOT NEW.DateOperation OR OLD.Montant IS "
                "NOT NEW.Montant OR OLD.DebitCredit IS NOT NEW.DebitCredit OR OLD.Nature IS NOT NEW.Nature OR "
                "OLD.Instrument IS NOT NEW.Instrument BEGIN " +
                kGuard + NoteRow("OLD", true) + NoteRow("NEW", false) + " END");
        }
        const wxString t = "ComptesCourants";
        db.ExecuteUpdate("CREATE TEMP TRIGGER " + TriggerName(schema, t, "insert") + " AFTER INSERT ON " + on + t +
                         " BEGIN " + kGuard + NoteOpening("NEW", false, label) + " END");
        db.ExecuteUpdate("CREATE TEMP TRIGGER " + TriggerName(schema, t, "delete") + " AFTER DELETE ON " + on + t +
                         " BEGIN " + kGuard + NoteOpening("OLD", true, label) + " END");
        // Changing the account's name moves its opening balance from the old name to the new one
        // and also records the rename, so that TakeChanges can join the two again.
        db.ExecuteUpdate("CREATE TEMP TRIGGER " + TriggerName(schema, t, "update") +
                         " AFTER UPDATE OF Compte, SoldeInitial ON " + on + t +
                         " WHEN OLD.Compte IS NOT NEW.Compte OR OLD.SoldeInitial IS NOT NEW.SoldeInitial BEGIN " +
                         kGuard + NoteOpening("OLD", true, label) + NoteOpening("NEW", false, label) +
                         " INSERT INTO WatchRenames (OldName, NewName) SELECT OLD.Compte, NEW.Compte WHERE OLD.Compte "
                         "IS NOT NEW.Compte; END");
    }
    catch (const wxSQLite3Exception&)
    {
        // A file without these tables has no balances to watch.
        Drop(db, schema);
    }
}

// A connection that carries balances itself is never watched.
const char* const kUnwatched = "WatchNever";

bool HasTrigger(wxSQLite3Database& db, const wxString& schema)
{
    wxSQLite3Statement find =
        db.PrepareStatement("SELECT 1 FROM temp.sqlite_master WHERE type = 'trigger' AND name = ?");
    // Install creates this trigger last, so finding it means the whole set is there.
    find.Bind(1, "watch " + schema + " ComptesCourants update");
    return find.ExecuteQuery().NextRow();
}

// Whether the tables have every column the triggers name: a file whose
// shape an upgrade is still mending is watched once it is done.
bool HasWatchedColumns(wxSQLite3Database& db, const wxString& schema)
{
    // A table that does not exist yields no columns, so the count is 0 and the file is left
    // unwatched instead of raising an error.
    const auto count = [&](const char* table, const wxString& columns) {
        wxSQLite3Statement select =
            db.PrepareStatement("SELECT COUNT(*) FROM pragma_table_info(?1, ?2) WHERE name IN (" + columns + ")");
        select.Bind(1, table);
        select.Bind(2, schema);
        wxSQLite3ResultSet rows = select.ExecuteQuery();
        return rows.NextRow() ? rows.GetInt(0) : 0;
    };
    // The numbers compared below are the lengths of these lists; a column added here needs its
    // count raised too.
    const wxString rows = "'Compte', 'DateOperation', 'Montant', 'DebitCredit', 'Nature', 'Instrument'";
    return count("Mouvements", rows) == 6 && count("MouvementsEnAttente", rows) == 6 &&
           count("ComptesCourants", "'Compte', 'SoldeInitial'") == 2;
}

int VersionOf(wxSQLite3Database& db, const wxString& schema)
{
    wxSQLite3ResultSet rows = db.ExecuteQuery("PRAGMA " + QuoteSqlIdentifier(schema) + ".user_version");
    return rows.NextRow() ? rows.GetInt(0) : 0;
}

} // namespace

void WatchYearFile(wxSQLite3Database& db)
{
    // The HasTrigger test makes a second call harmless. Install cannot be repeated: creating an
    // existing trigger fails, and its handler would then drop the working set.
    const wxString label = YearLabelOfFile(db.GetDatabaseFilename("main"));
    if (label.empty() || db.IsReadOnly("main") || VersionOf(db, "main") != kYearFileVersion ||
        HasTrigger(db, "main") || !HasWatchedColumns(db, "main"))
        return;
    Install(db, "main", label);
    // Year files attached before the watch began.
    std::vector<std::pair<wxString, wxString>> attached;
    {
        // The list is copied first, so that its result set is closed before triggers are created
        // on the same connection. Column 1 is the alias and column 2 the file's path.
        wxSQLite3ResultSet list = db.ExecuteQuery("PRAGMA database_list");
        while (list.NextRow())
            if (list.GetAsString(1) != "main" && list.GetAsString(1) != "temp")
                attached.emplace_back(list.GetAsString(1), list.GetAsString(2));
    }
    for (const auto& [alias, file] : attached)
        if (!HasTrigger(db, alias))
            WatchAttached(db, alias, file);
}

void UnwatchYearFile(wxSQLite3Database& db)
{
    // Only main's triggers go. Since Watched looks at main alone, the connection counts as
    // unwatched from here on, even if an alias still has its own.
    if (db.IsOpen())
        Drop(db, "main");
}

void WatchAttached(wxSQLite3Database& db, const wxString& alias, const wxString& file)
{
    // Main must be watched already, because Begun and Commit handle the notes only on a connection
    // whose main file is.
    const wxString label = YearLabelOfFile(file);
    if (label.empty() || !Watched(db) || db.IsReadOnly(alias) || VersionOf(db, alias) != kYearFileVersion ||
        !HasWatchedColumns(db, alias))
        return;
    Install(db, alias, label);
}

void UnwatchAttached(wxSQLite3Database& db, const wxString& alias)
{
    Drop(db, alias);
}

bool Watched(wxSQLite3Database& db)
{
    return db.IsOpen() && HasTrigger(db, "main");
}

void Never(wxSQLite3Database& db)
{
    // The table's existence is the mark, so it stays empty; being temporary, it goes when the
    // connection closes.
    db.ExecuteUpdate(wxString("CREATE TEMP TABLE IF NOT EXISTS ") + kUnwatched + " (Never INTEGER)");
}

void Begun(wxSQLite3Database* db)
{
    // A connection opened some other way is watched from its first write,
    // unless it carries balances itself.
    if (!Watched(*db) && !db->TableExists(kUnwatched, "temp"))
        WatchYearFile(*db);
    // WatchYearFile may have declined, and then the note tables cleared below may not exist.
    if (!Watched(*db))
        return;
    // What a write outside a transaction left is not this write's.
    db->ExecuteUpdate(wxString("DELETE FROM temp.") + kChanges);
    db->ExecuteUpdate(wxString("DELETE FROM temp.") + kRenames);
    // This row silences the guard in the triggers until Commit removes it.
    db->ExecuteUpdate(wxString("INSERT INTO temp.") + kWriting + " VALUES (1)");
}

long LooseWrites()
{
    return Loose().count;
}

Changes TakeChanges(wxSQLite3Database& db)
{
    Changes changes;
    // The month in which the fiscal year starts decides which year a period belongs to. With a
    // start of 2023-04-01, month is 4: "2024-02" is counted in 2023, and "2024-04" in 2024.
    const yearline::YearDays days = yearline::DaysOfYearFile(db.GetDatabaseFilename("main"), &db);
    long month = 1;
    days.first.Mid(5, 2).ToLong(&month);
    {
        wxSQLite3ResultSet rows = db.ExecuteQuery(wxString("SELECT Compte, Period, Rows, Opening, Valuation FROM temp.") +
                                                  kChanges);
        while (rows.NextRow())
        {
            const wxString period = rows.GetAsString(1);
            long year = 0, periodMonth = 0;
            if (period.StartsWith("="))
            {
                // The label's first four characters are already the fiscal year's first calendar
                // year, so no month correction applies.
                if (!period.Mid(1, 4).ToLong(&year))
                    continue;
            }
            else if (!period.Left(4).ToLong(&year) || !period.Mid(5, 2).ToLong(&periodMonth))
                continue; // a row without a date counts in no year
            else if (periodMonth < month)
                --year;
            // Several months fall into one entry: +500 in "2023-04" and -200 in "2024-02" give 300
            // for 2023 when the year starts in April.
            Change& change = changes[rows.GetAsString(0)][year];
            change.rows += rows.GetInt64(2).GetValue();
            change.opening += rows.GetInt64(3).GetValue();
            change.valuation = change.valuation || rows.GetInt(4) != 0;
        }
    }
    // A renamed account is the same account: what its old name lost, its new
    // name gained.
    {
        // The order matters for chains. With A renamed to B and then B to C, A's changes must
        // reach B before B's move on to C.
        wxSQLite3ResultSet renames =
            db.ExecuteQuery(wxString("SELECT OldName, NewName FROM temp.") + kRenames + " ORDER BY Step");
        while (renames.NextRow())
        {
            const auto old = changes.find(renames.GetAsString(0));
            if (old == changes.end())
                continue;
            // Inserting into a std::map leaves the iterator old valid, so its years can still be
            // read after this line.
            auto& into = changes[renames.GetAsString(1)];
            for (const auto& [year, change] : old->second)
            {
                // For a plain rename of an account that opens at 10000, the old name holds -10000
                // and the new one +10000; the sum is 0 and the year is dropped below.
                Change& merged = into[year];
                merged.rows += change.rows;
                merged.opening += change.opening;
                // The flag does not cancel out as the sums do: a valuation row that changed
                // accounts keeps its year in the result.
                merged.valuation = merged.valuation || change.valuation;
            }
            changes.erase(renames.GetAsString(0));
        }
    }
    db.ExecuteUpdate(wxString("DELETE FROM temp.") + kChanges);
    db.ExecuteUpdate(wxString("DELETE FROM temp.") + kRenames);
    // Writes that cancel each other leave empty years, and then accounts without years. Removing
    // both lets Commit skip the follow when nothing really changed.
    for (auto account = changes.begin(); account != changes.end();)
    {
        for (auto year = account->second.begin(); year != account->second.end();)
            year = year->second.Empty() ? account->second.erase(year) : std::next(year);
        account = account->second.empty() ? changes.erase(account) : std::next(account);
    }
    return changes;
}

void Commit(wxSQLite3Database* db)
{
    if (!Watched(*db))
    {
        db->Commit();
        return;
    }
    // Taken before the commit, so that the balances the follow writes on this connection belong to
    // the same transaction as the rows that caused them.
    const Changes changes = TakeChanges(*db);
    yearline::Follow follow;
    if (!changes.empty())
        follow = yearline::FollowChanges(*db, changes);
    // What the follow itself wrote here is not a change to follow again.
    db->ExecuteUpdate(wxString("DELETE FROM temp.") + kChanges);
    // The triggers stay active during the follow, so its own writes have been noted as well. The
    // WatchWriting row goes last, and before the commit, so that any later write outside a
    // transaction is counted again.
    db->ExecuteUpdate(wxString("DELETE FROM temp.") + kRenames);
    db->ExecuteUpdate(wxString("DELETE FROM temp.") + kWriting);
    db->Commit();
    // Runs once the commit has succeeded; if the commit throws, it is not reached. With no changes
    // it receives a default Follow.
    yearline::FinishFollow(*db, follow);
}

} // namespace yearwatch
