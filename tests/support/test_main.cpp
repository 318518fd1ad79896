// GoogleTest main for every test program: creates the wx application, turns
// wx asserts into failures and keeps the run away from real user folders.

#include "harness.h"

#include "foundation/uihelpers.h"
#include "securities/webpageview.h"
#include "update/updatesite.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

class TestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

wxString* testHome = nullptr;

// A modal dialog nobody answers would hang the run until the CI limit: one
// left open this long ends the program with its title and the running test.
class ModalWatchdog : public wxModalDialogHook, public wxTimer
{
public:
    explicit ModalWatchdog(int seconds) : limitMs(seconds * 1000L) { Register(); }
    ~ModalWatchdog() override
    {
        Stop();
        Unregister();
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        open.push_back({dialog, wxGetLocalTimeMillis()});
        if (!IsRunning())
            Start(1000);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        for (auto it = open.begin(); it != open.end(); ++it)
            if (it->dialog == dialog)
            {
                open.erase(it);
                break;
            }
        if (open.empty())
            Stop();
    }
    void Notify() override
    {
        if (open.empty() || wxGetLocalTimeMillis() - open.back().since < limitMs)
            return;
        wxDialog* dialog = open.back().dialog;
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        const wxString what = box ? box->GetMessage() : dialog->GetTitle();
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        fprintf(stderr, "\nA modal dialog was left open for %ld s in %s.%s: \"%s\"\n",
                static_cast<long>(limitMs / 1000), test ? test->test_suite_name() : "?",
                test ? test->name() : "?", what.utf8_str().data());
        fflush(stderr);
        std::_Exit(3);
    }

private:
    struct Open
    {
        wxDialog* dialog;
        wxLongLong since;
    };
    std::vector<Open> open;
    const long limitMs;
};

} // namespace

namespace testsupport
{
const wxString& TestHome()
{
    return *testHome;
}
} // namespace testsupport

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    // Everything that looks for the user's folders finds this one instead.
    testsupport::TempDir home;
    testHome = new wxString(home.Path());
    const std::string homeUtf8 = home.Path().utf8_string();
    setenv("HOME", homeUtf8.substr(0, homeUtf8.size() - 1).c_str(), 1);
    setenv("XDG_CONFIG_HOME", (homeUtf8 + ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (homeUtf8 + ".local/share").c_str(), 1);
    // GTK's file chooser saves its settings on closing; a test has no
    // session bus to save them through, nor any need to keep them.
    setenv("GSETTINGS_BACKEND", "memory", 1);

    // No test reaches the update site: those that check for updates point
    // the check at a server of their own.
    SetUpdateSite(UpdateSite{wxString()});

    wxApp::SetInstance(new TestApp);
    wxSetAssertHandler(FailOnAssert);
    if (!wxEntryStart(argc, argv))
    {
        fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    // Logged errors go to the output: a log window would wait for a click
    // when the program ends.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    // As the application does at its start.
    ShowMessageBoxCaptions();
    // Quote pages are read through the web view's module of this build,
    // beside the program in the folder above the tests.
    wxFileName module(wxStandardPaths::Get().GetExecutablePath());
    module.RemoveLastDir();
    module.SetFullName("tallora-web.so");
    SetWebModulePath(module.GetFullPath());
    ModalWatchdog watchdog(120);
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    delete testHome;
    return result;
}
