/*
 * Shows the stored cards in a two-column grid and lets the user add, change or delete them one at
 * a time. TransferDataToWindow loads storedCards and builds one grid row per card, so a row index
 * at or beyond storedCards.size() means a card not yet recorded. Cell edits do not touch the
 * database: OnCellChanged turns a complete row into one pending insert or update, which Record
 * runs before closing the dialog. Delete works at once on the chosen row and leaves the dialog
 * open. The handlers rely on rowCount, storedCards and the grid staying in step.
 */
#include "accounts/creditcards.h"

#include "foundation/dberror.h"
#include "foundation/uihelpers.h"

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>

// The base named here and in the event table is wxDialog, not the DialogSkeleton template in
// between, so an event table added to that template would not be searched through this chain.
wxIMPLEMENT_DYNAMIC_CLASS(CreditCards, wxDialog);

// Two handlers share the cell-changed event and are tried in table order. OnCellChange runs first
// and must skip the event for OnCellChanged to receive it.
wxBEGIN_EVENT_TABLE(CreditCards, wxDialog)
    EVT_GRID_CELL_CHANGED(CreditCards::OnCellChange)
    EVT_GRID_CELL_CHANGED(CreditCards::OnCellChanged)
    EVT_GRID_SELECT_CELL(CreditCards::OnSelectCell)
    EVT_CHOICE(ID_CHOICE_CARTES_COMPTE, CreditCards::OnCHOICECartesCompteSelected)
    EVT_BUTTON(ID_BUTTON_CREDIT_CARDS_ADD, CreditCards::OnBUTTONCreditCardsAddClick)
    EVT_BUTTON(ID_BUTTON_CREDIT_CARDS_MODIFY, CreditCards::OnBUTTONCreditCardsModifyClick)
    EVT_BUTTON(ID_BUTTON_CREDIT_CARDS_DELETE, CreditCards::OnBUTTONCreditCardsDeleteClick)
    EVT_BUTTON(ID_BUTTON_CREDIT_CARDS_RECORD, CreditCards::OnBUTTONCreditCardsRecordClick)
wxEND_EVENT_TABLE()

void CreditCards::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* gridRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(gridRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    gridCreditCards = new wxGrid(this, ID_GRID_CREDIT_CARDS, wxDefaultPosition, wxSize(350, 200),
                                 wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    gridCreditCards->SetDefaultColSize(50);
    gridCreditCards->SetDefaultRowSize(25);
    gridCreditCards->SetColLabelSize(25);
    gridCreditCards->SetRowLabelSize(50);
    // The grid needs its table before rows, columns or cells can be addressed. The single row made
    // here is a placeholder that TransferDataToWindow deletes.
    gridCreditCards->CreateGrid(1, 2, wxGrid::wxGridSelectCells);
    gridRow->Add(gridCreditCards, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    choiceCartesCompte = new wxChoice(this, ID_CHOICE_CARTES_COMPTE);
    choiceCartesCompte->Show(false);
    gridRow->Add(choiceCartesCompte, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonCreditCardsAdd = new wxButton(this, ID_BUTTON_CREDIT_CARDS_ADD, _("Add"));
    buttonCreditCardsModify = new wxButton(this, ID_BUTTON_CREDIT_CARDS_MODIFY, _("Modify"));
    buttonCreditCardsDelete = new wxButton(this, ID_BUTTON_CREDIT_CARDS_DELETE, _("Delete"));
    buttonCreditCardsRecord = new wxButton(this, ID_BUTTON_CREDIT_CARDS_RECORD, _("Record"));
    // Nothing is pending yet; OnCellChanged enables the button once a row has both its digits and
    // its account.
    buttonCreditCardsRecord->Enable(false);
    for (wxButton* b : {buttonCreditCardsAdd, buttonCreditCardsModify, buttonCreditCardsDelete, buttonCreditCardsRecord})
        buttons->Add(b, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Both the text shown in an unfilled account cell and the mark by which the cell handlers
// recognise one, so they must all take it from here.
wxString CreditCards::Hint() const
{
    return _("Double-click for list");
}

bool CreditCards::TransferDataToWindow()
{
    database = dtx.Database;
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    gridCreditCards->SetDefaultCellFont(dtx.Font);
    gridCreditCards->SetRowLabelSize(0);
    gridCreditCards->SetColLabelValue(0, _("4 last digits of the card"));
    gridCreditCards->SetColLabelValue(1, _("Account debited"));
    gridCreditCards->SetColSize(0, 200);
    gridCreditCards->SetColSize(1, 200);
    gridCreditCards->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    // Removes the placeholder row, or the rows of an earlier load, so that grid rows and
    // storedCards both start from zero.
    if (gridCreditCards->GetNumberRows() > 0)
        gridCreditCards->DeleteRows(0, gridCreditCards->GetNumberRows());
    rowCount = 0;
    storedCards.clear();
    // The assignment takes place after LoadCards returns; if it throws, storedCards stays empty
    // from the clear above and the loop adds no rows.
    GuardDatabase(this, {}, [&] { storedCards = accounts::LoadCards(database); });
    for (const accounts::CardRow& card : storedCards)
    {
        // The appended row has index rowCount because both grow together: with two cards, rows 0
        // and 1 are filled and rowCount ends at 2.
        AddRow(rowCount);
        gridCreditCards->SetCellValue(rowCount, 0, card.carte);
        gridCreditCards->SetCellValue(rowCount, 1, card.compte);
        ++rowCount;
    }
    GetSizer()->Fit(this);
    return wxDialog::TransferDataToWindow();
}

// Ignores its argument and takes the index from the grid after appending. Each row gets its own
// editor, which the grid then owns. The false argument forbids free text, so the account must be
// picked from AccountList.
void CreditCards::AddRow(int)
{
    gridCreditCards->AppendRows(1);
    const int row = gridCreditCards->GetNumberRows() - 1;
    gridCreditCards->SetCellEditor(row, 1, new wxGridCellChoiceEditor(dtx.AccountList, false));
    gridCreditCards->SetCellValue(row, 1, Hint());
}

// Adds an empty row without writing to the database; addingCard lets OnCellChanged prepare an
// insert once the row is complete.
void CreditCards::OnBUTTONCreditCardsAddClick(wxCommandEvent&)
{
    AddRow(rowCount);
    ++rowCount;
    addingCard = true;
    modifyingCard = false;
    deletingCard = false;
}

void CreditCards::OnBUTTONCreditCardsModifyClick(wxCommandEvent&)
{
    addingCard = false;
    modifyingCard = true;
    deletingCard = false;
}

void CreditCards::OnSelectCell(wxGridEvent& event)
{
    event.Skip();
    // The grid puts its cursor on the first cell by itself when it is shown;
    // only a cell the user went to counts as chosen.
    const wxWindow* focus = wxWindow::FindFocus();
    // The focus may be on a child of the grid, such as its cell area or an open cell editor, so
    // descendants count as the grid too.
    if (focus == nullptr || (focus != gridCreditCards && !gridCreditCards->IsDescendant(const_cast<wxWindow*>(focus))))
        return;
    selectedRow = event.GetRow();
    buttonCreditCardsAdd->Enable(false);
    buttonCreditCardsModify->Enable(true);
    buttonCreditCardsDelete->Enable(true);
    // Filling a new row takes a selection of each of its cells: add mode
    // lasts while the chosen row is one not yet recorded.
    addingCard = selectedRow >= static_cast<int>(storedCards.size());
    // Both flags may be set for a new row as well, because OnCellChanged tests the kind of row
    // first. With three stored cards, row 2 leads to an update and row 3 to an insert.
    modifyingCard = true;
    deletingCard = true;
}

void CreditCards::OnCellChange(wxGridEvent& event)
{
    const int r = event.GetRow();
    if (event.GetCol() == 0 &&
        (gridCreditCards->GetCellValue(r, 0).empty() || gridCreditCards->GetCellValue(r, 1) == Hint()))
        buttonCreditCardsRecord->Enable(false);
    // Without this the event would stop here and OnCellChanged would not update the pending
    // statement.
    event.Skip();
}

// The row's position decides between insert and update. There is room for one pending statement,
// so a later edit replaces it, and an incomplete row resets it to None. A row with 1234 and the
// hint still in its account cell is incomplete.
void CreditCards::OnCellChanged(wxGridEvent& event)
{
    const int r = event.GetRow();
    const accounts::CardRow card{gridCreditCards->GetCellValue(r, 0), gridCreditCards->GetCellValue(r, 1)};
    const bool complete = !card.carte.empty() && !card.compte.empty() && card.compte != Hint();
    const bool newRow = r >= static_cast<int>(storedCards.size());
    if (newRow && addingCard)
    {
        pending = complete ? Pending::Insert : Pending::None;
        pendingCard = card;
        buttonCreditCardsRecord->Enable(complete);
    }
    else if (!newRow && modifyingCard)
    {
        pending = complete ? Pending::Update : Pending::None;
        // The digits may just have been edited, so the key comes from the stored copy. Changing
        // 1234 to 5678 gives pendingKey 1234 and pendingCard.carte 5678.
        pendingKey = storedCards[r].carte;
        pendingCard = card;
        buttonCreditCardsRecord->Enable(complete);
    }
}

void CreditCards::OnCHOICECartesCompteSelected(wxCommandEvent&)
{
    if (rowCount > 0)
        gridCreditCards->SetCellValue(rowCount - 1, 1, choiceCartesCompte->GetStringSelection());
}

void CreditCards::OnBUTTONCreditCardsRecordClick(wxCommandEvent&)
{
    if (pending == Pending::None)
        return;
    const bool done = GuardDatabase(this, {database}, [&] {
        if (pending == Pending::Insert)
            accounts::InsertCard(database, pendingCard);
        else
            accounts::UpdateCard(database, pendingKey, pendingCard);
    });
    // On failure the dialog stays open with the pending statement intact, so Record can be pressed
    // again.
    if (done)
        EndModal(wxID_OK);
}

void CreditCards::OnBUTTONCreditCardsDeleteClick(wxCommandEvent&)
{
    deletingCard = true;
    addingCard = false;
    // Covers -1, the value before a first choice and after each deletion.
    if (selectedRow < 0 || selectedRow >= gridCreditCards->GetNumberRows())
        return;

    // A stored card is deleted by its stored values, since its cells may hold edits that were not
    // recorded. A new row has just its cells to name it in the question.
    const bool stored = selectedRow < static_cast<int>(storedCards.size());
    const accounts::CardRow card = stored ? storedCards[selectedRow]
                                          : accounts::CardRow{gridCreditCards->GetCellValue(selectedRow, 0),
                                                              gridCreditCards->GetCellValue(selectedRow, 1)};
    wxString question = _("Delete the card '*' of the account '?'");
    question.Replace("*", card.carte);
    question.Replace("?", card.compte);
    if (wxMessageBox(question, _("Message"), wxYES_NO, this) != wxYES)
        return;

    // A new row skips the database. If deleting a stored card fails, the return comes before the
    // grid or storedCards is changed, so they still match.
    if (stored && !GuardDatabase(this, {database}, [&] { accounts::DeleteCard(database, card); }))
        return;
    // Erasing at the same index as the grid row keeps the two aligned: of cards A, B and C,
    // deleting row 1 leaves C at index 1 in both.
    if (stored)
        storedCards.erase(storedCards.begin() + selectedRow);
    gridCreditCards->DeleteRows(selectedRow, 1);
    --rowCount;
    // The rows below have moved up, so the old index would now name another card.
    selectedRow = -1;
    pending = Pending::None;
    buttonCreditCardsRecord->Enable(false);
}
