// Next year's file brought up to date with the open year.

#include "database/nextyear.h"
#include "database/openingbalances.h"
#include "database/sync.h"
#include "foundation/ordinal.h"
#include "fixture.h"

using namespace testsupport;
using namespace yearops;

namespace
{

using Lines = std::vector<std::string>;

class Synchronisation : public DataFolderTest
{
protected:
    wxString open, next, global;
    wxSQLite3Database yearDb, globalDb;

    // The open year with its accounts; next year's file made from it; then
    // what the user entered in the open year afterwards.
    void Build(const wxString& openLabel, const wxString& nextLabel)
    {
        open = Folder() + "Tallora" + openLabel + ".db";
        next = Folder() + "Tallora" + nextLabel + ".db";
        global = Folder() + "Tallora.db";
        MakeGlobalFile(global, 100);
        MakeYearFile(open);
        ASSERT_NO_THROW(yearDb.Open(open));
        ASSERT_NO_THROW(globalDb.Open(global));
        RecordAccount(yearDb, "Main", "5,00");
        Exec(open, "INSERT INTO Tiers (Tier,InfoDivers) VALUES ('Shop','')");
        ASSERT_EQ(CreateBaseForNextExercise(next, open, openLabel, 9), NextYearCreation::Created);

        RecordAccount(yearDb, "Joint", "9,00", "USD");
        Exec(open, "INSERT INTO Tiers (Tier,InfoDivers,NCarte) VALUES ('O''Brien','plumber','2025-3');"
                   "INSERT INTO Categories (Categorie,ClasseTVA) VALUES ('Car:Fuel',2);"
                   "INSERT INTO Instruments VALUES ('check','D','Y','Y','N','N','N','N','Y');"
                   "INSERT INTO ComptesTitres (Compte,Type,CompteAssocie,DerniereEvaluation) VALUES ('PEA','Stocks','Main',4200);"
                   "INSERT INTO MouvementsType VALUES ('O''Brien','Check','Car:Fuel','B');"
                   "INSERT INTO CompositeCategories VALUES ('Transport:Car.Fuel');"
                   "INSERT INTO CompositeTiers VALUES ('Trades:O''Brien');"
                   "INSERT INTO MouvementsTitres (Ordinal,Compte,DateOperation,Titre) VALUES (60,'PEA','2026-10-02','ACME')");
        // Changed after the creation: next year keeps its own copy.
        Exec(open, "UPDATE Tiers SET InfoDivers='moved' WHERE Tier='Shop'");
        yearDb.SetBusyTimeout(100);
    }

    void TearDown() override
    {
        yearDb.Close();
        globalDb.Close();
    }

    bool Run(const wxString& nextLabel, long firstMonth, NextYearSync* result)
    {
        return SynchronizeNextYear(&yearDb, &globalDb, next, nextLabel, firstMonth, result);
    }

    // Everything the two files hold that a synchronisation may change.
    Lines Snapshot()
    {
        Lines all;
        for (const wxString& file : {open, next})
            for (const char* sql :
                 {"SELECT * FROM Mouvements ORDER BY Ordinal", "SELECT * FROM MouvementsEnAttente ORDER BY Ordinal",
                  "SELECT * FROM Tiers ORDER BY Tier", "SELECT * FROM Categories ORDER BY Categorie",
                  "SELECT * FROM ComptesCourants ORDER BY Compte", "SELECT * FROM Instruments ORDER BY Instrument",
                  "SELECT * FROM CompositeTiers", "SELECT * FROM MouvementsType"})
                for (const std::string& line : Rows(file, sql))
                    all.push_back(file.utf8_string() + ": " + line);
        return all;
    }
};

} // namespace

TEST_F(Synchronisation, CalendarYearMovesWhatIsDatedInTheNewYear)
{
    Build("2025", "2026");
    AddRows(open, "Mouvements",
            {{1, "Main", "2025-12-31", "Check", "Shop", "D", 100, "Food"},
             {2, "Main", "2026-01-01", "Card debit", "O'Brien", "D", 200, "Car:Fuel", "R-2026-01", "n1"},
             {3, "Main", "2026-01-05", "Check", "Shop", "D", 300, "", "", "lot", "Global"},
             {4, "Main", "2026-01-05", "Check", "Shop", "D", 300, "Food", "", "lot", "Detail"},
             {5, "Ghost", "2026-02-01", "Check", "Shop", "D", 1, "Food"}});
    AddRows(open, "MouvementsEnAttente",
            {{6, "Main", "2025-11-30", "Check", "Rent", "D", 800, "Home"},
             {7, "Joint", "2026-03-01", "Check", "Rent", "D", 800, "Home"}});

    NextYearSync result;
    ASSERT_TRUE(Run("2026", 1, &result));
    EXPECT_EQ(result.pendingMoved, 1);
    EXPECT_EQ(result.bookedMoved, 3);
    EXPECT_EQ(wxJoin(result.movedOrdinals, ','), "2,3,4");

    // Stays: the old year's row, an account that is not a current account,
    // the pending row of the old year, securities rows.
    EXPECT_EQ(Rows(open, "SELECT Ordinal FROM Mouvements UNION ALL SELECT Ordinal FROM MouvementsEnAttente "
                         "ORDER BY 1"),
              (Lines{"1", "5", "6"}));
    EXPECT_EQ(Count(open, "SELECT COUNT(*) FROM MouvementsTitres"), 1);
    EXPECT_EQ(Count(next, "SELECT COUNT(*) FROM MouvementsTitres"), 0);
    // Moved rows keep every column but get fresh numbers above the counter,
    // in the order of their old numbers (pending rows first).
    EXPECT_EQ(Rows(next, "SELECT Ordinal,Compte,DateOperation,Tier,Montant,Categorie,Rapprochement,Note,Nature"
                         " FROM Mouvements ORDER BY Ordinal"),
              (Lines{"102|Main|2026-01-01|O'Brien|200|Car:Fuel|R-2026-01|n1|",
                     "103|Main|2026-01-05|Shop|300|||lot|Global",
                     "104|Main|2026-01-05|Shop|300|Food||lot|Detail"}));
    EXPECT_EQ(Rows(next, "SELECT Ordinal,Compte,DateOperation FROM MouvementsEnAttente"),
              (Lines{"101|Joint|2026-03-01"}));
    EXPECT_EQ(Scalar(global, "SELECT Ordinal FROM Ordinals"), "104");

    // Reference rows: added when missing, never changed when present.
    EXPECT_EQ(Rows(next, "SELECT Tier,InfoDivers,NCarte FROM Tiers ORDER BY Tier"),
              (Lines{"O'Brien|plumber|", "Shop||"}));
    EXPECT_EQ(Rows(next, "SELECT Categorie,ClasseTVA FROM Categories"), (Lines{"Car:Fuel|2"}));
    EXPECT_EQ(Rows(next, "SELECT Instrument,Loan FROM Instruments WHERE Instrument LIKE 'check'"),
              (Lines{"Check|N", "check|Y"}));
    EXPECT_EQ(Rows(next, "SELECT Compte,SoldeInitial,SoldeReel,RANK,Modifiable,Currency FROM ComptesCourants"
                         " ORDER BY Compte"),
              (Lines{"Joint|0|N|1|Y|USD", "Main|0|N|0|Y|EUR"}));
    // Every account next year holds is in its list of accounts.
    EXPECT_EQ(Rows(next, "SELECT Compte,Type,Rank,Currency FROM TousLesComptes ORDER BY Compte"),
              (Lines{"Joint|Checking|1|USD", "Main|Checking|0|EUR", "PEA|Stocks|NULL|EUR"}));
    EXPECT_EQ(Rows(next, "SELECT Compte,CompteAssocie,DerniereEvaluation FROM ComptesTitres"),
              (Lines{"PEA|Main|4200"}));
    EXPECT_EQ(Rows(next, "SELECT * FROM MouvementsType"), (Lines{"O'Brien|Check|Car:Fuel|B"}));
    EXPECT_EQ(Rows(next, "SELECT * FROM CompositeCategories"), (Lines{"Transport:Car.Fuel"}));
    EXPECT_EQ(Rows(next, "SELECT * FROM CompositeTiers"), (Lines{"Trades:O'Brien"}));

    // A rerun adds nothing twice and takes no number. (Its upgrade of next
    // year's file writes a general-ledger number 0 as empty, as every opening
    // of a year does.)
    ExecOne(next, "UPDATE Mouvements SET NumGrandLivre='' WHERE NumGrandLivre='0'");
    const Lines after = Snapshot();
    NextYearSync again;
    ASSERT_TRUE(Run("2026", 1, &again));
    EXPECT_EQ(again.referenceRowsAdded + again.pendingMoved + again.bookedMoved, 0);
    EXPECT_EQ(Snapshot(), after);
    EXPECT_EQ(Scalar(global, "SELECT Ordinal FROM Ordinals"), "104");
}

TEST_F(Synchronisation, FiscalYearMovesFromTheFirstDayOfTheNextFiscalYear)
{
    Build("2025-2026", "2026-2027");
    AddRows(open, "Mouvements",
            {{1, "Main", "2026-02-10", "Check", "Shop", "D", 100, "Food"},
             {2, "Main", "2026-08-31", "Check", "Shop", "D", 100, "Food"},
             {3, "Main", "2026-09-01", "Check", "Shop", "D", 100, "Food"}});
    AddRows(open, "MouvementsEnAttente", {{4, "Main", "2026-09-15", "Check", "Rent", "D", 800, "Home"}});

    NextYearSync result;
    ASSERT_TRUE(Run("2026-2027", 9, &result));
    EXPECT_EQ(Rows(open, "SELECT DateOperation FROM Mouvements ORDER BY Ordinal"),
              (Lines{"2026-02-10", "2026-08-31"}));
    EXPECT_EQ(Rows(next, "SELECT DateOperation FROM Mouvements UNION ALL SELECT DateOperation FROM MouvementsEnAttente"),
              (Lines{"2026-09-01", "2026-09-15"}));
}

TEST_F(Synchronisation, AFailureAnywhereLeavesBothFilesAsTheyWere)
{
    Build("2025", "2026");
    AddRows(open, "Mouvements",
            {{1, "Main", "2026-01-02", "Check", "Shop", "D", 100, "Food"},
             {2, "Main", "2026-01-03", "Check", "Boom", "D", 100, "Food"}});
    AddRows(open, "MouvementsEnAttente", {{3, "Main", "2026-04-01", "Check", "Rent", "D", 800, "Home"}});
    const Lines before = Snapshot();

    struct Case
    {
        const char* what;
        const char* file; // "open" or "next"
        const char* trap;
        int step;
    };
    const Case cases[] = {
        {"inserting a pending row", "next",
         "CREATE TRIGGER trap BEFORE INSERT ON MouvementsEnAttente BEGIN SELECT RAISE(ABORT,'x'); END", 2},
        {"inserting the second booked row", "next",
         "CREATE TRIGGER trap BEFORE INSERT ON Mouvements WHEN NEW.Tier='Boom' BEGIN SELECT RAISE(ABORT,'x'); END", 3},
        {"deleting the moved rows", "open",
         "CREATE TRIGGER trap BEFORE DELETE ON Mouvements BEGIN SELECT RAISE(ABORT,'x'); END", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString file = wxString(c.file) == "open" ? open : next;
        ExecOne(file, c.trap);
        NextYearSync result;
        EXPECT_FALSE(Run("2026", 1, &result));
        EXPECT_EQ(result.failedStep, c.step);
        Exec(file, "DROP TRIGGER trap");
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(testsupport::FilesOpenOn(yearDb).GetCount(), 1u);
        EXPECT_TRUE(yearDb.GetAutoCommit());
    }
    {
        SCOPED_TRACE("next year's file is busy at the commit");
        {
            HeldReader reader(next, "Instruments");
            NextYearSync result;
            EXPECT_FALSE(Run("2026", 1, &result));
        }
        EXPECT_EQ(Snapshot(), before);
    }
    {
        SCOPED_TRACE("next year's file is missing");
        NextYearSync result;
        EXPECT_FALSE(SynchronizeNextYear(&yearDb, &globalDb, Folder() + "Tallora2031.db", "2031", 1, &result));
        EXPECT_FALSE(wxFileExists(Folder() + "Tallora2031.db"));
    }

    // The numbers taken by failed runs are never handed out again.
    const long counter = Count(global, "SELECT Ordinal FROM Ordinals");
    NextYearSync result;
    ASSERT_TRUE(Run("2026", 1, &result));
    EXPECT_EQ(result.pendingMoved + result.bookedMoved, 3);
    EXPECT_EQ(Count(next, "SELECT MIN(Ordinal) FROM Mouvements"), counter + 2);
    EXPECT_EQ(Count(open, "SELECT COUNT(*) FROM Mouvements") + Count(next, "SELECT COUNT(*) FROM Mouvements"), 2);
}

// Next year's file made, then accounts created and renamed in the open year
// with the account form, and transactions entered: the synchronisation lists
// every account it brings, keeps every column of the moved rows, and next
// year's opening balances come from the open year.
TEST_F(Synchronisation, AccountsMadeOrRenamedAfterTheCreationAreListedAndCarried)
{
    Build("2025", "2026");
    RecordAccount(yearDb, "Savings", "2500,00");
    RecordAccount(yearDb, "Old name", "10,00", "USD");
    RenameAccount(yearDb, "Old name", "New name");
    const Lines ranks = Rows(open, "SELECT Compte,Type,Rank,Currency FROM TousLesComptes WHERE Compte IN"
                                   " ('Savings','New name') ORDER BY Compte");
    ASSERT_EQ(ranks.size(), 2u);
    RecordRow(yearDb, globalDb, "Mouvements", {0, "New name", "2025-06-01", "Check", "Shop", "D", 300, "Food"});
    RecordRow(yearDb, globalDb, "Mouvements",
              {0, "Savings", "2026-01-05", "Check", "Shop", "D", 700, "", "", "lot", "Global"});
    RecordRow(yearDb, globalDb, "Mouvements",
              {0, "Savings", "2026-01-05", "Check", "Shop", "D", 700, "Food", "", "lot", "Detail"});
    yearDb.ExecuteUpdate("UPDATE Mouvements SET NumGrandLivre = 12, NoteDetail = 'detail' WHERE Nature = 'Detail'");
    RecordRow(yearDb, globalDb, "MouvementsEnAttente", {0, "New name", "2026-02-01", "Check", "Rent", "D", 800, "Home"});

    NextYearSync result;
    ASSERT_TRUE(Run("2026", 1, &result));

    // Listed with their type, rank and currency: next year's lists show them
    // and the account form knows them.
    EXPECT_EQ(Rows(next, "SELECT Compte,Type,Rank,Currency FROM TousLesComptes WHERE Compte IN"
                         " ('Savings','New name') ORDER BY Compte"),
              ranks);
    EXPECT_EQ(Count(next, "SELECT COUNT(*) FROM ComptesCourants c JOIN TousLesComptes t USING (Compte)"),
              Count(next, "SELECT COUNT(*) FROM ComptesCourants"));
    EXPECT_EQ(Rows(next, "SELECT Nature,NumGrandLivre,NoteDetail,Note FROM Mouvements WHERE Compte = 'Savings'"
                         " ORDER BY Nature DESC"),
              (Lines{"Global|0||lot", "Detail|12|detail|lot"}));
    EXPECT_EQ(Rows(next, "SELECT Compte,Montant FROM MouvementsEnAttente"), (Lines{"New name|800"}));

    // Opening balances of next year from the open year, every account held.
    wxSQLite3Database nextDb;
    nextDb.Open(next);
    wxString blocking;
    wxArrayString left;
    ASSERT_EQ(CarryOpeningBalances(&nextDb, &yearDb, &blocking, &left), OpeningBalances::Done);
    nextDb.Close();
    EXPECT_TRUE(left.empty()) << wxJoin(left, ',');
    EXPECT_EQ(Rows(next, "SELECT Compte,SoldeInitial FROM ComptesCourants ORDER BY Compte"),
              (Lines{"Joint|900", "Main|500", "New name|700", "Savings|250000"}));
}

// A next year's file left in an older shape by an earlier version: it is
// brought to the current shape before anything moves into it.
TEST_F(Synchronisation, NextYearOfAnOlderShapeIsUpgradedFirst)
{
    Build("2025", "2026");
    for (const char* table : {"Mouvements", "MouvementsEnAttente"})
        for (const char* column : {"Nature", "NumGrandLivre", "NoteDetail"})
            ExecOne(next, wxString::Format("ALTER TABLE %s DROP COLUMN %s", table, column));
    RecordRow(yearDb, globalDb, "Mouvements", {0, "Main", "2026-01-05", "Check", "Shop", "D", 300, "", "", "lot", "Global"});
    RecordRow(yearDb, globalDb, "MouvementsEnAttente",
              {0, "Main", "2026-03-05", "Check", "Shop", "D", 300, "Food", "", "lot", "Detail"});

    NextYearSync result;
    ASSERT_TRUE(Run("2026", 1, &result));
    EXPECT_EQ(Rows(next, "SELECT Nature,Note FROM Mouvements"), (Lines{"Global|lot"}));
    EXPECT_EQ(Rows(next, "SELECT Nature,Note FROM MouvementsEnAttente"), (Lines{"Detail|lot"}));
}

// A column of the open year that next year's file cannot take, even upgraded:
// nothing moves and the failure is reported.
TEST_F(Synchronisation, AColumnThatWouldBeLostStopsEverything)
{
    Build("2025", "2026");
    ExecOne(open, "ALTER TABLE Mouvements ADD COLUMN Memo TEXT");
    RecordRow(yearDb, globalDb, "Mouvements", {0, "Main", "2026-01-05", "Check", "Shop", "D", 300, "Food"});
    const Lines before = Snapshot();
    NextYearSync result;
    EXPECT_FALSE(Run("2026", 1, &result));
    EXPECT_EQ(result.failedStep, 2);
    EXPECT_EQ(Snapshot(), before);
}

TEST(OrdinalReservation, StaysAboveTheCounterAndTheFloor)
{
    TempDir temp;
    const wxString global = temp.File("Tallora.db");
    MakeGlobalFile(global, 10);
    wxSQLite3Database db;
    db.Open(global);
    EXPECT_EQ(ReserveOrdinals(&db, 5, 0), 11);
    EXPECT_EQ(ReserveOrdinals(&db, 1, 0), 16);
    EXPECT_EQ(ReserveOrdinals(&db, 2, 40), 41);
    EXPECT_EQ(Scalar(global, "SELECT Ordinal FROM Ordinals"), "42");
    db.ExecuteUpdate("DROP TABLE Ordinals");
    EXPECT_EQ(ReserveOrdinals(&db, 1, 0), -1);
    db.Close();
}
