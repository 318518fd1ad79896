/*
 * Lets the user set the amount and the sense of one budget line and hands both back in
 * dtxBudgetModification. TransferDataToWindow copies that data into the controls, the handlers
 * copy each change back and switch OK on or off by ValidBudgetAmount, and OK reads the controls a
 * last time and adds the sign. The amount is therefore unsigned until OK and may carry a "-" after
 * it.
 */
#include "budget/budgetmodification.h"

#include "foundation/keyboard.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(BudgetModification, wxDialog);

// Events not listed here go on to wxDialog's own table, which is named as the base although
// DialogSkeleton stands between the two.
wxBEGIN_EVENT_TABLE(BudgetModification, wxDialog)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_BM_DEBIT, BudgetModification::OnRADIOBUTTONBMRadioDebitSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_BM_CREDIT, BudgetModification::OnRADIOBUTTONBMRadioCreditSelected)
    EVT_TEXT(ID_TEXTCTRL_BM_MONTANT, BudgetModification::OnTEXTCTRLBMDMontantTextUpdated)
    EVT_BUTTON(ID_BUTTON_BM_OK, BudgetModification::OnBUTTONBMOkClick)
    EVT_BUTTON(ID_BUTTON_BM_CANCEL, BudgetModification::OnBUTTONBMCancelClick)
wxEND_EVENT_TABLE()

bool ValidBudgetAmount(const wxString& text)
{
    // The loop below has nothing to test in an empty text, so that case is answered first.
    if (text.empty())
        return false;
    // ToLongLong alone would take a sign, so "-5" and "+5" are stopped here, as is "12.50" at its
    // point.
    for (const wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    // The value is thrown away; the conversion is made for its result, which is false beyond 64
    // bits: 9223372036854775807 passes, 9223372036854775808 does not.
    long long value = 0;
    return text.ToLongLong(&value);
}

void BudgetModification::CreateControls()
{
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    SetSizer(grid);
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;

    staticCategory = new wxStaticText(this, ID_STATIC_BM_CATEGORY, wxEmptyString, wxDefaultPosition,
                                      wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    grid->Add(staticCategory, wxGBPosition(0, 0), wxDefaultSpan, centred, 5);

    auto* senses = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(senses, wxGBPosition(1, 0), wxDefaultSpan, centred, 5);
    // wxRB_GROUP opens a group that the next radio button joins, so these two must be created one
    // after the other.
    radioDebit = new wxRadioButton(this, ID_RADIOBUTTON_BM_DEBIT, _("Expenditure"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    radioCredit = new wxRadioButton(this, ID_RADIOBUTTON_BM_CREDIT, _("Receipt"));
    senses->Add(radioDebit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    senses->Add(radioCredit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Amount is positive with no decimals")), wxGBPosition(2, 0),
              wxDefaultSpan, centred, 5);

    auto* amount = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(amount, wxGBPosition(3, 0), wxDefaultSpan, centred, 5);
    amount->Add(new wxStaticText(this, wxID_STATIC, _("Budget")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textCtrlMontant = new wxTextCtrl(this, ID_TEXTCTRL_BM_MONTANT, wxEmptyString, wxDefaultPosition,
                                     wxSize(100, -1), wxTE_CENTRE);
    amount->Add(textCtrlMontant, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(buttons, wxGBPosition(4, 0), wxDefaultSpan, centred, 5);
    buttonOk = new wxButton(this, ID_BUTTON_BM_OK, _("OK"));
    // The text handler and both sense handlers can switch it on.
    buttonOk->Disable();
    buttons->Add(buttonOk, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_BUTTON_BM_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Escape looks for wxID_CANCEL by default; this button has another id and must be named.
    SetEscapeId(ID_BUTTON_BM_CANCEL);
    // Enter records the amount once one is typed.
    SetAffirmativeId(ID_BUTTON_BM_OK);
}

bool BudgetModification::TransferDataToWindow()
{
    const BudgetModificationDTX& dtx = dtxBudgetModification;
    if (dtx.Font.IsOk())
    {
        SetFontAll(this, dtx.Font, false);
        staticCategory->SetFont(dtx.Font.Bold());
    }
    // An empty sense counts as expenditure. SetValue sends no event, so DebitCredit itself stays
    // empty until a button is clicked or OK fills it.
    const bool expenditure = dtx.DebitCredit.empty() || dtx.DebitCredit == "D";
    radioDebit->SetValue(expenditure);
    radioCredit->SetValue(!expenditure);
    wxString label = dtx.Categorie;
    if (!dtx.SubCategory.empty())
    {
        // Trim(false) strips the left side only, on a copy because dtx is const: "Car" and "
        // Fuel" give "Car:Fuel".
        wxString sub = dtx.SubCategory;
        label += ":" + sub.Trim(false);
    }
    // "&" in a name is shown, not taken for a mnemonic.
    label.Replace("&", "&&");
    staticCategory->SetLabel(label);
    // ChangeValue sends no text event, so a preset amount leaves OK off until the text is changed
    // or a sense is clicked.
    textCtrlMontant->ChangeValue(dtx.Montant);
    // The amount is typed first, with or without a window manager.
    TypeFirstIn(textCtrlMontant);
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

void BudgetModification::OnTEXTCTRLBMDMontantTextUpdated(wxCommandEvent&)
{
    const wxString text = textCtrlMontant->GetValue();
    // Stored before it is checked: Montant can hold a refused text while the dialog is open.
    dtxBudgetModification.Montant = text;
    // Clearing the field is a normal step of typing another amount, so it turns OK off without the
    // message.
    if (text.empty())
    {
        buttonOk->Disable();
        return;
    }
    if (ValidBudgetAmount(text))
    {
        buttonOk->Enable();
        return;
    }
    buttonOk->Disable();
    wxMessageBox("Digits only, no cents.", _("Message"), wxOK, this);
}

// Choosing a sense also tests the amount, so a line can change its sense and keep its preset
// amount.
void BudgetModification::OnRADIOBUTTONBMRadioDebitSelected(wxCommandEvent&)
{
    dtxBudgetModification.DebitCredit = "D";
    buttonOk->Enable(ValidBudgetAmount(textCtrlMontant->GetValue()));
}

void BudgetModification::OnRADIOBUTTONBMRadioCreditSelected(wxCommandEvent&)
{
    dtxBudgetModification.DebitCredit = "C";
    buttonOk->Enable(ValidBudgetAmount(textCtrlMontant->GetValue()));
}

void BudgetModification::OnBUTTONBMOkClick(wxCommandEvent&)
{
    // Not reachable while the amount is refused; a keystroke filter could lag.
    if (!ValidBudgetAmount(textCtrlMontant->GetValue()))
        return;
    BudgetModificationDTX& dtx = dtxBudgetModification;
    dtx.Montant = textCtrlMontant->GetValue();
    // Taken from the button, since DebitCredit is still empty when the caller gave no sense and
    // none was clicked.
    dtx.DebitCredit = radioDebit->GetValue() ? "D" : "C";
    // An amount of 250 leaves as "-250" for an expenditure and "250" for a receipt. Montant was
    // read afresh from the field above, so the sign cannot be doubled.
    if (dtx.DebitCredit == "D")
        dtx.Montant = "-" + dtx.Montant;
    EndModal(wxID_OK);
}

void BudgetModification::OnBUTTONBMCancelClick(wxCommandEvent&)
{
    // The data may already hold typed text or another sense; it counts only after wxID_OK.
    EndModal(wxID_CANCEL);
}
