#pragma once
// Answers to the pending list's two small dialogs, for wxTEST_DIALOG.

#include "pending/modifyamount.h"
#include "pending/modifyordeletefuturetransactions.h"

#include <wx/testing.h>

namespace testsupport
{

// Answers the modify-or-delete question: which rows, then Delete (5038),
// Modify (5100) or Cancel (5101); keeps what the dialog was shown.
class AnswerQuestion : public wxExpectModalBase<ModifyOrDeleteFutureTransactions, AnswerQuestion>
{
public:
    AnswerQuestion(bool thisOnly, int button, ModifyOrDeleteFutureTransactionsDTX* shown = nullptr)
        : thisOnly(thisOnly), button(button), shown(shown)
    {
    }

protected:
    int OnInvoked(ModifyOrDeleteFutureTransactions* dialog) const override
    {
        if (shown)
            *shown = dialog->dtx;
        dialog->dtx.ThisOnly = thisOnly;
        return button;
    }

private:
    bool thisOnly;
    int button;
    ModifyOrDeleteFutureTransactionsDTX* shown;
};

// Answers the new-amount dialog with an amount as typed.
class AnswerAmount : public wxExpectModalBase<ModifyAmount, AnswerAmount>
{
public:
    explicit AnswerAmount(const wxString& amount, int button = 5100) : amount(amount), button(button) {}

protected:
    int OnInvoked(ModifyAmount* dialog) const override
    {
        dialog->dtx.Amount = amount;
        return button;
    }

private:
    wxString amount;
    int button;
};

} // namespace testsupport
