// The version check and the archive probe against a server of the test's
// own: what each answer gives, and that none of them says a word or makes
// the user wait.

#include "fixture.h"

#include "app/accounts.h"
#include "update/newversion.h"

#include <wx/dir.h>
#include <wx/stopwatch.h>

using namespace updatetest;

namespace
{

NewVersion* MakeWindow(const wxString& version = "2.2122", const wxString& locale = "en_GB")
{
    return new NewVersion(nullptr, wxID_ANY, "New version", wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxTAB_TRAVERSAL | wxSTAY_ON_TOP, "Tallora",
                          testsupport::TestHome(), *wxNORMAL_FONT, ".tar.gz", version, locale);
}

// Runs the check to its end (bounded) and gives the result code.
int Check(NewVersion* window)
{
    window->CheckNewVersion();
    testsupport::RunEventLoopUntil([&] { return window->resultCode != NewVersion::Pending; },
                                   15000);
    return window->resultCode;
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
    const Case cases[] = {
        {"same", "V=22122\nWhat", HttpServer::Mode::Whole, NewVersion::UpToDate},
        {"newer", "V=22123\nWhat", HttpServer::Mode::Whole, NewVersion::NewerListed},
        {"older", "V=22121\nWhat", HttpServer::Mode::Whole, NewVersion::UpToDate},
        {"3.0", "V=30\nWhat", HttpServer::Mode::Whole, NewVersion::NewerListed},
        {"not digits", "V=2.2123\nWhat", HttpServer::Mode::Whole, NewVersion::UpToDate},
        {"no =", "22123\nWhat", HttpServer::Mode::Whole, NewVersion::NewerListed},
        {"no line feed", "V=22123", HttpServer::Mode::Whole, NewVersion::NewerListed},
        {"pieces", std::string(500, ' ') + "V=22123\nWhat", HttpServer::Mode::Pieces,
         NewVersion::NewerListed},
        {"no length", "V=22123\nWhat", HttpServer::Mode::NoLength, NewVersion::NewerListed},
        {"stalled", "", HttpServer::Mode::Stall, NewVersion::Failed},
    };
    testsupport::FailOnAnyDialog noDialog;
    for (const Case& c : cases)
    {
        server.Serve(path, c.body, c.mode);
        NewVersion* window = MakeWindow();
        wxStopWatch watch;
        EXPECT_EQ(Check(window), c.result) << c.name;
        EXPECT_LT(watch.Time(), 10000) << c.name;
        if (c.result == NewVersion::NewerListed)
        {
            EXPECT_EQ(window->downloadUrl,
                      wxString::FromUTF8(server.Address()) + "/Tallora/Tallora" +
                          window->latestDigits + ".tar.gz")
                << c.name;
        }
        EXPECT_FALSE(window->IsShown()) << c.name;
        window->Destroy();
    }
    // A missing file and a refused connection fail without a word.
    server.Remove(path);
    NewVersion* missing = MakeWindow();
    EXPECT_EQ(Check(missing), NewVersion::Failed);
    missing->Destroy();
    {
        ScopedSite refusing(HttpServer::RefusingAddress());
        NewVersion* refused = MakeWindow();
        EXPECT_EQ(Check(refused), NewVersion::Failed);
        refused->Destroy();
    }
    // An empty site ends the check at once.
    {
        ScopedSite none("");
        NewVersion* window = MakeWindow();
        window->CheckNewVersion();
        EXPECT_EQ(window->resultCode, NewVersion::UpToDate);
        window->Destroy();
    }
    testsupport::RunPendingEvents();
}

TEST(VersionCheck, WhatIsNewInTheUserLanguageAndTheProbeAsksForHeadersOnly)
{
    HttpServer server;
    ScopedSite site(server.Address());
    server.Serve("/Tallora/TalloraLatestVersion", VersionFileText("22123", std::string(64, 'c')));
    server.Serve("/Tallora/Tallora22123.tar.gz", MakeArchive());

    NewVersion* french = MakeWindow("2.2122", "fr_FR");
    ASSERT_EQ(Check(french), NewVersion::NewerListed);
    // No catalogue is loaded here: the marker is "What" itself.
    EXPECT_TRUE(french->whatsNew.StartsWith("What is new"));
    EXPECT_EQ(french->archiveSha256, std::string(64, 'c'));

    french->VerifyFileExists();
    testsupport::RunEventLoopUntil([&] { return french->resultCode != NewVersion::Pending; }, 15000);
    EXPECT_EQ(french->resultCode, NewVersion::ArchiveFound);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "GET /Tallora/TalloraLatestVersion");
    EXPECT_EQ(requests[1], "HEAD /Tallora/Tallora22123.tar.gz");

    NewVersion* english = MakeWindow("2.2122", "en_GB");
    ASSERT_EQ(Check(english), NewVersion::NewerListed);
    EXPECT_EQ(english->whatsNew, "What is new: faster reports.");

    // A probe of an archive that is not there fails.
    server.Remove("/Tallora/Tallora22123.tar.gz");
    english->VerifyFileExists();
    testsupport::RunEventLoopUntil([&] { return english->resultCode != NewVersion::Pending; }, 15000);
    EXPECT_EQ(english->resultCode, NewVersion::Failed);
    french->Destroy();
    english->Destroy();
    testsupport::RunPendingEvents();
}

TEST(Download, CancelStopsItAndLeavesNothingBehind)
{
    HttpServer server;
    ScopedSite site(server.Address(), 5000);
    server.Serve("/Tallora/Tallora22123.tar.gz", "", HttpServer::Mode::Stall);
    testsupport::TempDir desktop;
    auto* window = new NewVersion(nullptr, wxID_ANY, "New version", wxDefaultPosition, wxDefaultSize,
                                  wxCAPTION | wxTAB_TRAVERSAL | wxSTAY_ON_TOP, "Tallora",
                                  desktop.Path(), *wxNORMAL_FONT, ".tar.gz", "2.2122", "en_GB");
    window->latestDigits = "22123";
    window->downloadUrl = wxString::FromUTF8(server.Address()) + "/Tallora/Tallora22123.tar.gz";
    bool sawTemporaryFile = false;
    When cancel(
        [&] { return window->IsModal() && server.Requests().size() == 1; },
        [&] {
            EXPECT_EQ(window->textStatus->GetLabel(), "Downloading version 2.2123");
            EXPECT_EQ(window->button->GetLabel(), "Cancel");
            testsupport::ExpectNothingCutOff(window);
            wxArrayString files;
            wxDir::GetAllFiles(desktop.Path(), &files);
            sawTemporaryFile = files.GetCount() == 1;
            testsupport::ClickButton(window, ID_NEWVERSION_BUTTON);
        });
    // Never waits for ever: a window still up 20 s on is ended.
    wxStopWatch since;
    When giveUp([&] { return window->IsModal() && since.Time() > 20000; },
                [&] { window->EndModal(1); }, 25000);
    EXPECT_EQ(window->ShowModal(), 5101);
    EXPECT_TRUE(cancel.fired);
    EXPECT_TRUE(sawTemporaryFile);
    EXPECT_EQ(window->webRequest, nullptr);
    wxArrayString files;
    wxDir::GetAllFiles(desktop.Path(), &files);
    EXPECT_TRUE(files.IsEmpty());
    window->Destroy();
    testsupport::RunPendingEvents();
}
