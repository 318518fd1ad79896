#pragma once
// Message boxes in tests: expectations for wxTEST_DIALOG that answer a box
// (and record or check what it said), and hooks for code that must show no
// dialog or whose boxes come from deep inside a modal dialog.
//
// An answer is given as a style flag (wxYES, wxNO, wxCANCEL, wxOK) or as a
// button id (wxID_YES ...), as wxExpectModal<wxMessageDialog> takes it.

#include <wx/arrstr.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/string.h>
#include <wx/testing.h>

namespace testsupport
{

// The button id that answers a box.
int MessageAnswerId(int answer);

// What the boxes answered with one SeenMessage said: the last one's text,
// caption and style, how many there were and every text in order.
struct SeenMessage
{
    wxString text;
    wxString caption;
    long style = 0;
    int count = 0;
    wxArrayString texts;
};

// Answers a message box with `answer`, recording it in *seen when given.
class AnswerMessage : public wxExpectModalBase<wxMessageDialog, AnswerMessage>
{
public:
    explicit AnswerMessage(int answer = wxOK, SeenMessage* seen = nullptr)
        : answer(answer), seen(seen)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    int answer;
    SeenMessage* seen;
};

// Checks the text and the caption of a message box, then answers it.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
public:
    explicit ExpectMessage(const wxString& text, const wxString& caption = "Message",
                           int answer = wxOK)
        : text(text), caption(caption), answer(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    wxString text;
    wxString caption;
    int answer;
};

// Fails the test if any dialog is shown inside a wxTEST_DIALOG step (use it
// with .Optional()).
class ExpectNoDialog : public wxExpectModalBase<wxDialog, ExpectNoDialog>
{
protected:
    int OnInvoked(wxDialog* dialog) const override;
};

// While alive, any modal dialog is a test failure and is answered with
// Cancel instead of waiting for a user.
class FailOnAnyDialog : public wxModalDialogHook
{
public:
    FailOnAnyDialog() { Register(); }
    ~FailOnAnyDialog() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

// While alive, answers with OK the message boxes whose text begins with
// `start` and counts them; every other dialog shows as usual.
class MessageCatcher : public wxModalDialogHook
{
public:
    explicit MessageCatcher(const wxString& start) : start(start) { Register(); }
    ~MessageCatcher() override { Unregister(); }
    int caught = 0;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    wxString start;
};

} // namespace testsupport
