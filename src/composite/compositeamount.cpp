/*
 * Edits the elements of one composite amount in a grid and hands the outcome back to the opener,
 * without writing to the base itself. TransferDataToWindow sets the controls from dtx and LoadRows
 * fills the grid; a click on a row or on the add button opens the element dialog, after which the
 * total is summed again. newRows and modifiedRows hold row indexes of this grid, deletedOrdinals
 * the numbers of stored rows, so removing a row must adjust all of them. OK checks the reference,
 * then copies grid and lists to the opener.
 */
#include "composite/compositeamount.h"

#include "foundation/keepfocus.h"
#include "composite/composite_store.h"
#include "composite/compositeamountitem.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "foundation/numeric.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace composite;

wxIMPLEMENT_DYNAMIC_CLASS(CompositeAmount, wxDialog);

wxBEGIN_EVENT_TABLE(CompositeAmount, wxDialog)
    EVT_TEXT(ID_TEXTCTRL_CA_REFERENCE, CompositeAmount::OnTEXTCTRLCAReferenceTextUpdated)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_CREDIT_TRANSACTIONS, CompositeAmount::OnRADIOBUTTONCreditTransactionsSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_DEBIT_TRANSACTION, CompositeAmount::OnRADIOBUTTONDebitTransactionSelected)
    EVT_BUTTON(ID_BUTTON_CA_NEW_COMPONENT, CompositeAmount::OnBUTTONCANewComponentClick)
    EVT_GRID_CELL_LEFT_CLICK(CompositeAmount::OnCellLeftClick)
    EVT_GRID_CELL_RIGHT_CLICK(CompositeAmount::OnCellRightClick)
    EVT_BUTTON(ID_BUTTON_CA_OK, CompositeAmount::OnBUTTONCAOkClick)
    EVT_BUTTON(ID_BUTTON_CA_CANCEL, CompositeAmount::OnBUTTONCACancelClick)
wxEND_EVENT_TABLE()

void CompositeAmount::AfterCreate()
{
    // Escape and the close box end like Cancel.
    SetEscapeId(ID_BUTTON_CA_CANCEL);
}

void CompositeAmount::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* rowReference = new wxBoxSizer(wxHORIZONTAL);
    top->Add(rowReference, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    rowReference->Add(new wxStaticText(this, wxID_STATIC, _("Reference")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textReference = new wxTextCtrl(this, ID_TEXTCTRL_CA_REFERENCE, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    rowReference->Add(textReference, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Mouse events do not travel up to the parent window, so an event table entry of the dialog
    // would not see this one; the handler is bound to the field itself.
    textReference->Bind(wxEVT_LEAVE_WINDOW, &CompositeAmount::OnLeaveWindowReference, this);
    // Takes the place of the text field when the reference is already fixed; TransferDataToWindow
    // shows one or the other.
    labelFixedReference = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    rowReference->Add(labelFixedReference, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    labelFixedReference->Hide();

    auto* rowSense = new wxBoxSizer(wxHORIZONTAL);
    top->Add(rowSense, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    radioCredit = new wxRadioButton(this, ID_RADIOBUTTON_CREDIT_TRANSACTIONS, _("Credit"), wxDefaultPosition,
                                    wxDefaultSize, wxRB_GROUP);
    // Both buttons start off, so that ApplyAddRule can wait for a real choice of sense.
    radioCredit->SetValue(false);
    rowSense->Add(radioCredit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    radioDebit = new wxRadioButton(this, ID_RADIOBUTTON_DEBIT_TRANSACTION, _("Debit"));
    radioDebit->SetValue(false);
    rowSense->Add(radioDebit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    rowSense->Add(new wxStaticText(this, wxID_STATIC, _("Total amount")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textTotal = new wxTextCtrl(this, ID_TEXTCTRL_CA_TOTAL, wxEmptyString, wxDefaultPosition, wxSize(100, -1),
                               wxTE_READONLY | wxTE_CENTRE);
    rowSense->Add(textTotal, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonAdd = new wxButton(this, ID_BUTTON_CA_NEW_COMPONENT, _("Add amount"));
    buttonAdd->Enable(false);
    rowSense->Add(buttonAdd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    grid = new wxGrid(this, ID_GRID_CA_ELEMENTS, wxDefaultPosition, wxSize(600, 250), wxSUNKEN_BORDER | wxVSCROLL);
    grid->SetDefaultColSize(50);
    grid->SetDefaultRowSize(25);
    grid->SetColLabelSize(25);
    // The one row made here is only a placeholder, removed before the elements are loaded.
    grid->CreateGrid(1, ElementColumns, wxGrid::wxGridSelectCells);
    top->Add(grid, 1, wxGROW | wxALL, 5);

    auto* rowButtons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(rowButtons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonOk = new wxButton(this, ID_BUTTON_CA_OK, _("OK"));
    buttonOk->SetDefault();
    rowButtons->Add(buttonOk, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonCancel = new wxButton(this, ID_BUTTON_CA_CANCEL, _("Cancel"));
    rowButtons->Add(buttonCancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Order matters in here: the grid is emptied before LoadRows appends to it, and columns are hidden
// before FitGrid measures those still shown.
bool CompositeAmount::TransferDataToWindow()
{
    database = dtx.Database;
    openerGrid = dtx.OpenerGrid;
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, false);
    grid->SetRowLabelSize(0);
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    // The labels follow the order of ElementColumn, so a new column needs its label at the same
    // place.
    const char* labels[ElementColumns] = {"Date", "Third party", "Instrument", "Amount", "Category", "Note", " ",
                                          "Nature", "Card #", "Gen Ledger #", ""};
    for (int c = 0; c < ElementColumns; ++c)
        grid->SetColLabelValue(c, c == ColEditedNote || c == ColOrdinal ? wxString(labels[c])
                                                                        : wxGetTranslation(labels[c]));
    grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    if (dtx.Font.IsOk())
    {
        grid->SetDefaultCellFont(dtx.Font);
        grid->SetLabelFont(dtx.Font.Bold());
    }
    // Only the number cells are typed into, and never in a display.
    for (int c = 0; c < ElementColumns; ++c)
        if (c != ColCard && c != ColLedger)
        {
            // The grid takes ownership of the attribute, which is why each column gets an object
            // of its own.
            auto* attr = new wxGridCellAttr;
            attr->SetReadOnly();
            grid->SetColAttr(c, attr);
        }
    if (dtx.Mode == "DisplayOnly")
        grid->EnableEditing(false);

    // A new composite cannot be confirmed before it has an element; OnBUTTONCANewComponentClick
    // enables OK again.
    if (dtx.Mode == "New")
        buttonOk->Enable(false);
    else if (dtx.Mode == "DisplayOnly")
    {
        buttonOk->Hide();
        buttonCancel->SetLabel(_("Finished"));
    }
    else
        buttonAdd->Enable(true);

    if (dtx.Mode != "New")
    {
        // A known reference can no longer be edited. From here on, other methods ask whether
        // textReference is shown to tell a typed reference from a fixed one. An entry detailed for
        // the first time has no note and keeps the field.
        if (!dtx.Note.empty())
        {
            labelFixedReference->SetLabel(dtx.Note);
            textReference->Hide();
            labelFixedReference->SetFont(labelFixedReference->GetFont().Bold());
            labelFixedReference->Show();
        }
        LoadRows();
        // Replaces the state set above: elements can be added only when there is an opener's grid
        // to hand them back through.
        buttonAdd->Enable(openerGrid != nullptr && dtx.Mode != "DisplayOnly");
    }
    // Any other value leaves both buttons off, and the user has to choose.
    if (dtx.DebitCredit == "C")
        radioCredit->SetValue(true);
    else if (dtx.DebitCredit == "D")
        radioDebit->SetValue(true);
    if (dtx.Mode == "DisplayOnly")
    {
        // A display: nothing here can change.
        textReference->Enable(false);
        radioCredit->Enable(false);
        radioDebit->Enable(false);
    }

    // Hidden, not dropped: RemoveRow and OnCellRightClick read the ordinal, and both columns go
    // back to the opener with the rest.
    grid->HideCol(ColNature);
    grid->HideCol(ColOrdinal);
    if (dtx.ShowAssociationColumns.empty())
    {
        grid->HideCol(ColCard);
        grid->HideCol(ColLedger);
    }
    FitGrid();
    Refit(this);
    CentreOnParent(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

// The opener's grid comes before the base, because it may hold edits that are not stored yet. The
// base is read only when that grid is absent or empty.
void CompositeAmount::LoadRows()
{
    std::vector<Element> elements;
    if (openerGrid != nullptr && openerGrid->GetNumberRows() > 0)
    {
        // The opener's lists index its grid: they go on from where they are.
        if (dtx.NewRows != nullptr)
            newRows = *dtx.NewRows;
        if (dtx.ModifiedRows != nullptr)
            modifiedRows = *dtx.ModifiedRows;
        if (dtx.DeletedOrdinals != nullptr)
            deletedOrdinals = *dtx.DeletedOrdinals;
        for (int r = 0; r < openerGrid->GetNumberRows(); ++r)
        {
            Element e = ElementOfRow(openerGrid, r);
            // A text without an entry in the catalogue comes back unchanged.
            e.instrument = wxGetTranslation(e.instrument);
            // The edited note serves the opener's grid only; OK fills it again from the note shown
            // here.
            e.editedNote.clear();
            elements.push_back(e);
        }
    }
    else if (database != nullptr)
    {
        // If the read fails, elements stays empty and the dialog shows an empty grid with a total
        // of zero.
        GuardDatabase(this, {}, [&] { elements = ReadElements(*database, dtx.Note); });
    }
    totalCents = 0;
    for (const Element& e : elements)
    {
        AppendElement(grid, e);
        const int r = grid->GetNumberRows() - 1;
        grid->SetCellAlignment(r, ColAmount, wxALIGN_RIGHT, wxALIGN_CENTRE);
        totalCents += ElementCents(e.amount);
    }
    // The bank line's amount is the sum of its elements; a row detailed for
    // the first time has none yet and starts from nothing.
    ShowTotal(totalCents);
}

// Hidden columns are passed over, since giving them a width would bring them back into view. The
// false keeps the fitted width from becoming the column's minimum.
void CompositeAmount::FitGrid()
{
    for (int c = 0; c < ElementColumns; ++c)
        if (grid->IsColShown(c))
            grid->AutoSizeColumn(c, false);
    grid->ForceRefresh();
}

// Keeps totalCents and the field in step. ChangeValue, unlike SetValue, sends no text event.
void CompositeAmount::ShowTotal(long cents)
{
    totalCents = cents;
    textTotal->ChangeValue(MontantToEurosToString(cents, true));
}

// Tests only that a reference and a sense are given. Whether the reference is free is asked when
// the mouse leaves the field, on adding an element and again on OK.
void CompositeAmount::ApplyAddRule()
{
    buttonAdd->Enable(!textReference->GetValue().empty() && (radioCredit->GetValue() || radioDebit->GetValue()));
}

void CompositeAmount::OnTEXTCTRLCAReferenceTextUpdated(wxCommandEvent&)
{
    dtx.Modified = true;
    // Lets the leave handler query the base only after something was typed, instead of at each
    // key.
    referenceEdited = true;
    ApplyAddRule();
}

// Runs when the mouse leaves the field, not when the focus does, so it is an early warning and not
// the deciding check. Someone working by keyboard may never set it off.
void CompositeAmount::OnLeaveWindowReference(wxMouseEvent& event)
{
    event.Skip();
    if (dtx.Mode == "DisplayOnly")
        return;
    // A fixed reference belongs to this very group, so it is not looked up.
    if (dtx.Mode == "Modify" && !textReference->IsShown())
    {
        buttonAdd->Enable(true);
        return;
    }
    const wxString reference = textReference->GetValue();
    if (!referenceEdited || reference.empty() || database == nullptr)
        return;
    // A failed query leaves this false and the add rule applies; the checks made on adding and on
    // OK stop on such a failure.
    bool used = false;
    GuardDatabase(this, {}, [&] { used = ReferenceInUse(*database, reference); });
    if (used)
    {
        ShowMessage(this, _("Reference already in use, please change."));
        buttonAdd->Enable(false);
    }
    else
        ApplyAddRule();
}

void CompositeAmount::OnRADIOBUTTONCreditTransactionsSelected(wxCommandEvent&)
{
    // With a fixed reference the hidden field is empty, and the rule would disable the add button.
    if (textReference->IsShown())
        ApplyAddRule();
}

void CompositeAmount::OnRADIOBUTTONDebitTransactionSelected(wxCommandEvent&)
{
    if (textReference->IsShown())
        ApplyAddRule();
}

// Adds up every row afresh instead of adjusting the old total, so the result is right after an
// addition, a change or a removal alike: "12,50" and "7,50" give 2000.
long CompositeAmount::SumOfRows() const
{
    long sum = 0;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        sum += ElementCents(grid->GetCellValue(r, ColAmount));
    return sum;
}

// Opens the element dialog on a row of the grid, or on a new element when row is -1. The callers
// write no element cells themselves: the dialog gets the grid and newRows by pointer, and they sum
// the grid once it returns.
int CompositeAmount::OpenElementDialog(int row)
{
    CompositeAmountItemDTX item;
    item.Database = database;
    item.Font = dtx.Font;
    item.Title = _("An element of a composite amount");
    item.Grid = grid;
    item.Row = row;
    item.NewRows = &newRows;
    item.ThirdPartyList = dtx.ThirdPartyList;
    item.InstrumentList = dtx.InstrumentList;
    item.CategoryList = dtx.CategoryList;
    item.DbTermsEnglish = dtx.DbTermsEnglish;
    item.DbTermsLocal = dtx.DbTermsLocal;
    item.LedgerNumberList = dtx.LedgerNumberList;
    item.CardNumberList = dtx.CardNumberList;
    item.NewTier = dtx.NewTier;
    item.SeparatorComma = dtx.SeparatorComma;
    item.UseMemberCards = dtx.AssociationMode;
    item.MembershipCategory = dtx.MembershipCategory;
    item.CreditComposite = radioCredit->GetValue();
    item.FirstYear = dtx.FirstYear;
    item.TransactionDate = dtx.TransactionDate;
    // For a new element there is no row to read, and the item keeps its initial values.
    if (row >= 0)
    {
        item.Note = grid->GetCellValue(row, ColNote);
        item.Date = grid->GetCellValue(row, ColDate);
        item.Tier = grid->GetCellValue(row, ColTier);
        item.Instrument = grid->GetCellValue(row, ColInstrument);
        item.Montant = grid->GetCellValue(row, ColAmount);
        item.Categorie = grid->GetCellValue(row, ColCategory);
        item.Nature = grid->GetCellValue(row, ColNature);
        item.NCarte = grid->GetCellValue(row, ColCard);
        item.NumGrandLivre = grid->GetCellValue(row, ColLedger);
    }
    CompositeAmountItem dialog(this, ID_COMPOSITEAMOUNTITEM, _("Composite Amount Item"), wxDefaultPosition,
                               wxSize(400, 300),
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // The data must be in place before the dialog is shown, since its controls are filled from it
    // on opening.
    dialog.dtx = item;
    // Besides OK and Cancel the code may be kElementDeleted, which OnCellLeftClick handles.
    const int code = ShowModalKeepingFocus(dialog);
    if (code == wxID_OK)
    {
        long cents = 0;
        dialog.dtx.Montant.ToLong(&cents);
        elementCents = cents;
    }
    return code;
}

void CompositeAmount::OnBUTTONCANewComponentClick(wxCommandEvent&)
{
    if (dtx.Mode == "DisplayOnly")
        return;
    // Asked again because the reference may have been typed and the button pressed without the
    // mouse ever leaving the field.
    if (textReference->IsShown() && database != nullptr)
    {
        bool used = false;
        // When the check itself fails, no element is added.
        if (!GuardDatabase(this, {}, [&] { used = ReferenceInUse(*database, textReference->GetValue()); }))
            return;
        if (used)
        {
            ShowMessage(this, "Reference already in Use, please change");
            return;
        }
    }
    if (OpenElementDialog(-1) != wxID_OK)
        return;
    FitGrid();
    Refit(this);
    ShowTotal(SumOfRows());
    dtx.Montant = textTotal->GetValue();
    dtx.Modified = true;
    buttonOk->Enable(true);
}

// The event is not skipped, so the grid does not do its usual work on a left click. The card and
// ledger cells are therefore edited through the right click.
void CompositeAmount::OnCellLeftClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    clickedRow = row;
    if (dtx.Mode == "DisplayOnly")
        return;
    // The first cell stands for the whole row, whose colour is put back once a change is
    // confirmed.
    savedRowColour = grid->GetCellBackgroundColour(row, 0);
    SetRowBackgroundColour(grid, row, wxColour(192, 192, 192));
    const int code = OpenElementDialog(row);
    if (code == wxID_OK)
    {
        ShowTotal(SumOfRows());
        dtx.Montant = textTotal->GetValue();
        // A row changed twice is listed twice, and a row not stored yet is listed too;
        // UpdateElement passes over elements without an ordinal.
        modifiedRows.Add(row);
        // Any confirmed change is one to record, not only a changed note.
        dtx.Modified = true;
        SetRowBackgroundColour(grid, row, savedRowColour);
        buttonOk->Enable(true);
    }
    else if (code == kElementDeleted)
    {
        // The row has to go before the sum is taken, or its amount would still count.
        RemoveRow(row);
        const long remaining = SumOfRows();
        clickedRow = -1;
        dtx.Modified = true;
        buttonOk->Enable(true);
        // The sum is tested, not the number of rows.
        if (remaining == 0)
        {
            totalCents = 0;
            // Written as a literal because ShowTotal would use a comma, while OnBUTTONCAOkClick
            // compares dtx.Montant with "0.00".
            textTotal->ChangeValue("0.00");
            dtx.Montant = "0.00";
            Refresh();
            ShowMessage(this, _("The global amount of the transaction is now 0.00 - the transaction will be deleted"));
            // Ends by the same way as the OK button, so the opener receives the emptied state and
            // the deleted ordinals. If the reference is refused there, the dialog stays open.
            wxCommandEvent ok;
            OnBUTTONCAOkClick(ok);
            return;
        }
        ShowTotal(remaining);
        dtx.Montant = textTotal->GetValue();
    }
    FitGrid();
    Layout();
}

// Takes a row out of the grid and keeps the three lists true to it. The ordinal is read first, as
// it goes with the row; an element without one was never stored and leaves nothing to delete.
void CompositeAmount::RemoveRow(int row)
{
    const wxString ordinal = grid->GetCellValue(row, ColOrdinal);
    if (!ordinal.empty())
        deletedOrdinals.Add(ordinal);
    grid->DeleteRows(row, 1);
    for (wxArrayInt* list : {&newRows, &modifiedRows})
    {
        wxArrayInt kept;
        // Indexes above the removed row move down by one and the row itself drops out: removing
        // row 2 turns 1, 2, 4 into 1, 3.
        for (int index : *list)
            if (index != row)
                kept.Add(index > row ? index - 1 : index);
        *list = kept;
    }
}

void CompositeAmount::OnCellRightClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int column = event.GetCol();
    if (dtx.Mode == "DisplayOnly" || (column != ColCard && column != ColLedger))
        return;
    // The edit control opens on the cell under the grid cursor, so the cursor has to move there
    // first.
    grid->SetGridCursor(row, column);
    grid->EnableCellEditControl();
    if (CheckNumeric(grid, row, column))
    {
        // Only a stored row needs listing, and once is enough; a new one is inserted with its
        // numbers anyway.
        if (!grid->GetCellValue(row, ColOrdinal).empty() && modifiedRows.Index(row) == wxNOT_FOUND)
            modifiedRows.Add(row);
        buttonOk->Enable(true);
    }
}

// Gives the reference to record, or false after telling the user why not. A fixed one is accepted
// unchecked: the group's own stored rows carry it, so the lookup would report it as in use.
bool CompositeAmount::AcceptReference(wxString* reference)
{
    if (!textReference->IsShown())
    {
        *reference = labelFixedReference->GetLabel();
        return true;
    }
    *reference = textReference->GetValue().Strip(wxString::both);
    // Tested after stripping, so a reference made of blanks counts as missing.
    if (reference->empty())
    {
        ShowMessage(this, _("Please give the composite amount a reference."));
        return false;
    }
    bool used = false;
    // A check that could not be made refuses the reference, just as one in use does.
    if (database != nullptr &&
        !GuardDatabase(this, {}, [&] { used = ReferenceInUse(*database, *reference); }))
        return false;
    if (used)
    {
        ShowMessage(this, _("Reference already in use, please change."));
        return false;
    }
    return true;
}

void CompositeAmount::OnBUTTONCAOkClick(wxCommandEvent&)
{
    if (dtx.Mode == "DisplayOnly")
    {
        EndModal(wxID_CANCEL);
        return;
    }
    wxString reference;
    // Comes before any result is put in dtx, so after a refusal the user can correct the reference
    // and go on.
    if (!AcceptReference(&reference))
        return;
    dtx.Note = reference;
    dtx.CreditSelected = radioCredit->GetValue();
    wxArrayString categories;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        categories.Add(wxGetTranslation(grid->GetCellValue(r, ColCategory)));
    // Without rows there is no category to derive, and dtx keeps the one it came with.
    if (grid->GetNumberRows() > 0)
        dtx.Categorie = CompositeCategory(categories, dtx.CreditSelected);
    // "0.00" was set when the remaining elements came to nothing and must reach the opener in that
    // form.
    if (dtx.Montant != "0.00")
        dtx.Montant = textTotal->GetValue();

    // The opener's grid and lists end as this dialog shows the elements.
    if (openerGrid != nullptr)
    {
        if (openerGrid->GetNumberRows() > 0)
            openerGrid->DeleteRows(0, openerGrid->GetNumberRows());
        // The rows are copied in the same order, because the lists handed over below are indexes
        // into them.
        for (int r = 0; r < grid->GetNumberRows(); ++r)
        {
            Element e = ElementOfRow(grid, r);
            e.editedNote = e.note;
            AppendElement(openerGrid, e);
        }
    }
    // The opener's lists are replaced here and nowhere else; until then the dialog works on its
    // own copies. Each pointer may be null.
    if (dtx.NewRows != nullptr)
        *dtx.NewRows = newRows;
    if (dtx.ModifiedRows != nullptr)
        *dtx.ModifiedRows = modifiedRows;
    if (dtx.DeletedOrdinals != nullptr)
        *dtx.DeletedOrdinals = deletedOrdinals;
    EndModal(wxID_OK);
}

// Leaves the opener's grid and lists as they were, since only OK copies the working state back.
void CompositeAmount::OnBUTTONCACancelClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}
