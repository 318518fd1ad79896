#pragma once
// The starting date of a former statement, picked among the twelve periods
// before the account's latest one.

#include "foundation/dialogskeleton.h"
#include "reports/selectbankstatementdtx.h"

class wxButton;
class wxListBox;

enum SelectBankStatementIds
{
    ID_SELECTBANKSTATEMENT = 10524,
    ID_LISTBOX_SELECT_BANK_STATEMENT = 10525,
};

class SelectBankStatement : public DialogSkeleton<SelectBankStatement>
{
    DECLARE_DIALOG(SelectBankStatement, ID_SELECTBANKSTATEMENT);
    static wxString DefaultCaption() { return _("Statement starting date"); }

    bool TransferDataToWindow() override;
    void OnLISTBOXSELECTBANKStatementSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    SelectBankStatementDTX dtxSelectBankStatement;
    wxListBox* listBoxDates = nullptr;
    wxButton* buttonOk = nullptr;
};
