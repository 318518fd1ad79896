/*
 * Shows a category and a list of accounts and asks for the category's sense. The caller fills dtx,
 * TransferDataToWindow puts it on screen, and the radio handlers write "D" or "C" into
 * dtx.DebitCredit at the moment of the click. The other answers travel as the result of ShowModal:
 * wxID_OK, SenseBack and SenseAllExpenditure each come from a button of their own. The account
 * list is there to look at: a selection changes a label and is not handed back.
 */
#include "categories/categoriedebitcredit.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CategorieDebitCredit, wxDialog);

wxBEGIN_EVENT_TABLE(CategorieDebitCredit, wxDialog)
    EVT_LISTBOX(ID_LISTBOX_BUDGET_ACCOUNTS, CategorieDebitCredit::OnLISTBOXBudgetAccountsListSelected)
    EVT_BUTTON(ID_BUTTON_ALL_EXPENDITURE, CategorieDebitCredit::OnBUTTONAllExpenditureClick)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_CDC_DEBIT, CategorieDebitCredit::OnRADIOBUTTONCDCRadioDebitSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_CDC_CREDIT, CategorieDebitCredit::OnRADIOBUTTONCDCRadioCreditSelected)
    EVT_BUTTON(ID_BUTTON_CDC_OK, CategorieDebitCredit::OnOkClick)
    EVT_BUTTON(ID_BUTTON_CDC_BACK, CategorieDebitCredit::OnBUTTONCDCBackClick)
    EVT_BUTTON(ID_BUTTON_CDC_ABANDON, CategorieDebitCredit::OnCancelClick)
wxEND_EVENT_TABLE()

void CategorieDebitCredit::CreateControls()
{
    auto* top = new wxGridBagSizer(0, 0);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Account")), wxGBPosition(0, 0), wxDefaultSpan,
             wxALIGN_LEFT | wxALL, 5);
    listAccounts = new wxListBox(this, ID_LISTBOX_BUDGET_ACCOUNTS, wxDefaultPosition, wxSize(180, 200),
                                 wxArrayString(), wxLB_SINGLE);
    // The list fills rows 1 to 6 of the first column. The question beside it spans columns 1 to 3,
    // which the three buttons of row 6 share, one column each.
    top->Add(listAccounts, wxGBPosition(1, 0), wxGBSpan(6, 1), wxEXPAND | wxALL, 5);
    staticAccount = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    top->Add(staticAccount, wxGBPosition(0, 1), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticCategorie = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    top->Add(staticCategorie, wxGBPosition(1, 1), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Please indicate the sense of this category.")),
             wxGBPosition(2, 1), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    // The note and the button below it are children of the static box, not of the dialog, as
    // wxWidgets advises for controls placed inside a box.
    staticNote = new wxStaticText(box->GetStaticBox(), wxID_STATIC,
                                  _("It is also possible to set all categories\nas Expenditures and modify the sense "
                                    "later\nwith a right-click on the category line\n(menu "
                                    "Management/Budget/Management)"),
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    box->Add(staticNote, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonAllExpenditure =
        new wxButton(box->GetStaticBox(), ID_BUTTON_ALL_EXPENDITURE, _("Set all categories as Expenditure"));
    box->Add(buttonAllExpenditure, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(box, wxGBPosition(3, 1), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    radioDebit = new wxRadioButton(this, ID_RADIOBUTTON_CDC_DEBIT, _("Expenditure"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    // Within this dialog DebitCredit is written by the radio handlers alone, so a button shown as
    // chosen without a click would promise a sense that is not stored.
    radioDebit->SetValue(false);
    top->Add(radioDebit, wxGBPosition(4, 1), wxGBSpan(1, 3), wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    radioCredit = new wxRadioButton(this, ID_RADIOBUTTON_CDC_CREDIT, _("Receipt"));
    radioCredit->SetValue(false);
    top->Add(radioCredit, wxGBPosition(5, 1), wxGBSpan(1, 3), wxALIGN_LEFT | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    top->Add(new wxButton(this, ID_BUTTON_CDC_OK, _("OK")), wxGBPosition(6, 1), wxDefaultSpan, wxALL, 5);
    top->Add(new wxButton(this, ID_BUTTON_CDC_BACK, _("Back")), wxGBPosition(6, 2), wxDefaultSpan, wxALL, 5);
    top->Add(new wxButton(this, ID_BUTTON_CDC_ABANDON, _("Cancel")), wxGBPosition(6, 3), wxDefaultSpan, wxALL, 5);
    // The button's id is not wxID_CANCEL, so Escape has to be pointed at it.
    SetEscapeId(ID_BUTTON_CDC_ABANDON);
}

bool CategorieDebitCredit::TransferDataToWindow()
{
    // Bold() and Scaled() below need a valid font; when the caller gives none, the dialog's own is
    // taken and kept in dtx.
    if (!dtx.Font.IsOk())
        dtx.Font = GetFont();
    // The common font goes on first, so that the two larger ones set after it stay: from 10 points
    // the category gets 11 and the account 12.
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    staticCategorie->SetFont(dtx.Font.Bold().Scaled(1.1f));
    staticCategorie->SetLabel(dtx.Categorie);
    // Its font now: GTK measures a new font only later, a new text at once.
    staticAccount->SetFont(dtx.Font.Bold().Scaled(1.2f));
    // Both are hidden ahead of the Refit at the end, which then works on the final set of
    // controls.
    if (dtx.HideAllExpenditure)
    {
        staticNote->Hide();
        buttonAllExpenditure->Hide();
    }
    // Emptied first, so that filling the window again does not list the accounts twice.
    listAccounts->Clear();
    if (dtx.AccountList != nullptr)
    {
        // This reorders the caller's own array through the pointer: a position the caller
        // remembered from before may name another account afterwards.
        dtx.AccountList->Sort();
        for (const wxString& account : *dtx.AccountList)
            listAccounts->Append(account);
    }
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

void CategorieDebitCredit::OnLISTBOXBudgetAccountsListSelected(wxCommandEvent&)
{
    staticAccount->SetLabel(listAccounts->GetStringSelection());
    // The label starts empty and account names differ in length, so the window is fitted again
    // after each choice.
    Refit(this);
}

// DebitCredit is left as it was: the result code alone carries this answer.
void CategorieDebitCredit::OnBUTTONAllExpenditureClick(wxCommandEvent&)
{
    EndModal(SenseAllExpenditure);
}

void CategorieDebitCredit::OnRADIOBUTTONCDCRadioDebitSelected(wxCommandEvent&)
{
    // Kept at the click, not at OK, so the value is also there when the dialog ends by another
    // button.
    dtx.DebitCredit = "D";
}

void CategorieDebitCredit::OnRADIOBUTTONCDCRadioCreditSelected(wxCommandEvent&)
{
    dtx.DebitCredit = "C";
}

void CategorieDebitCredit::OnOkClick(wxCommandEvent&)
{
    // Nothing is read from the controls here; without a click on a sense, DebitCredit is still
    // what the caller passed in.
    EndModal(wxID_OK);
}

void CategorieDebitCredit::OnBUTTONCDCBackClick(wxCommandEvent&)
{
    // Ends with a code of its own, so that the caller can tell going back from giving up.
    EndModal(SenseBack);
}
