/*
 * Lets the user pick one starting date from a list and gives it back in dtxSelectBankStatement.
 * TransferDataToWindow fills the list from the start date and statement day that were set there
 * beforehand. A selection is copied to SelectedStartDate at once, so OK closes the dialog without
 * reading the list again.
 */
#include "reports/selectbankstatement.h"

#include "foundation/uihelpers.h"
#include "reports/statement.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(SelectBankStatement, wxDialog);

wxBEGIN_EVENT_TABLE(SelectBankStatement, wxDialog)
    EVT_LISTBOX(ID_LISTBOX_SELECT_BANK_STATEMENT, SelectBankStatement::OnLISTBOXSELECTBANKStatementSelected)
    EVT_BUTTON(wxID_OK, SelectBankStatement::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, SelectBankStatement::OnCancelClick)
wxEND_EVENT_TABLE()

void SelectBankStatement::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    listBoxDates = new wxListBox(this, ID_LISTBOX_SELECT_BANK_STATEMENT, wxDefaultPosition, wxSize(-1, 250), 0,
                                 nullptr, wxLB_SINGLE);
    top->Add(listBoxDates, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = AddOkCancel(this, top);
    buttonOk = buttons->GetAffirmativeButton();
    // OK stays off until a date is selected, so it does not close the dialog on an empty
    // SelectedStartDate.
    buttonOk->Disable();
}

bool SelectBankStatement::TransferDataToWindow()
{
    if (dtxSelectBankStatement.Font.IsOk())
        SetFontAll(this, dtxSelectBankStatement.Font);
    listBoxDates->Clear();
    // A start date that StartDates cannot read leaves the list empty.
    listBoxDates->Append(statement::StartDates(dtxSelectBankStatement.StatementStartDate,
                                               static_cast<long>(dtxSelectBankStatement.StatementDay)));
    Refit(this);
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

void SelectBankStatement::OnLISTBOXSELECTBANKStatementSelected(wxCommandEvent&)
{
    dtxSelectBankStatement.SelectedStartDate = listBoxDates->GetStringSelection();
    buttonOk->Enable(!dtxSelectBankStatement.SelectedStartDate.empty());
}

void SelectBankStatement::OnOkClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
