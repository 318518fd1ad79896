/*
 * Lets the user pick a loan account and type a limit, then stores the limit in cents. The list is
 * read from the base, picking an account opens the amount field, and each change of its text
 * decides whether OK is enabled. OnOkClick checks the selection and the conversion again, writes
 * the limit and hands both values back through dtx.
 */
#include "accounts/updateloanlimit.h"

#include "accounts/cards_and_limits.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"

#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(Updateloanlimit, wxDialog);

wxBEGIN_EVENT_TABLE(Updateloanlimit, wxDialog)
    EVT_LISTBOX(ID_LISTBOX_LOAN_ACCOUNTS, Updateloanlimit::OnLISTBOXLoanAccountsSelected)
    EVT_TEXT(ID_TEXTCTRL_LOAN_LIMIT, Updateloanlimit::OnTEXTCTRLLoanLimitTextUpdated)
    EVT_BUTTON(wxID_OK, Updateloanlimit::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, Updateloanlimit::OnCancelClick)
wxEND_EVENT_TABLE()

void Updateloanlimit::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* intro = new wxStaticText(this, wxID_STATIC, _("Select account to activate limit zone"), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    intro->Wrap(160);
    top->Add(intro, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    listBoxLoanAccounts = new wxListBox(this, ID_LISTBOX_LOAN_ACCOUNTS, wxDefaultPosition, wxDefaultSize,
                                        wxArrayString(), wxLB_SINGLE | wxLB_SORT);
    top->Add(listBoxLoanAccounts, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* limitRow = new wxBoxSizer(wxHORIZONTAL);
    limitRow->Add(new wxStaticText(this, wxID_STATIC, _("Limit")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textCtrlLoanLimit = new wxTextCtrl(this, ID_TEXTCTRL_LOAN_LIMIT, wxEmptyString, wxDefaultPosition,
                                       wxDefaultSize, wxTE_CENTRE);
    textCtrlLoanLimit->Enable(false);
    WatchAmountPaste(textCtrlLoanLimit);
    limitRow->Add(textCtrlLoanLimit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(limitRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = AddOkCancel(this, top);
    buttonOk = buttons->GetAffirmativeButton();
    // Only the text handler enables OK, so choosing an account is not enough: an amount has to be
    // entered.
    buttonOk->Enable(false);
}

bool Updateloanlimit::TransferDataToWindow()
{
    // Must come before the list is filled, which reads through this pointer.
    database = dtx.Database;
    listBoxLoanAccounts->Clear();
    GuardDatabase(this, {}, [&] {
        for (const wxString& account : accounts::LoanAccounts(database))
            listBoxLoanAccounts->Append(account);
    });
    // Measured and laid out afresh: the list was made empty, and a fit
    // alone leaves it at that width when the window's size does not change.
    FitNow(this);
    return wxDialog::TransferDataToWindow();
}

// OK needs no new check here: the field is closed until an account is selected, so text typed into
// it is judged with a selection in place.
void Updateloanlimit::OnLISTBOXLoanAccountsSelected(wxCommandEvent&)
{
    textCtrlLoanLimit->Enable(true);
}

void Updateloanlimit::OnTEXTCTRLLoanLimitTextUpdated(wxCommandEvent&)
{
    // Amounts are read here with "," as decimal separator, whatever the
    // preference; typed keys are filtered as in every amount field, and a
    // value that is no amount (a pasted third decimal) leaves OK disabled.
    long cents = 0;
    // The tests stop at the first that fails. ToLong refuses an empty text, stray characters and a
    // number too large for a long; cents only receives the result and is not used further.
    buttonOk->Enable(ValidateMontant(textCtrlLoanLimit, true, false) >= 0 &&
                     MontantToCentimesToString(textCtrlLoanLimit->GetValue(), true).ToLong(&cents) &&
                     listBoxLoanAccounts->GetSelection() != wxNOT_FOUND);
}

// Handles wxID_OK in place of the default, without Skip, so each early return leaves the dialog
// open.
void Updateloanlimit::OnOkClick(wxCommandEvent&)
{
    const int chosen = listBoxLoanAccounts->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    // The box sorts its entries, so a position in it need not match the order LoanAccounts gave;
    // the name is therefore read from the box itself.
    const wxString account = listBoxLoanAccounts->GetString(chosen);
    const wxString limitText = MontantToCentimesToString(textCtrlLoanLimit->GetValue(), true);
    long cents = 0;
    if (!limitText.ToLong(&cents))
        return;
    // The limit goes to the base as a number, while dtx gets its text form. When the write fails,
    // dtx is left unchanged, so the caller never sees a limit that was not stored.
    if (!GuardDatabase(this, {database}, [&] { accounts::SetLoanLimit(database, account, cents); }))
        return;
    dtx.LimitText = limitText;
    dtx.Account = account;
    EndModal(wxID_OK);
}
