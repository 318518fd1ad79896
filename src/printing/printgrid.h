#pragma once
// The printout of a grid (the shares portfolio report): a two-line title,
// the page number and the date of printing, the column labels, then the
// rows, as many a page as fit, in one font size at which every cell fits
// its column; the columns stretched to the page. Any page can be drawn
// alone: its rows follow from its number.

#include "printing/gridexport.h"
#include "printing/printlayout.h"

class wxGrid;

class PrintGrid : public TablePrintout
{
public:
    PrintGrid(const GridTexts& grid, const wxString& title, bool flag, const wxPageSetupDialogData& pageSetup,
              int fontSize, const wxFont& font);

    bool OnPrintPage(int page) override;

    // Fills the column widths and starts and gives the body font size.
    int CalibrateColumns();
    // Draws the header of page from y down and gives the y below it.
    int printPageHeader(int y, int page);

    // Column 0 left, 1 to 5 centred, the rest (amounts) right.
    static double Alignment(int column);

    GridTexts grid;
    wxString title;
    bool flag;
    wxPageSetupDialogData pageSetup;
    int fontSize;
    wxFont font;

    int pages = 0;
    int rowsPerPage = 0;
    int lineHeight = 0;
    int headerTextHeight = 0;
    int bodyTextHeight = 0;
    int headerFontSize = 0;
    int printWidth = 0;
    int printHeight = 0;
    std::vector<int> columnWidths;
    std::vector<int> columnStarts;

private:
    int Prepare(wxDC& dc) override;
};

// Prints the grid through the printer seam; "Printing abandoned" when
// nothing was printed. The title's first "?" separates its two lines.
void PrintGridLines(wxGrid* grid, const wxString& title, bool flag, wxPageSetupDialogData* pageSetup,
                    wxPrintData* printData, const wxFont& font, int fontSize);
