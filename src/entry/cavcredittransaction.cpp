/*
 * A small modal dialog offers two exclusive choices and, on OK, leaves the chosen one's label in
 * dtx for the caller to read.
 */
#include "entry/cavcredittransaction.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CAVCreditTransaction, wxDialog);

wxBEGIN_EVENT_TABLE(CAVCreditTransaction, wxDialog)
    EVT_BUTTON(wxID_OK, CAVCreditTransaction::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, CAVCreditTransaction::OnCancelClick)
wxEND_EVENT_TABLE()

void CAVCreditTransaction::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    // wxRB_GROUP starts the group and the next button joins it, so exactly one of the two is
    // selected.
    radioButtonNewFunds = new wxRadioButton(this, ID_RADIOBUTTON_NEW_FUNDS, _("New funds deposited"),
                                            wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    sizer->Add(radioButtonNewFunds, 0, wxALL, 5);
    radioButtonReimbursement =
        new wxRadioButton(this, ID_RADIOBUTTON_REIMBURSEMENT, _("Reimbursement of advanced funds"));
    sizer->Add(radioButtonReimbursement, 0, wxALL, 5);
    // The first choice is the usual one; the keyboard reaches both.
    radioButtonNewFunds->SetValue(true);
    auto* buttons = AddOkCancel(this, sizer, _("&OK"), _("Cancel"));
    buttonOk = buttons->GetAffirmativeButton();
    buttonCancel = buttons->GetCancelButton();
}

bool CAVCreditTransaction::TransferDataToWindow()
{
    // The font is set before Refit, so that the layout is fitted to the text as it will be shown.
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

void CAVCreditTransaction::OnOkClick(wxCommandEvent&)
{
    // The displayed label is stored, so the value depends on the interface language. Testing one
    // button is enough, as the other is selected whenever this one is not.
    dtx.CreditKind = radioButtonNewFunds->GetValue() ? radioButtonNewFunds->GetLabel()
                                                     : radioButtonReimbursement->GetLabel();
    EndModal(wxID_OK);
}
