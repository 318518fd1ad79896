/*
 * Brings the global base to its present layout in numbered steps within one transaction. The steps
 * look at which tables and columns exist, not at a version number, so a base already in shape
 * passes through nearly unchanged. Some steps depend on others: the share names are read before
 * step 13 changes their case and are used in step 19, and step 14 decides whether step 22
 * renumbers the transactions. The year files are separate databases with transactions of their
 * own, which a rollback here does not undo.
 */
#include "update/globalmigration.h"

#include "database/transaction.h"
#include "database/yearupgrade.h"
#include "foundation/dberror.h"
#include "securities/share_positions.h"

#include "currencies.h"

#include <wx/filename.h>

namespace
{

bool HasColumn(wxSQLite3Database& db, const wxString& table, const wxString& column)
{
    return SqlColumnExists(&db, table, column);
}

// A column to add when its table is there and it is not.
bool Lacks(wxSQLite3Database& db, const wxString& table, const wxString& column)
{
    // The table is tested as well, since altering a missing one would throw and undo the whole
    // migration. A missing table is simply left missing.
    return db.TableExists(table) && !HasColumn(db, table, column);
}

// The columns of Titres as the program makes it, in order.
const std::pair<const char*, const char*> titresColumns[] = {
    {"Nom", "CHAR(32) UNIQUE NOT NULL"}, {"CodeISIN", "CHAR(16)"},
    {"CodeExch", "TEXT DEFAULT ''"},     {"Nombre", "INT"},
    {"NombrePamp", "INT"},               {"PAMP", "DOUBLE"},
    {"Devise", "TEXT DEFAULT ''"},       {"Bourse", "TEXT DEFAULT ''"}};

// Titres of an earlier layout, rebuilt with the columns of today's it holds
// (the others, such as DerniereCotation, are dropped).
void RebuildTitres(wxSQLite3Database& db)
{
    // The old table gives up its name first so that the new one can be created under it; it is
    // dropped only after its rows have been copied.
    db.ExecuteUpdate("ALTER TABLE Titres RENAME TO TitresOld");
    wxString definitions, columns;
    // Both texts grow together, so the copy names exactly the columns created. A table with Nom,
    // Nombre and DerniereCotation gives the definitions "Nom CHAR(32) UNIQUE NOT NULL, Nombre INT"
    // and the columns "Nom,Nombre".
    for (const auto& column : titresColumns)
    {
        if (!HasColumn(db, "TitresOld", column.first))
            continue;
        definitions += wxString(definitions.empty() ? "" : ", ") + column.first + " " + column.second;
        columns += wxString(columns.empty() ? "" : ",") + column.first;
    }
    db.ExecuteUpdate("CREATE TABLE Titres (" + definitions + ")");
    db.ExecuteUpdate("INSERT INTO Titres (" + columns + ") SELECT " + columns + " FROM TitresOld");
    db.ExecuteUpdate("DROP TABLE TitresOld");
}

// A share as it stood before the migration: the name in its original case, and the average as
// text, empty when the table had no such column.
struct ShareRow
{
    wxString name;
    wxString pamp;
};

std::vector<ShareRow> ReadShares(wxSQLite3Database& db)
{
    std::vector<ShareRow> shares;
    if (!db.TableExists("Titres"))
        return shares;
    // An early table may lack PAMP, and naming it in the query would then fail.
    const bool hasPamp = HasColumn(db, "Titres", "PAMP");
    wxSQLite3ResultSet rows = db.ExecuteQuery(
        hasPamp ? "SELECT Nom, PAMP FROM Titres ORDER BY Nom" : "SELECT Nom FROM Titres ORDER BY Nom");
    while (rows.NextRow())
        shares.push_back({rows.GetString(0), hasPamp ? rows.GetString(1) : wxString()});
    return shares;
}

void UpperCaseShareNames(wxSQLite3Database& db)
{
    if (!db.TableExists("Titres"))
        return;
    // The names are all read before the first update, so the table does not change under an open
    // query.
    std::vector<wxString> names;
    {
        wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT Nom FROM Titres ORDER BY Nom");
        while (rows.NextRow())
            names.push_back(rows.GetString(0));
    }
    wxSQLite3Statement exists = db.PrepareStatement("SELECT 1 FROM Titres WHERE Nom=?");
    wxSQLite3Statement update = db.PrepareStatement("UPDATE Titres SET Nom=? WHERE Nom=?");
    for (const wxString& name : names)
    {
        const wxString upper = name.Upper();
        if (upper == name)
            continue;
        // A share already listed under the upper-case name keeps both rows.
        exists.Bind(1, upper);
        // Nom is unique in the program's own layout, so renaming "Acme" while "ACME" exists would
        // fail and undo every step. "Acme" alone becomes "ACME".
        const bool taken = !exists.ExecuteQuery().Eof();
        exists.Reset();
        if (taken)
            continue;
        update.Bind(1, upper);
        update.Bind(2, name);
        update.ExecuteUpdate();
        update.Reset();
    }
}

void AddMissingCurrencies(wxSQLite3Database& db)
{
    // The table is created without a unique key, so this lookup is what keeps a code from being
    // entered twice when the migration runs again. Currencies must exist by now, which step 8 sees
    // to.
    wxSQLite3Statement exists = db.PrepareStatement("SELECT 1 FROM Currencies WHERE Currency=?");
    wxSQLite3Statement insert = db.PrepareStatement("INSERT INTO Currencies (Currency) VALUES (?)");
    for (const wxString& code : ShippedCurrencyCodes())
    {
        exists.Bind(1, code);
        const bool present = !exists.ExecuteQuery().Eof();
        exists.Reset();
        if (present)
            continue;
        insert.Bind(1, code);
        insert.ExecuteUpdate();
        insert.Reset();
    }
}

// Needs the columns Nombre, NombrePamp and PAMP in place, and the shares under the names they had
// before step 13.
void RecomputeAverages(wxSQLite3Database& db, const std::vector<ShareRow>& shares,
                       const GlobalMigrationSettings& settings)
{
    // Everything here is matched by position: entry i of each array belongs to names[i]. The
    // averages go in with their old values and are read back after the call.
    wxArrayString names, averages;
    for (const ShareRow& share : shares)
    {
        names.Add(share.name);
        averages.Add(share.pamp);
    }
    std::vector<long long> quantities, counted;
    wxArrayDouble costs;
    PampPortefeuille(&settings.baseFiles, &names, &quantities, &counted, &costs, &averages,
                     settings.globalName);
    // The rows were renamed to upper case by an earlier step.
    wxSQLite3Statement update = db.PrepareStatement(
        "UPDATE Titres SET Nombre = ?, NombrePamp = ?, PAMP = ? WHERE Nom = ?");
    for (size_t i = 0; i < names.GetCount(); ++i)
    {
        update.Bind(1, wxLongLong(quantities[i]));
        update.Bind(2, wxLongLong(counted[i]));
        update.Bind(3, averages[i]);
        // A share read as "Acme" is found under "ACME", the name step 13 gave it.
        update.Bind(4, names[i].Upper());
        update.ExecuteUpdate();
        update.Reset();
    }
}

void AddPreferenceColumns(wxSQLite3Database& db, int applicationFontSize)
{
    if (!db.TableExists("Preferences"))
        return;
    // A column added with a default shows it in existing rows at once. The columns below are added
    // without one, so each needs an update to fill the rows already there, run only when the
    // column is new so that a user's setting is not overwritten.
    if (!HasColumn(db, "Preferences", "PrintFontSize"))
        db.ExecuteUpdate("ALTER TABLE Preferences ADD PrintFontSize INT DEFAULT '8'");
    if (!HasColumn(db, "Preferences", "ListControlFontSize"))
    {
        db.ExecuteUpdate("ALTER TABLE Preferences ADD ListControlFontSize INT");
        db.ExecuteUpdate("UPDATE Preferences SET ListControlFontSize ='11'");
    }
    if (!HasColumn(db, "Preferences", "ApplicationFontSize"))
    {
        db.ExecuteUpdate("ALTER TABLE Preferences ADD ApplicationFontSize INT");
        // The size comes from the caller's settings, not from a constant as for the other columns.
        db.ExecuteUpdate(wxString::Format("UPDATE Preferences SET ApplicationFontSize ='%d'",
                                          applicationFontSize));
    }
    if (!HasColumn(db, "Preferences", "MaxApplicationFontSize"))
    {
        db.ExecuteUpdate("ALTER TABLE Preferences ADD MaxApplicationFontSize INT");
        db.ExecuteUpdate("UPDATE Preferences SET MaxApplicationFontSize ='0'");
    }
    if (!HasColumn(db, "Preferences", "DisplayFutureTransactionWarning"))
    {
        db.ExecuteUpdate("ALTER TABLE Preferences ADD DisplayFutureTransactionWarning CHAR(1)");
        db.ExecuteUpdate("UPDATE Preferences SET DisplayFutureTransactionWarning ='Y'");
    }
}

} // namespace

std::vector<wxString> ShippedCurrencyCodes()
{
    std::vector<wxString> codes;
    for (const char* code : tallora_currency_codes)
        codes.emplace_back(code);
    return codes;
}

// Gives each transaction of the listed files a new number, unique across files and tables, in two
// passes: the first finds the highest number, the second assigns. Returns the first number not
// used. Each file is committed by itself, so an error in a later file leaves the earlier ones
// renumbered.
long long RenumberTransactions(const wxArrayString& yearFiles)
{
    // The order matters: within a file, the tables receive their numbers in this sequence.
    static const char* const tables[] = {"MouvementsMensualises", "MouvementsEnAttente",
                                         "Mouvements", "MouvementsTitres"};
    // The same result as the general case with nothing numbered yet: 0 + 10.
    if (yearFiles.IsEmpty())
        return 10;

    // The highest number in use anywhere.
    long long highest = 0;
    // All files are read before any is written, because the new numbers must lie above those of
    // every file, not just the one at hand.
    for (const wxString& path : yearFiles)
    {
        wxSQLite3Database year;
        OpenDatabase(year, path, WXSQLITE_OPEN_READWRITE);
        for (const char* table : tables)
            if (year.TableExists(table))
            {
                // Compared as text, "9" would rank above "10", hence the cast. An empty table
                // gives null, which IFNULL turns into 0.
                wxSQLite3ResultSet max = year.ExecuteQuery(
                    wxString("SELECT IFNULL(MAX(CAST(Ordinal AS INTEGER)),0) FROM ") + table);
                if (max.NextRow())
                    highest = std::max(highest, static_cast<long long>(max.GetInt64(0).GetValue()));
            }
        year.Close();
    }

    // Rows are reached by their row id: one keyed update each, whether or
    // not Ordinal is the table's key. Every new number lies above every old
    // one, so no update meets a number still in use.
    long long counter = highest + 10;
    for (const wxString& path : yearFiles)
    {
        wxSQLite3Database year;
        OpenDatabase(year, path, WXSQLITE_OPEN_READWRITE);
        {
            DbTransaction transaction(&year);
            for (const char* table : tables)
            {
                if (!year.TableExists(table))
                    continue;
                const wxString name(table);
                // These two are walked from the highest old number down, so their order turns
                // round: if 30 is the highest in use and this table comes first, the rows 30, 20
                // and 10 become 40, 41 and 42. The others follow their row ids.
                const bool newestFirst = name == "Mouvements" || name == "MouvementsEnAttente";
                // Collected before the updates, because changing Ordinal while reading in its
                // order would disturb the rows still to come.
                std::vector<long long> rows;
                {
                    wxSQLite3ResultSet ids = year.ExecuteQuery(
                        "SELECT rowid FROM " + name +
                        (newestFirst ? " ORDER BY CAST(Ordinal AS INTEGER) DESC" : " ORDER BY rowid"));
                    while (ids.NextRow())
                        rows.push_back(ids.GetInt64(0).GetValue());
                }
                wxSQLite3Statement update =
                    year.PrepareStatement("UPDATE " + name + " SET Ordinal=? WHERE rowid=?");
                for (long long row : rows)
                {
                    // The counter runs on across tables and files without starting again, which
                    // keeps the numbers distinct.
                    update.Bind(1, wxLongLong(counter++));
                    update.Bind(2, wxLongLong(row));
                    update.ExecuteUpdate();
                    update.Reset();
                }
            }
            transaction.Commit();
        }
        year.Close();
    }
    return counter;
}

// Reports errors of the database through the outcome instead of throwing them. When migrated is
// false and failedStep is 0, the failure came before the first step.
GlobalMigrationOutcome MigrateGlobalBase(wxSQLite3Database& globalDb,
                                         const GlobalMigrationSettings& settings)
{
    GlobalMigrationOutcome outcome;
    int step = 0;
    // The number is noted before the callback runs, so a database error thrown there is reported
    // under the step about to start.
    const auto next = [&](int number) {
        step = number;
        if (settings.beforeStep)
            settings.beforeStep(number);
    };
    wxSQLite3Database& db = globalDb;
    try
    {
        // Opened inside the try so that a failure to begin is reported like any other. It spans
        // all the steps: the global base changes completely or not at all.
        DbTransaction transaction(&db);
        // The names and averages as they stand before the names change case:
        // the securities rows of the year files name the shares so.
        const std::vector<ShareRow> shares = ReadShares(db);
        bool renumber = false;

        next(1);
        if (Lacks(db, "Preferences", "CategorieCotisation"))
            db.ExecuteUpdate("ALTER TABLE Preferences ADD COLUMN CategorieCotisation TEXT DEFAULT ''");
        next(2);
        if (Lacks(db, "Preferences", "CardPaymentSystem"))
            db.ExecuteUpdate("ALTER TABLE Preferences ADD COLUMN CardPaymentSystem TEXT DEFAULT ''");
        next(3);
        if (Lacks(db, "Versions", "LastShortlistUpdateMonth"))
            db.ExecuteUpdate("ALTER TABLE Versions ADD COLUMN LastShortlistUpdateMonth INT DEFAULT 0");
        next(4);
        for (const char* table : {"CompositeAccounts", "CompositeCategories", "CompositeTiers"})
            if (db.TableExists(table))
                db.ExecuteUpdate(wxString("DROP TABLE ") + table);
        next(5);
        if (Lacks(db, "Preferences", "PrincipalCurrency"))
            db.ExecuteUpdate("ALTER TABLE Preferences ADD COLUMN PrincipalCurrency TEXT DEFAULT ''");
        next(6);
        if (Lacks(db, "Titres", "CodeExch"))
            db.ExecuteUpdate("ALTER TABLE Titres ADD COLUMN CodeExch TEXT DEFAULT ''");
        next(7);
        // The single row, January to December, is written only with a new table; existing dates
        // are kept.
        if (!db.TableExists("ExerciseDates"))
        {
            db.ExecuteUpdate("CREATE TABLE ExerciseDates (MonthStartOfExercise INT, MonthEndOfExercise INT)");
            db.ExecuteUpdate("INSERT INTO ExerciseDates (MonthStartOfExercise, MonthEndOfExercise) "
                             "VALUES ('1','12')");
        }
        next(8);
        if (!db.TableExists("Currencies"))
            db.ExecuteUpdate("CREATE TABLE Currencies (Currency TEXT)");
        next(9);
        AddMissingCurrencies(db);
        next(10);
        // The rows go in only when the table is created, unlike the currencies, which are
        // completed at each run.
        if (!db.TableExists("Exchanges"))
        {
            db.ExecuteUpdate("CREATE TABLE Exchanges (ShortName TEXT, LongName TEXt, TimeZone INT)");
            for (const char* row : {"('NYSE','new-york-stock-exchange-inc','0')",
                                    "('Euronext','euronext-paris','0')",
                                    "('TSE','tokyo-stock-exchange','0')",
                                    "('LSE','london-stock-exchange','0')"})
                db.ExecuteUpdate(wxString("INSERT INTO Exchanges (ShortName,LongName,TimeZone) VALUES ") +
                                 row);
        }
        next(11);
        if (Lacks(db, "Titres", "Devise"))
            db.ExecuteUpdate("ALTER TABLE Titres ADD COLUMN Devise TEXT DEFAULT ''");
        next(12);
        if (Lacks(db, "Titres", "Bourse"))
            db.ExecuteUpdate("ALTER TABLE Titres ADD COLUMN Bourse TEXT DEFAULT ''");
        next(13);
        UpperCaseShareNames(db);
        next(14);
        // The missing table is the sign that the transactions were never renumbered. It is created
        // here but stays empty until step 22, and if anything fails the rollback removes it again,
        // so the next run renumbers afresh.
        if (!db.TableExists("Ordinals"))
        {
            db.ExecuteUpdate("CREATE TABLE Ordinals\t(Ordinal INTEGER)");
            renumber = true;
        }
        next(15);
        if (Lacks(db, "Preferences", "DisplayTotalsToDate"))
            db.ExecuteUpdate("ALTER TABLE Preferences ADD COLUMN DisplayTotalsToDate CHAR(1) DEFAULT 'N'");
        next(16);
        // Triggered by a column that should be gone, not by one that is missing. Coming after
        // steps 6, 11 and 12, the rebuild carries over the columns they added.
        if (HasColumn(db, "Titres", "DerniereCotation"))
            RebuildTitres(db);
        next(17);
        if (!db.TableExists("StatBourse"))
            db.ExecuteUpdate("CREATE TABLE StatBourse (DateValeur CHAR(10), HeureValeur CHAR(5), Valeur INT)");
        next(18);
        if (!db.TableExists("ClassesTVA"))
        {
            db.ExecuteUpdate("CREATE TABLE ClassesTVA (Classe INT DEFAULT '0',Taux DOUBLE)");
            for (const char* row : {"('0','20.0')", "('1','10.0')", "('2','5.5')", "('3','2.1')",
                                    "('4','0.0')"})
                db.ExecuteUpdate(wxString("INSERT INTO ClassesTVA (Classe,Taux) VALUES ") + row);
        }
        next(19);
        // Follows the rebuild, which copies just the columns it finds and so may leave this one
        // out. The averages are recomputed only when the column is new.
        if (Lacks(db, "Titres", "NombrePamp"))
        {
            db.ExecuteUpdate("ALTER TABLE Titres ADD NombrePamp INT DEFAULT 0");
            // The recomputation writes these too; a rebuilt table may lack them.
            if (!HasColumn(db, "Titres", "Nombre"))
                db.ExecuteUpdate("ALTER TABLE Titres ADD Nombre INT");
            if (!HasColumn(db, "Titres", "PAMP"))
                db.ExecuteUpdate("ALTER TABLE Titres ADD PAMP DOUBLE");
            RecomputeAverages(db, shares, settings);
        }
        next(20);
        AddPreferenceColumns(db, settings.applicationFontSize);
        next(21);
        if (Lacks(db, "Preferences", "DisplayPageSetupDialog"))
            db.ExecuteUpdate("ALTER TABLE Preferences ADD DisplayPageSetupDialog TEXT DEFAULT 'Y'");
        next(22);
        // Placed after the other steps: the year files commit on their own, so an error in an
        // earlier step leaves their numbers untouched.
        if (renumber)
        {
            outcome.nextOrdinal =
                RenumberTransactions(YearFilesOfList(settings.baseFiles, settings.globalName));
            // Stores the first free number in the table step 14 created. With 240 as the highest
            // old number and three rows renumbered, they take 250 to 252 and 253 is stored.
            wxSQLite3Statement insert = db.PrepareStatement("INSERT INTO Ordinals (Ordinal) VALUES (?)");
            insert.Bind(1, wxLongLong(outcome.nextOrdinal));
            insert.ExecuteUpdate();
            outcome.renumbered = true;
        }
        // Nothing counts as migrated until this returns; an error here still leads to the catch
        // below.
        transaction.Commit();
        outcome.migrated = true;
        outcome.failedStep = 0;
    }
    catch (const wxSQLite3Exception&)
    {
        RollbackQuietly(&db);
        outcome.migrated = false;
        // Reset because the row in Ordinals went with the rollback, even if the year files had
        // already been renumbered.
        outcome.renumbered = false;
        outcome.failedStep = step;
    }
    return outcome;
}
