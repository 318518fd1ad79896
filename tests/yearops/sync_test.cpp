// Next year's file brought up to date with the open year.

#include "database/nextyear.h"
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
        Exec(open, "INSERT INTO TousLesComptes VALUES ('Main','Checking',0,'EUR');"
                   "INSERT INTO ComptesCourants (Compte,SoldeInitial,SoldeReel,Type,RANK) VALUES ('Main',500,'Y','Checking',0);"
                   "INSERT INTO Tiers (Tier,InfoDivers) VALUES ('Shop','')");
        ASSERT_EQ(CreateBaseForNextExercise(next, open, openLabel, 9), NextYearCreation::Created);

        Exec(open, "INSERT INTO Tiers (Tier,InfoDivers,NCarte) VALUES ('O''Brien','plumber','2025-3');"
                   "INSERT INTO Categories (Categorie,ClasseTVA) VALUES ('Car:Fuel',2);"
                   "INSERT INTO Instruments VALUES ('check','D','Y','Y','N','N','N','N','Y');"
                   "INSERT INTO ComptesCourants (Compte,SoldeInitial,SoldeReel,Type,RANK,Modifiable,Matched,Currency)"
                   " VALUES ('Joint',900,'Y','Checking',1,'Y','N','USD');"
                   "INSERT INTO ComptesTitres (Compte,Type,CompteAssocie,DerniereEvaluation) VALUES ('PEA','Stocks','Main',4200);"
                   "INSERT INTO MouvementsType VALUES ('O''Brien','Check','Car:Fuel','B');"
                   "INSERT INTO CompositeCategories VALUES ('Transport:Car:Fuel');"
                   "INSERT INTO CompositeTiers VALUES ('Trades:O''Brien');"
                   "INSERT INTO MouvementsTitres (Ordinal,Compte,DateOperation,Titre) VALUES (60,'PEA','2026-10-02','ACME')");
        // Changed after the creation: next year keeps its own copy.
        Exec(open, "UPDATE Tiers SET InfoDivers='moved' WHERE Tier='Shop'");

        ASSERT_NO_THROW(yearDb.Open(open));
        ASSERT_NO_THROW(globalDb.Open(global));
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
    EXPECT_EQ(Rows(open, "SELECT Ordinal FROM Mouvements UNION ALL SELECT Ordinal FROM MouvementsEnAttente"),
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
              (Lines{"Joint|0|N|1|Y|USD", "Main|0|N|0|NULL|EUR"}));
    EXPECT_EQ(Rows(next, "SELECT Compte,CompteAssocie,DerniereEvaluation FROM ComptesTitres"),
              (Lines{"PEA|Main|4200"}));
    EXPECT_EQ(Rows(next, "SELECT * FROM MouvementsType"), (Lines{"O'Brien|Check|Car:Fuel|B"}));
    EXPECT_EQ(Rows(next, "SELECT * FROM CompositeCategories"), (Lines{"Transport:Car:Fuel"}));
    EXPECT_EQ(Rows(next, "SELECT * FROM CompositeTiers"), (Lines{"Trades:O'Brien"}));

    // A rerun adds nothing twice and takes no number.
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
        wxArrayString attached;
        yearDb.GetDatabaseList(attached);
        EXPECT_EQ(attached.GetCount(), 1u);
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
