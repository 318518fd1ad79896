/*
 * Answers dialogs on a test's behalf, so that they do not wait for a user. The expectations return
 * the button id that ShowModal is to give, and the hooks do the same from Enter, where wxID_NONE
 * lets the dialog show. An unexpected dialog fails the test but is still answered with Cancel, so
 * the test runs on.
 */
#include "messages.h"

#include <gtest/gtest.h>

namespace testsupport
{

namespace
{

void FailUnexpected(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    ADD_FAILURE() << "unexpected dialog: "
                  << (box ? box->GetMessage() : dialog->GetTitle()).utf8_string();
}

} // namespace

int MessageAnswerId(int answer)
{
    switch (answer)
    {
    case wxYES:
        return wxID_YES;
    case wxNO:
        return wxID_NO;
    case wxCANCEL:
        return wxID_CANCEL;
    case wxOK:
        return wxID_OK;
    default:
        return answer;
    }
}

int AnswerMessage::OnInvoked(wxMessageDialog* dialog) const
{
    // Recording is optional; the SeenMessage belongs to the caller and must outlive the answer.
    if (seen != nullptr)
    {
        seen->text = dialog->GetMessage();
        seen->caption = dialog->GetCaption();
        seen->style = dialog->GetMessageDialogStyle();
        ++seen->count;
        seen->texts.Add(seen->text);
    }
    return MessageAnswerId(answer);
}

int ExpectMessage::OnInvoked(wxMessageDialog* dialog) const
{
    EXPECT_EQ(dialog->GetMessage(), text);
    EXPECT_EQ(dialog->GetCaption(), caption);
    return MessageAnswerId(answer);
}

int ExpectNoDialog::OnInvoked(wxDialog* dialog) const
{
    FailUnexpected(dialog);
    return wxID_CANCEL;
}

int FailOnAnyDialog::Enter(wxDialog* dialog)
{
    FailUnexpected(dialog);
    return wxID_CANCEL;
}

int MessageCatcher::Enter(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (box == nullptr || !box->GetMessage().StartsWith(start))
        return wxID_NONE;
    ++caught;
    return wxID_OK;
}

} // namespace testsupport
