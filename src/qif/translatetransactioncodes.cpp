/*
 * Asks the user which payment instrument a QIF transaction code stands for. AskTransactionCode
 * fills a data object, copies it into the dialog and shows it modally; showing it runs
 * TransferDataToWindow, which puts the code and the instrument names on screen. The handlers leave
 * the choice in the dialog's own dtx, and the caller's string is written only after the dialog has
 * ended with wxID_OK.
 */
#include "qif/translatetransactioncodes.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(TranslateTransactionCodes, wxDialog);

wxBEGIN_EVENT_TABLE(TranslateTransactionCodes, wxDialog)
    EVT_LISTBOX(ID_LISTBOX_TTC_CODES, TranslateTransactionCodes::OnLISTBOXTtcCodesSelected)
    EVT_LISTBOX_DCLICK(ID_LISTBOX_TTC_CODES, TranslateTransactionCodes::OnLISTBOXTtcCodesDoubleClicked)
    EVT_BUTTON(ID_BUTTON_SAME, TranslateTransactionCodes::OnBUTTONSameClick)
    EVT_BUTTON(wxID_OK, TranslateTransactionCodes::OnOkClick)
wxEND_EVENT_TABLE()

void TranslateTransactionCodes::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    const int item = wxALIGN_CENTER_HORIZONTAL | wxALL;

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Quicken"));
    sizer->Add(box, 0, item, 5);
    staticQuickenCode = new wxStaticText(box->GetStaticBox(), wxID_STATIC, _("Static text"), wxDefaultPosition,
                                         wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    box->Add(staticQuickenCode, 0, item, 5);

    sizer->Add(new wxStaticText(this, wxID_STATIC,
                                _("Select the corresponding code\nin the list below\nor keep the same code"),
                                wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
               0, item, 5);

    auto* choice = new wxBoxSizer(wxVERTICAL);
    sizer->Add(choice, 0, item, 5);
    listBoxTtcCodes = new wxListBox(this, ID_LISTBOX_TTC_CODES, wxDefaultPosition, wxSize(-1, 160), 0, nullptr,
                                    wxLB_SINGLE);
    choice->Add(listBoxTtcCodes, 0, wxEXPAND | wxALL, 5);
    buttonSame = new wxButton(this, ID_BUTTON_SAME, _("Keep the Quicken code"));
    choice->Add(buttonSame, 0, item, 5);

    auto* buttons = OkCancelRow(this);
    sizer->Add(buttons, 0, item, 5);
    buttonOk = buttons->GetAffirmativeButton();
    buttonCancel = buttons->GetCancelButton();
    // OK waits until a row is chosen or the code is kept, so it cannot be pressed before
    // TranslatedCode has been set.
    buttonOk->Enable(false);

    // Mouse events do not travel up to the dialog as command events do, so this one is bound on
    // the button itself and not in the event table.
    buttonSame->Bind(wxEVT_LEFT_DCLICK, &TranslateTransactionCodes::OnButtonSameLeftDClick, this);
}

bool TranslateTransactionCodes::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    // The caption only replaces the code on screen; keeping the code still answers with
    // QuickenCode.
    staticQuickenCode->SetLabel(dtx.Caption.empty() ? dtx.QuickenCode : dtx.Caption);
    // Emptied first, so that filling the dialog again does not list the names twice. A null or
    // empty list leaves keeping the code as the only answer.
    listBoxTtcCodes->Clear();
    if (dtx.InstrumentList != nullptr && !dtx.InstrumentList->IsEmpty())
        listBoxTtcCodes->Append(*dtx.InstrumentList);
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

void TranslateTransactionCodes::OnLISTBOXTtcCodesSelected(wxCommandEvent&)
{
    if (listBoxTtcCodes->GetSelection() == wxNOT_FOUND)
        return;
    dtx.TranslatedCode = listBoxTtcCodes->GetStringSelection();
    buttonOk->Enable(true);
}

void TranslateTransactionCodes::OnLISTBOXTtcCodesDoubleClicked(wxCommandEvent&)
{
    if (listBoxTtcCodes->GetSelection() == wxNOT_FOUND)
        return;
    dtx.TranslatedCode = listBoxTtcCodes->GetStringSelection();
    // The double click is choice and confirmation in one, so it ends the dialog without OK.
    EndModal(wxID_OK);
}

void TranslateTransactionCodes::OnBUTTONSameClick(wxCommandEvent&)
{
    dtx.TranslatedCode = dtx.QuickenCode;
    buttonOk->Enable(true);
}

void TranslateTransactionCodes::OnButtonSameLeftDClick(wxMouseEvent&)
{
    dtx.TranslatedCode = dtx.QuickenCode;
    buttonOk->Enable(true);
}

void TranslateTransactionCodes::OnOkClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

bool AskTransactionCode(wxWindow* parent, const wxString& code, bool chequeNumbers, wxArrayString* instruments,
                        wxString* answer)
{
    TranslateTransactionCodesDTX dtx;
    dtx.QuickenCode = code;
    if (chequeNumbers)
        dtx.Caption = wxString::Format(_("Cheque number %s\n(the answer serves every cheque number)"), code);
    dtx.InstrumentList = instruments;
    TranslateTransactionCodes dialog(parent, ID_TRANSLATETRANSACTIONCODES, _("Translate Transaction Codes"),
                                     wxDefaultPosition, wxSize(250, 300));
    // Must come before ShowModal, which fills the controls from the dialog's copy.
    dialog.dtx = dtx;
    // Any other result leaves *answer untouched.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *answer = dialog.dtx.TranslatedCode;
    return true;
}
