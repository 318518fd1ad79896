/*
 * Pairs a list of loan accounts with a text field for the limit and holds the result in dtx as the
 * limit's text and its account. The selection, typing and OK handlers work on the same control
 * pointers, which start null.
 */
#pragma once
// The loan-limit dialog: a new authorised limit for one loan account.

#include "accounts/updateloanlimitdtx.h"
#include "foundation/dialogskeleton.h"

class wxButton;
class wxListBox;
class wxTextCtrl;

enum UpdateloanlimitIds
{
    ID_UPDATELOANLIMIT = 10546,
    ID_LISTBOX_LOAN_ACCOUNTS = 10547,
    ID_TEXTCTRL_LOAN_LIMIT = 10548,
};

class Updateloanlimit : public DialogSkeleton<Updateloanlimit>
{
    DECLARE_DIALOG(Updateloanlimit, ID_UPDATELOANLIMIT);
    static wxString DefaultCaption() { return _("Update loan limit"); }

    // wxWidgets calls this while it initialises the dialog.
    bool TransferDataToWindow() override;

    void OnLISTBOXLoanAccountsSelected(wxCommandEvent& event);
    void OnTEXTCTRLLoanLimitTextUpdated(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    UpdateLoanLimitDTX dtx;
    wxListBox* listBoxLoanAccounts = nullptr;
    wxTextCtrl* textCtrlLoanLimit = nullptr;
    wxButton* buttonOk = nullptr;
    wxSQLite3Database* database = nullptr;
};
