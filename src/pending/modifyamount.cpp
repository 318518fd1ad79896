/*
 * Asks for one new amount and hands it back as text in dtx.Amount. The caller fills dtx before
 * ShowModal; the current amount is then shown read-only beside an empty field. Each edit is
 * filtered and tested again, and OK is enabled only while the text is an amount above zero. The
 * caller goes by the result, 5100 for OK and 5101 for cancel.
 */
#include "pending/modifyamount.h"

#include "foundation/amounts.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(ModifyAmount, wxDialog);

// OK and Cancel are handled here so that the dialog ends with its own codes and not with wxID_OK
// or wxID_CANCEL.
wxBEGIN_EVENT_TABLE(ModifyAmount, wxDialog)
    EVT_TEXT(ID_TEXTCTRL_MODFT_NEW_AMOUNT, ModifyAmount::OnTEXTCTRLMODFTNewAmountTextUpdated)
    EVT_BUTTON(wxID_OK, ModifyAmount::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, ModifyAmount::OnCancelClick)
wxEND_EVENT_TABLE()

bool AcceptableNewAmount(const wxString& text)
{
    // The keystroke filter leaves digits, one separator and a leading "-";
    // "", "-" or "," read as 0.
    wxString digits = text;
    // Grouping spaces are dropped before the conversion, so "1 250" is tested as "1250". A text
    // such as "0" has a digit but is still refused.
    digits.Replace(" ", "");
    return !digits.empty() && digits.find_first_of("0123456789") != wxString::npos && EurosToLong(digits) > 0;
}

void ModifyAmount::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    const int field = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Current amount")), 0, label, 5);
    textCurrentAmount = new wxTextCtrl(this, ID_TEXTCTRL_MODFT_CURRENT_AMOUNT, wxEmptyString, wxDefaultPosition,
                                       wxDefaultSize, wxTE_READONLY | wxTE_RIGHT);
    grid->Add(textCurrentAmount, 0, field, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("New amount")), 0, label, 5);
    textNewAmount = new wxTextCtrl(this, ID_TEXTCTRL_MODFT_NEW_AMOUNT, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_RIGHT);
    grid->Add(textNewAmount, 0, field, 5);
    WatchAmountPaste(textNewAmount);

    auto* buttons = AddOkCancel(this, top);
    buttonOk = buttons->GetAffirmativeButton();
    buttonCancel = buttons->GetCancelButton();
    buttonOk->Enable(false);
}

bool ModifyAmount::TransferDataToWindow()
{
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    textCurrentAmount->ChangeValue(dtx.Amount);
    // ChangeValue sends no text event, so OnTEXTCTRLMODFTNewAmountTextUpdated does not run while
    // the fields are filled.
    textNewAmount->ChangeValue(wxEmptyString);
    buttonOk->Enable(false);
    textNewAmount->SetFocus();
    Refit(this);
    return true;
}

void ModifyAmount::OnTEXTCTRLMODFTNewAmountTextUpdated(wxCommandEvent&)
{
    if (!textNewAmount->GetValue().empty())
    {
        ValidateMontant(textNewAmount, dtx.SeparatorComma, false);
        // Read again because ValidateMontant works on the control itself and may have changed its
        // text.
        wxString text = textNewAmount->GetValue();
        if (!dtx.SeparatorComma && text.Replace(",", ".") > 0)
        {
            // "12,5" becomes "12.5": the length stays the same, so the saved caret position still
            // fits. ChangeValue keeps this handler from calling itself.
            const long caret = textNewAmount->GetInsertionPoint();
            textNewAmount->ChangeValue(text);
            textNewAmount->SetInsertionPoint(caret);
        }
        dtx.Amount = textNewAmount->GetValue();
    }
    buttonOk->Enable(AcceptableNewAmount(textNewAmount->GetValue()));
}

void ModifyAmount::OnOkClick(wxCommandEvent&)
{
    // The button is enabled only for such an amount; Enter must not slip by.
    if (!AcceptableNewAmount(textNewAmount->GetValue()))
        return;
    dtx.Amount = textNewAmount->GetValue();
    EndModal(5100);
}

void ModifyAmount::OnCancelClick(wxCommandEvent&)
{
    // dtx.Amount may already hold typed text here; only the result tells the caller to ignore it.
    EndModal(5101);
}
