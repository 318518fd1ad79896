#include "qif/qifimport.h"

#include "database/transaction.h"
#include "database/yearfiles.h"
#include "foundation/dberror.h"
#include "foundation/ordinal.h"

#include <wx/filename.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <memory>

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
    year.db->Open(year.file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    year.db->SetBusyTimeout(2000);
}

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
    wxStopWatch clock;
    long lastShown = 0;
    for (const QifRecord& record : plan.records)
    {
        insert.Reset();
        insert.Bind(1, wxLongLong(first + outcome.recorded));
        insert.Bind(2, plan.account);
        insert.Bind(3, record.dateComptabilisation);
        insert.Bind(4, record.dateOperation);
        insert.Bind(5, record.instrument.empty() ? wxString("Unspecified") : record.instrument);
        insert.Bind(6, record.tier.empty() ? plan.unspecified : record.tier);
        insert.Bind(7, record.debitCredit);
        insert.Bind(8, wxLongLong(record.montant));
        insert.Bind(9, record.categorie.empty() ? plan.unspecified : record.categorie);
        insert.Bind(10, record.rapprochement);
        insert.Bind(11, record.note);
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
        // before it. One without takes the file's opening balance.
        outcome.balanceLowered = hadRows;
        wxSQLite3Statement update =
            importDb->PrepareStatement("UPDATE ComptesCourants SET SoldeInitial = ? WHERE Compte = ?");
        update.Bind(1, wxLongLong(hadRows ? stored - outcome.total : plan.openingBalance));
        update.Bind(2, plan.account);
        update.ExecuteUpdate();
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
    transaction.Commit();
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
    const wxString importYear = FirstYearOfLabel(importLabel);
    std::vector<YearConnection> years;
    try
    {
        for (const wxString& file : YearFilesOf(files))
        {
            if (FirstYearOfLabel(YearLabelOfFile(file)) >= importYear)
                continue;
            years.push_back(YearConnection{file, nullptr, false, 0});
            YearConnection& year = years.back();
            OpenYear(year);
            year.db->Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
            year.inTransaction = true;
        }
        std::vector<YearConnection*> changed;
        for (YearConnection& year : years)
        {
            wxSQLite3ResultSet rows =
                Query(year.db.get(), "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = ?", account);
            if (!rows.NextRow())
                continue;
            const long stored = rows.IsNull(0) ? 0 : static_cast<long>(rows.GetInt64(0).GetValue());
            rows.Finalize();
            year.target = stored - total;
            wxSQLite3Statement update =
                year.db->PrepareStatement("UPDATE ComptesCourants SET SoldeInitial = ? WHERE Compte = ?");
            update.Bind(1, wxLongLong(year.target));
            update.Bind(2, account);
            update.ExecuteUpdate();
            changed.push_back(&year);
        }
        if (!changed.empty())
        {
            // What each file must end with, kept until every file has it.
            DbTransaction journal(globalDb);
            globalDb->ExecuteUpdate(wxString("CREATE TABLE IF NOT EXISTS ") + pendingTable +
                                    " (File TEXT, Compte TEXT, SoldeInitial INT)");
            wxSQLite3Statement insert = globalDb->PrepareStatement(
                wxString("INSERT INTO ") + pendingTable + " (File, Compte, SoldeInitial) VALUES (?, ?, ?)");
            for (YearConnection* year : changed)
            {
                insert.Reset();
                insert.Bind(1, year->file);
                insert.Bind(2, account);
                insert.Bind(3, wxLongLong(year->target));
                insert.ExecuteUpdate();
            }
            insert.Finalize();
            journal.Commit();
        }
    }
    catch (const wxSQLite3Exception&)
    {
        CloseAll(years);
        return false;
    }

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
            year.db->Commit();
            year.inTransaction = false;
        }
        catch (const wxSQLite3Exception&)
        {
            all = false;
        }
    }
    CloseAll(years);
    if (all)
        all = FinishPendingOpeningBalances(globalDb);
    if (!all && deferred != nullptr)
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
        };
        std::vector<Pending> pending;
        wxSQLite3ResultSet rows =
            globalDb->ExecuteQuery(wxString("SELECT File, Compte, SoldeInitial FROM ") + pendingTable);
        while (rows.NextRow())
            pending.push_back({rows.GetAsString(0), rows.GetAsString(1), static_cast<long>(rows.GetInt64(2).GetValue())});
        rows.Finalize();

        // Writing a target twice gives the same file: files that took it
        // before the stop are simply written again.
        for (const Pending& entry : pending)
        {
            if (!wxFileName::FileExists(entry.file))
                continue;
            YearConnection year{entry.file, nullptr, false, entry.target};
            OpenYear(year);
            wxSQLite3Statement update =
                year.db->PrepareStatement("UPDATE ComptesCourants SET SoldeInitial = ? WHERE Compte = ?");
            update.Bind(1, wxLongLong(entry.target));
            update.Bind(2, entry.account);
            update.ExecuteUpdate();
            update.Finalize();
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
