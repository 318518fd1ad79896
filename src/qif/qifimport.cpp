#include "qif/qifimport.h"

#include "database/transaction.h"
#include "database/yearfiles.h"
#include "database/yearupgrade.h"
#include "database/yearwatch.h"
#include "foundation/dberror.h"
#include "foundation/ordinal.h"

#include <wx/filename.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace
{

wxSQLite3ResultSet Query(wxSQLite3Database* db, const wxString& sql, const wxString& value)
{
    wxSQLite3Statement statement = db->PrepareStatement(sql);
    statement.Bind(1, value);
    return statement.ExecuteQuery();
}

void InsertNames(wxSQLite3Database* db, const wxString& sql, wxArrayString names)
{
    names.Sort();
    wxSQLite3Statement insert = db->PrepareStatement(sql);
    for (const wxString& name : names)
    {
        insert.Reset();
        insert.Bind(1, name);
        insert.ExecuteUpdate();
    }
}

const char* const pendingTable = "PendingOpeningBalances";

struct YearConnection
{
    wxString file;
    std::unique_ptr<wxSQLite3Database> db;
    bool inTransaction = false;
    long target = 0;
};

void CloseAll(std::vector<YearConnection>& years)
{
    for (YearConnection& year : years)
        EndQuietly(year.db.get(), &year.inTransaction);
}

void OpenYear(YearConnection& year)
{
    year.db = std::make_unique<wxSQLite3Database>();
    // Opening a missing file would create it.
    if (!wxFileName::FileExists(year.file))
        throw wxSQLite3Exception(WXSQLITE_ERROR, "missing year file");
    OpenDatabase(*year.db, year.file, WXSQLITE_OPEN_READWRITE);
}

bool HasColumn(wxSQLite3Database* db, const wxString& table, const wxString& column)
{
    wxSQLite3Statement info = db->PrepareStatement("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    info.Bind(1, table);
    info.Bind(2, column);
    wxSQLite3ResultSet rows = info.ExecuteQuery();
    return rows.NextRow();
}

// Files are recorded by name: year files live beside the global base, and
// the record must still find them once the data folder was copied or
// opened in another place. A record of an earlier version holds whole paths:
// their names are taken the same way.
wxString RecordedName(const wxString& file)
{
    return wxFileName(file).GetFullName();
}

wxString RecordedFile(wxSQLite3Database* globalDb, const wxString& recorded)
{
    return wxFileName(wxFileName(globalDb->GetDatabaseFilename("main")).GetPath(), RecordedName(recorded))
        .GetFullPath();
}

// The record of the targets: each file's new balance, and, for an import's
// change, the import's year file and first row, which must be there for the
// change to stand (an import stopped before its commit leaves neither).
void MakePendingTable(wxSQLite3Database* globalDb)
{
    globalDb->ExecuteUpdate(wxString("CREATE TABLE IF NOT EXISTS ") + pendingTable +
                            " (File TEXT, Compte TEXT, SoldeInitial INT, ImportFile TEXT, ImportOrdinal INT)");
    // A record of an earlier version has the first three only.
    if (!HasColumn(globalDb, pendingTable, "ImportFile"))
    {
        globalDb->ExecuteUpdate(wxString("ALTER TABLE ") + pendingTable + " ADD COLUMN ImportFile TEXT");
        globalDb->ExecuteUpdate(wxString("ALTER TABLE ") + pendingTable + " ADD COLUMN ImportOrdinal INT");
    }
}

// Whether the import a record waits for committed: its year file holds its
// first row. Opened for writing, so that a commit cut short is rolled back
// first.
bool ImportCommitted(const wxString& file, long long ordinal)
{
    if (!wxFileName::FileExists(file))
        return false;
    YearConnection year{file, nullptr, false, 0};
    OpenYear(year);
    wxSQLite3Statement row = year.db->PrepareStatement("SELECT 1 FROM Mouvements WHERE Ordinal = ?");
    row.Bind(1, wxLongLong(ordinal));
    wxSQLite3ResultSet found = row.ExecuteQuery();
    const bool there = found.NextRow();
    found.Finalize();
    row.Finalize();
    year.db->Close();
    return there;
}

bool HoldsAccount(wxSQLite3Database* db, const wxString& account)
{
    wxSQLite3ResultSet rows = Query(db, "SELECT 1 FROM ComptesCourants WHERE Compte = ?", account);
    return rows.NextRow();
}

// Whether the account's opening balance in the year open on db is carried
// from the year before, whose file holds the account.
bool CarriedFromYearBefore(wxSQLite3Database* db, const wxString& account)
{
    {
        wxSQLite3ResultSet rows = Query(db, "SELECT SoldeReel FROM ComptesCourants WHERE Compte = ?", account);
        if (!rows.NextRow() || rows.GetAsString(0) != "C")
            return false;
    }
    const wxString before = PrecedingYearFile(db->GetDatabaseFilename("main"));
    if (before.empty() || !wxFileName::FileExists(before))
        return false;
    wxSQLite3Database earlier;
    OpenDatabase(earlier, before, WXSQLITE_OPEN_READONLY);
    return HoldsAccount(&earlier, account);
}

// The account's opening balance lowered in the year files before the
// import's where it is not carried: each file in a transaction of its own
// connection, held until every file has the change, then all commit; the
// carried ones follow each commit. Nothing is attached, so there
// is no limit on the number of years.
class EarlierYears
{
public:
    ~EarlierYears() { CloseAll(years); }

    // Changes every year file of the list before importLabel whose balance of
    // the account is not carried from the year before, and records the targets in the global base (committed there),
    // with the import's condition when importFile is given. Throws after
    // closing everything; nothing is then recorded.
    void Prepare(wxSQLite3Database* globalDb, const wxArrayString& files, const wxString& account,
                 const wxString& importLabel, long total, const wxString& importFile = wxString(),
                 long long importOrdinal = 0)
    {
        try
        {
            const wxString importYear = FirstYearOfLabel(importLabel);
            wxString holding; // the last year file seen that holds the account
            for (const wxString& file : YearFilesOf(files))
            {
                if (FirstYearOfLabel(YearLabelOfFile(file)) >= importYear)
                    continue;
                years.push_back(YearConnection{file, nullptr, false, 0});
                YearConnection& year = years.back();
                OpenYear(year);
                // Only a year whose balance changes is locked: one that holds
                // no such account, or whose balance is carried from the year
                // before (it follows the change made there by itself, after
                // the commit), may be read and written by others meanwhile.
                wxString how;
                {
                    wxSQLite3ResultSet rows =
                        Query(year.db.get(), "SELECT SoldeReel FROM ComptesCourants WHERE Compte = ?", account);
                    if (rows.NextRow())
                        how = rows.GetAsString(0).empty() ? wxString("N") : rows.GetAsString(0);
                }
                const bool carried = how == "C" && !holding.empty() && holding == PrecedingYearFile(file);
                if (!how.empty())
                    holding = file;
                if (how.empty() || carried)
                {
                    year.db->Close();
                    years.pop_back();
                    continue;
                }
                year.db->Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
                yearwatch::Begun(year.db.get());
                year.inTransaction = true;
                // A file of a newer version is never written by this one.
                if (YearFileVersion(*year.db) > kYearFileVersion)
                    throw wxSQLite3Exception(WXSQLITE_ERROR, "year file of a newer version");
                wxSQLite3ResultSet rows =
                    Query(year.db.get(), "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = ?", account);
                const long stored =
                    rows.NextRow() && !rows.IsNull(0) ? static_cast<long>(rows.GetInt64(0).GetValue()) : 0;
                rows.Finalize();
                year.target = stored - total;
                wxSQLite3Statement update =
                    year.db->PrepareStatement("UPDATE ComptesCourants SET SoldeInitial = ? WHERE Compte = ?");
                update.Bind(1, wxLongLong(year.target));
                update.Bind(2, account);
                update.ExecuteUpdate();
            }
            std::vector<YearConnection*> changed;
            for (YearConnection& year : years)
                changed.push_back(&year);
            if (changed.empty())
                return;
            // What each file must end with, kept until every file has it.
            DbTransaction journal(globalDb);
            MakePendingTable(globalDb);
            wxSQLite3Statement insert = globalDb->PrepareStatement(
                wxString("INSERT INTO ") + pendingTable +
                " (File, Compte, SoldeInitial, ImportFile, ImportOrdinal) VALUES (?, ?, ?, ?, ?)");
            for (YearConnection* year : changed)
            {
                insert.Reset();
                insert.Bind(1, RecordedName(year->file));
                insert.Bind(2, account);
                insert.Bind(3, wxLongLong(year->target));
                if (importFile.empty())
                {
                    insert.BindNull(4);
                    insert.BindNull(5);
                }
                else
                {
                    insert.Bind(4, RecordedName(importFile));
                    insert.Bind(5, wxLongLong(importOrdinal));
                }
                insert.ExecuteUpdate();
            }
            insert.Finalize();
            journal.Commit();
            recordedFile = RecordedName(importFile);
            recordedOrdinal = importOrdinal;
            recorded = true;
        }
        catch (const wxSQLite3Exception&)
        {
            CloseAll(years);
            years.clear();
            throw;
        }
    }

    // Commits every file (stopAfter, when not negative, ends the work after
    // that many commits, as a stop would), then finishes and clears the
    // record. False when some files wait for the next start.
    bool Commit(wxSQLite3Database* globalDb, long stopAfter = -1)
    {
        bool all = true;
        long commits = 0;
        for (YearConnection& year : years)
        {
            if (stopAfter >= 0 && commits++ >= stopAfter)
            {
                all = false;
                break;
            }
            try
            {
                yearwatch::Commit(year.db.get());
                year.inTransaction = false;
            }
            catch (const wxSQLite3Exception&)
            {
                all = false;
            }
        }
        CloseAll(years);
        years.clear();
        return all && FinishPendingOpeningBalances(globalDb);
    }

    // The import the change waited for did not commit: the files roll back
    // and the record goes (a record left behind is dropped by the next start,
    // the import's row not being there).
    void Abandon(wxSQLite3Database* globalDb)
    {
        CloseAll(years);
        years.clear();
        if (!recorded)
            return;
        try
        {
            wxSQLite3Statement forget = globalDb->PrepareStatement(
                wxString("DELETE FROM ") + pendingTable + " WHERE ImportFile = ? AND ImportOrdinal = ?");
            forget.Bind(1, recordedFile);
            forget.Bind(2, wxLongLong(recordedOrdinal));
            forget.ExecuteUpdate();
        }
        catch (const wxSQLite3Exception&)
        {
        }
    }

private:
    std::vector<YearConnection> years;
    bool recorded = false;
    wxString recordedFile;
    long long recordedOrdinal = 0;
};

} // namespace

QifAccountInfo ReadQifAccountInfo(wxSQLite3Database* db, const wxString& account)
{
    QifAccountInfo info;
    wxSQLite3ResultSet rows =
        Query(db, "SELECT Type, Rank, Currency FROM ComptesCourants WHERE Compte = ?", account);
    if (rows.NextRow())
    {
        info.found = true;
        info.type = rows.GetAsString(0);
        info.rank = rows.IsNull(1) ? 0 : static_cast<long>(rows.GetInt64(1).GetValue());
        info.currency = rows.GetAsString(2);
    }
    return info;
}

wxArrayString QifAccountChoices(wxSQLite3Database* db)
{
    wxArrayString names;
    wxSQLite3ResultSet rows = db->ExecuteQuery("SELECT Compte FROM ComptesCourants ORDER BY Rank ASC");
    while (rows.NextRow())
        names.Add(rows.GetAsString(0));
    return names;
}

bool AccountHasTransactions(wxSQLite3Database* db, const wxString& account)
{
    wxSQLite3ResultSet rows = Query(db, "SELECT 1 FROM Mouvements WHERE Compte = ? LIMIT 1", account);
    return rows.NextRow();
}

void LoadQifReferences(QifReader& reader, wxSQLite3Database* referenceDb, wxSQLite3Database* importDb)
{
    reader.codes.clear();
    reader.newQuickenCodes.Clear();
    reader.newCodeInstruments.Clear();
    reader.instrumentNames.Clear();
    reader.knownTiers.Clear();
    reader.knownCategories.Clear();
    reader.newTiers.Clear();
    reader.newCategories.Clear();

    wxSQLite3ResultSet codes = referenceDb->ExecuteQuery("SELECT CodeQuicken, CodeTL FROM QuickenTransactionCodes");
    while (codes.NextRow())
        reader.codes[codes.GetAsString(0).ToStdWstring()] = codes.GetAsString(1);
    codes.Finalize();
    wxSQLite3ResultSet instruments =
        referenceDb->ExecuteQuery("SELECT Instrument FROM Instruments ORDER BY Instrument ASC");
    while (instruments.NextRow())
        reader.instrumentNames.Add(instruments.GetAsString(0));
    instruments.Finalize();

    wxSQLite3ResultSet tiers = importDb->ExecuteQuery("SELECT Tier FROM Tiers");
    while (tiers.NextRow())
        reader.knownTiers.Add(tiers.GetAsString(0));
    tiers.Finalize();
    wxSQLite3ResultSet categories = importDb->ExecuteQuery("SELECT Categorie FROM Categories");
    while (categories.NextRow())
        reader.knownCategories.Add(categories.GetAsString(0));
}

QifImportOutcome RecordQifImport(wxSQLite3Database* importDb, wxSQLite3Database* globalDb,
                                 const QifImportPlan& plan, const QifProgress& progress)
{
    QifImportOutcome outcome;
    const long count = static_cast<long>(plan.records.size());
    long first = 0;
    if (count > 0)
    {
        first = ReserveOrdinals(globalDb, count, HighestYearOrdinal(importDb));
        if (first < 0)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction number");
    }

    DbTransaction transaction(importDb, WXSQLITE_TRANSACTION_IMMEDIATE);
    // Rows the account had before the import, not the ones it brings.
    const bool hadRows = AccountHasTransactions(importDb, plan.account);
    wxSQLite3Statement insert = importDb->PrepareStatement(
        "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier,"
        " DebitCredit, Montant, Categorie, Rapprochement, Note, Nature)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
    // The records' texts are UTF-8 already: bound as they are.
    const wxScopedCharBuffer account = plan.account.utf8_str();
    const wxScopedCharBuffer unspecified = plan.unspecified.utf8_str();
    const auto orUnspecified = [&](const CompactText& text) {
        return text.empty() ? unspecified.data() : text.c_str();
    };
    wxStopWatch clock;
    long lastShown = 0;
    for (const QifRecord& record : plan.records)
    {
        insert.Reset();
        insert.Bind(1, wxLongLong(first + outcome.recorded));
        insert.Bind(2, account.data());
        insert.Bind(3, record.dateComptabilisation.ToText().c_str());
        insert.Bind(4, record.dateOperation.ToText().c_str());
        insert.Bind(5, record.instrument.empty() ? "Unspecified" : record.instrument.c_str());
        insert.Bind(6, orUnspecified(record.tier));
        insert.Bind(7, record.debitCredit.c_str());
        insert.Bind(8, wxLongLong(record.montant));
        insert.Bind(9, orUnspecified(record.categorie));
        insert.Bind(10, QifRecord::rapprochement.data());
        insert.Bind(11, record.note.c_str());
        insert.ExecuteUpdate();
        ++outcome.recorded;
        outcome.total += record.debitCredit == "C" ? record.montant : -record.montant;
        if (progress && clock.Time() - lastShown >= 100)
        {
            lastShown = clock.Time();
            progress(outcome.recorded);
        }
    }
    insert.Finalize();
    if (progress)
        progress(outcome.recorded);

    wxSQLite3ResultSet balance =
        Query(importDb, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = ?", plan.account);
    outcome.accountExisted = balance.NextRow();
    const long stored = outcome.accountExisted && !balance.IsNull(0) ? static_cast<long>(balance.GetInt64(0).GetValue()) : 0;
    balance.Finalize();
    if (outcome.accountExisted && (hadRows || plan.hasOpeningBalance))
    {
        // An account with rows keeps its closing balance: imported rows come
        // before it, and the file's opening balance is not used. One without
        // takes the file's opening balance, which is then the user's (the
        // commit marks it typed, carried before or not). A balance carried
        // from the year before is lowered where it is typed, in an earlier
        // year, and follows from there.
        outcome.balanceLowered = hadRows;
        outcome.fileBalanceUnused = hadRows && plan.hasOpeningBalance;
        if (!hadRows || !CarriedFromYearBefore(importDb, plan.account))
        {
            wxSQLite3Statement update =
                importDb->PrepareStatement("UPDATE ComptesCourants SET SoldeInitial = ? WHERE Compte = ?");
            update.Bind(1, wxLongLong(hadRows ? stored - outcome.total : plan.openingBalance));
            update.Bind(2, plan.account);
            update.ExecuteUpdate();
        }
    }
    else if (!outcome.accountExisted)
    {
        wxSQLite3Statement account = importDb->PrepareStatement(
            "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, Rank, Type,"
            " Etablissement, NumeroDeCompte, SoldeReel, Modifiable, Currency)"
            " VALUES (?, ?, '0', '0', ?, ?, ?, '', 'Y', 'N', ?)");
        account.Bind(1, plan.account);
        account.Bind(2, wxLongLong(plan.openingBalance));
        account.Bind(3, wxLongLong(plan.info.rank));
        account.Bind(4, plan.info.type);
        account.Bind(5, plan.unspecified);
        account.Bind(6, plan.info.currency.empty() ? wxString("EUR") : plan.info.currency);
        account.ExecuteUpdate();
        // The year's list of accounts names it too, or no view would find it.
        wxSQLite3Statement listed = importDb->PrepareStatement(
            "INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) SELECT ?, ?, ?, ?"
            " WHERE NOT EXISTS (SELECT 1 FROM TousLesComptes WHERE Compte = ?)");
        listed.Bind(1, plan.account);
        listed.Bind(2, plan.info.type);
        listed.Bind(3, wxLongLong(plan.info.rank));
        listed.Bind(4, plan.info.currency.empty() ? wxString("EUR") : plan.info.currency);
        listed.Bind(5, plan.account);
        listed.ExecuteUpdate();
    }

    InsertNames(importDb, "INSERT OR IGNORE INTO Categories (Categorie) VALUES (?)", plan.newCategories);
    InsertNames(importDb, "INSERT OR IGNORE INTO Tiers (Tier) VALUES (?)", plan.newTiers);

    // The earlier years' change is made and recorded before this commit: a
    // stop after it leaves the record for the next start to finish, a stop
    // before it leaves a record that the next start drops, the import's first
    // row not being there.
    EarlierYears earlier;
    const bool shifts = outcome.balanceLowered && outcome.total != 0 && !plan.yearFiles.empty();
    if (shifts)
    {
        try
        {
            earlier.Prepare(globalDb, plan.yearFiles, plan.account, plan.label, outcome.total,
                            importDb->GetDatabaseFilename("main"), first);
        }
        catch (const wxSQLite3Exception& failure)
        {
            throw QifEarlierYearsUnchanged(failure.GetErrorCode(), failure.GetMessage());
        }
    }
    try
    {
        transaction.Commit();
    }
    catch (const wxSQLite3Exception&)
    {
        earlier.Abandon(globalDb);
        throw;
    }
    if (shifts)
        outcome.earlierYearsDeferred = !earlier.Commit(globalDb);
    return outcome;
}

void StoreQuickenCodes(wxSQLite3Database* referenceDb, const wxArrayString& codes, const wxArrayString& instruments)
{
    if (codes.IsEmpty())
        return;
    DbTransaction transaction(referenceDb);
    wxSQLite3Statement insert =
        referenceDb->PrepareStatement("INSERT OR REPLACE INTO QuickenTransactionCodes (CodeQuicken, CodeTL) VALUES (?, ?)");
    for (size_t i = 0; i < codes.GetCount() && i < instruments.GetCount(); ++i)
    {
        insert.Reset();
        insert.Bind(1, codes[i]);
        insert.Bind(2, instruments[i]);
        insert.ExecuteUpdate();
    }
    insert.Finalize();
    transaction.Commit();
}

bool ShiftOpeningBalanceInEarlierYears(wxSQLite3Database* globalDb, const wxArrayString& files,
                                       const wxString& account, const wxString& importLabel, long total,
                                       bool* deferred, long stopAfter)
{
    if (deferred != nullptr)
        *deferred = false;
    EarlierYears earlier;
    try
    {
        earlier.Prepare(globalDb, files, account, importLabel, total);
    }
    catch (const wxSQLite3Exception&)
    {
        return false;
    }
    if (!earlier.Commit(globalDb, stopAfter) && deferred != nullptr)
        *deferred = true;
    return true;
}

bool FinishPendingOpeningBalances(wxSQLite3Database* globalDb)
{
    try
    {
        if (!globalDb->TableExists(pendingTable))
            return true;
        struct Pending
        {
            wxString file, account;
            long target;
            wxString importFile;
            long long importOrdinal;
        };
        std::vector<Pending> pending;
        const bool conditional = HasColumn(globalDb, pendingTable, "ImportFile");
        wxSQLite3ResultSet rows = globalDb->ExecuteQuery(
            wxString("SELECT File, Compte, SoldeInitial, ") +
            (conditional ? "ImportFile, ImportOrdinal" : "NULL, NULL") + " FROM " + pendingTable);
        while (rows.NextRow())
            pending.push_back({RecordedFile(globalDb, rows.GetAsString(0)), rows.GetAsString(1),
                               static_cast<long>(rows.GetInt64(2).GetValue()),
                               rows.IsNull(3) ? wxString() : RecordedFile(globalDb, rows.GetAsString(3)),
                               rows.IsNull(4) ? 0 : rows.GetInt64(4).GetValue()});
        rows.Finalize();

        // Writing a target twice gives the same file: files that took it
        // before the stop are simply written again.
        std::map<std::pair<wxString, long long>, bool> committed;
        for (const Pending& entry : pending)
        {
            if (!entry.importFile.empty())
            {
                const auto key = std::make_pair(entry.importFile, entry.importOrdinal);
                auto known = committed.find(key);
                if (known == committed.end())
                    known = committed.emplace(key, ImportCommitted(entry.importFile, entry.importOrdinal)).first;
                if (!known->second)
                    continue;
            }
            if (!wxFileName::FileExists(entry.file))
                continue;
            YearConnection year{entry.file, nullptr, false, entry.target};
            OpenYear(year);
            {
                DbTransaction transaction(year.db.get());
                wxSQLite3Statement update =
                    year.db->PrepareStatement("UPDATE ComptesCourants SET SoldeInitial = ? WHERE Compte = ?");
                update.Bind(1, wxLongLong(entry.target));
                update.Bind(2, entry.account);
                update.ExecuteUpdate();
                update.Finalize();
                transaction.Commit();
            }
            year.db->Close();
        }
        globalDb->ExecuteUpdate(wxString("DELETE FROM ") + pendingTable);
        return true;
    }
    catch (const wxSQLite3Exception&)
    {
        return false;
    }
}
