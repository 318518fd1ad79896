// The import run on real year files: rows, the account's opening balance in
// the import year and in earlier years, names, failures.

#include "fixture.h"

#include "database/carried.h"
#include "database/globaldb.h"
#include "database/openingbalances.h"
#include "database/yearfiles.h"
#include "diskfaults.h"
#include "foundation/ordinal.h"

#include <wx/filefn.h>
#include <wx/filename.h>

using namespace qiftest;

namespace
{

class ImportRun : public QifFolder
{
protected:
    // Reads text and writes it into the account of the file, as the run does;
    // with earlierYears, the folder's earlier years take the change of the
    // opening balance too. A closed global base is opened for the import.
    QifImportOutcome Import(const wxString& file, const wxString& account, const wxString& text,
                            const wxString& referenceFile = wxString(), bool earlierYears = false)
    {
        return Import(file, account, ReadQifFile(text, 2025, "Opening balance", "Account to account transfer"),
                      referenceFile, earlierYears);
    }
    // The same with what the reader found.
    QifImportOutcome Import(const wxString& file, const wxString& account, const QifFile& read,
                            const wxString& referenceFile = wxString(), bool earlierYears = false)
    {
        Reading reading;
        wxSQLite3Database year, reference, ownGlobal;
        wxSQLite3Database* globalDb = &global;
        if (!global.IsOpen())
        {
            ownGlobal.Open(globalFile);
            globalDb = &ownGlobal;
        }
        year.Open(file);
        reference.Open(referenceFile.empty() ? file : referenceFile);
        reading.file = read;
        LoadQifReferences(reading.reader, &reference, &year);
        reading.records = reading.file.records;
        EXPECT_EQ(SettleQifRecords(reading.reader, reading.records), QifLast);
        QifImportPlan plan;
        plan.account = account;
        plan.info = ReadQifAccountInfo(&reference, account);
        plan.records = reading.records;
        plan.openingBalance = reading.file.openingBalance;
        plan.hasOpeningBalance = reading.file.hasOpeningBalance;
        plan.newCategories = reading.reader.newCategories;
        plan.newTiers = reading.reader.newTiers;
        plan.unspecified = "Unspecified";
        if (earlierYears)
        {
            plan.yearFiles = ListBaseFiles(Folder());
            plan.label = YearLabelOfFile(file);
        }
        QifImportOutcome outcome;
        try
        {
            outcome = RecordQifImport(&year, globalDb, plan);
        }
        catch (const wxSQLite3Exception&)
        {
            failed = true;
        }
        reference.Close();
        year.Close();
        return outcome;
    }

    static wxString Debits(int count, long cents = 1000, const wxString& date = "3/1/25")
    {
        wxString text = "!Type:Bank\n";
        for (int i = 0; i < count; ++i)
            text += wxString::Format("D%s\nT-%ld.%02ld\nPShop %d\nLFood\n^\n", date, cents / 100, cents % 100, i % 7);
        return text;
    }

    bool failed = false;
};

} // namespace

TEST_F(ImportRun, AnAccountWithRowsKeepsItsClosingBalanceInEveryYear)
{
    const wxString y2023 = MakeYear("2023"), y2024 = MakeYear("2024"), y2025 = MakeYear("2025");
    AddAccount(y2023, "Main", "100.00");
    AddAccount(y2025, "Main", "500.00");
    AddAccount(y2024, "Other", "7.00"); // 2024 has no "Main"
    AddRow(y2025, 1, "Main", "2025-01-10", "C", 2000);
    const std::vector<std::string> before2024 = Dump(y2024);

    const QifImportOutcome outcome = Import(y2025, "Main", Debits(3));
    EXPECT_EQ(outcome.recorded, 3);
    EXPECT_EQ(outcome.total, -3000);
    EXPECT_TRUE(outcome.accountExisted);
    EXPECT_EQ(Scalar(y2025, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'"), "53000");
    EXPECT_EQ(Count(y2025, "SELECT COUNT(*) FROM Mouvements WHERE Compte='Main' AND Rapprochement='R' AND "
                           "Montant=1000 AND DebitCredit='D'"),
              3);

    bool deferred = true;
    ASSERT_TRUE(ShiftOpeningBalanceInEarlierYears(&global, ListBaseFiles(Folder()), "Main", "2025",
                                                  outcome.total, &deferred));
    EXPECT_FALSE(deferred);
    EXPECT_EQ(Scalar(y2023, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'"), "13000");
    EXPECT_EQ(Dump(y2024), before2024);
    EXPECT_EQ(Scalar(y2025, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'"), "53000");
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM PendingOpeningBalances"), 0);
}

TEST_F(ImportRun, RowsAreOrdinaryValidatedTransactionsTheViewLists)
{
    const wxString y2025 = MakeYear("2025");
    AddAccount(y2025, "Main", "0");
    Import(y2025, "Main",
           "!Type:Bank\nD3/1/25\nT-1,234.56\nPAnyone\nL[O'Brien's]\nMIt's\n^\nD3/2/25\nT1.000\n^\n");
    // The account view's own query.
    EXPECT_EQ(Rows(y2025, "SELECT Compte,DateComptabilisation,DateOperation,Instrument,Tier,DebitCredit,Montant,"
                          "Categorie,Rapprochement,Note FROM Mouvements WHERE (Compte='Main') AND "
                          "(Nature = 'Global' OR Nature = '') AND DateOperation <= '9999-99-99' ORDER BY Ordinal"),
              (std::vector<std::string>{
                  "Main|2025-03-01|2025-03-01|Unspecified|O'Brien's|D|123456|Account to account transfer|R|It's",
                  "Main|2025-03-02|2025-03-02|Unspecified|Unspecified|C|100000|Unspecified|R|"}));
    EXPECT_EQ(Count(y2025, "SELECT COUNT(*) FROM Tiers WHERE Tier='O''Brien''s'"), 1);
    EXPECT_EQ(Count(y2025, "SELECT COUNT(*) FROM Categories WHERE Categorie='Account to account transfer'"), 1);

    // A second import of names known in another case adds none.
    Import(y2025, "Main", "!Type:Bank\nD3/3/25\nT-1\nPo'brien's\nLaccount TO account transfer\n^\n");
    EXPECT_EQ(Count(y2025, "SELECT COUNT(*) FROM Tiers WHERE lower(Tier)='o''brien''s'"), 1);
    EXPECT_EQ(Count(y2025, "SELECT COUNT(*) FROM Categories WHERE lower(Categorie)='account to account transfer'"),
              1);
}

TEST_F(ImportRun, AMissingAccountIsCreatedWithTheFilesOpeningBalance)
{
    const wxString y2024 = MakeYear("2024"), y2025 = MakeYear("2025");
    AddAccount(y2025, "First", "0");
    AddAccount(y2025, "Main", "0");
    const QifImportOutcome outcome =
        Import(y2024, "Main", "!Type:Bank\nD1/1/24\nPOpening Balance\nL[Main]\nT-500.00\n^\nD1/2/24\nT-10\n^\n",
               y2025);
    EXPECT_FALSE(outcome.accountExisted);
    EXPECT_EQ(Rows(y2024, "SELECT Compte,SoldeInitial,CardCutoffDay,CardDebitDay,Rank,Type,Etablissement,"
                          "NumeroDeCompte,SoldeReel,Modifiable,Currency FROM ComptesCourants"),
              (std::vector<std::string>{"Main|-50000|0|0|1|Checking|Unspecified||Y|N|EUR"}));
    EXPECT_EQ(Rows(y2024, "SELECT Compte,Type,Rank FROM TousLesComptes"),
              (std::vector<std::string>{"Main|Checking|1"}));
    EXPECT_EQ(Count(y2024, "SELECT COUNT(*) FROM Mouvements"), 1);
}

TEST_F(ImportRun, AFailureHalfWayLeavesTheYearAsItWasAndUsesNoNumberTwice)
{
    const wxString y2025 = MakeYear("2025");
    AddAccount(y2025, "Main", "500.00");
    AddRow(y2025, 40, "Main", "2025-01-10", "C", 2000);
    Exec(global, "UPDATE Ordinals SET Ordinal = 40");
    // The 30,000th row of 50,000 fails.
    ExecOne(y2025, "CREATE TRIGGER fail BEFORE INSERT ON Mouvements WHEN NEW.Ordinal = 30040 "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const std::vector<std::string> before = Dump(y2025);

    Import(y2025, "Main", Debits(50000));
    EXPECT_TRUE(failed);
    EXPECT_EQ(Dump(y2025), before);
    const long next = wxAtol(GetNewOrdinal(&global));
    EXPECT_GT(next, 50040);

    // A date that cannot be read at record 30,000: nothing reaches the file.
    wxString text = Debits(29999) + "D3/41/25\nT-1\n^\n" + Debits(20000).Mid(11);
    Reading reading;
    Read(reading, text);
    EXPECT_EQ(reading.result, QifUnreadable);
    EXPECT_EQ(reading.file.errorLine, 1 + 29999 * 5 + 1);
    EXPECT_EQ(Dump(y2025), before);
}

TEST_F(ImportRun, EarlierYearsChangeAllOrNoneAndAStopIsFinishedLater)
{
    wxArrayString files;
    for (int year = 2010; year <= 2025; ++year) // more years than SQLite attaches
    {
        const wxString file = MakeYear(wxString::Format("%d", year));
        AddAccount(file, "Main", "1.00");
        files.Add(file);
    }
    files.Add(globalFile);

    // A year that cannot take the change: nothing changes anywhere.
    ExecOne(files[5], "CREATE TRIGGER fail BEFORE UPDATE ON ComptesCourants BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_FALSE(ShiftOpeningBalanceInEarlierYears(&global, files, "Main", "2025", -3000));
    EXPECT_EQ(Count(files[0], "SELECT SoldeInitial FROM ComptesCourants"), 100);
    EXPECT_EQ(Count(files[14], "SELECT SoldeInitial FROM ComptesCourants"), 100);
    Exec(files[5], "DROP TRIGGER fail");

    // A stop after four commits: the rest is finished at the next start.
    bool deferred = false;
    EXPECT_TRUE(ShiftOpeningBalanceInEarlierYears(&global, files, "Main", "2025", -3000, &deferred, 4));
    EXPECT_TRUE(deferred);
    EXPECT_EQ(Count(files[3], "SELECT SoldeInitial FROM ComptesCourants"), 3100);
    EXPECT_EQ(Count(files[4], "SELECT SoldeInitial FROM ComptesCourants"), 100);
    EXPECT_TRUE(FinishPendingOpeningBalances(&global));
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(Count(files[i], "SELECT SoldeInitial FROM ComptesCourants"), 3100) << files[i];
    EXPECT_EQ(Count(files[15], "SELECT SoldeInitial FROM ComptesCourants"), 100); // the import year itself
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM PendingOpeningBalances"), 0);
}

// An earlier year that does not hold the account is read by another
// program: the import neither waits for it nor is refused, since that year
// does not change. The years that hold the account take the change.
TEST_F(ImportRun, AnEarlierYearWithoutTheAccountIsNotLocked)
{
    const wxString y2023 = MakeYear("2023"), y2024 = MakeYear("2024"), y2025 = MakeYear("2025");
    AddAccount(y2024, "Main", "100.00");
    AddAccount(y2025, "Main", "120.00");
    AddRow(y2025, 2, "Main", "2025-01-10", "C", 2000);
    const std::vector<std::string> untouched = Dump(y2023);
    wxSQLite3Database reader;
    reader.Open(y2023);
    reader.Begin();
    reader.ExecuteScalar("SELECT COUNT(*) FROM Mouvements"); // holds its lock until the end
    const wxLongLong start = wxGetLocalTimeMillis();
    const QifImportOutcome outcome = Import(y2025, "Main", Debits(3), wxString(), true);
    EXPECT_LT((wxGetLocalTimeMillis() - start).GetValue(), 2000) << "it waited for the reader";
    reader.Commit();
    reader.Close();
    EXPECT_FALSE(failed);
    EXPECT_FALSE(outcome.earlierYearsDeferred);
    EXPECT_EQ(Count(y2025, "SELECT COUNT(*) FROM Mouvements"), 4);
    EXPECT_EQ(Count(y2024, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'"), 13000);
    EXPECT_EQ(Dump(y2023), untouched);

    // An earlier year that holds the account but was marked by a newer
    // version is never written: the import is refused whole.
    AddAccount(y2023, "Main", "100.00");
    Exec(y2023, "PRAGMA user_version = 1000");
    const std::vector<std::string> newer = Dump(y2023), year = Dump(y2025);
    Import(y2025, "Main", Debits(3), wxString(), true);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Dump(y2023), newer);
    EXPECT_EQ(Count(y2023, "PRAGMA user_version"), 1000);
    EXPECT_EQ(Dump(y2025), year);
}

// A change of the earlier years cut short leaves the rest to the next start.
// The data folder is then opened in another place (copied to a new disk):
// the record still finds its files there.
TEST_F(ImportRun, AChangeLeftForTheNextStartIsFinishedWhereverTheFolderIsOpened)
{
    wxArrayString files;
    for (const char* label : {"2022", "2023", "2024", "2025"})
    {
        files.Add(MakeYear(label));
        AddAccount(files.Last(), "Main", "1.00");
    }
    files.Add(globalFile);
    bool deferred = false;
    EXPECT_TRUE(ShiftOpeningBalanceInEarlierYears(&global, files, "Main", "2025", -3000, &deferred, 1));
    ASSERT_TRUE(deferred);
    global.Close();

    testsupport::TempDir elsewhere;
    for (const wxString& file : ListBaseFiles(Folder()))
    {
        ASSERT_TRUE(wxCopyFile(file, elsewhere.Path() + wxFileName(file).GetFullName()));
        ASSERT_TRUE(wxRemoveFile(file));
    }
    wxSQLite3Database moved;
    moved.Open(elsewhere.Path() + "Tallora.db");
    ASSERT_GT(Count(moved, "SELECT COUNT(*) FROM PendingOpeningBalances"), 0);
    EXPECT_TRUE(FinishPendingOpeningBalances(&moved));
    EXPECT_EQ(Count(moved, "SELECT COUNT(*) FROM PendingOpeningBalances"), 0);
    moved.Close();
    for (const char* label : {"2022", "2023", "2024"})
        EXPECT_EQ(Count(elsewhere.Path() + "Tallora" + label + ".db", "SELECT SoldeInitial FROM ComptesCourants"),
                  3100)
            << label;
    EXPECT_EQ(Count(elsewhere.Path() + "Tallora2025.db", "SELECT SoldeInitial FROM ComptesCourants"), 100);
}

// An import into an account with rows, stopped at each sync (a crash or a
// power cut) and followed by what the next start runs: the rows are all
// there or none, and the account's balance agrees from each year to the
// next.
TEST_F(ImportRun, AStopAnywhereLeavesTheBalancesAgreeingAcrossTheYears)
{
    const wxString y2023 = MakeYear("2023"), y2024 = MakeYear("2024"), y2025 = MakeYear("2025");
    AddAccount(y2023, "Main", "100.00");
    AddAccount(y2024, "Main", "100.00");
    AddRow(y2024, 1, "Main", "2024-05-10", "C", 2000);
    AddAccount(y2025, "Main", "120.00");
    AddRow(y2025, 2, "Main", "2025-01-10", "C", 2000);
    global.Close();
    testsupport::TempDir pristine;
    const wxArrayString files = ListBaseFiles(Folder());
    for (const wxString& file : files)
        ASSERT_TRUE(wxCopyFile(file, pristine.Path() + wxFileName(file).GetFullName()));

    const auto balance = [](const wxString& file) {
        return Count(file, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'");
    };
    const auto closing = [](const wxString& file) { return carried::ClosingBalance(file, "Main"); };
    const auto prepare = [&] {
        for (const wxString& file : files)
        {
            if (wxFileName::FileExists(file + "-journal")) // a stopped commit's, of the file replaced
                wxRemoveFile(file + "-journal");
            ASSERT_TRUE(wxCopyFile(pristine.Path() + wxFileName(file).GetFullName(), file));
        }
    };
    const auto work = [&] { Import(y2025, "Main", Debits(3), wxString(), true); };
    // n: the stop (0 after the whole work, -1 a full disk).
    const auto check = [&](int n) {
        {
            // The next start: the record finished, then every year opened
            // (a commit cut short rolled back).
            wxSQLite3Database next;
            next.Open(globalFile);
            EXPECT_TRUE(FinishPendingOpeningBalances(&next));
            for (const wxString& file : files)
            {
                wxSQLite3Database year;
                year.Open(file);
                year.ExecuteScalar("SELECT COUNT(*) FROM sqlite_master");
                year.Close();
            }
            if (next.TableExists("PendingOpeningBalances"))
            {
                EXPECT_EQ(Count(next, "SELECT COUNT(*) FROM PendingOpeningBalances"), 0);
            }
            next.Close();
        }
        const long imported = Count(y2025, "SELECT COUNT(*) FROM Mouvements") - 1;
        EXPECT_TRUE(imported == 0 || imported == 3) << imported;
        if (n == 0)
        {
            EXPECT_EQ(imported, 3);
        }
        EXPECT_EQ(balance(y2025), imported == 3 ? 15000 : 12000);
        EXPECT_EQ(closing(y2023), balance(y2024));
        EXPECT_EQ(closing(y2024), balance(y2025));
        for (const wxString& file : {y2023, y2024, y2025})
        {
            wxSQLite3Database db;
            db.Open(file);
            testsupport::ExpectLinkedRowsWhole(db);
            db.Close();
        }
    };
    testsupport::AtEverySync(prepare, work, check);
    // A full disk at any point: the same, and some budget is short.
    bool imported = false;
    for (long long budget = 0; !imported; budget += 2048)
    {
        SCOPED_TRACE(testing::Message() << "budget " << budget);
        ASSERT_LT(budget, 4 << 20);
        prepare();
        EXPECT_TRUE(testsupport::RunWithDiskBudget(budget, work));
        check(-1); // which opens every file for writing first, as the next start does
        imported = Count(y2025, "SELECT COUNT(*) FROM Mouvements") == 4;
    }
}

// A control character in a name is dropped where the file is read: a NUL
// once ended the name where SQLite read it ("Ac\0me" stored "Ac", and
// "Ac\0ro" merged with it). A tab is a blank.
TEST_F(ImportRun, ControlCharactersInNamesAreDroppedWhereTheFileIsRead)
{
    struct Case
    {
        const char* what;
        std::string control;
        const char* payees; // "|"-joined
        bool utf16 = false;
        const char* categoriesAndNotes = "Food,Note|Food,";
    };
    const Case cases[] = {
        {"NUL", std::string(1, '\0'), "Acme|Acro"},
        {"bell", "\x07", "Acme|Acro"},
        {"backspace", "\x08", "Acme|Acro"},
        {"vertical tab", "\x0B", "Acme|Acro"},
        {"form feed", "\x0C", "Acme|Acro"},
        {"escape", "\x1B", "Acme|Acro"},
        {"unit separator", "\x1F", "Acme|Acro"},
        {"delete", "\x7F", "Acme|Acro"},
        {"U+0085 in UTF-8", "\xC2\x85", "Acme|Acro"},
        {"U+009F in UTF-8", "\xC2\x9F", "Acme|Acro"},
        {"U+0081 of an ISO 8859-1 file", "\x81", "Acme|Acro"},
        {"NUL in UTF-16", std::string(1, '\0'), "Acme|Acro", true},
        {"tab", "\t", "Ac me|Ac ro", false, "Fo od,No te|Fo od,"},
    };
    const wxString year = MakeYear("2025");
    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString account = wxString::Format("Account %d", ++number);
        AddAccount(year, account, "0");
        const std::string& k = c.control;
        std::string text = "!Type:Bank\nD1/2/25\nT-1\nPAc" + k + "me\nLFo" + k + "od\nMNo" + k + "te\n^\n" +
                           "D1/3/25\nT-2\nPAc" + k + "ro\nLFo" + k + "od\n^\n";
        if (c.utf16)
        {
            std::string wide = "\xFF\xFE";
            for (const char byte : text)
                wide += std::string{byte, '\0'};
            text = wide;
        }
        const wxString path = Folder() + "controls.qif";
        WriteFile(path, text);
        QifFile read;
        ASSERT_EQ(LoadQifFile(path, 2025, "Opening balance", "Transfer", ReadProgress(), &read), FileRead::Done);
        Import(year, account, read);
        const wxString where = " FROM Mouvements WHERE Compte = '" + account + "' ORDER BY Ordinal";
        EXPECT_EQ(Scalar(year, "SELECT GROUP_CONCAT(Tier, '|') FROM (SELECT Tier" + where + ")"), c.payees);
        EXPECT_EQ(Scalar(year, "SELECT GROUP_CONCAT(Categorie || ',' || Note, '|') FROM (SELECT Categorie, Note" +
                                   where + ")"),
                  c.categoriesAndNotes);
        for (const wxString& payee : wxSplit(c.payees, '|'))
            EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Tiers WHERE Tier = '" + payee + "'"), 1) << payee;
    }
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Tiers WHERE Tier GLOB '*[^ -~]*' OR Tier GLOB 'Ac'"), 0);
    EXPECT_EQ(Rows(year, "SELECT Categorie FROM Categories WHERE Categorie LIKE 'Fo%' ORDER BY 1"),
              (std::vector<std::string>{"Fo od", "Food"}));
}

TEST_F(ImportRun, CodeTranslationsAreStoredOnce)
{
    const wxString y2025 = MakeYear("2025");
    wxSQLite3Database db;
    db.Open(y2025);
    StoreQuickenCodes(&db, Names({"101", "ATM"}),
                      Names({"Check", "Card"}));
    StoreQuickenCodes(&db, Names({"ATM"}), Names({"Cash"}));
    EXPECT_EQ(Rows(db, "SELECT CodeQuicken,CodeTL FROM QuickenTransactionCodes ORDER BY CodeQuicken"),
              (std::vector<std::string>{"101|Check", "ATM|Cash"}));
    db.Close();
}
