// The version check and the archive probe against a server of the test's
// own: what each answer gives, and that none of them says a word or makes
// the user wait.

#include "fixture.h"

#include "app/accounts.h"
#include "update/newversion.h"
#include "update/versioncheck.h"
#include "update/sha256.h"

#include <algorithm>

#include <wx/dir.h>
#include <wx/stopwatch.h>

using namespace updatetest;

namespace
{

// The caller owns the result; the tests wrap it in a unique_ptr. The default version 2.2122 is the
// baseline of the listed digits: 22122 is the same version, 22123 a newer one.
VersionCheck* MakeCheck(const wxString& version = "2.2122", const wxString& locale = "en_GB")
{
    return new VersionCheck("Tallora", ".tar.gz", version, locale);
}

// The window has no parent to delete it, so a test that makes one must end with Destroy(). desktop
// is the folder the download is written to, a temporary one here, so that leftovers can be looked
// for.
NewVersion* MakeWindow(const wxString& desktop)
{
    return new NewVersion(nullptr, wxID_ANY, "New version", wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxTAB_TRAVERSAL | wxSTAY_ON_TOP, "Tallora", desktop, *wxNORMAL_FONT,
                          ".tar.gz", "2.2122");
}

// Runs the check to its end (bounded) and gives the result code.
int Check(VersionCheck* check)
{
    // The request is answered through the event loop, so the loop has to run until resultCode
    // leaves Pending. If 15 seconds go by first, Pending itself is returned, and no caller expects
    // that value.
    check->CheckNewVersion();
    testsupport::RunEventLoopUntil([&] { return check->resultCode != VersionCheck::Pending; }, 15000);
    return check->resultCode;
}

} // namespace

TEST(VersionCheck, ListedVersionsAndAnswersOfTheSite)
{
    HttpServer server;
    ScopedSite site(server.Address());
    const std::string path = "/Tallora/TalloraLatestVersion";
    struct Case
    {
        const char* name;
        std::string body;
        HttpServer::Mode mode;
        int result;
    };
    // Starts with the line feed that ends the version line and stops at the marker of the
    // description. The 64 letters only have the shape of a SHA-256 digest: no archive is served in
    // this test, so nothing is compared with them.
    const std::string digest = "\nSHA-256 " + std::string(64, 'a') + "\nWhat";
    // Versions are not compared as whole numbers: 30 is less than 22122, yet 3.0 must come out
    // newer than 2.2122. A value with a dot in it, 2.2123, is not taken as a newer version, while
    // bare digits without "V=" still are. The digest matters just for a newer version, so the
    // older one without it stays UpToDate.
    const Case cases[] = {
        {"same", "V=22122" + digest, HttpServer::Mode::Whole, VersionCheck::UpToDate},
        {"newer", "V=22123" + digest, HttpServer::Mode::Whole, VersionCheck::NewerListed},
        {"older", "V=22121" + digest, HttpServer::Mode::Whole, VersionCheck::UpToDate},
        {"3.0", "V=30" + digest, HttpServer::Mode::Whole, VersionCheck::NewerListed},
        {"not digits", "V=2.2123" + digest, HttpServer::Mode::Whole, VersionCheck::UpToDate},
        {"no =", "22123" + digest, HttpServer::Mode::Whole, VersionCheck::NewerListed},
        {"pieces", std::string(500, ' ') + "V=22123" + digest, HttpServer::Mode::Pieces,
         VersionCheck::NewerListed},
        {"no length", "V=22123" + digest, HttpServer::Mode::NoLength, VersionCheck::NewerListed},
        {"stalled", "", HttpServer::Mode::Stall, VersionCheck::Failed},
        // A newer version without the archive's digest is refused before
        // anything is downloaded.
        {"no digest", "V=22123\nWhat", HttpServer::Mode::Whole, VersionCheck::Failed},
        {"no line feed", "V=22123", HttpServer::Mode::Whole, VersionCheck::Failed},
        {"older without digest", "V=22121\nWhat", HttpServer::Mode::Whole, VersionCheck::UpToDate},
    };
    testsupport::FailOnAnyDialog noDialog;
    for (const Case& c : cases)
    {
        // Each case replaces the answer at the same path, so the cases can't run at the same time.
        server.Serve(path, c.body, c.mode);
        std::unique_ptr<VersionCheck> check(MakeCheck());
        wxStopWatch watch;
        EXPECT_EQ(Check(check.get()), c.result) << c.name;
        // Tighter than the 15 seconds Check() allows. The stalled case depends on the 1500 ms
        // bounds that ScopedSite sets by default.
        EXPECT_LT(watch.Time(), 10000) << c.name;
        if (c.result == VersionCheck::NewerListed)
        {
            // The address is built from the listed digits, not the dotted version: V=22123 gives
            // /Tallora/Tallora22123.tar.gz and V=30 gives /Tallora/Tallora30.tar.gz.
            EXPECT_EQ(check->downloadUrl,
                      wxString::FromUTF8(server.Address()) + "/Tallora/Tallora" +
                          check->latestDigits + ".tar.gz")
                << c.name;
        }
    }
    // A missing file and a refused connection fail without a word.
    server.Remove(path);
    std::unique_ptr<VersionCheck> missing(MakeCheck());
    EXPECT_EQ(Check(missing.get()), VersionCheck::Failed);
    {
        // The inner site replaces the outer one for this block and its destructor puts the
        // server's address back. The check is declared after it and so is destroyed before the
        // site changes.
        ScopedSite refusing(HttpServer::RefusingAddress());
        std::unique_ptr<VersionCheck> refused(MakeCheck());
        EXPECT_EQ(Check(refused.get()), VersionCheck::Failed);
    }
    // An empty site ends the check at once.
    {
        ScopedSite none("");
        std::unique_ptr<VersionCheck> check(MakeCheck());
        // Called directly rather than through Check(): the result must be there on return, without
        // the event loop having run.
        check->CheckNewVersion();
        EXPECT_EQ(check->resultCode, VersionCheck::UpToDate);
    }
    testsupport::RunPendingEvents();
}

TEST(VersionCheck, WhatIsNewInTheUserLanguageAndTheProbeAsksForHeadersOnly)
{
    HttpServer server;
    ScopedSite site(server.Address());
    // The digest is not that of the archive served below. The probe still succeeds, because it
    // reads headers and has no contents to compare.
    server.Serve("/Tallora/TalloraLatestVersion", VersionFileText("22123", std::string(64, 'c')));
    server.Serve("/Tallora/Tallora22123.tar.gz", MakeArchive());

    std::unique_ptr<VersionCheck> french(MakeCheck("2.2122", "fr_FR"));
    ASSERT_EQ(Check(french.get()), VersionCheck::NewerListed);
    // No catalogue is loaded here: the marker is "What" itself.
    EXPECT_TRUE(french->whatsNew.StartsWith("What is new"));
    EXPECT_EQ(french->archiveSha256, std::string(64, 'c'));

    // The wait below relies on VerifyFileExists() putting resultCode back to Pending. Left at
    // NewerListed from the check, it would end the wait at once.
    french->VerifyFileExists();
    testsupport::RunEventLoopUntil([&] { return french->resultCode != VersionCheck::Pending; }, 15000);
    EXPECT_EQ(french->resultCode, VersionCheck::ArchiveFound);
    const auto requests = server.Requests();
    // An assertion, since the two lines after it index the list. The exact count also shows that
    // neither step asked twice.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "GET /Tallora/TalloraLatestVersion");
    EXPECT_EQ(requests[1], "HEAD /Tallora/Tallora22123.tar.gz");

    std::unique_ptr<VersionCheck> english(MakeCheck("2.2122", "en_GB"));
    ASSERT_EQ(Check(english.get()), VersionCheck::NewerListed);
    // The description stops at the blank line of the version file, so the French sentence after it
    // is left out.
    EXPECT_EQ(english->whatsNew, "What is new: faster reports.");

    // A probe of an archive that is not there fails.
    server.Remove("/Tallora/Tallora22123.tar.gz");
    english->VerifyFileExists();
    testsupport::RunEventLoopUntil([&] { return english->resultCode != VersionCheck::Pending; }, 15000);
    EXPECT_EQ(english->resultCode, VersionCheck::Failed);
}

TEST(Download, CancelStopsItAndLeavesNothingBehind)
{
    HttpServer server;
    // The bounds are 5 seconds rather than the default 1.5, to leave time for the cancel to arrive
    // while the stalled request is still open.
    ScopedSite site(server.Address(), 5000);
    server.Serve("/Tallora/Tallora22123.tar.gz", "", HttpServer::Mode::Stall);
    testsupport::TempDir desktop;
    NewVersion* window = MakeWindow(desktop.Path());
    // No check has run here, so the two values a check would have found are filled in by hand.
    window->latestDigits = "22123";
    window->downloadUrl = wxString::FromUTF8(server.Address()) + "/Tallora/Tallora22123.tar.gz";
    bool sawTemporaryFile = false;
    // Both conditions are needed: the window must be in its modal loop for the button to end it,
    // and the request must have reached the server for there to be a download to cancel. The
    // action runs from a timer inside ShowModal() below.
    When cancel(
        [&] { return window->IsModal() && server.Requests().size() == 1; },
        [&] {
            EXPECT_EQ(window->textStatus->GetLabel(), "Downloading version 2.2123");
            EXPECT_EQ(window->button->GetLabelText(), "Cancel");
            testsupport::ExpectNothingCutOff(window);
            wxArrayString files;
            wxDir::GetAllFiles(desktop.Path(), &files);
            // Checked while the download is open. Without it, the empty folder at the end could
            // also mean that no file was ever made.
            sawTemporaryFile = files.GetCount() == 1;
            testsupport::ClickButton(window, ID_NEWVERSION_BUTTON);
        });
    // Never waits for ever: a window still up 20 s on is ended.
    wxStopWatch since;
    // The limit of 25000 ms is needed because the default of 15000 would stop this timer before
    // the 20 seconds are up. Ending with 1 makes the comparison with 5101 fail instead of hanging
    // the run.
    When giveUp([&] { return window->IsModal() && since.Time() > 20000; },
                [&] { window->EndModal(1); }, 25000);
    EXPECT_EQ(window->ShowModal(), 5101);
    EXPECT_TRUE(cancel.fired);
    EXPECT_TRUE(sawTemporaryFile);
    EXPECT_EQ(window->webRequest, nullptr);
    wxArrayString files;
    wxDir::GetAllFiles(desktop.Path(), &files);
    EXPECT_TRUE(files.IsEmpty());
    // Destroying a top-level window is deferred in wxWidgets, so the events are run while the
    // server and the site still exist.
    window->Destroy();
    testsupport::RunPendingEvents();
}

namespace
{

// The longest wait between two ticks of a 20 ms timer while it runs: how
// long the window's event loop was kept from going on.
class Ticks : public wxTimer
{
public:
    Ticks() { Start(20); }
    // With ticks at 20, 40 and 340 ms, longest becomes 300. A wait is measured when the tick that
    // ends it arrives, so a loop that never ticked would leave longest at 0; this is why count is
    // checked as well.
    void Notify() override
    {
        const long now = watch.Time();
        longest = std::max(longest, now - last);
        last = now;
        ++count;
    }
    wxStopWatch watch;
    long last = 0;
    long longest = 0;
    int count = 0;
};

// Goes down into subfolders and lists files, not folders.
std::vector<std::string> Entries(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files);
    std::vector<std::string> names;
    for (const wxString& file : files)
        names.push_back(file.utf8_string());
    return names;
}

} // namespace

// Version files over 64 KB, sent whole or without a length, a long first
// line or a long description: refused, nothing written, and the window's
// loop goes on all the while.
TEST(VersionCheck, LargeVersionFilesAreRefusedWithoutStoppingTheWindow)
{
    HttpServer server;
    ScopedSite site(server.Address(), 10000);
    testsupport::TempDir desktop;
    const std::string path = "/Tallora/TalloraLatestVersion";
    const std::string head = "V=22123\nSHA-256 " + std::string(64, 'a') + "\nWhat ";
    // The head is 86 bytes long, so 65451 letters bring this body to 65537 bytes, one over the
    // bound. The next one has 65450 and lands on 65536 exactly, which is still accepted.
    const std::string justOver = head + std::string(64 * 1024 + 1 - head.size(), 'x');
    const std::string justUnder = head + std::string(64 * 1024 - head.size(), 'x');
    const std::string longLine = "V=" + std::string(3 * 1024 * 1024, '2') + "\nWhat";
    const std::string longText = head + std::string(3 * 1024 * 1024, 'x');
    struct Case
    {
        const char* name;
        // A reference, to avoid copying the 3 MB bodies; the strings above must outlive the table.
        const std::string& body;
        HttpServer::Mode mode;
        int result;
    };
    const Case cases[] = {
        {"64 KB", justUnder, HttpServer::Mode::Whole, VersionCheck::NewerListed},
        {"64 KB + 1", justOver, HttpServer::Mode::Whole, VersionCheck::Failed},
        {"64 KB + 1 without length", justOver, HttpServer::Mode::NoLength, VersionCheck::Failed},
        {"3 MB first line", longLine, HttpServer::Mode::Whole, VersionCheck::Failed},
        {"3 MB first line without length", longLine, HttpServer::Mode::NoLength, VersionCheck::Failed},
        {"3 MB description without length", longText, HttpServer::Mode::NoLength, VersionCheck::Failed},
    };
    testsupport::FailOnAnyDialog noDialog;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.Serve(path, c.body, c.mode);
        std::unique_ptr<VersionCheck> check(MakeCheck());
        Ticks ticks;
        EXPECT_EQ(Check(check.get()), c.result);
        ticks.Stop();
        EXPECT_LT(ticks.longest, 1000) << "the loop stood still";
        EXPECT_GT(ticks.count, 0);
        // Holds for the refused bodies too: what is kept in memory must stay within the bound,
        // even when no length warned of the size.
        EXPECT_LE(check->bodyText.size(), 64u * 1024);
        EXPECT_TRUE(Entries(desktop.Path()).empty());
    }
    testsupport::RunPendingEvents();
}

// An archive larger than the bound, announced or growing: the probe or the
// download refuses it and nothing stays on the desktop.
TEST(Download, AnArchiveOverTheBoundIsRefusedUnwritten)
{
    HttpServer server;
    ScopedSite site(server.Address(), 10000);
    // Starts from the site set just above, so the server's address and the time bounds are kept
    // and only the archive bound changes. ScopedSite restores the site it saved before either
    // change.
    UpdateSite bounded = CurrentUpdateSite();
    bounded.maxArchiveBytes = 1024 * 1024;
    SetUpdateSite(bounded);
    testsupport::TempDir desktop;
    const std::string archivePath = "/Tallora/Tallora22123.tar.gz";
    const std::string large(2 * 1024 * 1024, 'z');
    const wxString url = wxString::FromUTF8(server.Address()) + "/Tallora/Tallora22123.tar.gz";
    for (const HttpServer::Mode mode : {HttpServer::Mode::Whole, HttpServer::Mode::NoLength})
    {
        SCOPED_TRACE(mode == HttpServer::Mode::Whole ? "announced" : "growing");
        server.Serve(archivePath, large, mode);
        VersionCheck check("Tallora", ".tar.gz", "2.2122", "en_GB");
        check.latestDigits = "22123";
        // The digest is the right one for the 2 MB body, so a refusal can't come from a mismatch.
        check.archiveSha256 = Sha256Hex(large);
        check.downloadUrl = url;

        // The probe reads the length the server announces.
        check.VerifyFileExists();
        testsupport::RunEventLoopUntil([&] { return check.resultCode != VersionCheck::Pending; }, 15000);
        // Announced, 2 MB is over the 1 MB bound and the probe fails. Without a length the probe
        // has nothing to compare and passes, which leaves the refusal to the download.
        EXPECT_EQ(check.resultCode,
                  mode == HttpServer::Mode::Whole ? VersionCheck::Failed : VersionCheck::ArchiveFound);
        NewVersion* window = MakeWindow(desktop.Path());
        // Handed over even when the probe failed, so that the download's own bound is tried in
        // both modes.
        window->TakeCheck(check);

        // The download stops at the bound.
        Ticks ticks;
        wxString said;
        When close([&] { return window->IsModal() && window->resultCode == NewVersion::Failed; },
                   [&] {
                       said = window->textStatus->GetLabel();
                       EXPECT_TRUE(Entries(desktop.Path()).empty());
                       testsupport::ClickButton(window, ID_NEWVERSION_BUTTON);
                   },
                   20000);
        // Set back before the window runs, so that the Failed awaited by close comes from the
        // download and not from an earlier state.
        window->resultCode = NewVersion::Pending;
        EXPECT_EQ(window->ShowModal(), 5101);
        ticks.Stop();
        EXPECT_TRUE(close.fired);
        EXPECT_TRUE(said.StartsWith("The new version's file is larger")) << said;
        EXPECT_LT(ticks.longest, 1000);
        EXPECT_TRUE(Entries(desktop.Path()).empty());
        window->Destroy();
    }
    testsupport::RunPendingEvents();
}
