/*
 * Fills a report list from the stored prototypes and lets the user edit or delete one row at a
 * time. TransferDataToWindow takes the database pointer from dtx and builds the rows, so dtx must
 * be filled before the dialog is shown. Activating a row or pressing Modify leads to Edit, a right
 * click or Delete leads to DeleteRow, and both check the row number they get. After a change just
 * the row concerned is replaced or removed; the prototypes are not read again.
 */
#include "thirdparties/gestionprototypes.h"

#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "thirdparties/letterjump.h"
#include "thirdparties/prototype.h"
#include "thirdparties/prototype_edits.h"
#include "view/transactionlist.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(GestionPrototypes, wxDialog);

// The table continues straight with that of wxDialog, so handlers placed in an event table of
// DialogSkeleton would not be reached from here.
wxBEGIN_EVENT_TABLE(GestionPrototypes, wxDialog)
    EVT_BUTTON(ID_BITMAPBUTTON_ABC, GestionPrototypes::OnBITMAPBUTTONAbcClick)
    EVT_LIST_ITEM_SELECTED(ID_LISTCTRL_PROTOTYPES, GestionPrototypes::OnLISTCTRLPrototypesSelected)
    EVT_LIST_ITEM_ACTIVATED(ID_LISTCTRL_PROTOTYPES, GestionPrototypes::OnLISTCTRLPrototypesItemActivated)
    EVT_LIST_ITEM_RIGHT_CLICK(ID_LISTCTRL_PROTOTYPES, GestionPrototypes::OnLISTCTRLPrototypesRightClick)
    EVT_BUTTON(ID_BUTTON_GP_MODIFY, GestionPrototypes::OnBUTTONGPModifyClick)
    EVT_BUTTON(ID_BUTTON_GP_DELETE, GestionPrototypes::OnBUTTONDeleteClick)
    EVT_BUTTON(ID_BUTTON_GP_TERMINE, GestionPrototypes::OnBUTTONGPTermineClick)
    EVT_BUTTON(ID_BUTTON_GP_ABANDONNER, GestionPrototypes::OnBUTTONGPAbandonnerClick)
wxEND_EVENT_TABLE()

void GestionPrototypes::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    buttonAbc = new wxBitmapButton(this, ID_BITMAPBUTTON_ABC, GetBitmapResource("A.xpm"));
    buttonAbc->SetToolTip(_("Go to the third parties of an initial"));
    top->Add(buttonAbc, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    listPrototypes = new TransactionList(this, ID_LISTCTRL_PROTOTYPES, wxDefaultPosition, wxSize(-1, 500),
                                         wxLC_REPORT | wxLC_SINGLE_SEL);
    top->Add(listPrototypes, 1, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    buttonModify = new wxButton(this, ID_BUTTON_GP_MODIFY, _("Modify"));
    buttonDelete = new wxButton(this, ID_BUTTON_GP_DELETE, _("Delete"));
    buttonFinished = new wxButton(this, ID_BUTTON_GP_TERMINE, _("Finished"));
    buttonAbandon = new wxButton(this, ID_BUTTON_GP_ABANDONNER, _("&Abandon"));
    // No row is selected yet; the selection handler enables both.
    buttonModify->Enable(false);
    buttonDelete->Enable(false);
    for (wxButton* button : {buttonModify, buttonDelete, buttonFinished, buttonAbandon})
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// The two term lists run in parallel: a stored name found at index 4 of the English list is shown
// as entry 4 of the local one. The search is case-sensitive, and the size check covers a local
// list shorter than the English one.
wxString GestionPrototypes::Shown(const wxString& storedInstrument) const
{
    if (dtx.DbTermsEnglish != nullptr && dtx.DbTermsLocal != nullptr)
    {
        const int at = dtx.DbTermsEnglish->Index(storedInstrument, true);
        if (at != wxNOT_FOUND && at < static_cast<int>(dtx.DbTermsLocal->size()))
            return (*dtx.DbTermsLocal)[at];
    }
    // A renamed instrument has no stored translation: its own name.
    return wxGetTranslation(storedInstrument);
}

bool GestionPrototypes::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    database = dtx.Database;
    listPrototypes->ClearRows();
    // The columns go too, so a second filling does not add them twice.
    listPrototypes->DeleteAllColumns();
    listPrototypes->InsertColumn(0, _("Third party"), wxLIST_FORMAT_LEFT, 200);
    listPrototypes->InsertColumn(1, _("Instrument"), wxLIST_FORMAT_LEFT, 200);
    listPrototypes->InsertColumn(2, _("Category"), wxLIST_FORMAT_LEFT, 250);
    // The bank is the last column, so leaving it out shifts no other index. Rows must get their
    // fourth cell under the same condition.
    if (dtx.ShowBankColumn)
        listPrototypes->InsertColumn(3, _("Bank"), wxLIST_FORMAT_LEFT, 200);
    const int width = dtx.ShowBankColumn ? 800 : 600;
    listPrototypes->SetMinSize(wxSize(width, listPrototypes->GetMinSize().GetHeight()));

    std::vector<PrototypeRow> stored;
    // The vector is assigned once the read has finished; a read that throws leaves it empty.
    GuardDatabase(this, {}, [&] { stored = ReadPrototypes(*database); });
    TransactionRows rows;
    rows.Reserve(stored.size());
    for (size_t r = 0; r < stored.size(); ++r)
    {
        TransactionRow row({stored[r].tier, Shown(stored[r].instrument), stored[r].categorie});
        if (dtx.ShowBankColumn)
            row.cells.push_back(stored[r].banque);
        // Row 0 gets the even colour, row 1 the odd one.
        row.background = r % 2 ? dtx.OddRowColour : dtx.EvenRowColour;
        rows.Append(std::move(row));
    }
    listPrototypes->SetRows(std::move(rows));
    selectedRow = -1;
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

void GestionPrototypes::OnLISTCTRLPrototypesSelected(wxListEvent& event)
{
    selectedRow = static_cast<int>(event.GetIndex());
    buttonModify->Enable(selectedRow >= 0);
    buttonDelete->Enable(selectedRow >= 0);
}

// Shared by the Delete button and the right click. The range check also turns away -1, which
// selectedRow holds when nothing is selected. The text in column 0 is the key of the deletion, so
// that cell must hold the name as stored.
void GestionPrototypes::DeleteRow(long row)
{
    if (row < 0 || row >= listPrototypes->RowCount())
        return;
    const wxString tier = listPrototypes->Cell(row, 0);
    if (!GuardDatabase(this, {database}, [&] { DeletePrototype(*database, tier); }))
        return;
    // Reached after a successful deletion only; on failure the row, the selection and the buttons
    // stay as they were.
    listPrototypes->RemoveRow(row);
    // Nothing stays chosen: the row below moved up into the old place.
    for (long other : listPrototypes->SelectedRows())
        listPrototypes->SetItemState(other, 0, wxLIST_STATE_SELECTED);
    selectedRow = -1;
    buttonModify->Enable(false);
    buttonDelete->Enable(false);
}

void GestionPrototypes::OnLISTCTRLPrototypesRightClick(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (row < 0 || row >= listPrototypes->RowCount())
        return;
    if (wxMessageBox(_("Confirm the suppression?"), _("Message"), wxYES_NO, this) != wxYES)
        return;
    DeleteRow(row);
}

void GestionPrototypes::OnBUTTONDeleteClick(wxCommandEvent&)
{
    DeleteRow(selectedRow);
}

// Hands the row to a modal editor. The database and the lists are passed as pointers and so are
// shared with the editor, while Tier, Instrument and Categorie are copies of the cell texts. On
// any result but wxID_OK the row keeps its cells.
void GestionPrototypes::Edit(long row)
{
    if (row < 0 || row >= listPrototypes->RowCount())
        return;
    PrototypeDTX data;
    data.Database = dtx.Database;
    data.BankList = dtx.BankList;
    data.InstrumentList = dtx.InstrumentList;
    data.CategoryList = dtx.CategoryList;
    data.DbTermsEnglish = dtx.DbTermsEnglish;
    data.DbTermsLocal = dtx.DbTermsLocal;
    data.Font = dtx.Font;
    data.ShowBank = dtx.ShowBankColumn;
    data.Tier = listPrototypes->Cell(row, 0);
    data.Instrument = listPrototypes->Cell(row, 1);
    data.Categorie = listPrototypes->Cell(row, 2);
    Prototype editor(this, ID_PROTOTYPE, _("Prototype"), wxDefaultPosition, wxSize(400, 300),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    editor.dtx = data;
    if (editor.ShowModal() != wxID_OK)
        return;
    data = editor.dtx;
    // The cells must follow the column order set in TransferDataToWindow: three without the bank,
    // four with it.
    std::vector<wxString> cells{data.Tier, Shown(data.Instrument), data.Categorie};
    if (dtx.ShowBankColumn)
        cells.push_back(data.Banque);
    listPrototypes->SetCells(row, std::move(cells));
}

void GestionPrototypes::OnLISTCTRLPrototypesItemActivated(wxListEvent& event)
{
    Edit(event.GetIndex());
}

void GestionPrototypes::OnBUTTONGPModifyClick(wxCommandEvent&)
{
    Edit(selectedRow);
}

void GestionPrototypes::OnBUTTONGPTermineClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

// Differs from Finished in the return code alone; deletions already made are not undone here.
void GestionPrototypes::OnBUTTONGPAbandonnerClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void GestionPrototypes::OnBITMAPBUTTONAbcClick(wxCommandEvent&)
{
    JumpToLetter(this, listPrototypes);
}
