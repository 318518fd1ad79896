/*
 * Shows one clicked row in read-only fields and turns the button pressed into a result code,
 * leaving the change itself to the caller. CreateControls builds the fields in a fixed row order,
 * which ShowRow and TransferDataToWindow rely on by index. The caller fills dtx first;
 * TransferDataToWindow then sets the texts, hides unused rows and places the window. Each button
 * handler ends the modal loop, and only a move writes back to dtx.
 */
#include "listactions/moveordeletemovement.h"

#include "app/choixcompte.h"
#include "foundation/amounts.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(MoveOrDeleteMovement, wxDialog);

wxBEGIN_EVENT_TABLE(MoveOrDeleteMovement, wxDialog)
    EVT_BUTTON(ID_BUTTON_MOV_MOVE, MoveOrDeleteMovement::OnBUTTONMOVMoveClick)
    EVT_BUTTON(ID_BUTTON_MOV_DELETE, MoveOrDeleteMovement::OnBUTTONMOVDeleteClick)
    EVT_BUTTON(ID_BUTTON_UNGROUP, MoveOrDeleteMovement::OnBUTTONUnGroupClick)
    EVT_BUTTON(ID_BUTTON_MOV_CANCEL, MoveOrDeleteMovement::OnBUTTONMOVCancelClick)
wxEND_EVENT_TABLE()

void MoveOrDeleteMovement::CreateControls()
{
    sizerTop = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizerTop);
    sizerFields = new wxFlexGridSizer(6, 2, 0, 0);
    sizerFields->AddGrowableCol(1);
    sizerTop->Add(sizerFields, 1, wxEXPAND | wxALL, 5);

    // Labels, ids and captions share one row order: 0 date, 1 instrument, 2 party, 3 amount, 4
    // category, 5 note. A change here must be matched in the assignments below, in ShowRow and in
    // the row numbers TransferDataToWindow uses.
    const wxString labels[6] = {_("Date"), _("Instrument"), _("Party"), _("Amount"), _("Category"), _("Note")};
    const int ids[6] = {ID_TEXTCTRL_MOV_DATE,   ID_TEXTCTRL_MOV_INSTRUMENT, ID_TEXTCTRL_MOV_PARTY,
                        ID_TEXTCTRL_MOV_AMOUNT, ID_TEXTCTRL_MOV_CATEGORY,   ID_TEXTCTRL_MOV_NOTE};
    wxTextCtrl* fields[6];
    for (int i = 0; i < 6; ++i)
    {
        captions[i] = new wxStaticText(this, wxID_STATIC, labels[i]);
        sizerFields->Add(captions[i], 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        const long style = wxTE_READONLY | (i == 3 ? wxTE_CENTRE : 0);
        fields[i] = new wxTextCtrl(this, ids[i], wxEmptyString, wxDefaultPosition,
                                   wxSize(i == 0 || i == 3 ? -1 : 200, -1), style);
        sizerFields->Add(fields[i], 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    textCtrlDate = fields[0];
    textCtrlInstrument = fields[1];
    textCtrlParty = fields[2];
    textCtrlAmount = fields[3];
    textCtrlCategory = fields[4];
    textCtrlNote = fields[5];

    sizerButtons = new wxBoxSizer(wxHORIZONTAL);
    sizerTop->Add(sizerButtons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sizerButtons->Add(5, 5, 0, wxALL, 0);
    buttonMove = new wxButton(this, ID_BUTTON_MOV_MOVE, _("Move"));
    sizerButtons->Add(buttonMove, 0, wxALL, 5);
    buttonDelete = new wxButton(this, ID_BUTTON_MOV_DELETE, _("Delete"));
    sizerButtons->Add(buttonDelete, 0, wxALL, 5);
    buttonUngroup = new wxButton(this, ID_BUTTON_UNGROUP, _("Ungroup"));
    sizerButtons->Add(buttonUngroup, 0, wxALL, 5);
    buttonCancel = new wxButton(this, ID_BUTTON_MOV_CANCEL, _("Cancel"));
    sizerButtons->Add(buttonCancel, 0, wxALL, 5);
    // Escape acts as a press of Cancel, so it also ends with wxID_CANCEL.
    SetEscapeId(ID_BUTTON_MOV_CANCEL);
}

// Caption and field are toggled together so that the grid row can close up. row must lie in 0 to
// 5, as it indexes both arrays directly.
void MoveOrDeleteMovement::ShowRow(int row, bool show)
{
    wxTextCtrl* fields[6] = {textCtrlDate, textCtrlInstrument, textCtrlParty,
                             textCtrlAmount, textCtrlCategory, textCtrlNote};
    captions[row]->Show(show);
    fields[row]->Show(show);
}

// A positionY greater than h places the dialog upwards from the row, otherwise below it. With
// rowHeight 20 and h 300, positionY 500 gives 500 - 300 + 40 = 240, while positionY 100 gives 100
// + 80 = 180.
int MoveOrDeleteMovement::PlacedTop(int positionY, int rowHeight, int h)
{
    return positionY > h ? positionY - h + 2 * rowHeight : positionY + 4 * rowHeight;
}

// wxWidgets calls this while initialising the dialog, so dtx must be complete before ShowModal.
bool MoveOrDeleteMovement::TransferDataToWindow()
{
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    buttonUngroup->Show(dtx.Grouped);
    buttonMove->Show(!dtx.Grouped);

    captions[1]->SetLabel(dtx.InstrumentLabel.empty() ? _("Instrument") : dtx.InstrumentLabel);
    captions[2]->SetLabel(dtx.PartyLabel.empty() ? _("Party") : dtx.PartyLabel);
    captions[3]->SetLabel(dtx.AmountLabel.empty() ? _("Amount") : dtx.AmountLabel);
    textCtrlDate->ChangeValue(dtx.Date);
    // All rows are shown first, so that rows hidden by an earlier call come back.
    for (int row = 0; row < 6; ++row)
        ShowRow(row, true);
    if (dtx.AccountType != "Stocks")
    {
        textCtrlInstrument->ChangeValue(dtx.Instrument);
        textCtrlParty->ChangeValue(dtx.Party);
        textCtrlAmount->ChangeValue(MontantToEurosToString(dtx.Amount, dtx.SeparatorComma));
        textCtrlCategory->ChangeValue(dtx.Category);
        textCtrlNote->ChangeValue(dtx.Note);
    }
    else if (dtx.Instrument == "Dividends")
    {
        // The test above uses the untranslated word; only the displayed text is translated. The
        // amount is shown as given, without the conversion used for other accounts.
        textCtrlInstrument->ChangeValue(wxGetTranslation(dtx.Instrument));
        textCtrlParty->ChangeValue(dtx.Party);
        captions[3]->SetLabel(_("Amount"));
        textCtrlAmount->ChangeValue(dtx.Amount);
        ShowRow(4, false);
        ShowRow(5, false);
    }
    else
    {
        textCtrlInstrument->ChangeValue(dtx.ShareName);
        textCtrlParty->ChangeValue(dtx.Quantity);
        ShowRow(3, false);
        ShowRow(4, false);
        ShowRow(5, false);
    }
    buttonMove->Enable(!dtx.Account.empty());
    // Fonts, texts and hidden rows are settled before this, because PlacedTop needs the final
    // height.
    Refit(this);

    const int top = PlacedTop(dtx.PositionY, dtx.RowHeight, GetSize().y);
    Move(dtx.PositionX, top);
    return wxDialog::TransferDataToWindow();
}

void MoveOrDeleteMovement::OnBUTTONMOVMoveClick(wxCommandEvent&)
{
    ChoixCompte chooser(this, ID_CHOIXCOMPTE, _("Select account"), wxDefaultPosition, wxSize(400, 300),
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ChoixCompteDTX choice;
    choice.Database = dtx.Database;
    choice.SelectedAccount = dtx.Account;
    choice.ExcludedAccount = dtx.Account;
    choice.Font = dtx.Font;
    choice.AccountList = dtx.AccountList;
    chooser.dtx = choice;
    // The chooser starts on the row's own account, so accepting it unchanged counts as no choice.
    // That, an empty choice or a cancelled chooser also closes this dialog, with wxID_CANCEL and
    // TargetAccount untouched.
    if (chooser.ShowModal() == wxID_OK && !chooser.dtx.SelectedAccount.empty() &&
        chooser.dtx.SelectedAccount != dtx.Account)
    {
        dtx.TargetAccount = chooser.dtx.SelectedAccount;
        EndModal(kResultMove);
        return;
    }
    EndModal(wxID_CANCEL);
}

void MoveOrDeleteMovement::OnBUTTONMOVDeleteClick(wxCommandEvent&)
{
    EndModal(kResultDelete);
}

void MoveOrDeleteMovement::OnBUTTONUnGroupClick(wxCommandEvent&)
{
    EndModal(kResultUngroup);
}

void MoveOrDeleteMovement::OnBUTTONMOVCancelClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}
