/*
 * Collects one rank per instrument and hands them to statement::SaveLayout for the account in
 * dtxPresentationReleve. CreateControls makes a grid with one column and no rows;
 * TransferDataToWindow, which needs the transfer object filled first, adds a row for each
 * instrument it reads. OnOkClick relies on grid rows and the instruments array keeping the same
 * order.
 */
#include "reports/presentationreleve.h"

#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "reports/statement.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(PresentationReleve, wxDialog);

wxBEGIN_EVENT_TABLE(PresentationReleve, wxDialog)
    EVT_BUTTON(wxID_OK, PresentationReleve::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, PresentationReleve::OnCancelClick)
wxEND_EVENT_TABLE()

void PresentationReleve::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC,
                              _("Give the rank of each transaction type\nin the bank statement\n(Starting with 1)"),
                              wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    gridRanks = new wxGrid(this, ID_GRID_PRESENTATION_RELEVE, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER);
    gridRanks->CreateGrid(0, 1);
    gridRanks->SetDefaultColSize(60);
    gridRanks->SetDefaultRowSize(25);
    gridRanks->SetColLabelSize(25);
    top->Add(gridRanks, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    AddOkCancel(this, top);
}

bool PresentationReleve::TransferDataToWindow()
{
    const PresentationReleveDTX& dtx = dtxPresentationReleve;
    if (dtx.Font.IsOk())
    {
        SetFontAll(this, dtx.Font);
        wxFont cells = dtx.Font;
        // Cells are one point smaller than the dialog, with a floor of 6: 10 gives 9, and 6 stays
        // 6.
        cells.SetPointSize(std::max(6, dtx.Font.GetPointSize() - 1));
        gridRanks->SetDefaultCellFont(cells);
    }
    database = dtx.Database;
    gridRanks->SetColLabelValue(0, _("Rank"));
    gridRanks->SetRowLabelSize(250);
    gridRanks->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    gridRanks->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    gridRanks->SetCellHighlightPenWidth(0);
    // Emptied first, so without a database the grid ends up with no rows instead of old ones.
    instruments.clear();
    if (database != nullptr)
        GuardDatabase(this, {}, [&] { instruments = statement::InstrumentsOfType(database, dtx.AccountType); });
    if (gridRanks->GetNumberRows() > 0)
        gridRanks->DeleteRows(0, gridRanks->GetNumberRows());
    gridRanks->AppendRows(static_cast<int>(instruments.size()));
    // Only the label is translated; instruments keeps the English name that is saved.
    for (size_t i = 0; i < instruments.size(); ++i)
        gridRanks->SetRowLabelValue(static_cast<int>(i), wxGetTranslation(instruments[i]));
    Refit(this);
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

void PresentationReleve::OnOkClick(wxCommandEvent&)
{
    // Text in an open cell editor is not yet in the grid, so the last rank typed would be missed
    // below.
    if (gridRanks->IsCellEditControlEnabled())
        gridRanks->SaveEditControlValue();
    // Blank cells are added too, so that ranks[i] belongs to instruments[i].
    wxArrayString ranks;
    for (int row = 0; row < gridRanks->GetNumberRows(); ++row)
        ranks.Add(gridRanks->GetCellValue(row, 0));
    GuardDatabase(this, {database}, [&] {
        statement::SaveLayout(database, dtxPresentationReleve.Compte, instruments, ranks);
    });
}
