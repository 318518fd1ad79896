// Opening balances from the year before, and the closing of the books.

#include "database/closebooks.h"
#include "database/openingbalances.h"
#include "accounts/account_recording.h"
#include "accounts/account_rules.h"
#include "fixture.h"
#include "recorder.h"

using namespace testsupport;
using namespace yearops;

namespace
{

using Lines = std::vector<std::string>;

// Each test gets two year files in its own folder. SetUp makes them but leaves both connections
// closed, so a test can seed the files by path first and then call Open() before handing
// previousDb and currentDb to the code under test. Balances are carried from an open connection on
// the year before, while CloseBooks is given that year's path. Results are mostly read back by
// path with Rows and Count. TearDown closes the two year connections, so a test that opens another
// database closes it itself.
class YearPair : public DataFolderTest
{
protected:
    // Folder() is called while the fixture is being constructed, so the base class must have its
    // folder ready before SetUp runs.
    wxString previous = Folder() + "Tallora2024.db";
    wxString current = Folder() + "Tallora2025.db";
    wxSQLite3Database previousDb, currentDb;

    void SetUp() override
    {
        MakeYearFile(previous);
        MakeYearFile(current);
    }
    void Open()
    {
        previousDb.Open(previous);
        currentDb.Open(current);
    }
    void TearDown() override
    {
        previousDb.Close();
        currentDb.Close();
    }
};

} // namespace

TEST_F(YearPair, ClosingBalancesBecomeOpeningBalances)
{
    // Both years list all six accounts here. What separates 'New' is ComptesCourants, where only
    // the current year gives it a row. 'PEA' and 'Both' have no row there in either year, and the
    // carry must still end in Done.
    const char* accounts =
        "INSERT INTO TousLesComptes (Compte,Type) VALUES ('Assurance vie','Life Insurance');"
        "INSERT INTO TousLesComptes (Compte,Type) VALUES ('L''Atelier','Checking');"
        "INSERT INTO TousLesComptes (Compte,Type) VALUES ('Loan','Loan');"
        "INSERT INTO TousLesComptes (Compte,Type) VALUES ('New','Checking');"
        "INSERT INTO TousLesComptes (Compte,Type) VALUES ('PEA','Stocks');"
        "INSERT INTO TousLesComptes (Compte,Type) VALUES ('Both','Consolidation')";
    Exec(previous, accounts);
    Exec(current, accounts);
    Exec(previous, "INSERT INTO ComptesCourants (Compte,SoldeInitial) VALUES ('Assurance vie',500);"
                   "INSERT INTO ComptesCourants (Compte,SoldeInitial) VALUES ('L''Atelier',1000);"
                   "INSERT INTO ComptesCourants (Compte,SoldeInitial) VALUES ('Loan',-5000)");
    // The carried accounts start at 0 with 'N', so both a new amount and a new SoldeReel show up
    // in the result. 'New' starts at 77, so an overwrite with zero would be noticed.
    Exec(current, "INSERT INTO ComptesCourants (Compte,SoldeInitial,SoldeReel) VALUES ('Assurance vie',0,'N');"
                  "INSERT INTO ComptesCourants (Compte,SoldeInitial,SoldeReel) VALUES ('L''Atelier',0,'N');"
                  "INSERT INTO ComptesCourants (Compte,SoldeInitial,SoldeReel) VALUES ('Loan',0,'N');"
                  "INSERT INTO ComptesCourants (Compte,SoldeInitial,SoldeReel) VALUES ('New',77,'N')");
    AddRows(previous, "Mouvements",
            {// valuations: 500 +100 -> 600, valued 700 (+100), -50, valued 800 (+250): 850
             {1, "Assurance vie", "2024-02-01", "Transfer received", "", "C", 100, "", "R-1"},
             {2, "Assurance vie", "2024-03-01", "Update value", "", "C", 700, "", "R-1"},
             {3, "Assurance vie", "2024-04-01", "Withdrawal", "", "D", 50, "", "R-1"},
             {4, "Assurance vie", "2024-12-31", "Year-end value", "", "C", 800, "", "R-1"},
             // a composite amount counts once, by its bank line
             {5, "L'Atelier", "2024-05-01", "Check", "Shop", "D", 300, "", "R-1", "lot", "Global"},
             {6, "L'Atelier", "2024-05-01", "Check", "Shop", "D", 100, "Food", "R-1", "lot", "Detail"},
             {7, "L'Atelier", "2024-05-01", "Check", "Shop", "D", 200, "Home", "R-1", "lot", "Multi"},
             {8, "L'Atelier", "2024-06-01", "Transfer received", "", "C", 40, "", "R-1"},
             {10, "Loan", "2024-06-01", "Direct debit", "", "D", 250, "", "R-1"},
             {11, "Loan", "2024-07-01", "Transfer received", "", "C", 1000, "", "R-1"}});
    // Nature is NULL here, and in SQL a comparison such as Nature <> 'Detail' is then not true and
    // would drop the row. Its credit of 5 has to count: 1000 - 300 + 40 + 5 = 745 for L'Atelier,
    // against 740 without it.
    Exec(previous, "INSERT INTO Mouvements (Ordinal,Compte,DateOperation,Instrument,DebitCredit,Montant,Rapprochement,Nature)"
                   " VALUES (9,'L''Atelier','2024-07-01','Check','C',5,'R-1',NULL)");

    Open();
    wxString blocking;
    ASSERT_EQ(CarryOpeningBalances(&currentDb, &previousDb, &blocking), OpeningBalances::Done);
    // SoldeReel turns to 'C' on the rows that were carried, and 'New' keeps its 'N'. The loan
    // stays negative: -5000 - 250 + 1000 = -4250.
    EXPECT_EQ(Rows(current, "SELECT Compte,SoldeInitial,SoldeReel FROM ComptesCourants ORDER BY Compte"),
              (Lines{"Assurance vie|850|C", "L'Atelier|745|C", "Loan|-4250|C", "New|77|N"}))
        << "an account the year before does not hold keeps its opening balance";
}

// "Generation" run twice in one year, an account opened in between: the
// account the year before does not hold keeps the balance typed for it, and
// is named.
TEST_F(YearPair, AnAccountTheYearBeforeDoesNotHoldKeepsItsTypedBalance)
{
    wxSQLite3Database global;
    OpenNewGlobalBase(global, Folder() + "Tallora.db");
    Open();
    RecordAccount(previousDb, "Main", "100,00");
    RecordRow(previousDb, global, "Mouvements", {0, "Main", "2024-05-01", "Check", "Shop", "D", 2500, "Food"});
    // The amount typed here is replaced by the carry, because the year before holds Main: 10000 -
    // 2500 = 7500, in hundredths.
    RecordAccount(currentDb, "Main", "0");

    wxString blocking;
    wxArrayString left;
    ASSERT_EQ(CarryOpeningBalances(&currentDb, &previousDb, &blocking, &left), OpeningBalances::Done);
    EXPECT_TRUE(left.empty());

    RecordAccount(currentDb, "Livret", "2500,00");
    // The second run must work Main out again from the year before and not add to what was carried
    // already, so it still gives 7500. Only Livret, missing from that year, is reported in left.
    ASSERT_EQ(CarryOpeningBalances(&currentDb, &previousDb, &blocking, &left), OpeningBalances::Done);
    EXPECT_EQ(wxJoin(left, ','), "Livret");
    EXPECT_EQ(Rows(current, "SELECT Compte,SoldeInitial FROM ComptesCourants ORDER BY Compte"),
              (Lines{"Livret|250000", "Main|7500"}));
    global.Close();
}

// A carried opening balance follows what is recorded in the year before
// afterwards; one the user types in the account form stays as typed.
TEST_F(YearPair, ACarriedBalanceFollowsTheYearBeforeATypedOneStays)
{
    wxSQLite3Database global;
    OpenNewGlobalBase(global, Folder() + "Tallora.db");
    Open();
    for (wxSQLite3Database* db : {&previousDb, &currentDb})
    {
        RecordAccount(*db, "Main", "100,00");
        RecordAccount(*db, "Livret", "50,00");
    }
    wxString blocking;
    ASSERT_EQ(CarryOpeningBalances(&currentDb, &previousDb, &blocking), OpeningBalances::Done);

    YearRecorder lastYear(previousDb, global, 2024);
    // CarryOpeningBalances is not called again from here on. The step from 10000 to 12500 in the
    // current file has to come from recording this row in the year before.
    lastYear.Row("Main", "2024-12-30", "Check deposit", "Employer", "C", 2500, "Salary");
    EXPECT_EQ(Rows(current, "SELECT Compte,SoldeInitial,SoldeReel FROM ComptesCourants ORDER BY Compte"),
              (Lines{"Livret|5000|C", "Main|12500|C"}));

    // Typed: the bank's figure stands, whatever the year before says.
    const accounts::StoredAccount stored = accounts::LoadStoredAccount(&currentDb, "Livret", "Savings");
    accounts::AccountForm form = accounts::FormOfStored(stored);
    form.balance = "70,00";
    ASSERT_EQ(accounts::RecordAccount(&currentDb, true, form, stored, accounts::AccountLists(), {}).outcome,
              accounts::RecordOutcome::Recorded);
    // Main follows the transfer, 12500 - 1000 = 11500. Livret would become 5000 + 1000 = 6000 if
    // it were still carried, but the typed 7000 stands and its SoldeReel is now 'Y'.
    lastYear.Transfer("Main", "Livret", "2024-12-31", 1000, "Account to account transfer");
    EXPECT_EQ(Rows(current, "SELECT Compte,SoldeInitial,SoldeReel FROM ComptesCourants ORDER BY Compte"),
              (Lines{"Livret|7000|Y", "Main|11500|C"}));
    global.Close();
}

// The account that blocks comes second by name. A carry that wrote each account as it checked it
// would already have turned A's 100 into 90 before stopping at B's, so every account has to be
// checked before the first write.
TEST_F(YearPair, AnUnreconciledAccountStopsBeforeAnythingIsWritten)
{
    const char* accounts = "INSERT INTO TousLesComptes (Compte,Type) VALUES ('A','Checking');"
                           "INSERT INTO TousLesComptes (Compte,Type) VALUES ('B''s','Checking');"
                           "INSERT INTO ComptesCourants (Compte,SoldeInitial) VALUES ('A',100);"
                           "INSERT INTO ComptesCourants (Compte,SoldeInitial) VALUES ('B''s',200)";
    Exec(previous, accounts);
    Exec(current, accounts);
    AddRows(previous, "Mouvements",
            {{1, "A", "2024-02-01", "Check", "", "D", 10, "", ""},
             {2, "B's", "2024-02-01", "Check", "", "D", 10, "", " "}});

    Open();
    EXPECT_FALSE(HasUnreconciledTransactions(&previousDb, "A"));
    wxString blocking;
    ASSERT_EQ(CarryOpeningBalances(&currentDb, &previousDb, &blocking), OpeningBalances::Unreconciled);
    // The name comes back as stored, with a single apostrophe and not the doubled one of the SQL
    // text.
    EXPECT_EQ(blocking, "B's");
    EXPECT_EQ(Rows(current, "SELECT SoldeInitial FROM ComptesCourants ORDER BY Compte"), (Lines{"100", "200"}));
}

// A fiscal year from September: closed in October 2025, the card rows go to
// the first day of the open year, never to 1 January before it.
TEST_F(YearPair, CloseBooksDatesTheRowsOnTheFirstDayOfTheOpenFiscalYear)
{
    AddRows(previous, "Mouvements", {{1, "Main", "2025-08-28", "Card debit", "Shop", "D", 120, "Food", ""}});
    Open();
    // There is no month 13, so the call is refused with -1. The next call still finds the row to
    // move, which shows that the refusal left it in place.
    EXPECT_EQ(CloseBooks(&currentDb, previous, "2025-13-01"), -1);
    EXPECT_EQ(CloseBooks(&currentDb, previous, "2025-09-01"), 1);
    // The operation date becomes the first day of the open year, and DateComptabilisation the last
    // day of that same month.
    EXPECT_EQ(Rows(current, "SELECT Ordinal,DateOperation,DateComptabilisation FROM Mouvements"),
              (Lines{"1|2025-09-01|2025-09-30"}));
    EXPECT_EQ(Count(previous, "SELECT COUNT(*) FROM Mouvements"), 0);
}

// Three of the six rows move: the open card rows 1 and 2, and row 6, which is already dated in the
// new year. Rows 3 and 4 stay because they carry a reconciliation mark, and row 5 because it is a
// check dated in the old year.
TEST_F(YearPair, CloseBooksCarriesOpenCardRowsIntoThisYear)
{
    AddRows(previous, "Mouvements",
            {{1, "Main", "2024-12-20", "Card debit", "Shop", "D", 120, "Food", ""},
             {2, "Main", "2024-12-21", "Card credit", "Shop", "C", 30, "Food", ""},
             {3, "Main", "2024-12-22", "Card debit", "Shop", "D", 50, "Food", "r"},
             {4, "Main", "2024-12-23", "Card debit", "Shop", "D", 60, "Food", "R-2024-12"},
             {5, "Main", "2024-12-24", "Check", "Shop", "D", 70, "Food", ""},
             {6, "Main", "2025-01-01", "Check", "Shop", "D", 80, "Food", "R-2025-01"}});
    // A NULL mark has to count as open too, or row 2 would stay behind.
    Exec(previous, "UPDATE Mouvements SET Rapprochement = NULL WHERE Ordinal = 2");
    AddRows(current, "Mouvements", {{20, "Main", "2025-01-03", "Check", "Shop", "D", 1, "Food"}});
    const Lines before = Rows(previous, "SELECT * FROM Mouvements ORDER BY Ordinal");

    Open();
    {
        SCOPED_TRACE("a number already used in this year stops everything");
        // Ordinal 6 now collides with the last of the rows to move. Rows 1 and 2 would fit, so the
        // unchanged files checked below show that the move is made whole or not at all.
        Exec(current, "UPDATE Mouvements SET Ordinal = 6 WHERE Ordinal = 20");
        EXPECT_EQ(CloseBooks(&currentDb, previous, "2025-01-01"), -1);
        EXPECT_EQ(Rows(previous, "SELECT * FROM Mouvements ORDER BY Ordinal"), before);
        EXPECT_EQ(Count(current, "SELECT COUNT(*) FROM Mouvements"), 1);
        // The number is put back so that the real closing further down meets no collision.
        Exec(current, "UPDATE Mouvements SET Ordinal = 20 WHERE Ordinal = 6");
    }
    {
        SCOPED_TRACE("no file for last year");
        EXPECT_EQ(CloseBooks(&currentDb, Folder() + "Tallora2023.db", "2025-01-01"), -1);
        // SQLite by default creates a database that is missing when it is opened or attached, so a
        // wrong path could leave an empty year file behind.
        EXPECT_FALSE(wxFileExists(Folder() + "Tallora2023.db"));
    }

    EXPECT_EQ(CloseBooks(&currentDb, previous, "2025-01-01"), 3);
    // The card rows are redated to the first day and the end of January, while row 6 keeps
    // 2025-01-01 for both dates.
    EXPECT_EQ(Rows(current, "SELECT Ordinal,DateOperation,DateComptabilisation,Instrument,DebitCredit,Montant"
                            " FROM Mouvements ORDER BY Ordinal"),
              (Lines{"1|2025-01-01|2025-01-31|Card debit|D|120", "2|2025-01-01|2025-01-31|Card credit|C|30",
                     "6|2025-01-01|2025-01-01|Check|D|80", "20|2025-01-03|2025-01-03|Check|D|1"}));
    EXPECT_EQ(Rows(previous, "SELECT Ordinal,DateOperation FROM Mouvements ORDER BY Ordinal"),
              (Lines{"3|2024-12-22", "4|2024-12-23", "5|2024-12-24"}));
    // A second closing finds nothing left to move and returns 0, which is distinct from the -1 of
    // a failure.
    EXPECT_EQ(CloseBooks(&currentDb, previous, "2025-01-01"), 0);
    // Only the current year's own file may remain on the connection, after the refused calls as
    // well as the successful one.
    EXPECT_EQ(testsupport::FilesOpenOn(currentDb).GetCount(), 1u);
}

TEST(Versions, UpdateVersionStoresTheText)
{
    TempDir temp;
    const wxString global = temp.File("Tallora.db");
    // The month is seeded with 4 because the column defaults to 0. Replacing the whole row instead
    // of updating its version would lose the 4 and show in the last check.
    Exec(global, "CREATE TABLE Versions (Version CHAR(6) UNIQUE NOT NULL, LastShortlistUpdateMonth INT DEFAULT 0);"
                 "INSERT INTO Versions VALUES ('2.2117',4)");
    wxSQLite3Database db;
    db.Open(global);
    EXPECT_EQ(UpdateVersion(&db, "2.2122"), 1);
    db.Close();
    EXPECT_EQ(Rows(global, "SELECT * FROM Versions"), (Lines{"2.2122|4"}));
}
