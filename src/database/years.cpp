/*
 * Shows the fiscal years' labels in a grid and returns the one picked through the shared dtx
 * record. TransferDataToWindow lays YearList out row by row and greys the open year. Clicks, Enter
 * and the Open button then all end in Choose, which writes Label and SelectedIndex back and closes
 * the dialog.
 */
#include "database/years.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(Years, wxDialog);

// Cell clicks and button events propagate from the controls up to the dialog, so the table can
// catch them here; key events do not, hence the separate Bind on the grid.
wxBEGIN_EVENT_TABLE(Years, wxDialog)
    EVT_GRID_CELL_LEFT_CLICK(Years::OnCellLeftClick)
    EVT_BUTTON(wxID_OK, Years::OnOkClick)
wxEND_EVENT_TABLE()

void Years::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    grid = new wxGrid(this, ID_GRID_YEARS, wxDefaultPosition, wxDefaultSize,
                      wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    grid->SetDefaultColSize(50);
    grid->SetDefaultRowSize(25);
    grid->SetColLabelSize(25);
    grid->SetRowLabelSize(50);
    grid->CreateGrid(1, columns, wxGrid::wxGridSelectCells);
    grid->EnableEditing(false);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    // The arrows move the cursor; Enter chooses the year under it.
    grid->Bind(wxEVT_KEY_DOWN, &Years::OnGridKey, this);

    AddOkCancel(this, top, _("Open"), _("Cancel"));
}

bool Years::TransferDataToWindow()
{
    // One row always stays, so the loop below appends rows only from the eleventh label on.
    if (grid->GetNumberRows() > 1)
        grid->DeleteRows(1, grid->GetNumberRows() - 1);
    grid->ClearGrid();
    grid->SetColLabelSize(0);
    grid->SetRowLabelSize(0);
    // The cursor shows where the arrows have gone.
    grid->SetCellHighlightPenWidth(2);
    if (dtx.Font.IsOk())
        grid->SetDefaultCellFont(dtx.Font);

    const size_t count = dtx.YearList ? dtx.YearList->GetCount() : 0;
    for (size_t i = 0; i < count; ++i)
    {
        // With ten columns, label 23 lands in row 2, column 3; Choose reverses this with 2 * 10 +
        // 3.
        const int row = static_cast<int>(i / columns);
        const int col = static_cast<int>(i % columns);
        if (row >= grid->GetNumberRows())
            grid->AppendRows(1);
        const wxString& label = dtx.YearList->Item(i);
        grid->SetCellValue(row, col, label);
        grid->SetCellTextColour(row, col,
                                label == dtx.Label ? OpenYearColour() : grid->GetDefaultCellTextColour());
        if (label == dtx.Label)
            grid->SetGridCursor(row, col);
    }

    grid->Fit();
    Fit();
    Layout();
    // Over the main window it was opened from, clear of its menu bar.
    CentreOnParent();
    return true;
}

bool Years::TransferDataFromWindow()
{
    return true;
}

void Years::OnCellLeftClick(wxGridEvent& event)
{
    Choose(event.GetRow(), event.GetCol());
}

void Years::OnGridKey(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if ((code == WXK_RETURN || code == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers())
        Choose(grid->GetGridCursorRow(), grid->GetGridCursorCol());
    else
        event.Skip();
}

void Years::OnOkClick(wxCommandEvent&)
{
    // The event is not skipped, so the default OK handling never closes the dialog when Choose
    // refuses the cell.
    Choose(grid->GetGridCursorRow(), grid->GetGridCursorCol());
}

void Years::Choose(int row, int col)
{
    const size_t index = static_cast<size_t>(row) * columns + static_cast<size_t>(col);
    const size_t count = dtx.YearList ? dtx.YearList->GetCount() : 0;
    // The grid reports -1 when it has no cursor, and the last row may have cells beyond the final
    // label. The open year is recognised by its text colour alone, so that grey must stay unique
    // to it.
    if (row < 0 || col < 0 || index >= count || grid->GetCellTextColour(row, col) == OpenYearColour())
        return;
    dtx.Label = grid->GetCellValue(row, col);
    dtx.SelectedIndex = static_cast<int>(index);
    EndModal(wxID_OK);
}
