#pragma once
// A message-box expectation for wxTEST_DIALOG that also checks the text and
// the caption of the box before answering it.

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
public:
    ExpectMessage(const wxString& message, const wxString& caption = "Message", int answer = wxOK)
        : message(message), caption(caption), answer(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(dlg->GetMessage(), message);
        EXPECT_EQ(dlg->GetCaption(), caption);
        switch (answer)
        {
        case wxYES: return wxID_YES;
        case wxNO: return wxID_NO;
        case wxCANCEL: return wxID_CANCEL;
        default: return wxID_OK;
        }
    }

private:
    wxString message;
    wxString caption;
    int answer;
};

// While alive, any modal dialog is a test failure and is answered with
// Cancel instead of waiting for a user.
class FailOnAnyDialog : public wxModalDialogHook
{
public:
    FailOnAnyDialog() { Register(); }
    ~FailOnAnyDialog() override { Unregister(); }

protected:
    int Enter(wxDialog* dlg) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dlg);
        ADD_FAILURE() << "unexpected dialog: "
                      << (box ? box->GetMessage() : dlg->GetTitle()).utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};
