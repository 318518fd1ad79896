// The start-up sequence: data folder, settings file, catalogue check and the
// hand-over to the database opening.

#include "app_support.h"

#include "app/settings.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <fstream>
#include <string>

#include <pwd.h>
#include <unistd.h>

using namespace apptest;
using testsupport::TempDir;

namespace
{

// A frame whose database opening only records the folder it was given.
class StartUpTest : public ::testing::Test
{
protected:
    TempDir home;
    Accounts* frame = nullptr;
    // The folders handed to the database opening, in order; its size is the number of openings.
    wxArrayString opened;

    // The caller must store the result in frame, for TearDown to dispose of it. With runStartUp
    // false the test calls TimerStart itself; with true it runs the event loop until the opening
    // is reached.
    Accounts* NewFrame(bool runStartUp = false)
    {
        Accounts* made = MakeFrame(home.Path(), runStartUp);
        // Returning false ends the sequence after one opening; true would ask for a second one.
        made->startDataBaseHook = [this](const wxString& folder) {
            opened.Add(folder);
            return false;
        };
        return made;
    }
    // Runs after a failed ASSERT too, and before the members are destroyed, so the frame is gone
    // before its home folder. A test that has already disposed of its frame must set frame to
    // null.
    void TearDown() override
    {
        if (frame != nullptr)
            DisposeFrame(frame);
        // The settings file lies outside the temporary home, so one left behind would steer the
        // start-up of the next test.
        if (wxFileName::FileExists(SettingsFilePath("Tallora")))
            wxRemoveFile(SettingsFilePath("Tallora"));
    }
};

} // namespace

TEST_F(StartUpTest, FirstStartMakesAPrivateFolderAndOpensTheDatabases)
{
    ScopedEnv user("USER", "alice");
    frame = NewFrame(true);
    SeenMessage welcome;
    wxTEST_DIALOG(EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return !opened.empty(); })),
                  AnswerMessage(wxOK, &welcome));

    // Parents that did not exist (no Desktop folder) are made too, each
    // readable by the user only.
    const wxString folder = home.Path() + "alice/Desktop/Tallora/";
    EXPECT_TRUE(wxFileName::DirExists(folder));
    EXPECT_EQ(Permissions(home.Path() + "alice"), 0700);
    EXPECT_EQ(Permissions(home.Path() + "alice/Desktop"), 0700);
    EXPECT_EQ(Permissions(folder), 0700);
    EXPECT_EQ(frame->desktopFolder, home.Path() + "alice/Desktop/");
    EXPECT_EQ(frame->dataFolder, folder);
    EXPECT_EQ(frame->defaultDataFolder, folder);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], folder);

    EXPECT_TRUE(frame->firstRun);
    // Only the beginning and the end of the greeting are fixed here; the text between them may
    // change.
    EXPECT_TRUE(welcome.text.StartsWith("Tallora in a nutshell.\n\n"));
    EXPECT_TRUE(welcome.text.EndsWith("Full help is available under 'Help' menu."));
    EXPECT_EQ(welcome.caption, "Message");

    EXPECT_EQ(frame->sortColumn, "DateOperation");
    EXPECT_EQ(frame->sortDirection, "ASC");
    EXPECT_EQ(frame->archiveSuffix, ".tar.gz");
    EXPECT_EQ(frame->programFolder, ProgramFolder());
    EXPECT_EQ(frame->catalogFolder, ProgramFolder() + "en/");
    EXPECT_EQ(frame->selectFolderMessage, "Select the folder 'Tallora' where the databases will be stored");
    EXPECT_EQ(frame->createFolderMessage, "If necessary create a folder 'Tallora' and select it.");
    // The help book is read when Help is first opened, not at every start.
    EXPECT_EQ(frame->helpController, nullptr);
    // The settings file sits in the user's own configuration folder.
    EXPECT_EQ(frame->iniFile, testsupport::TestHome() + ".config/Tallora/tallora.ini");

    // Run again (as after the preferences): no second greeting.
    wxTEST_DIALOG(frame->TimerStart(), ExpectNoDialog().Optional());
    // Two openings in all: the one from the event loop and the one from the direct call.
    EXPECT_EQ(opened.size(), 2u);
    DisposeFrame(frame);

    // A second start finds the folder: no greeting, the same folder opened.
    opened.Clear();
    frame = NewFrame(true);
    // The list was cleared before this start; otherwise the wait would be over at once on the
    // earlier entries.
    wxTEST_DIALOG(EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return !opened.empty(); })),
                  ExpectNoDialog().Optional());
    EXPECT_FALSE(frame->firstRun);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], folder);
}

TEST_F(StartUpTest, WithoutUserTheLoginNameNamesTheHomeFolder)
{
    ScopedEnv user("USER", nullptr);
    // The expected name is read from the system's entry for the effective user, so the test holds
    // under whichever account runs it.
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    frame = NewFrame();
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK));
    EXPECT_EQ(frame->desktopFolder, home.Path() + wxString(entry->pw_name) + "/Desktop/");
    EXPECT_TRUE(wxFileName::DirExists(frame->dataFolder));
}

TEST_F(StartUpTest, OpeningThatAsksForItRunsTwice)
{
    frame = NewFrame();
    int calls = 0;
    // This replaces the recording hook of NewFrame. The first call returns true (1 == 1) and asks
    // for another; the second returns false (2 == 1) and ends it.
    frame->startDataBaseHook = [&](const wxString&) { return ++calls == 1; };
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK));
    EXPECT_EQ(calls, 2);
}

TEST_F(StartUpTest, SettingsFileChoosesTheDataFolderAndThePurge)
{
    TempDir chosen, former;
    // The file has to be written before TimerStart, which reads it.
    ASSERT_TRUE(WriteSettingsFile(SettingsFilePath("Tallora"), chosen.Path(), former.Path()));
    frame = NewFrame();
    wxTEST_DIALOG(frame->TimerStart(), ExpectNoDialog().Optional());
    EXPECT_EQ(frame->dataFolder, chosen.Path());
    // The default folder is still worked out from the desktop folder, even though the settings
    // name another.
    EXPECT_EQ(frame->defaultDataFolder, frame->desktopFolder + "Tallora/");
    EXPECT_EQ(frame->purgeFolder, former.Path());
    EXPECT_FALSE(frame->firstRun);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], chosen.Path());
}

TEST_F(StartUpTest, PurgeNeverNamesTheFolderBeingOpened)
{
    TempDir chosen;
    // The same folder, written another way.
    const wxString sameFolder = chosen.Path() + "./";
    // The added "./" makes the two texts differ while they name one directory, so comparing them
    // as plain strings would not be enough.
    ASSERT_TRUE(WriteSettingsFile(SettingsFilePath("Tallora"), chosen.Path(), sameFolder));
    frame = NewFrame();
    // An old value is planted first, so that the empty result below shows the start-up cleared it
    // and did not just leave it unset.
    frame->purgeFolder = chosen.Path();
    wxTEST_DIALOG(frame->TimerStart(), ExpectNoDialog().Optional());
    EXPECT_EQ(frame->dataFolder, chosen.Path());
    EXPECT_TRUE(frame->purgeFolder.empty());
}

TEST_F(StartUpTest, MissingChosenFolderFallsBackToTheDefault)
{
    const wxString gone = home.Path() + "unplugged/disk/";
    ASSERT_TRUE(WriteSettingsFile(SettingsFilePath("Tallora"), gone, ""));
    frame = NewFrame();
    SeenMessage seen;
    // Two messages are expected: the first names the folder that is gone, the second is the
    // greeting, because the default folder is new in this home.
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK, &seen), AnswerMessage(wxOK));
    EXPECT_TRUE(seen.text.Contains(gone)) << seen.text;
    EXPECT_EQ(frame->dataFolder, frame->defaultDataFolder);
    // The start-up must not make the absent folder itself, as it does for the default one.
    EXPECT_FALSE(wxFileName::DirExists(gone));
    EXPECT_TRUE(frame->purgeFolder.empty());
}

TEST_F(StartUpTest, DatabaseErrorOfTheOpeningIsCaught)
{
    frame = NewFrame();
    // The return type has to be spelled out: a body that only throws would be deduced as void,
    // which does not fit a hook returning bool.
    frame->startDataBaseHook = [](const wxString&) -> bool {
        throw wxSQLite3Exception(WXSQLITE_ERROR, "no such table: Ordinals");
    };
    SeenMessage seen;
    // The first answer is for the greeting, which comes before the opening; the error message is
    // the second dialog.
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK), AnswerMessage(wxOK, &seen));
    EXPECT_EQ(seen.text, "Database Error\n\nTransaction not recorded");
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_FALSE(frame->IsClosing());
}

TEST_F(StartUpTest, OpeningThatClosedTheFrameEndsTheSequence)
{
    frame = NewFrame();
    // The frame is closed from inside its own TimerStart, which must then return without going on
    // to the databases.
    frame->startDataBaseHook = [this](const wxString&) {
        frame->Close();
        return false;
    };
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK));
    // The frame can still be read here because a closed window is deleted later, from the event
    // loop. RunPendingEvents below lets that happen, so these checks must come before it, and
    // frame is then set to null to keep TearDown off a deleted object.
    EXPECT_TRUE(frame->IsClosing());
    EXPECT_EQ(frame->db, nullptr);
    testsupport::RunPendingEvents();
    frame = nullptr;
}

TEST_F(StartUpTest, CatalogueThatDidNotLoadIsChecked)
{
    // A language whose catalogue folder the test owns: <program>/zz/.
    const wxString folder = ProgramFolder() + "zz/";
    const wxString file = folder + "zz_ZZ.mo";
    struct Cleanup
    {
        wxString folder;
        ~Cleanup() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }
    } cleanup{folder};

    enum FileState
    {
        Missing,
        WrongSize,
        RightSize
    };
    struct Case
    {
        FileState state;
        bool firstRun;
        int firstAnswer;  // 0: no question
        int secondAnswer; // 0: no second question
        const char* ending;
        bool opens;
    };
    // In the fourth row the catalogue is missing: yes to the first question leads to a second one
    // about the French catalogue, and no to that ends the program, so opens is false. In the last
    // row both answers are yes and the database is opened.
    const Case cases[] = {
        {RightSize, false, 0, 0, "", true},
        {Missing, false, wxNO, 0, "inaccessible.", false},
        {WrongSize, true, wxNO, 0, "inutilisable.", false},
        {Missing, false, wxYES, wxNO, "inaccessible.", false},
        // The greeting of a first run comes between the two questions.
        {WrongSize, true, wxYES, wxYES, "inutilisable.", true},
    };
    for (const Case& c : cases)
    {
        TempDir caseHome;
        // An existing data folder is what makes the start not a first run, so it is made
        // beforehand at the path the start-up will work out.
        if (!c.firstRun)
            MakePrivateFolder(caseHome.Path() + CurrentUserName() + "/Desktop/Tallora");
        // Removes the catalogue written by the previous case; a case with state Missing relies on
        // it.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        frame = MakeFrame(caseHome.Path());
        frame->startDataBaseHook = [this](const wxString& opening) {
            opened.Add(opening);
            return false;
        };
        if (c.state != Missing)
        {
            wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
            // The file is filled with 'x' and is no real catalogue, yet RightSize must raise no
            // question: the check goes by the size, frame->catalogSize bytes against 3.
            const std::string bytes(c.state == RightSize ? frame->catalogSize : 3, 'x');
            wxFFile out(file, "wb");
            out.Write(bytes.data(), bytes.size());
        }
        opened.Clear();
        // These three fields put the frame in the state of a language whose catalogue failed to
        // load. They are set after MakeFrame and before TimerStart, which acts on them.
        frame->language = "zz";
        frame->localeShortName = "zz_ZZ";
        frame->catalogLoaded = false;

        SeenMessage first, second;
        if (c.firstAnswer == 0)
        {
            // The expected dialogs are arguments of the macro, in the order they appear, so each
            // sequence needs a call of its own.
            wxTEST_DIALOG(frame->TimerStart(), ExpectNoDialog().Optional());
        }
        else if (c.secondAnswer == 0)
        {
            wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(c.firstAnswer, &first));
        }
        else if (c.firstRun)
        {
            wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(c.firstAnswer, &first),
                          AnswerMessage(wxOK), AnswerMessage(c.secondAnswer, &second));
        }
        else
        {
            wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(c.firstAnswer, &first),
                          AnswerMessage(c.secondAnswer, &second));
        }

        if (c.firstAnswer != 0)
        {
            EXPECT_TRUE(first.text.StartsWith("Le fichier de traduction 'zz_ZZ.mo' est ")) << first.text;
            EXPECT_TRUE(first.text.Contains(wxString(c.ending) + "\n\n\nL'application tentera de recharger"))
                << first.text;
            EXPECT_TRUE(first.text.EndsWith("\n\nRecharger ?"));
            EXPECT_EQ(first.caption, "Message");
            EXPECT_TRUE(first.style & wxYES_NO);
        }
        if (c.secondAnswer != 0)
        {
            // The second question always says "inaccessible", even after a first one about a wrong
            // size, because it concerns another file, the French catalogue.
            EXPECT_TRUE(second.text.StartsWith("Le fichier de traduction 'fr/fr_FR.mo' est inaccessible.\n"
                                               "L'application tentera"))
                << second.text;
        }
        EXPECT_EQ(!opened.empty(), c.opens);
        // Declining ends the program before any database is opened.
        EXPECT_EQ(frame->IsClosing(), !c.opens);
        // The frame goes before caseHome, which is deleted at the end of this round; the null
        // keeps TearDown from disposing of the last frame twice.
        DisposeFrame(frame);
        frame = nullptr;
    }
}

TEST(StartUpLibraries, TheProgramsCodeBringsNoWebEngine)
{
    // The web engine comes with the quote pages' module, on the first
    // request; this test program links all of the program's code and has
    // asked for none.
    std::ifstream maps("/proc/self/maps");
    // The kernel lists here the files mapped into this process, shared libraries among them, so a
    // library linked in directly or through another would show by its path.
    std::string line;
    // Guards against an empty pass: if the list could not be opened, the loop would check nothing
    // and report no failure.
    bool mapsRead = false;
    while (std::getline(maps, line))
    {
        mapsRead = true;
        EXPECT_EQ(line.find("webkit"), std::string::npos) << line;
        EXPECT_EQ(line.find("javascriptcore"), std::string::npos) << line;
    }
    EXPECT_TRUE(mapsRead);
}
