/*
 * Lays a grid out once and then draws its pages on demand. PrintGridLines takes the texts out of
 * the grid and passes the printout to RunPrintout, whose LayOut call reaches Prepare, which fits
 * columns and font and derives rowsPerPage and pages. OnPrintPage goes through LayOut too, so
 * these values exist before it draws. All positions are in the logical units of PageSize, which
 * FitDrawing maps onto the paper.
 */
#include "printing/printgrid.h"

#include <wx/grid.h>
#include <wx/intl.h>

#include <algorithm>

PrintGrid::PrintGrid(const GridTexts& grid, const wxString& title, bool flag, const wxPageSetupDialogData& pageSetup,
                     int fontSize, const wxFont& font)
    : TablePrintout(_("Printout")), grid(grid), title(title), flag(flag), pageSetup(pageSetup), fontSize(fontSize),
      font(font.IsOk() ? font : *wxNORMAL_FONT)
{
}

// The share of a column's free width that goes left of the text: a text 40 wide in a column of 100
// starts at 0, 30 or 60.
double PrintGrid::Alignment(int column)
{
    if (column <= 0)
        return 0;
    return column <= 5 ? 0.5 : 1;
}

int PrintGrid::CalibrateColumns()
{
    // measuring is set only while LayOut runs Prepare and is null otherwise, so this must be
    // called from there.
    wxDC& dc = *measuring;
    const std::size_t columns = grid.labels.size();
    std::vector<int> widths(columns, 0);
    for (std::size_t c = 0; c < columns && c < grid.widths.size(); ++c)
        widths[c] = grid.widths[c];
    columnWidths = StretchWidths(widths, printWidth);
    std::vector<std::vector<wxString>> candidates(columns);
    for (std::size_t c = 0; c < columns; ++c)
        candidates[c] = LongestTexts(grid.cells.size(), [&](std::size_t r) -> const wxString& {
            // LongestTexts keeps pointers to the texts it is given, so a short row needs an empty
            // string that outlives the call.
            static const wxString none;
            return c < grid.cells[r].size() ? grid.cells[r][c] : none;
        });
    // The search starts four points above the requested size, so 8 tries 12 first. Prepare stores
    // the result in fontSize, and a second run would start from that; LayOut runs it only once.
    const int size = FitFontSize(dc, font, fontSize + 4, columnWidths, candidates);
    columnStarts.assign(columns, 0);
    for (std::size_t c = 1; c < columns; ++c)
        columnStarts[c] = columnStarts[c - 1] + columnWidths[c - 1];
    return size;
}

int PrintGrid::Prepare(wxDC& dc)
{
    const wxSize page = PageSize(pageSetup);
    printWidth = page.x;
    printHeight = page.y;
    fontSize = CalibrateColumns();
    const TextHeights heights = MeasureText(dc, font, fontSize);
    bodyTextHeight = heights.body;
    lineHeight = bodyTextHeight + 3;
    headerFontSize = heights.headerSize;
    headerTextHeight = heights.header;

    // Header, labels and their rules as OnPrintPage draws them, and room for
    // the dashed line above a totals row.
    const int headerBottom = headerTextHeight + 2 * bodyTextHeight + 9;
    const int firstRow = headerBottom + 6 + lineHeight;
    // The 6 is the shift a totals row takes for its dashed line. With printHeight 1000, firstRow
    // 100 and lineHeight 18, 894 / 18 gives 49 rows.
    rowsPerPage = printHeight >= firstRow + 6 + lineHeight ? (printHeight - firstRow - 6) / lineHeight : 0;
    if (rowsPerPage < 1)
    {
        rowsPerPage = 0;
        Refuse(_("The page is too small to print the list.\nReduce the margins in the page setup."));
        return 0;
    }
    const long rows = static_cast<long>(grid.cells.size());
    // Rounds up: 100 rows at 49 a page give 148 / 49 = 3 pages. An empty grid gives 0, which
    // RunPrintout reports as nothing to print.
    pages = static_cast<int>((rows + rowsPerPage - 1) / rowsPerPage);
    return pages;
}

int PrintGrid::printPageHeader(int y, int page)
{
    wxDC& dc = *GetDC();
    const int split = title.Find('?');
    const wxString line1 = split == wxNOT_FOUND ? title : title.Left(static_cast<std::size_t>(split));
    const wxString line2 = split == wxNOT_FOUND ? wxString() : title.Mid(static_cast<std::size_t>(split) + 1);

    wxFont header(font);
    header.SetPointSize(headerFontSize);
    dc.SetFont(header);
    const wxSize size1 = dc.GetTextExtent(line1);
    dc.DrawText(line1, static_cast<int>((printWidth - size1.x) * 0.5), y);
    y += headerTextHeight + 3;

    font.SetPointSize(fontSize);
    dc.SetFont(font);
    dc.DrawText(line2, static_cast<int>((printWidth - dc.GetTextExtent(line2).x) * 0.5), y);
    // The second line takes its height even when empty, because Prepare counts on a header of
    // fixed height. The body font stays selected for the labels and rows that OnPrintPage draws
    // next.
    y += bodyTextHeight + 3;

    dc.DrawText(wxString::Format("Page %d/%d", page, pages), 0, y);
    const wxString printed = PrintedOnText();
    dc.DrawText(printed, printWidth - dc.GetTextExtent(printed).x, y);
    return y + 3 + bodyTextHeight;
}

bool PrintGrid::OnPrintPage(int page)
{
    // LayOut must come before HasPage, which tests the page count that LayOut sets.
    if (LayOut() == 0 || !HasPage(page) || GetDC() == nullptr || !GetDC()->IsOk())
        return false;
    wxDC& dc = *GetDC();
    FitDrawing(wxSize(printWidth, printHeight), pageSetup);
    dc.SetPen(*wxBLACK_PEN);
    const int y0 = printPageHeader(0, page);
    dc.DrawLine(0, y0, printWidth, y0);
    const std::size_t columns = grid.labels.size();
    for (std::size_t c = 0; c < columns; ++c)
    {
        const wxString label = CutToWidth(dc, grid.labels[c], columnWidths[c]);
        dc.DrawText(label, columnStarts[c] + static_cast<int>((columnWidths[c] - dc.GetTextExtent(label).x) * 0.5),
                    y0 + 3);
    }
    const int y1 = y0 + 3 + lineHeight;
    dc.DrawLine(0, y1, printWidth, y1);
    int y = y1 + 3;

    const wxString totals = _("Totals");
    // Page 2 at 49 rows a page starts at row index 49, whatever was drawn before.
    const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(rowsPerPage);
    for (std::size_t r = first; r < first + static_cast<std::size_t>(rowsPerPage) && r < grid.cells.size(); ++r)
    {
        const std::vector<wxString>& row = grid.cells[r];
        for (std::size_t c = 0; c < columns && c < row.size(); ++c)
        {
            // A totals row is known only by a cell equal to the word in the current language.
            if (row[c] == totals)
            {
                dc.SetPen(*wxBLACK_DASHED_PEN);
                dc.DrawLine(0, y + 3, printWidth, y + 3);
                dc.SetPen(*wxBLACK_PEN);
                y += 6;
            }
            if (columnWidths[c] <= 0 || row[c].empty())
                continue;
            // The 2 units kept free let the first column move right and the last move left, off
            // the frame, without leaving their columns.
            const wxString text = CutToWidth(dc, row[c], columnWidths[c] - 2);
            int x = columnStarts[c] +
                    static_cast<int>((columnWidths[c] - dc.GetTextExtent(text).x) * Alignment(static_cast<int>(c)));
            if (c == 0)
                x += 2;
            if (c + 1 == columns)
                x -= 2;
            dc.DrawText(text, x, y);
        }
        y += lineHeight;
    }
    // Takes the frame down to the page bottom on a page with few rows.
    y = std::max(y, printHeight);
    dc.DrawLine(0, y, printWidth, y);
    dc.DrawLine(0, y0, 0, y);
    dc.DrawLine(printWidth, y0, printWidth, y);
    return true;
}

void PrintGridLines(wxGrid* grid, const wxString& title, bool flag, wxPageSetupDialogData* pageSetup,
                    wxPrintData* printData, const wxFont& font, int fontSize)
{
    // LogicalPageSize reads the orientation from the setup's print data, so printData is put into
    // a copy and the caller's setup stays as it was.
    wxPageSetupDialogData setup(*pageSetup);
    setup.SetPrintData(*printData);
    PrintGrid printout(TextsOfGrid(grid), title, flag, setup, fontSize, font);
    RunPrintout(&printout, *printData);
}
