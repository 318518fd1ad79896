// GoogleTest main for every test program: creates the wx application, turns
// wx asserts into failures and keeps the run away from real user folders.

#include "harness.h"

#include "update/updatesite.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <cstdlib>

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
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    delete testHome;
    return result;
}
