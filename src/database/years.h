#pragma once
// The year chooser: the labels of the data folder's fiscal years in a grid,
// ten to a row, the open one greyed; a click on another year chooses it, as
// Enter or "Open" do for the year the arrows have reached.

#include "database/yearsdtx.h"
#include "foundation/dialogskeleton.h"

class wxGrid;
class wxGridEvent;
class wxKeyEvent;

enum YearsIds
{
    ID_YEARS = 10559,
    ID_GRID_YEARS = 10560,
};

class Years : public DialogSkeleton<Years>
{
    DECLARE_DIALOG(Years, ID_YEARS);
    static constexpr int columns = 10;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnCellLeftClick(wxGridEvent& event);
    void OnGridKey(wxKeyEvent& event);
    void OnOkClick(wxCommandEvent& event);
    // Ends with the year of that cell, unless it is the open one or empty.
    void Choose(int row, int col);

    // The text colour of the open year's cell.
    static wxColour OpenYearColour() { return wxColour(192, 192, 192); }

    YearsDTX dtx;
    wxGrid* grid = nullptr;
};
