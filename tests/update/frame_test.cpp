// The update check in the real main frame: its start-up with an update site
// that refuses or stalls, the whole road from the question to the closed
// frame, its failures, and the opening of an older version's data folder.

#include "fixture.h"

#include "accounts/account_recording.h"
#include "accounts/compte.h"
#include "app/accounts.h"
#include "app/information.h"
#include "database/fiscalyear.h"
#include "database/yearupgrade.h"
#include "update/modaltracker.h"
#include "update/newversion.h"
#include "update/versioncheck.h"
#include "update/sha256.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/weakref.h>

using namespace updatetest;
using testsupport::AnswerMessage;
using testsupport::Rows;
using testsupport::Scalar;
using Strings = std::vector<std::string>;

namespace
{

// Stands in for the user in the fiscal year dialog: the dialog is not shown, its data gets a year
// from January to December, and the caller receives OK.
class FiscalYearAnswer : public wxExpectModalBase<FiscalYear, FiscalYearAnswer>
{
protected:
    int OnInvoked(FiscalYear* dialog) const override
    {
        dialog->dtx.MonthStart = 1;
        dialog->dtx.MonthEnd = 12;
        return wxID_OK;
    }
};

// The account form's OK, through the recording the form itself runs.
class AccountAnswer : public wxExpectModalBase<Compte, AccountAnswer>
{
protected:
    int OnInvoked(Compte* dialog) const override
    {
        // The balance is written with a decimal comma, which separatorComma has to announce. The
        // ranks and months are text, as typed in a form.
        accounts::AccountForm form;
        form.name = "Main";
        form.type = "Checking";
        form.typeChosen = true;
        form.balance = "100,00";
        form.separatorComma = true;
        form.cardCutoffDay = "25";
        form.debitMonthEnd = true;
        form.statementMonthEnd = true;
        form.rankInstrument = "2";
        form.rankDateOperation = "1";
        form.rankMontant = "3";
        form.monthStart = "1";
        form.monthEnd = "12";
        form.currency = "EUR";
        form.bank = "The Bank";
        // Writes the account to the dialog's own database, so the data folder holds a real account
        // that later starts can load.
        const accounts::RecordResult result = accounts::RecordAccount(dialog->dtx.Database, false, form, accounts::StoredAccount(),
                                accounts::AccountLists(), accounts::ShareCategories());
        EXPECT_EQ(result.outcome, accounts::RecordOutcome::Recorded);
        // The recording does not fill the dialog's data, so the name and type are set here for the
        // code that reads them after OK.
        dialog->dtx.Compte = "Main";
        dialog->dtx.Type = "Checking";
        return wxID_OK;
    }
};

// Answers message boxes in turn and lets the update window show; anything
// else is a failure.
class RoadHook : public wxModalDialogHook
{
public:
    // The hook works from construction to destruction. Answers are used front to back, one for
    // each message box, so their number is also the number of boxes a test allows.
    explicit RoadHook(std::vector<int> answers) : answers(std::move(answers)) { Register(); }
    ~RoadHook() override { Unregister(); }
    wxArrayString texts;
    int updateWindows = 0;

protected:
    // Returning wxID_NONE lets the dialog open as usual; another value becomes the result of
    // ShowModal() without the dialog being shown. With {wxID_YES, wxID_OK}, the first box gets
    // Yes, the second OK, and a third fails the test and gets Cancel. The text is stored before
    // the answer is looked up, so an unexpected box can still be read in texts.
    int Enter(wxDialog* dialog) override
    {
        // "Other" is the title of the plain dialog that one of the tests opens itself; it is let
        // through and counted like the update window.
        if (dynamic_cast<NewVersion*>(dialog) != nullptr || dialog->GetTitle() == "Other")
        {
            ++updateWindows;
            return wxID_NONE;
        }
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            texts.Add(box->GetMessage());
            if (!answers.empty())
            {
                const int answer = answers.front();
                answers.erase(answers.begin());
                return answer;
            }
        }
        ADD_FAILURE() << "unexpected dialog " << dialog->GetClassInfo()->GetClassName();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<int> answers;
};

// Gives each test a temporary home and at most one live frame. A test calls FirstStart() to make
// the data folder, then LaterStart() under the update site it wants, and then runs the event loop.
class UpdateFrameTest : public ::testing::Test
{
protected:
    testsupport::TempDir home;
    Accounts* frame = nullptr;
    wxString user;
    bool hadUser = false;

    void SetUp() override
    {
        TrackModalDialogs();
        // Remembers whether USER was set at all, so that TearDown() can unset it again instead of
        // leaving it empty.
        hadUser = wxGetEnv("USER", &user);
        wxSetEnv("USER", "alice");
    }
    void TearDown() override
    {
        // The frame goes first, while USER still names the user whose folder it opened.
        Dispose();
        if (hadUser)
            wxSetEnv("USER", user);
        else
            wxUnsetEnv("USER");
    }
    // No separator is added after the home, so home.Path() has to end with one.
    wxString Desktop() const { return home.Path() + "alice/Desktop/"; }
    wxString Folder() const { return Desktop() + "Tallora/"; }
    wxString Global() const { return Folder() + "Tallora.db"; }
    wxString Year() const { return Folder() + "Tallora2025.db"; }

    // homeRoot is set before Create(), so the frame never starts on the real home. The start timer
    // is stopped because the tests call TimerStart() themselves, at a moment they choose. The
    // fixed day, 14 March 2025, is what makes the year file Tallora2025.db.
    void NewFrame()
    {
        Dispose();
        frame = new Accounts();
        frame->homeRoot = home.Path();
        frame->Create(nullptr);
        frame->timerStart.Stop();
        frame->SetToday(wxDateTime(14, wxDateTime::Mar, 2025));
    }
    // May be called at any point, with or without a frame. A frame that is already closing
    // destroys itself, so here it just gets its pending events; otherwise the timer is stopped
    // before the resources it could use are released.
    void Dispose()
    {
        if (frame == nullptr)
            return;
        if (!frame->IsClosing())
        {
            frame->timerNewVersion.Stop();
            frame->ReleaseResources();
            frame->Destroy();
        }
        testsupport::RunPendingEvents();
        frame = nullptr;
    }
    // A data folder as the first start makes it, with no update site.
    void FirstStart()
    {
        // With an empty site no update question can come between the four expected dialogs. These
        // are answered in the order given: a message, the fiscal year, a message, the account.
        ScopedSite none("");
        NewFrame();
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK), FiscalYearAnswer(),
                      AnswerMessage(wxOK), AccountAnswer());
        ASSERT_TRUE(wxFileName::FileExists(Year()));
        Dispose();
    }
    // A later start: no question, no message.
    void LaterStart()
    {
        // The site in force at the call is the one checked. The dialog guard ends with this
        // method, so a test that expects questions makes its RoadHook afterwards; no answer is
        // handled in between, as the loop is not running.
        NewFrame();
        testsupport::FailOnAnyDialog noDialog;
        frame->TimerStart();
        ASSERT_FALSE(frame->IsClosing());
    }
    // Lists files and folders of the desktop itself, not what is inside them. Sorted, because a
    // directory gives its entries in no fixed order.
    std::vector<std::string> DesktopEntries()
    {
        wxArrayString names;
        wxDir desktop(Desktop());
        wxString name;
        for (bool more = desktop.GetFirst(&name); more; more = desktop.GetNext(&name))
            names.Add(name);
        names.Sort();
        std::vector<std::string> out;
        for (const wxString& entry : names)
            out.push_back(entry.utf8_string());
        return out;
    }
};

} // namespace

TEST_F(UpdateFrameTest, StartUpWithARefusingOrStallingSiteNeitherWaitsNorSpeaks)
{
    FirstStart();
    // The empty string marks the second pass: it is replaced by the stalling server's address
    // below and never becomes the site.
    for (const std::string& address : {HttpServer::RefusingAddress(), std::string()})
    {
        HttpServer stalling;
        stalling.Serve("/Tallora/TalloraLatestVersion", "", HttpServer::Mode::Stall);
        ScopedSite site(address.empty() ? stalling.Address() : address, 1500);
        wxStopWatch watch;
        LaterStart();
        // The check is under way, not waited for.
        EXPECT_LT(watch.Time(), 5000);
        ASSERT_NE(frame->versionCheck, nullptr);
        testsupport::FailOnAnyDialog noDialog;
        // The frame's timer polls the check and stops once there is a result, so its stopping
        // marks the end of the check. The stalled pass ends through the 1500 ms bound.
        EXPECT_TRUE(testsupport::RunEventLoopUntil(
            [&] { return !frame->timerNewVersion.IsRunning(); }, 15000));
        EXPECT_EQ(frame->versionCheck->resultCode, VersionCheck::Failed);
        // No window is made for a check.
        EXPECT_EQ(frame->newVersion, nullptr);
        // Inside the loop, so that the frame and its check are gone before the server and the site
        // they use.
        Dispose();
    }
}

TEST_F(UpdateFrameTest, TheWholeRoadThenItsFailures)
{
    FirstStart();
    HttpServer server;
    ScopedSite site(server.Address(), 5000);
    const std::string archive = MakeArchive();
    server.Serve("/Tallora/Tallora22123.tar.gz", archive, HttpServer::Mode::Pieces);

    // "Not now": the check ends, nothing is fetched.
    server.Serve("/Tallora/TalloraLatestVersion", VersionFileText("22123", Sha256Hex(archive)));
    LaterStart();
    {
        // A single answer: a second question would be reported as unexpected.
        RoadHook hook({wxID_NO});
        EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return hook.texts.GetCount() == 1; }, 15000));
        testsupport::RunPendingEvents();
        ASSERT_EQ(hook.texts.GetCount(), 1u);
        EXPECT_TRUE(hook.texts[0].StartsWith("You are using version 2.2122 of Tallora. Version 2.2123 is available\n\nWhat is new"))
            << hook.texts[0];
        EXPECT_FALSE(frame->timerNewVersion.IsRunning());
        EXPECT_EQ(frame->newVersion, nullptr);
        EXPECT_EQ(hook.updateWindows, 0);
    }
    // The probe is still the last request, so no GET of the archive followed the refusal.
    EXPECT_EQ(server.Requests().back(), "HEAD /Tallora/Tallora22123.tar.gz");
    Dispose();

    // A digest that does not match: the download is deleted, nothing else.
    struct Failure
    {
        const char* name;
        std::string versionFile;
        std::string archive;
    };
    // The first case serves a good archive under the digest of another text, so it fails at the
    // comparison. The second has the right digest for bytes that tar can't read, so it passes the
    // comparison and fails at the unpacking.
    const Failure failures[] = {
        {"digest mismatch", VersionFileText("22123", Sha256Hex("something else")), archive},
        {"tar failure", VersionFileText("22123", Sha256Hex("not an archive")), "not an archive"},
    };
    for (const Failure& failure : failures)
    {
        SCOPED_TRACE(failure.name);
        server.Serve("/Tallora/TalloraLatestVersion", failure.versionFile);
        server.Serve("/Tallora/Tallora22123.tar.gz", failure.archive, HttpServer::Mode::NoLength);
        // Kept to show that a failed update leaves the recorded version alone.
        const Strings before = Rows(Global(), "SELECT * FROM Versions");
        LaterStart();
        RoadHook hook({wxID_YES});
        wxString said;
        When closeAfterFailure(
            [&] {
                // newVersion is null until the question has been answered with Yes, so it is
                // tested first. The failure must also be on show in the modal window before its
                // button can be clicked.
                return frame->newVersion != nullptr && frame->newVersion->IsModal() &&
                       frame->newVersion->resultCode == NewVersion::Failed;
            },
            [&] {
                said = frame->newVersion->textStatus->GetLabel();
                EXPECT_EQ(frame->newVersion->button->GetLabelText(), "Close");
                testsupport::ExpectNothingCutOff(frame->newVersion);
                testsupport::ClickButton(frame->newVersion, ID_NEWVERSION_BUTTON);
            },
            20000);
        EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return closeAfterFailure.fired; }, 25000));
        testsupport::RunPendingEvents();
        EXPECT_EQ(hook.updateWindows, 1);
        EXPECT_FALSE(said.empty());
        EXPECT_FALSE(frame->IsClosing());
        // The data folder alone: neither the downloaded file nor a folder for unpacking is left.
        EXPECT_EQ(DesktopEntries(), (std::vector<std::string>{"Tallora"}));
        EXPECT_EQ(Rows(Global(), "SELECT * FROM Versions"), before);
        Dispose();
    }

    // A newer version listed without its archive's digest: refused before
    // anything is asked or downloaded.
    {
        // An empty digest makes VersionFileText() leave the SHA-256 line out altogether.
        server.Serve("/Tallora/TalloraLatestVersion", VersionFileText("22123", ""));
        const size_t requestsBefore = server.Requests().size();
        LaterStart();
        RoadHook hook({});
        EXPECT_TRUE(testsupport::RunEventLoopUntil(
            [&] { return frame->versionCheck != nullptr && frame->versionCheck->resultCode == VersionCheck::Failed; },
            25000));
        testsupport::RunPendingEvents();
        const auto requests = server.Requests();
        // One request more, the version file itself: the check fails before the probe, so there is
        // no HEAD either.
        EXPECT_EQ(requests.size(), requestsBefore + 1);
        EXPECT_EQ(requests.back(), "GET /Tallora/TalloraLatestVersion");
        EXPECT_EQ(hook.updateWindows, 0);
        EXPECT_TRUE(hook.texts.IsEmpty());
        EXPECT_EQ(DesktopEntries(), (std::vector<std::string>{"Tallora"}));
        Dispose();
    }

    // The whole road: the data aged while the program runs are migrated and
    // upgraded, the version recorded, the new version unpacked into a
    // folder of its own, and the frame closed.
    server.Serve("/Tallora/TalloraLatestVersion", VersionFileText("22123", Sha256Hex(archive)));
    server.Serve("/Tallora/Tallora22123.tar.gz", archive, HttpServer::Mode::Pieces);
    // With this name taken, the new version has to go to Tallora22123-2, the name the closing
    // message must then give.
    wxFileName::Mkdir(Desktop() + "Tallora22123", 0700); // a folder of the user's, kept
    LaterStart();
    // Done after the start, because a start migrates old data by itself. Aged now, the data can
    // only be brought up to date by the installation.
    testsupport::Exec(Global(), "ALTER TABLE Preferences DROP COLUMN CategorieCotisation;"
                                "UPDATE Versions SET Version='2.2117'");
    testsupport::Exec(Year(), "ALTER TABLE Budget DROP COLUMN Compte; PRAGMA user_version = 0");
    {
        RoadHook hook({wxID_YES, wxID_OK});
        // The frame may be gone by the time the loop looks again.
        wxWeakRef<Accounts> alive(frame);
        // The weak reference becomes null when the frame is destroyed, so it is tested before
        // IsClosing() is called through it.
        EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return !alive || alive->IsClosing(); }, 25000));
        ASSERT_EQ(hook.texts.GetCount(), 2u);
        EXPECT_EQ(hook.texts[1],
                  "Tallora22123-2 is on the Desktop.\n\nClick Ok in this message to close the "
                  "application.\n\nOnce the application is closed, drag Tallora22123-2 to replace "
                  "the current version, then restart the application.");
    }
    // The frame is closing or gone, and forgetting it keeps Dispose() in TearDown() from using a
    // dead pointer.
    frame = nullptr;
    testsupport::RunPendingEvents();
    EXPECT_EQ(ReadFile(Desktop() + "Tallora22123-2/Tallora/README"), "The new version.\n");
    EXPECT_EQ(DesktopEntries(), (std::vector<std::string>{"Tallora", "Tallora22123", "Tallora22123-2"}));
    // The running program migrates the data, so its own version 2.2122 replaces the 2.2117 set
    // above; 2.2123 is merely unpacked.
    EXPECT_EQ(Rows(Global(), "SELECT Version FROM Versions"), (Strings{"2.2122"}));
    // Opened afresh from disk, as the frame and its connection are no longer there.
    wxSQLite3Database global;
    global.Open(Global());
    EXPECT_TRUE(SqlColumnExists(&global, "Preferences", "CategorieCotisation"));
    global.Close();
    wxSQLite3Database year;
    year.Open(Year());
    EXPECT_TRUE(SqlColumnExists(&year, "Budget", "Compte"));
    year.Close();
}

TEST_F(UpdateFrameTest, ACancelledCloseLeavesTheFrameOnTheYearShown)
{
    FirstStart();
    HttpServer server;
    ScopedSite site(server.Address(), 5000);
    const std::string archive = MakeArchive();
    server.Serve("/Tallora/TalloraLatestVersion", VersionFileText("22123", Sha256Hex(archive)));
    server.Serve("/Tallora/Tallora22123.tar.gz", archive);
    // An earlier year: the installation upgrades it too.
    testsupport::MakeYearFile(Folder() + "Tallora2024.db");
    LaterStart();
    ASSERT_EQ(frame->baseFile, Year());
    // One reconciled transaction not yet validated makes the closing frame ask a further question,
    // the one that gets Cancel below.
    frame->nbRapprochesNonValides = 1;
    {
        // Yes to the update, OK to the message that closes the application, Cancel to the question
        // about reconciled transactions.
        RoadHook hook({wxID_YES, wxID_OK, wxID_CANCEL});
        EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return hook.texts.GetCount() == 3; }, 25000));
        testsupport::RunPendingEvents();
        EXPECT_TRUE(hook.texts[2].StartsWith("There are reconciled transactions"));
    }
    EXPECT_FALSE(frame->IsClosing());
    // The installation also went through the 2024 file. The connection must be back on 2025
    // afterwards, and the query below shows that it can be used.
    EXPECT_EQ(frame->db->GetDatabaseFilename("main"), Year());
    EXPECT_EQ(Scalar(*frame->db, "SELECT Compte FROM ComptesCourants"), "Main");
    EXPECT_FALSE(frame->windowInformation->IsShown());
    EXPECT_EQ(frame->storedVersion, "2.2122");
}

TEST_F(UpdateFrameTest, TheQuestionWaitsForADialogToClose)
{
    FirstStart();
    HttpServer server;
    ScopedSite site(server.Address(), 5000);
    // Neither the digest nor the one-byte archive is looked at: the probe finds the file and the
    // question is answered with No.
    server.Serve("/Tallora/TalloraLatestVersion", VersionFileText("22123", std::string(64, 'a')));
    server.Serve("/Tallora/Tallora22123.tar.gz", "x");
    LaterStart();
    // A dialog of the user's is up while the archive is found.
    wxDialog other(frame, wxID_ANY, "Other");
    // Starts as true, so that the test fails if the action that sets it never runs.
    bool seenWhileOpen = true;
    RoadHook hook({wxID_NO});
    bool found = false;
    wxStopWatch since;
    // Restarts the stopwatch when the archive is found, so the 400 ms below count from that moment
    // and not from the opening of the dialog.
    When archiveFound([&] { return frame->versionCheck->resultCode == VersionCheck::ArchiveFound; },
                      [&] {
                          found = true;
                          since.Start();
                      });
    // Several ticks of the frame's timer go by with the question held back.
    When close([&] { return found && since.Time() > 400; },
               [&] {
                   seenWhileOpen = hook.texts.GetCount() > 0;
                   other.EndModal(wxID_OK);
               });
    // Runs the loop that drives both timers and the frame's own. The dialog is a local child of
    // the frame and is destroyed at the end of the test, before TearDown() disposes of the frame.
    other.ShowModal();
    EXPECT_TRUE(close.fired);
    EXPECT_FALSE(seenWhileOpen);
    EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return hook.texts.GetCount() == 1; }, 15000));
}

TEST_F(UpdateFrameTest, OpeningAnOlderVersionsDataMigratesThenLoads)
{
    FirstStart();
    // FirstStart() has closed its frame, so the files are aged with no program using them, and the
    // next start finds them as an older version left them.
    testsupport::Exec(Global(), "ALTER TABLE Preferences DROP COLUMN CategorieCotisation;"
                                "ALTER TABLE Preferences DROP COLUMN DisplayTotalsToDate;"
                                "UPDATE Versions SET Version='2.2117'");
    // No site, so nothing but the migration can change the data during the start.
    ScopedSite none("");
    LaterStart();
    EXPECT_EQ(frame->storedVersion, "2.2122");
    EXPECT_EQ(frame->compte, "Main");
    EXPECT_EQ(Rows(Global(), "SELECT Version FROM Versions"), (Strings{"2.2122"}));
    // The columns are joined with "|": CategorieCotisation comes back empty and
    // DisplayTotalsToDate as N.
    EXPECT_EQ(Rows(Global(), "SELECT CategorieCotisation, DisplayTotalsToDate FROM Preferences"),
              (Strings{"|N"}));
}
