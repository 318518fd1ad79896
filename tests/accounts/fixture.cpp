/*
 * Builds the two databases an account test works on and gives short ways to fill, break and read
 * them. The row helpers write through bound statements into the year base, and LoadLists reads the
 * stored accounts back into the fixture's string arrays. Lists hands out pointers to those same
 * arrays, so the data built by FormData and ListData shares them with the test. Accounts added
 * after LoadLists stay out of the arrays until it runs again.
 */
#include "fixture.h"

namespace accountstest
{

void BaseTest::SetUp()
{
    yearFile = temp.File("Tallora2025.db");
    globalFile = temp.File("Tallora.db");
    testsupport::OpenNewGlobalBase(global, globalFile);
    // Needs the global base open, so it follows OpenNewGlobalBase. AddCurrent writes the same
    // pair, 1 and 12, as the start and end month of the exercise.
    ExecGlobal("INSERT INTO ExerciseDates VALUES (1, 12)");
    testsupport::OpenNewYearBase(year, yearFile);
}

void BaseTest::TearDown()
{
    // The check lets a test close a base itself, and covers a SetUp that stopped before opening
    // both.
    if (year.IsOpen())
        year.Close();
    if (global.IsOpen())
        global.Close();
}

void BaseTest::Exec(const wxString& sql)
{
    testsupport::Exec(year, sql);
}

void BaseTest::ExecGlobal(const wxString& sql)
{
    testsupport::Exec(global, sql);
}

void BaseTest::ForceFailure(const wxString& when)
{
    // The trigger name is fixed, so a second call on the same base fails until DropFailure has
    // run. ABORT undoes the failing statement only; earlier statements of an open transaction stay
    // in place.
    year.ExecuteUpdate("CREATE TRIGGER forced " + when + " BEGIN SELECT RAISE(ABORT, 'forced'); END");
}

void BaseTest::ForceGlobalFailure(const wxString& when)
{
    // Trigger names belong to one database, so this one can exist beside the trigger of the same
    // name in the year base.
    global.ExecuteUpdate("CREATE TRIGGER forced " + when + " BEGIN SELECT RAISE(ABORT, 'forced'); END");
}

void BaseTest::DropFailure()
{
    // There is no IF EXISTS, so SQLite reports an error unless ForceFailure came first.
    year.ExecuteUpdate("DROP TRIGGER forced");
}

wxString BaseTest::Scalar(const wxString& sql)
{
    return testsupport::Scalar(year, sql);
}

long BaseTest::Count(const wxString& sql)
{
    return testsupport::Count(year, sql);
}

std::vector<std::string> BaseTest::Rows(const wxString& sql)
{
    return testsupport::Rows(year, sql);
}

std::vector<std::string> BaseTest::Snapshot()
{
    std::vector<std::string> result;
    for (const std::string& table : testsupport::Tables(year))
    {
        // The heading keeps empty tables visible and makes a row that moved to another table show
        // up as a difference.
        result.push_back("== " + table);
        for (const std::string& row :
             Rows("SELECT * FROM \"" + wxString::FromUTF8(table) + "\" ORDER BY rowid"))
            result.push_back(row);
    }
    return result;
}

void BaseTest::AddCurrent(const wxString& name, const wxString& type, const wxString& currency, long rank)
{
    // A negative rank means "append": the count is taken before the insert, so the first account
    // gets 0 and the third gets 2.
    if (rank < 0)
        rank = Count("SELECT COUNT(*) FROM TousLesComptes");
    // The placeholders run name, rank, type, currency, which is not the parameter order; the binds
    // below must follow the SQL.
    wxSQLite3Statement account = year.PrepareStatement(
        "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, RANK, Type, Etablissement,"
        " NumeroDeCompte, SoldeReel, Modifiable, Matched, JourReleve, RankInstrument, RankDateOperation,"
        " RankMontant, MonthStartOfExercise, MonthEndOfExercise, NCarte, NumGL, Currency, AuthorizedLimit)"
        " VALUES (?, 10000, '5', '99', ?, ?, 'Bank', '123', 'N', 'Y', 'Y', '15', 1, 2, 3, 1, 12, 'N', 'N', ?, 0)");
    account.Bind(1, name);
    account.Bind(2, static_cast<int>(rank));
    account.Bind(3, type);
    account.Bind(4, currency);
    account.ExecuteUpdate();
    // The rank is repeated here because LoadLists sorts both tables by it.
    wxSQLite3Statement all = year.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, ?, ?, ?)");
    all.Bind(1, name);
    all.Bind(2, type);
    all.Bind(3, static_cast<int>(rank));
    all.Bind(4, currency);
    all.ExecuteUpdate();
}

void BaseTest::AddStocks(const wxString& name, const wxString& associated, long rank)
{
    if (rank < 0)
        rank = Count("SELECT COUNT(*) FROM TousLesComptes");
    wxSQLite3Statement account = year.PrepareStatement(
        "INSERT INTO ComptesTitres (Compte, Etablissement, NumeroDeCompte, Matched, Type, Modifiable, Rank,"
        " CompteAssocie, DerniereEvaluation, DateDerniereEvaluationJJMMAAAA) VALUES (?, 'Broker', 'S1', 'N',"
        " 'Stocks', 'Y', ?, ?, 123456, '2025-01-31')");
    account.Bind(1, name);
    account.Bind(2, static_cast<int>(rank));
    account.Bind(3, associated);
    account.ExecuteUpdate();
    wxSQLite3Statement all = year.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, 'Stocks', ?)");
    all.Bind(1, name);
    all.Bind(2, static_cast<int>(rank));
    all.ExecuteUpdate();
}

void BaseTest::AddMovement(long ordinal, const wxString& account, const wxString& date, const wxString& instrument,
                           const wxString& sense, long cents, const wxString& tier, const wxString& category,
                           const wxString& table)
{
    // A table name cannot be bound as a parameter, so it is joined into the SQL; the values are
    // all bound.
    wxSQLite3Statement row = year.PrepareStatement(
        "INSERT INTO " + table + " (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier,"
        " DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', '', '')");
    row.Bind(1, static_cast<int>(ordinal));
    row.Bind(2, account);
    row.Bind(3, date);
    // The one date fills both the booking date and the operation date.
    row.Bind(4, date);
    row.Bind(5, instrument);
    row.Bind(6, tier);
    row.Bind(7, sense);
    // The amount is bound as 64 bits and stored as given; the direction is kept apart in
    // DebitCredit, so 25.00 spent is 2500 with "D".
    row.Bind(8, wxLongLong(cents));
    row.Bind(9, category);
    row.ExecuteUpdate();
}

accounts::AccountLists BaseTest::Lists()
{
    // The pointers lead to the fixture's own members, so they are valid only while the test object
    // lives.
    accounts::AccountLists lists;
    lists.all = &all;
    lists.types = &types;
    lists.current = &current;
    lists.stocks = &stocks;
    lists.consolidated = &consolidated;
    lists.accountGroups = &accountGroups;
    return lists;
}

CompteDTX BaseTest::FormData(bool modify, const wxString& name, const wxFont& font)
{
    CompteDTX data = Wired<CompteDTX>(font);
    data.ModifyMode = modify;
    data.Compte = name;
    data.SeparatorComma = true;
    return data;
}

GestionComptesDTX BaseTest::ListData(const wxFont& font)
{
    return Wired<GestionComptesDTX>(font);
}

void BaseTest::LoadLists()
{
    // Emptying first lets a test call this again after changing the base without doubling entries.
    all.Clear();
    types.Clear();
    current.Clear();
    stocks.Clear();
    consolidated.Clear();
    accountGroups.Clear();
    for (const std::string& row : Rows("SELECT Compte, Type FROM TousLesComptes ORDER BY Rank"))
    {
        const wxString line = wxString::FromUTF8(row);
        // Rows joins columns with a bar, so "Shown|Checking" gives the name "Shown" and the type
        // "Checking". Both arrays grow together, which keeps a name and its type at the same
        // index.
        all.Add(line.BeforeFirst('|'));
        types.Add(line.AfterFirst('|'));
    }
    for (const std::string& row : Rows("SELECT Compte FROM ComptesCourants ORDER BY Rank"))
        current.Add(wxString::FromUTF8(row));
    for (const std::string& row : Rows("SELECT Compte FROM ComptesTitres ORDER BY Rank"))
        stocks.Add(wxString::FromUTF8(row));
    for (const std::string& row : Rows("SELECT CompteConsolide FROM ComptesConsolides ORDER BY CompteConsolide"))
        consolidated.Add(wxString::FromUTF8(row));
    // Groups come first in name order, then the consolidated rows in whatever order SQLite returns
    // them, member rows such as "Home:Main" included.
    for (const std::string& row : Rows("SELECT CompositeAccount FROM CompositeAccounts ORDER BY CompositeAccount"))
        accountGroups.Add(wxString::FromUTF8(row));
    for (const std::string& row : Rows("SELECT CompteConsolide FROM ComptesConsolides"))
        accountGroups.Add(wxString::FromUTF8(row));
}

} // namespace accountstest
