// The "New year" commands of the main window on real files.

#include "app/accounts.h"
#include "database/nextyear.h"
#include "entry/entry_recording.h"
#include "fixture.h"
#include "messages.h"
#include "recorder.h"
#include "view/transactionlist.h"

#include <wx/menu.h>

using namespace testsupport;
using namespace yearops;

namespace
{

class NewYearCommands : public DataFolderTest
{
protected:
    Accounts* frame = nullptr;
    wxString open, next, global;

    void SetUp() override
    {
        open = Folder() + "Tallora2025.db";
        next = Folder() + "Tallora2026.db";
        global = Folder() + "Tallora.db";
        MakeGlobalFile(global, 50);
        MakeYearFile(open);
        Exec(open, "INSERT INTO TousLesComptes VALUES ('Main','Checking',0,'EUR');"
                   "INSERT INTO ComptesCourants (Compte,SoldeInitial,SoldeReel,Type) VALUES ('Main',500,'Y','Checking')");
        AddRows(open, "MouvementsEnAttente",
                {{1, "Main", "2026-02-01", "Check", "Rent", "D", 800, "Home"},
                 {5, "Main", "2025-06-15", "Check", "Tax", "D", 300, "Home"}});
    }

    void TearDown() override { Close(); }

    // The frame as the start-up leaves it on the 2025 file.
    void Start()
    {
        frame = new Accounts();
        frame->homeRoot = Folder();
        frame->Create(nullptr);
        frame->timerStart.Stop();
        frame->dataFolder = Folder();
        frame->appName = "Tallora";
        frame->baseFile = open;
        frame->exerciseLabel = "2025";
        frame->exerciseStartMonth = 1;
        frame->baseFiles.Clear();
        frame->baseFiles.Add(global);
        frame->baseFiles.Add(open);
        frame->db->Open(open);
        frame->globalDb->Open(global);
    }

    void Close()
    {
        if (frame == nullptr)
            return;
        frame->ReleaseResources();
        frame->Destroy();
        RunPendingEvents();
        frame = nullptr;
    }

    wxString Click(void (Accounts::*handler)(wxCommandEvent&))
    {
        SeenMessage said;
        wxCommandEvent event(wxEVT_MENU);
        wxTEST_DIALOG((frame->*handler)(event), AnswerMessage(wxOK, &said));
        return said.text;
    }

    wxString OpenFile()
    {
        wxArrayString names, files;
        frame->db->GetDatabaseList(names, files);
        return files[0];
    }
};

} // namespace

TEST_F(NewYearCommands, CreationMakesNextYearAndTheWindowStaysOnTheOpenYear)
{
    Start();
    const wxString report = Click(&Accounts::OnMENUITEMGestionNouvelleAnneeCreationBaseClick);
    EXPECT_TRUE(report.StartsWith("A new base - Tallora2026.db - was created")) << report;
    ASSERT_TRUE(wxFileExists(next));
    // A payment due in June of the open year stays in it; only next year's moves.
    EXPECT_EQ(Rows(next, "SELECT Ordinal FROM MouvementsEnAttente"), std::vector<std::string>{"1"});
    EXPECT_EQ(Rows(open, "SELECT Ordinal FROM MouvementsEnAttente"), std::vector<std::string>{"5"});
    EXPECT_EQ(frame->baseFiles.Last(), next);
    EXPECT_FALSE(frame->menuGestion->IsEnabled(ID_MENUITEM_NOUVELLE_ANNEE_CREATION));
    EXPECT_TRUE(frame->menuGestion->IsEnabled(ID_MENUITEM_NOUVELLE_ANNEE_UPDATE));

    // What is entered now goes to the open year's file.
    EXPECT_EQ(OpenFile(), open);
    frame->db->ExecuteUpdate("INSERT INTO Tiers (Tier) VALUES ('Entered after')");
    EXPECT_EQ(Count(open, "SELECT COUNT(*) FROM Tiers WHERE Tier='Entered after'"), 1);
    EXPECT_EQ(Count(next, "SELECT COUNT(*) FROM Tiers WHERE Tier='Entered after'"), 0);

    // A second creation leaves next year's file alone and says why.
    Exec(next, "INSERT INTO Tiers (Tier) VALUES ('Only next')");
    EXPECT_EQ(Click(&Accounts::OnMENUITEMGestionNouvelleAnneeCreationBaseClick), "The base for 2026 exists already");
    EXPECT_EQ(Count(next, "SELECT COUNT(*) FROM Tiers WHERE Tier='Only next'"), 1);
}

// The rows the creation takes into next year's file leave the open year's
// list at once: the list never offers a row its file no longer holds.
TEST_F(NewYearCommands, CreationTakesTheRowsItMovesOffTheList)
{
    // Files as the program makes them: an account, a December row, and one
    // whose date the form moved into January (still booked in 2025).
    for (const wxString& file : {open, global})
        wxRemoveFile(file);
    wxString kept, moved;
    {
        wxSQLite3Database globalDb, yearDb;
        OpenNewGlobalBase(globalDb, global);
        OpenNewYearBase(yearDb, open);
        RecordTestAccount(yearDb, "Main");
        YearRecorder year(yearDb, globalDb, 2025);
        kept = year.Row("Main", "2025-12-20", "Check", "Shop", "D", 120, "Food");
        moved = year.Row("Main", "2025-12-22", "Check", "Garage", "D", 900, "Car");
        entry::ModifiedTransaction t;
        t.ordinal = moved;
        t.compte = "Main";
        t.initialDateOperation = "2025-12-22";
        t.dateOperation = "2026-01-05";
        t.dateChanged = true;
        t.initialInstrument = t.instrument = "Check";
        t.debitCredit = "D";
        t.initialTier = t.tier = "Garage";
        t.initialMontant = t.montant = "900";
        t.initialCategorie = t.categorie = "Car";
        t.numGrandLivre = "0";
        t.exercise.startYear = t.exercise.endYear = 2025;
        t.exercise.label = "2025";
        entry::RecordModification(&yearDb, t);
        yearDb.Close();
        globalDb.Close();
    }
    Start();
    frame->compte = "Main";
    frame->compteType = "Checking";
    frame->cutoffDate = "2026-12-31";
    frame->CreateTransactionList();
    frame->LoadCompteCourant("Main", open);
    const auto shown = [&] {
        wxArrayString ordinals;
        for (long row = 0; row < frame->listCtrlMouvements->RowCount(); ++row)
            if (!frame->listCtrlMouvements->RowOrdinal(row).empty())
                ordinals.Add(frame->listCtrlMouvements->RowOrdinal(row));
        ordinals.Sort();
        return wxJoin(ordinals, ',');
    };
    ASSERT_EQ(shown(), kept + "," + moved);
    Click(&Accounts::OnMENUITEMGestionNouvelleAnneeCreationBaseClick);
    EXPECT_EQ(Rows(next, "SELECT Ordinal FROM Mouvements"), std::vector<std::string>{moved.ToStdString()});
    EXPECT_EQ(shown(), kept);
}

TEST_F(NewYearCommands, UpdateFindsNextYearInALaterRun)
{
    ASSERT_EQ(CreateBaseForNextExercise(next, open, "2025", 1), NextYearCreation::Created);
    AddRows(open, "Mouvements",
            {{2, "Main", "2025-12-31", "Check", "Shop", "D", 10, "Food"},
             {3, "Main", "2026-01-01", "Check", "Shop", "D", 20, "Food"}});
    Start(); // a new run: no creation happened in it

    const wxString said = Click(&Accounts::OnMENUITEMGestionNouvelleAnneeUpdateBaseClick);
    EXPECT_EQ(said, "Base of 2026 was updated\n\nPending transactions for 2026 were moved to the base of 2026");
    EXPECT_EQ(Rows(open, "SELECT Ordinal FROM Mouvements"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(Rows(next, "SELECT Ordinal,DateOperation FROM Mouvements"),
              (std::vector<std::string>{"51|2026-01-01"}));
    EXPECT_EQ(frame->ordinalsToMove.GetCount(), 1u);
    EXPECT_EQ(OpenFile(), open);
    // The global base holds the counter and nothing else.
    EXPECT_EQ(Rows(global, "SELECT name FROM sqlite_master"), (std::vector<std::string>{"Ordinals"}));

    EXPECT_EQ(Click(&Accounts::OnMENUITEMGestionNouvelleAnneeUpdateBaseClick), "Base of 2026 is up to date");
}

// Generation, chosen in the new year, says what it set: the closing
// balance counts every row dated in 2025, the tax still pending among them.
TEST_F(NewYearCommands, GenerationNamesTheBalancesItSet)
{
    ASSERT_EQ(CreateBaseForNextExercise(next, open, "2025", 1), NextYearCreation::Created);
    AddRows(open, "Mouvements", {{2, "Main", "2025-12-20", "Check", "Shop", "D", 120, "Food"}});
    Start();
    frame->db->Close();
    frame->db->Open(next);
    frame->baseFile = next;
    frame->exerciseLabel = "2026";
    frame->baseFiles.Add(next);
    frame->separatorComma = true;

    EXPECT_EQ(Click(&Accounts::OnMENUITEMGestionNouvelleAnneePullPrecedingYearBalancesClick),
              "The opening balances of 2026 are now the closing balances of 2025:\nMain: 0,80");
    EXPECT_EQ(Rows(next, "SELECT Compte,SoldeInitial FROM ComptesCourants"), std::vector<std::string>{"Main|80"});
}

TEST_F(NewYearCommands, UpdateWithoutNextYearCreatesNothing)
{
    Start();
    EXPECT_EQ(Click(&Accounts::OnMENUITEMGestionNouvelleAnneeUpdateBaseClick),
              "There is no base for 2026 yet: use 'Creation' first");
    EXPECT_FALSE(wxFileExists(next));
    EXPECT_EQ(Rows(global, "SELECT name FROM sqlite_master"), (std::vector<std::string>{"Ordinals"}));
}

// In October of a year starting in September, last year's open card rows
// come into the open year on its first day, not on 1 January before it.
TEST_F(NewYearCommands, CloseBooksDatesOnTheFirstDayOfTheOpenFiscalYear)
{
    const wxString last = Folder() + "Tallora2024.db";
    MakeYearFile(last);
    AddRows(last, "Mouvements", {{7, "Main", "2025-08-20", "Card debit", "Shop", "D", 120, "Food", ""}});
    Start();
    frame->exerciseBaseFile = open;
    frame->lastYearBaseFile = last;
    frame->exerciseStartYear = 2025;
    frame->exerciseStartMonth = 9;
    wxCommandEvent event(wxEVT_MENU);
    frame->OnMENUITEMCloseBooksClick(event);
    EXPECT_EQ(Rows(open, "SELECT DateOperation, DateComptabilisation FROM Mouvements WHERE Ordinal = 7"),
              std::vector<std::string>{"2025-09-01|2025-09-30"});
    EXPECT_EQ(Count(last, "SELECT COUNT(*) FROM Mouvements"), 0);
}
