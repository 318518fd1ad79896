// Opening a data folder on the real main frame: a first start in an empty
// folder, the next start, the start of a new calendar year, failures, and
// the year chooser.

#include "diskfaults.h"
#include "harness.h"
#include "messages.h"

#include "accounts/account_order.h"
#include "accounts/account_recording.h"
#include "accounts/compte.h"
#include "accounts/group_edits.h"
#include "app/accounts.h"
#include "app/preferences_store.h"
#include "app/settings.h"
#include "database/fiscalyear.h"
#include "database/globaldb.h"
#include "database/renames.h"
#include "database/yearupgrade.h"
#include "database/years.h"
#include "database/yearschema.h"
#include "fixture.h"
#include "foundation/dberror.h"
#include "foundation/ordinal.h"
#include "qif/qifimport.h"
#include "thirdparties/shortlist.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <map>
#include <set>
#include <unistd.h>

using namespace startup;
using testsupport::AnswerMessage;
using testsupport::Count;
using testsupport::SeenMessage;

TEST_F(StartDataBaseTest, FirstStartThenSecondStartThenANewYear)
{
    // First start, 14 March 2025, in no folder at all.
    NewFrame(2025, 3, 14);
    SeenMessage said;
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said), FiscalYearAnswer(1),
                  AnswerMessage(wxOK, &said), AccountAnswer("Main"));
    ASSERT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
    EXPECT_TRUE(wxFileName::FileExists(Folder() + "Tallora.db"));
    EXPECT_TRUE(wxFileName::FileExists(Year("2025")));
    EXPECT_EQ(testsupport::Permissions(Folder() + "ExcelDir"), 0700);
    ASSERT_EQ(said.texts.GetCount(), 2u);
    EXPECT_TRUE(said.texts[1].StartsWith("To use this application, at least one account"));
    // the account made in the form is the one shown
    EXPECT_EQ(frame->compte, "Main");
    EXPECT_EQ(frame->compteType, "Checking");
    EXPECT_EQ(Texts(frame->allAccounts), (Strings{"Main"}));
    // the account shown, the commands can be reached
    for (size_t position = 0; position < frame->menuBar->GetMenuCount(); ++position)
        EXPECT_TRUE(frame->menuBar->IsEnabledTop(position)) << position;
    // the open year is in the list of the folder's files
    EXPECT_EQ(frame->baseFile, Year("2025"));
    EXPECT_EQ(frame->baseIndex, 1);
    EXPECT_EQ(Texts(frame->qifFiles), (Strings{"2025"}));
    // the first run works with the preferences the new global base holds
    EXPECT_EQ(frame->cutoffDate, "2025-03-29");
    EXPECT_EQ(frame->currencies.GetCount(), 4u);
    EXPECT_EQ(frame->exerciseLabel, "2025");
    EXPECT_EQ(frame->followingExerciseLabel, "2026");
    EXPECT_TRUE(frame->db->IsOpen());
    EXPECT_EQ(frame->dbTermsEnglish.GetCount(), 31u);
    ASSERT_NE(frame->listCtrlMouvements, nullptr);
    EXPECT_TRUE(frame->listCtrlMouvements->HasFlag(wxLC_VIRTUAL));
    EXPECT_GT(frame->listRowHeight, 0);
    {
        wxSQLite3Database global;
        global.Open(Folder() + "Tallora.db");
        EXPECT_EQ(Rows(global, "SELECT * FROM ExerciseDates"), (Strings{"1|12"}));
        global.Close();
    }

    // A few transactions of the year.
    frame->db->Close();
    Exec(Year("2025"), "INSERT INTO Mouvements (Ordinal, Compte, DateOperation, Tier, DebitCredit,"
                       " Montant) VALUES (1207, 'Main', '2025-03-01', 'Shop', 'D', 1000);"
                       "INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateOperation, Tier,"
                       " DebitCredit, Montant) VALUES (1300, 'Main', '2026-02-01', 'Rent', 'D', 5);"
                       "INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateOperation, Tier,"
                       " DebitCredit, Montant) VALUES (1250, 'Main', '2025-11-02', 'Tax', 'D', 7)");

    // Second start, same year: nothing is asked, the account is shown.
    NewFrame(2025, 3, 15);
    said = SeenMessage();
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said).Optional());
    EXPECT_TRUE(said.texts.IsEmpty());
    EXPECT_EQ(frame->compte, "Main");
    EXPECT_EQ(frame->compteType, "Checking");
    EXPECT_EQ(Texts(frame->allAccounts), (Strings{"Main"}));
    EXPECT_EQ(frame->baseIndex, 1);
    EXPECT_TRUE(frame->listFilled);
    // the counter is ahead of every number of the year
    {
        wxSQLite3Database global;
        global.Open(Folder() + "Tallora.db");
        EXPECT_EQ(Scalar(global, "SELECT Ordinal FROM Ordinals"), "1300");
        global.Close();
    }

    // First start of 2026: this year's file is made from last year's.
    NewFrame(2026, 1, 5);
    said = SeenMessage();
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said));
    ASSERT_EQ(said.texts.GetCount(), 1u);
    EXPECT_TRUE(said.texts[0].Contains("Tallora2026.db"));
    EXPECT_TRUE(wxFileName::FileExists(Year("2026")));
    EXPECT_EQ(frame->baseFile, Year("2026"));
    EXPECT_EQ(frame->baseIndex, 2);
    EXPECT_EQ(Texts(frame->qifFiles), (Strings{"2025", "2026"}));
    EXPECT_EQ(frame->compte, "Main");
    EXPECT_EQ(Scalar(*frame->db, "SELECT COUNT(*) FROM Mouvements"), "0");
    // only the pending rows of the new year moved; November's stays in 2025,
    // where the start books it, since the year is over
    EXPECT_EQ(Rows(*frame->db, "SELECT Ordinal FROM MouvementsEnAttente"), (Strings{"1300"}));
    EXPECT_EQ(Rows(Year("2025"), "SELECT Ordinal FROM MouvementsEnAttente"), Strings());
    EXPECT_EQ(Rows(Year("2025"), "SELECT DateOperation, Tier FROM Mouvements WHERE Ordinal > 1300"),
              (Strings{"2025-11-02|Tax"}));
    EXPECT_EQ(Scalar(*frame->db, "SELECT SoldeInitial FROM ComptesCourants"), "0");
}

TEST_F(StartDataBaseTest, AnOpeningBalanceChangeCutShortIsFinishedAtTheNextStart)
{
    NewFrame(2025, 3, 14);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(), FiscalYearAnswer(1), AnswerMessage(),
                  AccountAnswer("Main"));
    Dispose();
    testsupport::MakeYearFile(Year("2023"));
    testsupport::MakeYearFile(Year("2024"));
    AddAccount(Year("2023"), "Main", "Checking", 0);
    AddAccount(Year("2024"), "Main", "Checking", 0);
    {
        // An import's change of the earlier years, stopped after its first commit.
        wxSQLite3Database global;
        global.Open(Folder() + "Tallora.db");
        wxArrayString files;
        for (const char* label : {"2023", "2024", "2025"})
            files.Add(Year(label));
        bool deferred = false;
        ASSERT_TRUE(ShiftOpeningBalanceInEarlierYears(&global, files, "Main", "2025", -3000, &deferred, 1));
        EXPECT_TRUE(deferred);
        global.Close();
    }
    EXPECT_EQ(Scalar(Year("2023"), "SELECT SoldeInitial FROM ComptesCourants"), "15000");
    EXPECT_EQ(Scalar(Year("2024"), "SELECT SoldeInitial FROM ComptesCourants"), "12000");

    NewFrame(2025, 3, 15);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage().Optional());
    EXPECT_EQ(Scalar(Year("2023"), "SELECT SoldeInitial FROM ComptesCourants"), "15000");
    EXPECT_EQ(Scalar(Year("2024"), "SELECT SoldeInitial FROM ComptesCourants"), "15000");
    EXPECT_EQ(Scalar(*frame->globalDb, "SELECT COUNT(*) FROM PendingOpeningBalances"), "0");
}

TEST_F(StartDataBaseTest, SeptemberToAugustYearFiles)
{
    NewFrame(2025, 8, 31);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(), FiscalYearAnswer(9), AnswerMessage(),
                  AccountAnswer(""), AnswerMessage());
    EXPECT_EQ(frame->exerciseLabel, "2024-2025");
    EXPECT_EQ(frame->baseFile, Year("2024-2025"));
    EXPECT_EQ(frame->nextBaseFile, Year("2025-2026"));
    EXPECT_EQ(frame->lastYearBaseFile, Year("2023-2024"));
    EXPECT_FALSE(frame->calendarExercise);
}

// Two starts in January whose new year's file cannot take its name: the
// rows it took from last year stay in its temporary file, the second start
// names it once and makes nothing again; the first start free to name it
// finishes it.
TEST_F(StartDataBaseTest, ThisYearsFileWaitingForItsNameIsNamedOnceAndNeverMadeAgain)
{
    NewFrame(2025, 3, 14);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(), FiscalYearAnswer(1), AnswerMessage(), AccountAnswer("Main"));
    frame->db->Close();
    Exec(Year("2025"), "INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateOperation, Tier,"
                       " DebitCredit, Montant) VALUES (1300, 'Main', '2026-02-01', 'Rent', 'D', 5)");
    const wxString made = Year("2026");
    {
        testsupport::RefusedName refused(made.utf8_string());
        NewFrame(2026, 1, 5);
        SeenMessage said;
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said));
        ASSERT_EQ(said.texts.GetCount(), 1u);
        EXPECT_TRUE(said.texts[0].StartsWith("The base for 2026 was made, but its file could not take its name yet"))
            << said.texts[0];
        EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
        Dispose();

        NewFrame(2026, 1, 6);
        said = SeenMessage();
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said));
        ASSERT_EQ(said.texts.GetCount(), 1u);
        EXPECT_TRUE(said.texts[0].Contains("\n\nTallora2026.db: its new file could not take its name\n\n"))
            << said.texts[0];
        EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
        Dispose();
        EXPECT_EQ(Rows(made + ".creating", "SELECT Ordinal FROM MouvementsEnAttente"), (Strings{"1300"}));
    }
    NewFrame(2026, 1, 7);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage().Optional());
    ASSERT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
    EXPECT_EQ(frame->baseFile, made);
    EXPECT_EQ(Rows(*frame->db, "SELECT Ordinal FROM MouvementsEnAttente"), (Strings{"1300"}));
    EXPECT_EQ(Rows(Year("2025"), "SELECT Ordinal FROM MouvementsEnAttente"), Strings());
    EXPECT_FALSE(wxFileName::Exists(made + ".creating"));
}

TEST_F(StartDataBaseTest, CancelledFiscalYearClosesWithoutWriting)
{
    NewFrame(2025, 3, 14);
    SeenMessage said;
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(), FiscalYearAnswer(0),
                  AnswerMessage(wxOK, &said));
    EXPECT_EQ(Texts(said.texts), (Strings{"Process aborted. Restart"}));
    // the frame is closed: its connections are gone and it waits for deletion
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    EXPECT_EQ(frame->db, nullptr);
    frame = nullptr;
    testsupport::RunPendingEvents();
    wxSQLite3Database global;
    global.Open(Folder() + "Tallora.db");
    EXPECT_EQ(Scalar(global, "SELECT COUNT(*) FROM ExerciseDates"), "0");
    global.Close();
}

namespace
{

// A folder that has been started once, with an account ranked first.
class OpenedFolderTest : public StartDataBaseTest
{
protected:
    void SetUp() override
    {
        StartDataBaseTest::SetUp();
        NewFrame(2025, 3, 14);
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(), FiscalYearAnswer(1), AnswerMessage(),
                      AccountAnswer("Main"));
        frame->db->Close();
        AddAccount(Year("2025"), "L'épargne", "Savings", 1);
        Dispose();
    }
};

} // namespace

TEST_F(OpenedFolderTest, FailedStepWithBothBasesOpenIsReportedAndTheWindowStays)
{
    Exec(Folder() + "Tallora.db", "DROP TABLE Ordinals");
    NewFrame(2025, 3, 15);
    SeenMessage said;
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said));
    EXPECT_EQ(Texts(said.texts), (Strings{DatabaseErrorMessage().utf8_string()}));
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
    EXPECT_TRUE(frame->db->IsOpen());
    EXPECT_TRUE(frame->globalDb->IsOpen());
    EXPECT_TRUE(frame->db->GetAutoCommit());
}

TEST_F(OpenedFolderTest, UnreadableGlobalBaseClosesTheWindow)
{
    Exec(Folder() + "Tallora.db", "DROP TABLE ExerciseDates");
    NewFrame(2025, 3, 15);
    SeenMessage said;
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said), AnswerMessage(wxOK, &said));
    EXPECT_EQ(Texts(said.texts), (Strings{DatabaseErrorMessage().utf8_string(),
                                          "Error in creation of databases"}));
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    frame = nullptr;
    testsupport::RunPendingEvents();
}

// The opening runs again on the same folder after the preferences: it
// replaces what the first run made, it adds nothing beside it.
TEST_F(OpenedFolderTest, SecondOpeningOfTheSameFolderReplacesWhatTheFirstMade)
{
    Exec(Year("2025"), "INSERT INTO Banks (Name) VALUES ('Banque d''en face')");
    NewFrame(2025, 3, 15);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage().Optional());
    ASSERT_NE(frame->sizerList, nullptr);
    EXPECT_EQ(frame->sizerList->GetItemCount(), 1u);

    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage().Optional());
    ASSERT_NE(frame->listCtrlMouvements, nullptr);
    EXPECT_EQ(frame->sizerList->GetItemCount(), 1u);
    EXPECT_EQ(frame->sizerList->GetItem(static_cast<size_t>(0))->GetWindow(),
              frame->listCtrlMouvements);
    EXPECT_EQ(Texts(frame->banks), (Strings{"Banque d'en face"}));
    EXPECT_EQ(frame->currencies.GetCount(), 4u);
    EXPECT_EQ(frame->exchanges.GetCount(), 4u);
    EXPECT_EQ(Texts(frame->allAccounts), (Strings{"Main", "L'épargne"}));
    EXPECT_EQ(frame->dbTermsEnglish.GetCount(), 31u);
    EXPECT_EQ(Texts(frame->qifFiles), (Strings{"2025"}));
    EXPECT_TRUE(frame->db->IsOpen());
}

// Accounts, but none ranked 0 (a gap left by an earlier version): the
// lowest-ranked account is shown, nothing is asked.
TEST_F(OpenedFolderTest, TheLowestRankedAccountIsShown)
{
    Exec(Year("2025"), "UPDATE TousLesComptes SET Rank = Rank + 1");
    NewFrame(2025, 3, 15);
    SeenMessage said;
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said).Optional());
    EXPECT_TRUE(said.texts.IsEmpty());
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
    EXPECT_EQ(frame->compte, "Main");
    EXPECT_EQ(frame->compteType, "Checking");
    EXPECT_EQ(Texts(frame->allAccounts), (Strings{"Main", "L'épargne"}));
    EXPECT_TRUE(frame->db->IsOpen());
}

// The account ranked first renamed, then a consolidated account put first
// and deleted: the next start shows the first account without a question.
TEST_F(OpenedFolderTest, RenamedOrDeletedFirstAccountStillGivesAFirstAccount)
{
    {
        wxSQLite3Database year;
        year.Open(Year("2025"));
        wxArrayString all = wxSplit("Main,L'épargne", ','), types = wxSplit("Checking,Savings", ',');
        accounts::AccountLists lists;
        lists.all = &all;
        lists.types = &types;
        const accounts::StoredAccount stored = accounts::LoadStoredAccount(&year, "Main", "Checking");
        accounts::AccountForm form = accounts::FormOfStored(stored);
        form.name = "Daily";
        form.typeChosen = true;
        form.bank = "Bank";
        form.cardCutoffDay = "0";
        form.debitMonthEnd = true;
        form.statementMonthEnd = true;
        form.statementDay = "";
        form.rankInstrument = "1";
        form.rankDateOperation = "2";
        form.rankMontant = "3";
        ASSERT_EQ(accounts::RecordAccount(&year, true, form, stored, lists, {}).outcome,
                  accounts::RecordOutcome::Recorded);
        year.Close();
    }
    NewFrame(2025, 3, 15);
    SeenMessage said;
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said).Optional());
    EXPECT_TRUE(said.texts.IsEmpty());
    EXPECT_EQ(frame->compte, "Daily");
    EXPECT_EQ(Texts(frame->allAccounts), (Strings{"Daily", "L'épargne"}));
    Dispose();

    {
        wxSQLite3Database year;
        year.Open(Year("2025"));
        wxArrayString all = wxSplit("Daily,L'épargne", ','), types = wxSplit("Checking,Savings", ',');
        wxArrayString groups, consolidated, accountGroups;
        accounts::GroupLists groupLists;
        groupLists.groups = &groups;
        groupLists.all = &all;
        groupLists.types = &types;
        ASSERT_EQ(accounts::AddGroup(&year, accounts::GroupConsolidated, "Family", "EUR", groupLists),
                  accounts::AddGroupOutcome::Added);
        accounts::ApplyAccountOrder(&year, wxSplit("Family,Daily,L'épargne", ','), &all, &types);
        accounts::AccountLists lists;
        lists.all = &all;
        lists.types = &types;
        lists.consolidated = &consolidated;
        lists.accountGroups = &accountGroups;
        ASSERT_EQ(accounts::DeleteAccount(&year, "Family", lists), accounts::DeleteOutcome::ConsolidatedDeleted);
        year.Close();
    }
    NewFrame(2025, 3, 16);
    said = SeenMessage();
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said).Optional());
    EXPECT_TRUE(said.texts.IsEmpty());
    EXPECT_EQ(frame->compte, "Daily");
    EXPECT_EQ(Rows(Year("2025"), "SELECT Compte, Rank FROM TousLesComptes ORDER BY Rank"),
              (Strings{"Daily|0", "L'épargne|1"}));
}

// A stored horizon longer than the calendar: no cut-off, never an empty one
// that would hide every row; back from another year, the same.
TEST_F(OpenedFolderTest, AHorizonBeyondTheCalendarMeansNoCutoff)
{
    Exec(Folder() + "Tallora.db", "UPDATE Preferences SET DaysInAdvance = 99999999");
    wxCopyFile(Year("2025"), Year("2024"));
    NewFrame(2025, 3, 15);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage().Optional());
    EXPECT_EQ(frame->cutoffDate, "9999-12-31");
    wxTEST_DIALOG(frame->ChooseYear(), YearAnswer("2024"));
    wxTEST_DIALOG(frame->ChooseYear(), YearAnswer("2025"));
    EXPECT_EQ(frame->cutoffDate, "9999-12-31");
}

// A year whose file has gone is reported; no empty file takes its name.
TEST_F(OpenedFolderTest, ChosenYearWhoseFileHasGone)
{
    wxCopyFile(Year("2025"), Year("2024"));
    NewFrame(2025, 3, 15);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage().Optional());
    ASSERT_EQ(Texts(frame->qifFiles), (Strings{"2024", "2025"}));
    wxRemoveFile(Year("2024"));

    SeenMessage said;
    wxTEST_DIALOG(frame->ChooseYear(), YearAnswer("2024"), AnswerMessage(wxOK, &said));
    EXPECT_EQ(said.text, "The base of 2024 cannot be found: it was moved or deleted.");
    EXPECT_FALSE(wxFileName::Exists(Year("2024")));
    EXPECT_EQ(frame->baseFile, Year("2025"));
    EXPECT_EQ(frame->db->GetDatabaseFilename("main"), Year("2025"));
    EXPECT_EQ(Texts(frame->qifFiles), (Strings{"2025"}));
    EXPECT_EQ(frame->baseFiles.Index(Year("2024")), wxNOT_FOUND);
    EXPECT_EQ(frame->baseIndex, frame->baseFiles.Index(Year("2025")));
}

TEST_F(OpenedFolderTest, YearChooserOpensTheChosenYear)
{
    wxCopyFile(Year("2025"), Year("2023"));
    wxCopyFile(Year("2025"), Year("2024"));
    NewFrame(2025, 3, 15);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage().Optional());
    ASSERT_EQ(Texts(frame->qifFiles), (Strings{"2023", "2024", "2025"}));
    frame->compte = "L'épargne";

    wxTEST_DIALOG(frame->ChooseYear(), YearAnswer("2024"));
    EXPECT_EQ(frame->exerciseLabel, "2024");
    EXPECT_EQ(frame->exerciseStartYear, 2024);
    EXPECT_EQ(frame->baseFile, Year("2024"));
    EXPECT_EQ(frame->baseIndex, 2);
    EXPECT_EQ(frame->nextBaseFile, Year("2025"));
    EXPECT_EQ(frame->cutoffDate, "9999-99-99");
    EXPECT_EQ(frame->db->GetDatabaseFilename("main"), Year("2024"));
    // the account shown before is looked up by name, quote and all
    EXPECT_EQ(frame->compte, "L'épargne");
    EXPECT_EQ(frame->compteType, "Savings");

    // closing the chooser changes nothing
    wxTEST_DIALOG(frame->ChooseYear(), YearAnswer(""));
    EXPECT_EQ(frame->baseFile, Year("2024"));
    EXPECT_TRUE(frame->db->IsOpen());

    // back to the year holding today: a checking account's cut-off again
    // (a savings account has none), no year after it
    frame->compte = "Main";
    wxTEST_DIALOG(frame->ChooseYear(), YearAnswer("2025"));
    EXPECT_EQ(frame->cutoffDate, "2025-03-30");
    EXPECT_EQ(frame->nextBaseFile, "");
    EXPECT_EQ(frame->baseIndex, 3);
}

TEST_F(OpenedFolderTest, DamagedYearIsReportedAndTheOpenYearComesBack)
{
    {
        wxFFile damaged(Year("2024"), "w");
        damaged.Write(wxString('x', 4096));
    }
    NewFrame(2025, 3, 15);
    // The start names the year file it could not bring to the current shape.
    SeenMessage atStart;
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &atStart), AnswerMessage(wxOK, &atStart).Optional());
    ASSERT_GE(atStart.texts.GetCount(), 1u);
    EXPECT_TRUE(atStart.texts[0].Contains(Year("2024"))) << atStart.texts[0];
    SeenMessage said;
    wxTEST_DIALOG(frame->ChooseYear(), YearAnswer("2024"),
                  AnswerMessage(wxOK, &said));
    EXPECT_EQ(Texts(said.texts), (Strings{DatabaseErrorMessage().utf8_string()}));
    EXPECT_EQ(frame->baseFile, Year("2025"));
    EXPECT_EQ(frame->exerciseLabel, "2025");
    EXPECT_TRUE(frame->db->IsOpen());
    EXPECT_EQ(frame->db->GetDatabaseFilename("main"), Year("2025"));
}

// The data folder moved in the preferences with "Remove original files": the
// former folder is emptied only by a start that opens the new folder.
TEST_F(OpenedFolderTest, PurgeOfTheFolderLeftInThePreferences)
{
    testsupport::TempDir parent;
    // The user's data in a folder of their own, moved to another disk.
    const wxString former = parent.File("former/");
    const wxString moved = parent.File("moved/");
    ASSERT_TRUE(wxFileName::Mkdir(former));
    ASSERT_TRUE(wxFileName::Mkdir(moved));
    ASSERT_EQ(CopyDatabaseFiles(ListBaseFiles(Folder()), former), "");
    const wxString settings = SettingsFilePath("Tallora");
    const DataFolderMove move =
        MoveDataFolder(former, moved, true, settings, [](const wxArrayString&) { return true; });
    ASSERT_EQ(move.status, MoveStatus::Moved);

    {
        SCOPED_TRACE("the new folder's disk unplugged: the default folder opens, nothing is removed");
        const wxString unplugged = parent.File("unplugged/");
        ASSERT_TRUE(wxRenameFile(moved, unplugged));
        NewFrame(2025, 3, 15);
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(), AnswerMessage().Optional());
        EXPECT_EQ(frame->dataFolder, frame->defaultDataFolder);
        EXPECT_TRUE(wxFileName::FileExists(former + "Tallora.db"));
        EXPECT_TRUE(wxFileName::FileExists(former + "Tallora2025.db"));
        wxString chosen, purge;
        ASSERT_TRUE(ReadSettingsFile(settings, &chosen, &purge));
        EXPECT_EQ(purge, former) << "the purge waits for the new folder";
        ASSERT_TRUE(wxRenameFile(unplugged, moved));
    }
    {
        SCOPED_TRACE("the new folder opened: the copied files go");
        NewFrame(2025, 3, 16);
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage().Optional());
        EXPECT_EQ(frame->dataFolder, moved);
        EXPECT_EQ(frame->compte, "Main");
        EXPECT_FALSE(wxFileName::FileExists(former + "Tallora.db"));
        EXPECT_FALSE(wxFileName::FileExists(former + "Tallora2025.db"));
        EXPECT_TRUE(wxFileName::FileExists(moved + "Tallora2025.db"));
        wxString chosen, purge, copies;
        ASSERT_TRUE(ReadSettingsFile(settings, &chosen, &purge));
        EXPECT_EQ(purge, "");
        ReadSettingsValue(settings, purgeCopiesKey, &copies);
        EXPECT_EQ(copies, "");
    }
    wxRemoveFile(settings);
}

namespace
{

// What a year or global file holds that a user would miss: its accounts and
// their opening balances, its rows, its fiscal-year months.
std::vector<std::string> Holdings(const wxString& file)
{
    if (!wxFileName::FileExists(file))
        return {"<missing>"};
    try
    {
        wxSQLite3Database db;
        db.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
        std::vector<std::string> rows;
        const std::pair<const char*, const char*> queries[] = {
            {"ComptesCourants", "SELECT Compte, SoldeInitial FROM ComptesCourants ORDER BY Compte"},
            {"Mouvements", "SELECT Ordinal, Compte, Montant FROM Mouvements ORDER BY Ordinal"},
            {"ExerciseDates", "SELECT MonthStartOfExercise, MonthEndOfExercise FROM ExerciseDates"}};
        for (const auto& [table, sql] : queries)
            if (db.TableExists(table))
                for (const std::string& row : Rows(db, sql))
                    rows.push_back(row);
        db.Close();
        return rows;
    }
    catch (const wxSQLite3Exception&)
    {
        return {"<unreadable>"};
    }
}

// The user's files in a folder of their own, moved to another disk by the
// preferences with "Remove original files", then the next start.
class MovedFolderTest : public OpenedFolderTest
{
protected:
    void SetUp() override
    {
        OpenedFolderTest::SetUp();
        testsupport::MakeYearFile(Year("2024"));
        AddAccount(Year("2024"), "Main", "Checking", 0);
        ASSERT_TRUE(wxFileName::Mkdir(pristine));
        ASSERT_EQ(CopyDatabaseFiles(ListBaseFiles(Folder()), pristine), "");
        for (const wxString& file : ListBaseFiles(pristine))
            held[wxFileName(file).GetFullName()] = Holdings(file);
        ASSERT_EQ(held.size(), 3u);
    }
    void TearDown() override
    {
        wxRemoveFile(settings);
        OpenedFolderTest::TearDown();
    }
    // The former folder as it was, nothing moved yet.
    void Reset()
    {
        for (const wxString& folder : {former, moved})
        {
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
            ASSERT_TRUE(wxFileName::Mkdir(folder));
        }
        ASSERT_EQ(CopyDatabaseFiles(ListBaseFiles(pristine), former), "");
        ASSERT_TRUE(WriteSettingsFile(settings, former, wxString()));
    }
    void Move() { MoveDataFolder(former, moved, true, settings, [](const wxArrayString&) { return true; }); }
    // The next start; gives the folder it opened.
    wxString NextStart(SeenMessage* said = nullptr)
    {
        NewFrame(2025, 3, 16);
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, said).Optional(), AnswerMessage().Optional(),
                      AnswerMessage().Optional());
        const wxString opened = frame->dataFolder;
        Dispose();
        return opened;
    }

    testsupport::TempDir parent;
    const wxString former = parent.File("former/");
    const wxString moved = parent.File("moved/");
    const wxString pristine = parent.File("pristine/");
    const wxString settings = SettingsFilePath("Tallora");
    std::map<wxString, std::vector<std::string>> held;
};

} // namespace

// Stopped at each sync, by a crash or a power cut: the next start opens the
// former folder or the new one, finds every year whole there, and no
// original goes before its copy is whole.
TEST_F(MovedFolderTest, AMoveStoppedAtEverySyncLosesNoYear)
{
    const int syncs = testsupport::AtEverySync([&] { Reset(); }, [&] { Move(); }, [&](int n) {
        const wxString opened = NextStart();
        EXPECT_TRUE(opened == former || opened == moved) << opened;
        if (n == 0)
        {
            EXPECT_EQ(opened, moved);
        }
        for (const auto& [name, holdings] : held)
        {
            EXPECT_EQ(Holdings(opened + name), holdings) << name;
            if (!wxFileName::FileExists(former + name))
            {
                EXPECT_EQ(Holdings(moved + name), holdings) << name << " removed, its copy torn";
            }
        }
    });
    EXPECT_GE(syncs, 8) << "each copy and the settings, then their folders";
}

// A full disk at any point of the move, or a sync that fails: the move says
// which folder the next start opens, and that start opens it, every year
// whole. A failed sync of the settings' folder comes after the settings
// took their new name: the move is made, and says the disk did not confirm
// it.
TEST_F(MovedFolderTest, AFullDiskOrAFailedSyncSaysWhichFolderTheNextStartOpens)
{
    const auto check = [&](int status) {
        const wxString opened = NextStart();
        switch (static_cast<MoveStatus>(status))
        {
        case MoveStatus::Moved:
        case MoveStatus::MovedNotSynced:
            EXPECT_EQ(opened, moved);
            break;
        case MoveStatus::CopyFailed:
        case MoveStatus::SettingsFailed:
            EXPECT_EQ(opened, former);
            break;
        default:
            ADD_FAILURE() << "status " << status;
        }
        for (const auto& [name, holdings] : held)
            EXPECT_EQ(Holdings(opened + name), holdings) << name;
    };
    const auto move = [&] {
        return static_cast<int>(
            MoveDataFolder(former, moved, true, settings, [](const wxArrayString&) { return true; }).status);
    };
    std::set<int> seen;
    for (long long budget = 0;; budget += 20000)
    {
        SCOPED_TRACE(testing::Message() << "budget " << budget);
        Reset();
        const int status = testsupport::WithDiskBudget(budget, move);
        seen.insert(status);
        check(status);
        if (status == static_cast<int>(MoveStatus::Moved) || HasFatalFailure())
            break;
    }
    EXPECT_EQ(seen.count(static_cast<int>(MoveStatus::CopyFailed)), 1u);
    Reset();
    const int before = testsupport::SyncsSoFar();
    move();
    const int syncs = testsupport::SyncsSoFar() - before;
    for (int n = 1; n <= syncs; ++n)
    {
        SCOPED_TRACE(testing::Message() << "sync " << n << " failed");
        Reset();
        const int status = testsupport::WithFailedSync(n, move);
        seen.insert(status);
        check(status);
        if (n == syncs)
        {
            EXPECT_EQ(status, static_cast<int>(MoveStatus::MovedNotSynced)) << "the settings' folder";
        }
    }
    EXPECT_EQ(seen.count(static_cast<int>(MoveStatus::SettingsFailed)), 1u);
}

// A move whose copies a power cut left short, or damaged: the start keeps
// those originals, says which and why, and removes the others.
TEST_F(MovedFolderTest, APurgeKeepsEveryOriginalWhoseCopyIsNotWhole)
{
    struct Case
    {
        const char* what;
        std::function<void(const wxString& copy)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"cut to nothing", [](const wxString& copy) { ASSERT_EQ(truncate(copy.fn_str(), 0), 0); },
         "is shorter than they are"},
        {"cut to its first 4,096 bytes", [](const wxString& copy) { ASSERT_EQ(truncate(copy.fn_str(), 4096), 0); },
         "is shorter than they are"},
        {"whole but not a database",
         [](const wxString& copy) {
             wxFFile file(copy, "r+b");
             file.Write("not a database any more", 23);
         },
         "does not open as a sound database"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        Move();
        c.damage(moved + "Tallora2024.db");
        SeenMessage said;
        EXPECT_EQ(NextStart(&said), moved);
        EXPECT_TRUE(said.text.Contains(c.reason)) << said.text;
        EXPECT_TRUE(said.text.Contains("\nTallora2024.db")) << said.text;
        EXPECT_EQ(Holdings(former + "Tallora2024.db"), held["Tallora2024.db"]);
        for (const char* name : {"Tallora.db", "Tallora2025.db"})
        {
            EXPECT_FALSE(wxFileName::FileExists(former + name)) << name;
            EXPECT_EQ(Holdings(moved + name), held[name]) << name;
        }
    }
}

namespace
{

// A folder whose latest year is older than last year, or cannot be copied:
// this year's file is made from that latest year or not at all, never empty.
class CarriedYearTest : public StartDataBaseTest
{
protected:
    // A first start in the given year, then what a user enters there: a third
    // party, a category and pending rows dated in that year, the year after
    // it, and 2025.
    void StartedIn(int year)
    {
        NewFrame(year, 3, 14);
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(), FiscalYearAnswer(1), AnswerMessage(),
                      AccountAnswer("Main"));
        Dispose();
        Fill(Year(wxString::Format("%d", year)), year);
    }

    static void Fill(const wxString& file, int year)
    {
        Exec(file, wxString::Format("INSERT INTO Tiers (Tier) VALUES ('Shop');"
                                    "INSERT INTO Categories (Categorie) VALUES ('Car:Fuel');"
                                    "INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateOperation, Tier,"
                                    " DebitCredit, Montant) VALUES (100, 'Main', '%d-11-02', 'Tax', 'D', 7);"
                                    "INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateOperation, Tier,"
                                    " DebitCredit, Montant) VALUES (101, 'Main', '2025-06-15', 'Rent', 'D', 5)",
                                    year));
    }

    // Today's start in 2025: the year's file made from `source`, the
    // account shown at once.
    void ExpectCarriedFrom(const wxString& source)
    {
        NewFrame(2025, 3, 14);
        SeenMessage said;
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said));
        ASSERT_EQ(said.texts.GetCount(), 1u) << said.text;
        EXPECT_TRUE(said.texts[0].StartsWith("A new base - Tallora2025.db - was created")) << said.text;
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
        EXPECT_EQ(frame->baseFile, Year("2025"));
        EXPECT_EQ(frame->compte, "Main");
        EXPECT_EQ(Texts(frame->allAccounts), (Strings{"Main"}));
        EXPECT_EQ(Rows(Year("2025"), "SELECT Tier FROM Tiers WHERE Tier='Shop'"), (Strings{"Shop"}));
        EXPECT_EQ(Rows(Year("2025"), "SELECT Categorie FROM Categories WHERE Categorie='Car:Fuel'"),
                  (Strings{"Car:Fuel"}));
        EXPECT_EQ(Rows(Year("2025"), "SELECT Ordinal FROM MouvementsEnAttente"), (Strings{"101"}));
        // the row of the source's own year stayed there, and is booked there
        // since that year is over
        EXPECT_EQ(Rows(source, "SELECT Ordinal FROM MouvementsEnAttente"), Strings());
        EXPECT_EQ(Rows(source, "SELECT Tier FROM Mouvements WHERE DateOperation LIKE '%-11-02'"), (Strings{"Tax"}));
        EXPECT_EQ(Rows(Year("2025"), "SELECT SoldeInitial FROM ComptesCourants"), (Strings{"0"}));
    }
};

} // namespace

TEST_F(CarriedYearTest, AWholeYearWithoutAStartCarriesTheLatestYear)
{
    StartedIn(2023);
    ExpectCarriedFrom(Year("2023"));
    EXPECT_FALSE(wxFileName::Exists(Year("2024")));
    EXPECT_EQ(Texts(frame->qifFiles), (Strings{"2023", "2025"}));
}

TEST_F(CarriedYearTest, ALockedLastYearStopsWithNothingMadeThenCarriesOnceFree)
{
    StartedIn(2024);
    {
        wxSQLite3Database holder;
        holder.Open(Year("2024"));
        holder.Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
        NewFrame(2025, 3, 14);
        SeenMessage said;
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &said));
        EXPECT_EQ(said.count, 1);
        // stopped: no empty year left behind to block the next start
        EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
        frame = nullptr;
        testsupport::RunPendingEvents();
        EXPECT_FALSE(wxFileName::Exists(Year("2025")));
        EXPECT_FALSE(wxFileName::Exists(Year("2025") + ".creating"));
        holder.Rollback();
        holder.Close();
    }
    ExpectCarriedFrom(Year("2024"));
}

TEST_F(CarriedYearTest, ALastYearOfAnOlderShapeIsUpgradedThenCarried)
{
    StartedIn(2024);
    // Last year's file as the program creates it, before any upgrade.
    wxRemoveFile(Year("2024"));
    CreateAccountsDB(Year("2024"));
    {
        wxSQLite3Database older;
        older.Open(Year("2024"));
        RecordAccount(older, "Main", "Checking", 0);
        older.Close();
    }
    Fill(Year("2024"), 2024);
    ASSERT_EQ(Count(Year("2024"), "SELECT COUNT(*) FROM pragma_table_info('TousLesComptes') WHERE name='Currency'"),
              0);

    ExpectCarriedFrom(Year("2024"));
    EXPECT_EQ(Count(Year("2024"), "SELECT COUNT(*) FROM pragma_table_info('TousLesComptes') WHERE name='Currency'"),
              1);
}

namespace
{

// Answers every message box of a start with OK, noting what each said.
class AnswerEveryMessage : public wxModalDialogHook
{
public:
    AnswerEveryMessage() { Register(); }
    ~AnswerEveryMessage() override { Unregister(); }
    wxArrayString texts;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            texts.Add(box->GetMessage());
        else
            ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// A past year left in the shape of an older version (a new version installed
// by hand): the start brings every year to the current shape, so that the
// shortlist is rebuilt, and a rename, a merge and "Regenerate" work in every
// year.
TEST_F(StartDataBaseTest, AnOlderShapedPastYearIsUpgradedAtStart)
{
    NewFrame(2025, 3, 14);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(), FiscalYearAnswer(1), AnswerMessage(), AccountAnswer("Main"));
    Dispose();
    long ordinal = 1;
    const auto rows = [&](const wxString& label, const wxString& date, const wxString& tier, int count) {
        for (int i = 0; i < count; ++i)
            Exec(Year(label), CreateSQLMouvement(false, "Mouvements", wxString::Format("%ld", ordinal++), "Main", date,
                                                 date, "Check", tier, "D", "1000", "Food", "", "", 0L, "", ""));
    };
    for (const char* label : {"2023", "2024"})
    {
        testsupport::MakeYearFile(Year(label));
        AddAccount(Year(label), "Main", "Checking", 0);
    }
    for (const char* label : {"2023", "2024", "2025"})
        Exec(Year(label), "INSERT INTO Tiers (Tier) VALUES ('Shop'); INSERT INTO Tiers (Tier) VALUES ('Market')");
    rows("2023", "2023-05-02", "Shop", 2);
    rows("2023", "2023-05-03", "Market", 1);
    rows("2024", "2024-06-02", "Shop", 6);
    rows("2024", "2024-06-03", "Market", 6);
    rows("2025", "2025-02-02", "Shop", 6);
    rows("2025", "2025-02-03", "Market", 5);
    testsupport::BringToPreviousShape(Year("2024"));

    NewFrame(2025, 3, 14);
    {
        AnswerEveryMessage answers;
        frame->TimerStart();
        for (const wxString& text : answers.texts)
            EXPECT_FALSE(text.Contains("Database Error")) << text;
    }
    ASSERT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
    for (const char* label : {"2023", "2024", "2025"})
    {
        wxSQLite3Database year;
        year.Open(Year(label));
        EXPECT_TRUE(SqlColumnExists(&year, "Mouvements", "Tier")) << label;
        year.Close();
    }
    EXPECT_EQ(Rows(Year("2025"), "SELECT Tier, Count FROM MostUsedTiers ORDER BY Tier"),
              (Strings{"Market|11", "Shop|12"}));
    EXPECT_NE(frame->mostUsedTiers.Index("Shop"), wxNOT_FOUND);

    const auto inEveryYear = [&](const char* sql) {
        Strings found;
        for (const char* label : {"2023", "2024", "2025"})
            found.push_back(testsupport::Scalar(Year(label), sql).utf8_string());
        return found;
    };
    {
        testsupport::FailOnAnyDialog quiet;
        EXPECT_TRUE(UpdateAllDataBases(frame->globalDb, &frame->baseFiles, "Tiers", "Tier", "Shop", "Store", ""));
    }
    EXPECT_EQ(inEveryYear("SELECT COUNT(*) FROM Mouvements WHERE Tier = 'Store'"), (Strings{"2", "6", "6"}));
    EXPECT_EQ(inEveryYear("SELECT COUNT(*) FROM Tiers WHERE Tier IN ('Shop', 'Store')"), (Strings{"1", "1", "1"}));

    // A merge: every row goes to the surviving name, and so do the counts.
    {
        testsupport::FailOnAnyDialog quiet;
        EXPECT_TRUE(UpdateAllDataBases(frame->globalDb, &frame->baseFiles, "Tiers", "Tier", "Store", "Market", ""));
    }
    EXPECT_EQ(inEveryYear("SELECT COUNT(*) FROM Mouvements WHERE Tier = 'Market'"), (Strings{"3", "12", "11"}));
    EXPECT_EQ(inEveryYear("SELECT COUNT(*) FROM Tiers WHERE Tier IN ('Shop', 'Store')"), (Strings{"0", "0", "0"}));
    EXPECT_EQ(Rows(Year("2025"), "SELECT Tier, Count FROM MostUsedTiers"), (Strings{"Market|23"}));

    // "Regenerate" over the open year and last year's file.
    wxArrayString shortlist;
    EXPECT_NO_THROW(Frequency(frame->db, frame->globalDb, frame->exerciseBaseFile, &shortlist, frame->currentMonth,
                              frame->currentYear));
    EXPECT_EQ(Texts(shortlist), (Strings{"Market"}));
    EXPECT_EQ(Rows(Year("2025"), "SELECT Tier, Count FROM MostUsedTiers"), (Strings{"Market|23"}));
}
