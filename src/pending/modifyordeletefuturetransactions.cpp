/*
 * Asks what to do with a pending transaction and how far the action reaches. The caller fills dtx,
 * the dialog shows it read-only, and the user must choose between this transaction and the series
 * before Delete or Modify can be clicked. The action comes back as the ShowModal result (5038
 * delete, 5100 modify, 5101 cancel) and the reach as dtx.ThisOnly. Nothing is written here; the
 * caller acts on the answer.
 */
#include "pending/modifyordeletefuturetransactions.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(ModifyOrDeleteFutureTransactions, wxDialog);

wxBEGIN_EVENT_TABLE(ModifyOrDeleteFutureTransactions, wxDialog)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_MODFT_THIS_ONLY, ModifyOrDeleteFutureTransactions::OnRADIOBUTTONMODFTThisOnlySelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_MODFT_THIS_AND_OTHERS,
                    ModifyOrDeleteFutureTransactions::OnRADIOBUTTONMODFTThisAndOthersSelected)
    EVT_BUTTON(ID_BUTTON_MODFT_DELETE, ModifyOrDeleteFutureTransactions::OnBUTTONMODFTDeleteClick)
    EVT_BUTTON(ID_BUTTON_MODFT_MODIFY, ModifyOrDeleteFutureTransactions::OnBUTTONMODFTModifyClick)
    EVT_BUTTON(ID_BUTTON_MODFT_CANCEL, ModifyOrDeleteFutureTransactions::OnBUTTONMODFTCancelClick)
    EVT_CLOSE(ModifyOrDeleteFutureTransactions::OnCloseWindow)
wxEND_EVENT_TABLE()

void ModifyOrDeleteFutureTransactions::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    const int field = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Instrument")), 0, label, 5);
    textInstrument = new wxTextCtrl(this, ID_TEXTCTRL_MODFT_INSTRUMENT, wxEmptyString, wxDefaultPosition,
                                    wxSize(200, -1), wxTE_READONLY);
    grid->Add(textInstrument, 0, field, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Third party")), 0, label, 5);
    textThirdParty = new wxTextCtrl(this, ID_TEXTCTRL_MODFT_THIRD_PARTY, wxEmptyString, wxDefaultPosition,
                                    wxSize(200, -1), wxTE_READONLY);
    grid->Add(textThirdParty, 0, field, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Amount")), 0, label, 5);
    textAmount = new wxTextCtrl(this, ID_TEXTCTRL_MODFT_AMOUNT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY);
    grid->Add(textAmount, 0, field, 5);

    auto* applyTo = new wxStaticBoxSizer(wxVERTICAL, this, _("Apply to"));
    top->Add(applyTo, 0, wxEXPAND | wxALL, 5);
    // GTK always shows one radio of a group chosen: a hidden first one holds
    // that place until the user answers.
    auto* unanswered = new wxRadioButton(applyTo->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                         wxDefaultSize, wxRB_GROUP);
    unanswered->Hide();
    // Without wxRB_GROUP this radio and the next join the group that the hidden one starts, so
    // choosing either releases the others.
    radioThisOnly = new wxRadioButton(applyTo->GetStaticBox(), ID_RADIOBUTTON_MODFT_THIS_ONLY,
                                      _("This transaction only"));
    applyTo->Add(radioThisOnly, 0, wxALIGN_LEFT | wxALL, 5);
    radioThisAndOthers = new wxRadioButton(applyTo->GetStaticBox(), ID_RADIOBUTTON_MODFT_THIS_AND_OTHERS,
                                           _("This transaction and its following copies"));
    applyTo->Add(radioThisAndOthers, 0, wxALIGN_LEFT | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonDelete = new wxButton(this, ID_BUTTON_MODFT_DELETE, _("Delete"));
    // Delete and Modify stay disabled until Chosen runs, so neither can be answered without a
    // reach.
    buttonDelete->Enable(false);
    buttons->Add(buttonDelete, 0, wxALL, 5);
    buttonModify = new wxButton(this, ID_BUTTON_MODFT_MODIFY, _("Modify"));
    buttonModify->Enable(false);
    buttons->Add(buttonModify, 0, wxALL, 5);
    buttonCancel = new wxButton(this, ID_BUTTON_MODFT_CANCEL, _("Cancel"));
    buttons->Add(buttonCancel, 0, wxALL, 5);
    // The Cancel button has its own id and not wxID_CANCEL, so Escape has to be tied to it
    // explicitly.
    SetEscapeId(ID_BUTTON_MODFT_CANCEL);
}

bool ModifyOrDeleteFutureTransactions::TransferDataToWindow()
{
    // An unset font leaves the dialog in its default one. Refit comes last, when the font and
    // texts that decide the size are in place.
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    textInstrument->ChangeValue(dtx.Instrument);
    textThirdParty->ChangeValue(dtx.ThirdParty);
    textAmount->ChangeValue(dtx.Amount);
    Refit(this);
    return true;
}

// Both radio handlers end here. It records the reach and opens the two action buttons; they are
// not disabled again, as a choice can be changed but not withdrawn.
void ModifyOrDeleteFutureTransactions::Chosen(bool thisOnly)
{
    dtx.ThisOnly = thisOnly;
    buttonDelete->Enable(true);
    buttonModify->Enable(true);
}

void ModifyOrDeleteFutureTransactions::OnRADIOBUTTONMODFTThisOnlySelected(wxCommandEvent&)
{
    Chosen(true);
}

void ModifyOrDeleteFutureTransactions::OnRADIOBUTTONMODFTThisAndOthersSelected(wxCommandEvent&)
{
    Chosen(false);
}

void ModifyOrDeleteFutureTransactions::OnBUTTONMODFTDeleteClick(wxCommandEvent&)
{
    // The caller compares this number literally, so the two must change together.
    EndModal(5038);
}

void ModifyOrDeleteFutureTransactions::OnBUTTONMODFTModifyClick(wxCommandEvent&)
{
    // The same value as the amount dialog's OK, but there it confirms an amount; here it only
    // leads on to the next step.
    EndModal(5100);
}

void ModifyOrDeleteFutureTransactions::OnBUTTONMODFTCancelClick(wxCommandEvent&)
{
    EndModal(5101);
}

// Closing the window counts as cancel. The handler replaces the default one, so it has to end the
// modal loop itself, or ShowModal would not return.
void ModifyOrDeleteFutureTransactions::OnCloseWindow(wxCloseEvent&)
{
    EndModal(5101);
}
