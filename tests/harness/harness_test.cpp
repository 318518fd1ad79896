// The harness's own promises, which every GUI test relies on.

#include "harness.h"
#include "toolkitwarnings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/artprov.h>
#include <wx/toolbar.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <gtest/gtest-spi.h>

using namespace testsupport;

namespace
{

// A small dialog whose OK handler reads a field and may ask a question.
class AskingDialog : public wxDialog
{
public:
    AskingDialog() : wxDialog(nullptr, wxID_ANY, "Test")
    {
        field = new wxTextCtrl(this, 20001);
        new wxButton(this, wxID_OK, "OK");
        // Bound on the dialog itself, this handler takes the click before wxDialog's own treatment
        // of OK, which would end the dialog with wxID_OK.
        Bind(wxEVT_BUTTON, &AskingDialog::OnOk, this, wxID_OK);
    }
    wxTextCtrl* field;
    wxString seen;
    // Zero is neither wxYES nor wxNO, so it tells that the question was not asked.
    int answer = 0;

private:
    void OnOk(wxCommandEvent&)
    {
        seen = field->GetValue();
        answer = wxMessageBox("Sure?", "Message", wxYES_NO, this);
        // Codes that no standard button returns: 5100 from ShowModal shows that this handler ran
        // and got a "Yes".
        EndModal(answer == wxYES ? 5100 : 5101);
    }
};

} // namespace

TEST(Harness, ModalDialogDrivenByQueuedSteps)
{
    AskingDialog dialog;
    // ShowModal does not return until the dialog ends, so the steps are queued beforehand and run
    // inside its own event loop. The inner wxTEST_DIALOG answers the question that the OK handler
    // raises during the click.
    dialog.CallAfter([&] {
        dialog.field->SetValue("typed");
        wxTEST_DIALOG(ClickButton(&dialog, wxID_OK), wxExpectModal<wxMessageDialog>(wxYES));
    });
    EXPECT_EQ(dialog.ShowModal(), 5100);
    EXPECT_EQ(dialog.seen, "typed");
    EXPECT_EQ(dialog.answer, wxYES);
}

TEST(Harness, TimersFireWhileWaiting)
{
    wxTimer timer;
    bool fired = false;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
    // 30 ms against a wait of up to 3000 leaves room for a slow machine. The timer needs a running
    // event loop to fire, which a plain sleep would not give it.
    timer.StartOnce(30);
    EXPECT_TRUE(RunEventLoopUntil([&] { return fired; }, 3000));
}

TEST(Harness, TemporaryFolderIsRemoved)
{
    // Declared outside the block so that the name outlives the TempDir whose removal is checked.
    wxString path;
    {
        TempDir dir;
        path = dir.Path();
        EXPECT_TRUE(wxFileName::DirExists(path));
        // The temporary wxFile is closed at the end of this statement. It leaves the folder with a
        // file in it, so removing an empty folder would not be enough.
        wxFile(dir.File("a.db"), wxFile::write).Write("x");
    }
    EXPECT_FALSE(wxFileName::DirExists(path));
}

TEST(Harness, HomeIsTheTestFolder)
{
    EXPECT_EQ(wxGetHomeDir() + "/", TestHome());
}

namespace
{

// The failures ExpectNothingCutOff reports for window, each as its text.
std::vector<std::string> CutOffReports(wxWindow* window)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // While the reporter lives, failures raised on this thread go into results and do not fail
        // the running test. The inner block ends the interception before the reports are read.
        ExpectNothingCutOff(window);
    }
    std::vector<std::string> reports;
    for (int i = 0; i < results.size(); ++i)
        reports.push_back(results.GetTestPartResult(i).message());
    return reports;
}

// Both texts must be in the same report. An empty what is found in any report, so it asks whether
// the label is named at all.
bool Names(const std::vector<std::string>& reports, const std::string& what, const std::string& label)
{
    for (const std::string& report : reports)
        if (report.find(what) != std::string::npos && report.find(label) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(Harness, CutOffControlsAreNamed)
{
    // No sizer here: each control is placed by hand so that it shows a chosen fault, except
    // "Whole", which has none.
    wxDialog dialog(nullptr, wxID_ANY, "Cut", wxDefaultPosition, wxSize(300, 200));
    // wxST_NO_AUTORESIZE keeps the label at 40x10 and stops it growing to its text.
    new wxStaticText(&dialog, wxID_ANY, "A label that needs room", wxPoint(5, 5), wxSize(40, 10),
                     wxST_NO_AUTORESIZE);
    new wxTextCtrl(&dialog, wxID_ANY, "1 234 567,89", wxPoint(5, 30), wxSize(40, -1));
    // Starting at 280 in a dialog 300 wide, the button passes the edge once it is wider than 20.
    new wxButton(&dialog, wxID_ANY, "Far", wxPoint(280, 150));
    new wxCheckBox(&dialog, wxID_ANY, "First", wxPoint(5, 100));
    // Starts 15 to the right of "First" and 5 below it, so the two overlap.
    new wxCheckBox(&dialog, wxID_ANY, "Second", wxPoint(20, 105));
    new wxStaticText(&dialog, wxID_ANY, "Whole", wxPoint(150, 5));
    dialog.Show();

    const std::vector<std::string> reports = CutOffReports(&dialog);
    EXPECT_TRUE(Names(reports, "smaller than its best size", "\"A label that needs room\"")) << ::testing::PrintToString(reports);
    EXPECT_TRUE(Names(reports, "for its text", "\"1 234 567,89\"")) << ::testing::PrintToString(reports);
    EXPECT_TRUE(Names(reports, "outside its parent's client area", "\"Far\"")) << ::testing::PrintToString(reports);
    EXPECT_TRUE(Names(reports, "covers", "\"First\"")) << ::testing::PrintToString(reports);
    EXPECT_FALSE(Names(reports, "", "\"Whole\"")) << ::testing::PrintToString(reports);
    // Tab goes from "Far", at the bottom right, back up to "First".
    EXPECT_TRUE(Names(reports, "against the reading order", "\"First\"")) << ::testing::PrintToString(reports);
    // The exact count catches false alarms: four faults of place or size, and one of Tab order.
    EXPECT_EQ(reports.size(), 5u) << ::testing::PrintToString(reports);
}

TEST(Harness, FieldTabNeverReachesIsNamed)
{
    wxDialog dialog(nullptr, wxID_ANY, "Tab");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxTextCtrl(&dialog, wxID_ANY, "Name"), 0, wxALL, 5);
    auto* unreachable = new wxTextCtrl(&dialog, wxID_ANY, "Hidden");
    // Takes the field out of the Tab order while it stays visible, which is the one fault wanted
    // here.
    unreachable->SetCanFocus(false);
    sizer->Add(unreachable, 0, wxALL | wxEXPAND, 5);
    sizer->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxALL, 5);
    // The sizer gives every control its room, so no report about size mixes with the one about
    // Tab.
    dialog.SetSizerAndFit(sizer);
    dialog.Show();

    std::vector<std::string> labels;
    for (wxWindow* field : TabOrder(&dialog))
    {
        // What a text field shows is its value and not its label, so the two kinds of control are
        // read differently.
        const auto* text = wxDynamicCast(field, wxTextCtrl);
        labels.push_back((text != nullptr ? text->GetValue() : field->GetLabel()).utf8_string());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Name", "OK"}));
    const std::vector<std::string> reports = CutOffReports(&dialog);
    EXPECT_TRUE(Names(reports, "not reached with Tab", "\"Hidden\"")) << ::testing::PrintToString(reports);
    EXPECT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
}

TEST(Harness, FittedDialogIsWhole)
{
    wxDialog dialog(nullptr, wxID_ANY, "Whole");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&dialog, wxID_ANY, "Name\n(in this application)"), 0, wxALL, 5);
    sizer->Add(new wxTextCtrl(&dialog, wxID_ANY, "Main"), 0, wxALL, 5);
    sizer->Add(new wxCheckBox(&dialog, wxID_ANY, "Month end"), 0, wxALL, 5);
    dialog.SetSizerAndFit(sizer);
    dialog.Show();
    // The second call is made when the check fails, to print the reports.
    EXPECT_TRUE(CutOffReports(&dialog).empty()) << ::testing::PrintToString(CutOffReports(&dialog));
}

// A complaint of GTK is caught, and names the window it was laying out: a
// toolbar given less room than it needs.
TEST(Harness, ToolkitComplaintsNameTheirWindow)
{
    // Outlives the dialog, so complaints made while it is destroyed are caught too.
    ToolkitWarnings warnings;
    {
        wxDialog dialog(nullptr, wxID_ANY, "Squeezed");
        auto* bar = new wxToolBar(&dialog, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxTB_HORIZONTAL);
        bar->AddTool(wxID_ANY, "Tool", wxArtProvider::GetBitmap(wxART_GO_BACK, wxART_TOOLBAR));
        bar->Realize();
        dialog.SetClientSize(300, 300);
        dialog.Show();
        ASSERT_TRUE(RunEventLoopUntil([&] { return dialog.IsShownOnScreen(); }));
        // The condition is never true: this just runs the event loop for 300 ms so that GTK can
        // lay the window out.
        RunEventLoopUntil([] { return false; }, 300);
        // The same toolbar with enough room draws no complaint, so those below come from the
        // squeeze.
        EXPECT_EQ(warnings.Take(), std::vector<std::string>()) << "room enough";
        bar->SetSize(2, 1);
        RunEventLoopUntil([] { return false; }, 300);
        dialog.Hide();
    }
    const std::vector<std::string> said = warnings.Take();
    // With no complaint at all, the loop below would pass without checking anything.
    ASSERT_FALSE(said.empty()) << "a toolbar of 2x1 pixels";
    for (const std::string& line : said)
        EXPECT_NE(line.find("(laying out the window \"Squeezed\")"), std::string::npos) << line;
}
