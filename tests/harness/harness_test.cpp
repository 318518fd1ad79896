// The harness's own promises, which every GUI test relies on.

#include "harness.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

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
        Bind(wxEVT_BUTTON, &AskingDialog::OnOk, this, wxID_OK);
    }
    wxTextCtrl* field;
    wxString seen;
    int answer = 0;

private:
    void OnOk(wxCommandEvent&)
    {
        seen = field->GetValue();
        answer = wxMessageBox("Sure?", "Message", wxYES_NO, this);
        EndModal(answer == wxYES ? 5100 : 5101);
    }
};

} // namespace

TEST(Harness, ModalDialogDrivenByQueuedSteps)
{
    AskingDialog dialog;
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
    timer.StartOnce(30);
    EXPECT_TRUE(RunEventLoopUntil([&] { return fired; }, 3000));
}

TEST(Harness, TemporaryFolderIsRemoved)
{
    wxString path;
    {
        TempDir dir;
        path = dir.Path();
        EXPECT_TRUE(wxFileName::DirExists(path));
        wxFile(dir.File("a.db"), wxFile::write).Write("x");
    }
    EXPECT_FALSE(wxFileName::DirExists(path));
}

TEST(Harness, HomeIsTheTestFolder)
{
    EXPECT_EQ(wxGetHomeDir() + "/", TestHome());
}
