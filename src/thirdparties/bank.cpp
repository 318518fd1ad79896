/*
 * Shows the banks of the open year with one text field for adding, renaming and deleting them.
 * Choosing a row copies its name into the field and into selectedName; typing compares the field
 * with selectedName, and SetButtonsOnUpdate works out the buttons from the chosen row, nameChanged
 * and the text. The button handlers write through bank_edits and then read the rows from the table
 * again. The caller must fill dtx before showing the dialog.
 */
#include "thirdparties/bank.h"

#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "thirdparties/bank_edits.h"
#include "thirdparties/list_editing.h"
#include "view/transactionlist.h"
#include "foundation/keyboard.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(Bank, wxDialog);

wxBEGIN_EVENT_TABLE(Bank, wxDialog)
    EVT_TEXT(ID_TEXTCTRL_BANK_TR, Bank::OnTEXTCTRLBankTRTextUpdated)
    EVT_BUTTON(ID_BUTTON_ADD_BANK, Bank::OnBUTTONAddBankClick)
    EVT_BUTTON(ID_BUTTON_MODIFY_BANK, Bank::OnBUTTONModifyBankClick)
    EVT_BUTTON(ID_BUTTON_DELETE_BANK, Bank::OnBUTTONDeleteBankClick)
    EVT_BUTTON(wxID_OK, Bank::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, Bank::OnCancelClick)
    EVT_LIST_ITEM_RIGHT_CLICK(ID_LISTCTRL_BANK, Bank::OnLISTCTRLBankRightClick)
    EVT_LIST_ITEM_SELECTED(ID_LISTCTRL_BANK, Bank::OnLISTCTRLBankSelected)
    EVT_LIST_ITEM_ACTIVATED(ID_LISTCTRL_BANK, Bank::OnLISTCTRLBankSelected)
wxEND_EVENT_TABLE()

void Bank::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    listBanks = new TransactionList(this, ID_LISTCTRL_BANK, wxDefaultPosition, wxSize(500, 400),
                                    wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    listBanks->InsertColumn(0, _("Bank"), wxLIST_FORMAT_LEFT, 300);
    top->Add(listBanks, 1, wxEXPAND | wxALL, 5);
    DeleteUnchooses(listBanks);

    const DataEntryBox box = AddDataEntryBox(this, top, 1);
    box.grid->Add(new wxStaticText(box.window, wxID_STATIC, _("Bank")), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textBank = new wxTextCtrl(box.window, ID_TEXTCTRL_BANK_TR, wxEmptyString, wxDefaultPosition, wxSize(280, -1));
    box.grid->Add(textBank, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    const EditButtons edits = AddEditButtons(this, top, ID_BUTTON_ADD_BANK, ID_BUTTON_MODIFY_BANK, ID_BUTTON_DELETE_BANK);
    buttonAdd = edits.add;
    buttonModify = edits.modify;
    buttonDelete = edits.remove;
    EnterPresses(textBank, {buttonModify, buttonAdd});

    AddFinishedAndAbandon(this, top);
    top->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Runs when ShowModal initialises the dialog, by which time the caller has set dtx. The database
// pointer has to be taken over before FillRows uses it.
bool Bank::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    database = dtx.Database;
    FillRows();
    buttonAdd->Enable(false);
    buttonModify->Enable(false);
    buttonDelete->Enable(false);
    selectedRow = -1;
    firstLetterDone = false;
    nameChanged = false;
    return wxDialog::TransferDataToWindow();
}

// Collects the rows first and hands them to the list in one go. After a failed read the list holds
// what was read up to the error, perhaps nothing. Row numbers can shift here, so selectedRow and
// lastClickedRow should not be relied on across a change of the table.
bool Bank::FillRows()
{
    TransactionRows rows;
    const bool read = GuardDatabase(this, {}, [&] {
        wxSQLite3ResultSet result = database->ExecuteQuery("SELECT Name FROM Banks ORDER BY Name");
        while (result.NextRow())
            rows.Append(TransactionRow({result.GetAsString(0)}));
        result.Finalize();
    });
    listBanks->SetRows(std::move(rows));
    SetAlternatingColors();
    return read;
}

// Colours go by position and not by bank, so they are set anew after each fill: rows 0, 2 and 4
// get the second colour, rows 1 and 3 the first.
void Bank::SetAlternatingColors()
{
    TransactionList::Batch batch(listBanks);
    for (long row = 0; row < listBanks->RowCount(); ++row)
        listBanks->SetRowBackground(row, row % 2 ? wxColour(182, 205, 255) : wxColour(239, 210, 247));
}

// With a row chosen, Modify needs a changed name and Delete an unchanged one. With "Alpha" chosen
// Delete is on; typing "Alpha 2" switches to Modify, while "Alpha " trims to the same name and
// keeps Delete. Blanks alone turn both off.
void Bank::SetButtonsOnUpdate()
{
    const wxString text = textBank->GetValue();
    const bool blank = BankName(text).empty();
    if (selectedRow >= 0)
    {
        buttonModify->Enable(nameChanged && !blank);
        buttonDelete->Enable(!nameChanged && !text.empty());
        return;
    }
    buttonAdd->Enable(!blank);
    if (text.empty())
        buttonDelete->Enable(false);
    // A rename needs the chosen bank.
    buttonModify->Enable(false);
}

// The row is deselected before selectedRow is reset, as its number is still needed. ChangeValue
// raises no text event, so the caller has to update the buttons.
void Bank::Unchoose()
{
    if (selectedRow >= 0 && selectedRow < listBanks->RowCount())
        listBanks->SetItemState(selectedRow, 0, wxLIST_STATE_SELECTED);
    textBank->ChangeValue(wxEmptyString);
    selectedRow = -1;
}

void Bank::OnTEXTCTRLBankTRTextUpdated(wxCommandEvent&)
{
    const wxString text = textBank->GetValue();
    // Emptying the field gives up the choice, so what is typed next counts as a new bank and not
    // as a rename.
    if (text.empty())
        selectedRow = -1;
    if (text.length() == 1 && !firstLetterDone)
    {
        // Only the first letter typed into an empty field is raised: "a" becomes "A". The flag
        // keeps a later return to one letter from being changed again, until the field is emptied.
        firstLetterDone = true;
        textBank->ChangeValue(text.Upper());
        textBank->SetInsertionPointEnd();
    }
    else if (text.empty())
        firstLetterDone = false;
    nameChanged = BankName(text) != selectedName;
    SetButtonsOnUpdate();
}

// Drops the selection events that SelectOnly raises during a choice. An event for the row already
// chosen is dropped too, because the right click handler would take it as a second click and undo
// the choice.
void Bank::OnLISTCTRLBankSelected(wxListEvent& event)
{
    const int row = static_cast<int>(event.GetIndex());
    if (choosing || (row == selectedRow && row == lastClickedRow))
        return;
    OnLISTCTRLBankRightClick(event);
}

void Bank::OnLISTCTRLBankRightClick(wxListEvent& event)
{
    const int row = static_cast<int>(event.GetIndex());
    if (row < 0 || row >= listBanks->RowCount())
        return;
    // A second click on the same row undoes the choice. Clicking row 2 three times chooses it,
    // lets it go (lastClickedRow back to -1) and chooses it again.
    if (row == lastClickedRow)
    {
        selectedRow = row;
        selectedName.clear();
        lastClickedRow = -1;
        Unchoose();
    }
    else
    {
        choosing = true;
        SelectOnly(listBanks, row);
        choosing = false;
        selectedRow = row;
        lastClickedRow = row;
        selectedName = listBanks->Cell(row, 0);
        // No text event follows ChangeValue, so nameChanged is reset by hand before the buttons
        // are worked out.
        textBank->ChangeValue(selectedName);
        nameChanged = false;
    }
    SetButtonsOnUpdate();
}

void Bank::OnBUTTONAddBankClick(wxCommandEvent&)
{
    BankOutcome outcome = BankOutcome::EmptyName;
    if (!GuardDatabase(this, {database}, [&] { outcome = AddBank(*database, textBank->GetValue(), dtx.BankList); }))
    {
        // The typed name stays in the field after a failed write, ready for another try.
        FillRows();
        return;
    }
    if (outcome == BankOutcome::NameExists)
    {
        ShowMessage(this, _("Bank already in the list"));
        buttonAdd->Enable(false);
        return;
    }
    if (outcome != BankOutcome::Added)
        return;
    FillRows();
    lastClickedRow = -1;
    // Clear, unlike ChangeValue, raises a text event: OnTEXTCTRLBankTRTextUpdated runs and resets
    // selectedRow, Modify and Delete.
    textBank->Clear();
    firstLetterDone = false;
    buttonAdd->Enable(false);
}

void Bank::OnBUTTONModifyBankClick(wxCommandEvent&)
{
    // Set by the press itself, before any check, so it does not tell whether a bank was changed.
    dtx.BanksModified = true;
    if (selectedRow < 0)
        return;
    BankOutcome outcome = BankOutcome::EmptyName;
    GuardDatabase(this, {database},
                  [&] { outcome = RenameBank(*database, selectedName, textBank->GetValue(), dtx.BankList); });
    if (outcome == BankOutcome::EmptyName)
    {
        ShowMessage(this, _("The name of a bank cannot be empty"));
        return;
    }
    // Renamed, merged and unchanged names all come here; after a merge the list is one row
    // shorter.
    FillRows();
    lastClickedRow = -1;
    selectedRow = -1;
    textBank->ChangeValue(wxEmptyString);
    buttonModify->Enable(false);
    buttonDelete->Enable(false);
}

// Deletes by selectedName and not by the text of the field; SetButtonsOnUpdate offers Delete for a
// chosen row only while the two agree. The rows are read again even when the delete failed.
void Bank::OnBUTTONDeleteBankClick(wxCommandEvent&)
{
    if (selectedRow < 0)
        return;
    const wxString name = selectedName;
    GuardDatabase(this, {database}, [&] { DeleteBank(*database, name, dtx.BankList); });
    FillRows();
    lastClickedRow = -1;
    buttonDelete->Enable(false);
    textBank->ChangeValue(wxEmptyString);
    selectedRow = -1;
}

void Bank::OnOkClick(wxCommandEvent&)
{
    // Nothing is left to save: each edit was committed when its button was pressed.
    EndModal(wxID_OK);
}
