// The frame's Preferences command: the move of the data folder, the card
// payment instrument and the reload of the shown account, with the real
// frame and the real dialog.

#include "harness.h"

#include "fixtures.h"
#include "messages.h"

#include "app/accounts.h"
#include "app/preferences.h"
#include "app/settings.h"

#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/filepicker.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>

#include <unistd.h>

using namespace testsupport;
using namespace appdialogs;

namespace
{

// Fills the preferences dialog the handler opens (it is not shown), runs the
// steps on it and presses OK unless the steps give another result.
class DrivePreferences : public wxExpectModalBase<Preferences, DrivePreferences>
{
public:
    // The steps are held by value, since the expectation object is copied when it is handed to the
    // test dialog hook.
    explicit DrivePreferences(std::function<int(Preferences&)> steps) : steps(std::move(steps)) {}

protected:
    // Called in place of the modal loop; the id returned here is what ShowModal gives to the
    // frame's handler.
    int OnInvoked(Preferences* dialog) const override
    {
        // As the dialog is never shown, the event that fills its controls has to be triggered by
        // hand, and before the steps touch them.
        dialog->InitDialog();
        return steps(*dialog);
    }

private:
    std::function<int(Preferences&)> steps;
};

// Nobody clicks the button here, so the saving it would do is called directly. Returning wxID_OK
// without it would leave the settings unwritten. When saving is refused the result is Cancel.
int PressOk(Preferences& dialog)
{
    return dialog.SaveSettings() ? wxID_OK : wxID_CANCEL;
}

// Picks a folder as the folder picker would.
void PickFolder(Preferences& dialog, const wxString& folder, bool removeOriginals)
{
    dialog.dirPickerDefaultDir->SetPath(folder);
    wxFileDirPickerEvent picked(wxEVT_DIRPICKER_CHANGED, dialog.dirPickerDefaultDir,
                                ID_DIRPICKERCTRL_DEFAULT_DIR, folder);
    dialog.dirPickerDefaultDir->GetEventHandler()->ProcessEvent(picked);
    // Set after the event, which is what enables this choice. Both buttons are set so that they
    // cannot disagree.
    dialog.radioRemove->SetValue(removeOriginals);
    dialog.radioMaintain->SetValue(!removeOriginals);
}

// A frame as the program makes it, its home under a temporary folder, whose
// database opening only records the folder it is given. Its start-up has
// run once on the default folder, where a global and a year file are open.
class PreferencesHandlerTest : public ::testing::Test
{
protected:
    // The order counts. The settings file goes first, as a start-up would follow a folder recorded
    // in it; the default folder must exist before the frame starts; and the bases are opened last,
    // because the replaced start-up opens none.
    void SetUp() override
    {
        RemoveSettingsFile();
        // The final slash is part of the value, since file names are appended to it directly.
        defaultFolder = home.Path() + CurrentUserName() + "/Desktop/Tallora/";
        ASSERT_TRUE(MakePrivateFolder(defaultFolder)); // not a first run: no welcome text
        frame = NewFrame();
        frame->TimerStart();
        ASSERT_EQ(frame->dataFolder, defaultFolder);

        OpenNewGlobalBase(*frame->globalDb, defaultFolder + "Tallora.db");
        OpenNewYearBase(*frame->db, defaultFolder + "Tallora2025.db");
        // One account for each kind of view: an ordinary one, one with stocks and a loan.
        frame->db->ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES "
                                 "('Bank', 'Checking', 0), ('Shares', 'Stocks', 1), "
                                 "('House', 'Loan', 2)");
        // These fields are set by hand, to give the frame a year file, a shown account, a horizon
        // and a list font to work with.
        frame->baseFile = defaultFolder + "Tallora2025.db";
        frame->compte = "Bank";
        frame->daysInAdvanceText = "15";
        frame->listFont = wxFont(wxFontInfo(11));
        // Each file holds just its own name as text: the move copies files by name, so they need
        // not be real databases.
        for (const char* name : {"Tallora2023.db", "Tallora2024.db", "Tallora2026.db"})
            WriteFile(defaultFolder + name, name);
        // TimerStart has already recorded a folder; cleared, the list shows just what the test
        // itself sets off.
        opened.clear();
    }

    void TearDown() override
    {
        Dispose(frame);
        RemoveSettingsFile();
    }

    // Called before and after a test, so that a folder recorded by one does not steer the start-up
    // of the next.
    static void RemoveSettingsFile()
    {
        if (wxFileName::FileExists(SettingsFilePath("Tallora")))
            wxRemoveFile(SettingsFilePath("Tallora"));
    }

    // The frame is built in two steps so that its home folder is set before Create runs.
    Accounts* NewFrame()
    {
        auto* made = new Accounts();
        made->homeRoot = home.Path();
        made->Create(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition, wxSize(1280, 800),
                     wxDEFAULT_FRAME_STYLE);
        // Stopped so that the start-up runs when a test calls TimerStart, and not at some moment
        // in the middle of it.
        made->timerStart.Stop();
        // Captures the fixture, so the frame must be disposed of before the fixture goes away;
        // TearDown sees to that.
        made->startDataBaseHook = [this](const wxString& folder) {
            opened.Add(folder);
            return false;
        };
        return made;
    }

    // Also used for the second frame of a test, whose year database may never have been opened,
    // hence the check before closing it.
    static void Dispose(Accounts* made)
    {
        made->timerStart.Stop();
        if (made->db != nullptr && made->db->IsOpen())
            made->db->Close();
        made->ReleaseResources();
        // Destroy only schedules the deletion of a frame, so pending events are run straight after
        // it.
        made->Destroy();
        RunPendingEvents();
    }

    // The handler runs inside ProcessEvent, dialogs included, so everything it does is finished
    // when this returns.
    void ClickPreferences()
    {
        wxCommandEvent click(wxEVT_MENU, ID_MENUITEM_GESTION_PREFERENCES);
        frame->GetEventHandler()->ProcessEvent(click);
    }

    wxArrayString SettingsLines() { return FileLines(SettingsFilePath("Tallora")); }

    TempDir home;
    // A folder outside the home, as the target of a move.
    TempDir elsewhere;
    wxString defaultFolder;
    Accounts* frame = nullptr;
    wxArrayString opened; // folders the start-up opened
};

} // namespace

// Follows a move to its end: the copied files, the folder the running frame uses, the settings
// file, and a second frame that starts from that file.
TEST_F(PreferencesHandlerTest, MovedFolderIsUsedNowAndAtTheNextStart)
{
    // Given without a final slash, while the checks below expect one: the frame has to add it.
    const wxString target = elsewhere.Path() + "books";
    wxFileName::Mkdir(target);
    SeenMessage told;
    // The dialogs are expected in this order, the preferences and then the message. One missing or
    // one too many fails the test.
    wxTEST_DIALOG(ClickPreferences(), DrivePreferences([&](Preferences& dialog) {
                      PickFolder(dialog, target, true);
                      return PressOk(dialog);
                  }),
                  AnswerMessage(wxID_OK, &told));

    EXPECT_TRUE(told.text.StartsWith("All database files have been copied to the new folder. "
                                     "Tallora will now use the new folder.\n\nFiles in '" +
                                     defaultFolder + "' will be removed"))
        << told.text;
    for (const char* name : {"Tallora.db", "Tallora2023.db", "Tallora2024.db", "Tallora2025.db",
                             "Tallora2026.db"})
        EXPECT_TRUE(wxFileName::FileExists(target + "/" + name)) << name;
    ASSERT_EQ(opened.size(), 1u) << "the start-up runs again";
    EXPECT_EQ(opened[0], target + "/");
    EXPECT_EQ(frame->dataFolder, target + "/");
    EXPECT_FALSE(frame->purgeAllowed) << "nothing is removed while this run goes on";
    const wxArrayString lines = SettingsLines();
    // The file holds the folder in use, then the one to be emptied, then a record of the copies
    // made.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], target + "/");
    EXPECT_EQ(lines[1], defaultFolder);
    EXPECT_TRUE(lines[2].StartsWith("PurgeCopies=")) << "the originals as they were copied";

    // The next start of the program opens the new folder too, and would
    // empty only the old one.
    Accounts* next = NewFrame();
    next->TimerStart();
    EXPECT_EQ(next->dataFolder, target + "/");
    EXPECT_EQ(next->purgeFolder, defaultFolder);
    Dispose(next);
}

// Files are copied in the order of their names. Tallora.db and the 2023 file arrive, the 2024 file
// fails, and the 2025 file must not be tried. Nothing in the old folder is removed.
TEST_F(PreferencesHandlerTest, FailedCopyIsToldAndTheOldFolderStaysInUse)
{
    const wxString target = elsewhere.Path();
    wxRemoveFile(defaultFolder + "Tallora2024.db"); // the third of five cannot be read
    // A link to a file that does not exist is listed like any other but cannot be read. This holds
    // for root too, whom a permission bit would not stop.
    ASSERT_EQ(symlink((home.Path() + "gone").fn_str(), (defaultFolder + "Tallora2024.db").fn_str()),
              0);
    SeenMessage told;
    wxTEST_DIALOG(ClickPreferences(), DrivePreferences([&](Preferences& dialog) {
                      PickFolder(dialog, target, true);
                      // An unrelated setting is changed as well, to show that a failed copy does
                      // not hold back the rest.
                      dialog.checkBoxTotalsToDate->SetValue(true);
                      return PressOk(dialog);
                  }),
                  AnswerMessage(wxID_OK, &told));

    EXPECT_EQ(told.text, "File " + defaultFolder + "Tallora2024.db not copied. Copy interrupted.");
    EXPECT_TRUE(wxFileName::FileExists(target + "Tallora.db"));
    EXPECT_TRUE(wxFileName::FileExists(target + "Tallora2023.db"));
    EXPECT_FALSE(wxFileName::Exists(target + "Tallora2025.db"));
    EXPECT_TRUE(SettingsLines().empty()) << "a failed copy records nothing";
    EXPECT_TRUE(frame->purgeAllowed);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], defaultFolder) << "the databases reopen from the folder in use";
    EXPECT_TRUE(frame->displayTotalsToDate) << "the stored settings are applied all the same";
    EXPECT_TRUE(wxFileName::Exists(defaultFolder + "Tallora.db"));
}

// The second value is the same folder with its last slash cut off. No message is expected after
// the dialog, so announcing a move would fail the test as well.
TEST_F(PreferencesHandlerTest, FolderInUseGivenWithOrWithoutFinalSlashMovesNothing)
{
    for (const wxString& chosen : {defaultFolder, defaultFolder.BeforeLast('/')})
    {
        opened.clear();
        wxTEST_DIALOG(ClickPreferences(), DrivePreferences([&](Preferences& dialog) {
                          PickFolder(dialog, chosen, true);
                          return PressOk(dialog);
                      }));
        // OK runs the start-up again even when nothing moves, so one opening is expected on each
        // pass.
        ASSERT_EQ(opened.size(), 1u) << chosen;
        EXPECT_EQ(opened[0], defaultFolder) << chosen;
        EXPECT_TRUE(SettingsLines().empty()) << "no move: the settings file stays as it was";
        EXPECT_TRUE(frame->purgeAllowed);
    }
}

// Four switches in a row: a name, another, the first again, then blanks. Returning to "Paypal"
// must reuse its instrument, so two are added and not three, and emptying the setting deletes
// neither.
TEST_F(PreferencesHandlerTest, CardPaymentSystemSwitchedABAAndEmptied)
{
    // A new year file may bring rows of its own, so the counts before the switches are subtracted
    // later.
    const long instruments = Count(*frame->db, "SELECT COUNT(*) FROM Instruments");
    const long terms = Count(*frame->db, "SELECT COUNT(*) FROM DBTerms");
    for (const char* name : {"Paypal", "Pay'lib", "Paypal", "  "})
    {
        wxTEST_DIALOG(ClickPreferences(), DrivePreferences([&](Preferences& dialog) {
                          dialog.textCtrlCardPaymentSystem->SetValue(name);
                          return PressOk(dialog);
                      }));
        // The replaced start-up does not reopen the database, so it has to stay open for the next
        // switch to write to it.
        ASSERT_TRUE(frame->db->IsOpen()) << name;
    }
    EXPECT_EQ(frame->cardPaymentSystem, "");
    EXPECT_EQ(Count(*frame->db, "SELECT COUNT(*) FROM Instruments") - instruments, 2);
    // The doubled quote is SQL for the single apostrophe in the name, which must have been stored
    // once and whole.
    EXPECT_EQ(Count(*frame->db, "SELECT COUNT(*) FROM Instruments WHERE Instrument IN "
                                "('Paypal', 'Pay''lib')"),
              2);
    EXPECT_EQ(Count(*frame->db, "SELECT COUNT(*) FROM DBTerms") - terms, 2);
    EXPECT_EQ(Value(*frame->globalDb, "SELECT CardPaymentSystem FROM Preferences"), "");
}

TEST_F(PreferencesHandlerTest, ShownAccountIsReloadedWithTheViewOfItsType)
{
    struct Case
    {
        const char* account;
        const char* type;
        bool stocksShown;
    };
    const Case cases[] = {{"Shares", "Stocks", true}, {"House", "Loan", false}};
    for (const Case& c : cases)
    {
        frame->compte = c.account;
        // Type and view are set wrong on purpose: "Checking" matches neither account and the view
        // is the opposite of the expected one, so the checks pass only after a real reload.
        frame->compteType = "Checking";
        frame->stocksAccountShown = !c.stocksShown;
        wxTEST_DIALOG(ClickPreferences(),
                      DrivePreferences([](Preferences&) { return wxID_CANCEL; }));
        EXPECT_EQ(frame->compteType, c.type) << c.account;
        EXPECT_EQ(frame->stocksAccountShown, c.stocksShown) << c.account;
        EXPECT_EQ(frame->currentAccountShown, !c.stocksShown) << c.account;
    }
    EXPECT_TRUE(opened.empty()) << "Abandon runs no start-up";
}

// The horizon counts days from the fixed 10 March 2025: 20 days give the 30th, and -3 gives the
// 7th. End of month gives day 32, which is no date but sorts after the 31st when ISO dates are
// compared as text.
TEST_F(PreferencesHandlerTest, NewHorizonGivesTheLatestDateShown)
{
    frame->SetToday(wxDateTime(10, wxDateTime::Mar, 2025));
    struct Case
    {
        const char* days; // "-1": the end-of-month box
        const char* cutoff;
    };
    const Case cases[] = {{"20", "2025-03-30"}, {"-1", "2025-03-32"}, {"-3", "2025-03-07"}};
    for (const Case& c : cases)
    {
        wxTEST_DIALOG(ClickPreferences(), DrivePreferences([&](Preferences& dialog) {
                          if (wxString(c.days) == "-1")
                          {
                              // The value -1 stands for the box, so this case goes through it.
                              // SetValue sends no event for a check box, so the click is sent as
                              // well.
                              dialog.checkBoxEndOfMonth->SetValue(true);
                              wxCommandEvent click(wxEVT_CHECKBOX, ID_CHECKBOX_END_OF_MONTH);
                              dialog.checkBoxEndOfMonth->GetEventHandler()->ProcessEvent(click);
                          }
                          else
                              dialog.textCtrlDays->SetValue(c.days);
                          return PressOk(dialog);
                      }));
        // The frame keeps the text exactly as given, and the cutoff is worked out from it.
        EXPECT_EQ(frame->daysInAdvanceText, c.days);
        EXPECT_EQ(frame->cutoffDate, c.cutoff) << c.days;
    }
}
