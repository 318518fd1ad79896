// The grid printout (the shares portfolio's): widths stretched to the page,
// pages from their number, twelve columns aligned, the totals row.

#include "messages.h"
#include "printfixture.h"

#include "printing/printgrid.h"
#include "printing/printsetup.h"

#include <wx/grid.h>

using namespace printtest;

namespace
{

// A portfolio-like grid: twelve columns, a share name, texts and amounts.
GridTexts Portfolio(int rows, bool totals = false)
{
    GridTexts grid;
    for (int c = 0; c < 12; ++c)
    {
        grid.labels.push_back(wxString::Format("Col%d", c));
        grid.widths.push_back(c == 0 ? 140 : 70);
    }
    for (int r = 0; r < rows; ++r)
    {
        std::vector<wxString> row;
        row.push_back(wxString::Format("Share%03d", r));
        // Odd columns hold amounts of ten per row and even ones plain counts: row 0 gives "10,00"
        // and "1", row 9 gives "100,00" and "10". The alignment test needs both amount lengths in
        // one column.
        for (int c = 1; c < 12; ++c)
            row.push_back(c % 2 ? wxString::Format("%d,00", (r + 1) * 10) : wxString::Format("%d", r + 1));
        grid.cells.push_back(row);
    }
    // The totals row has a cell for each of the twelve columns, empty ones included; its amount
    // stands in column 8.
    if (totals)
        grid.cells.push_back({"Totals", "", "", "", "", "", "", "", "1234,00", "", "", ""});
    return grid;
}

const DrawnText* Nearest(const DrawnPage& page, const std::string& text)
{
    return page.First(text);
}

} // namespace

// Widths keep their proportions: 100 out of 200 becomes 400 out of 800. When they add up to zero
// there is no proportion to keep and the columns share the page equally. No columns give no
// widths.
TEST(PrintGrid, WidthsStretchToThePage)
{
    EXPECT_EQ(StretchWidths({100, 50, 50}, 800), (std::vector<int>{400, 200, 200}));
    EXPECT_EQ(StretchWidths({0, 0}, 800), (std::vector<int>{400, 400}));
    EXPECT_EQ(StretchWidths({}, 800), std::vector<int>{});
}

class GridPrintTest : public testsupport::DataFolderTest
{
};

// The probe is drawn first because rowsPerPage follows from paper and font and is read after a
// layout. The later row counts derive from it, so no fixed number of rows per page is assumed.
TEST_F(GridPrintTest, RowsPerPageAndPagesFromTheirNumber)
{
    // The question mark separates two header texts, each looked up on its own below.
    PrintGrid probe(Portfolio(1), "Shares portfolio?Quotes of 2025-03-05 17:30", false, Paper(), 8, *wxNORMAL_FONT);
    const DrawnPage header = DrawPage(probe, 1, Folder());
    EXPECT_TRUE(header.Has("Shares portfolio"));
    EXPECT_TRUE(header.Has("Quotes of 2025-03-05 17:30"));
    EXPECT_TRUE(header.Has("Page 1/1"));
    EXPECT_LE(probe.fontSize, 12);
    EXPECT_EQ(probe.headerFontSize, probe.fontSize + 4);
    // Columns fill the page, starting where the one before ends.
    ASSERT_EQ(probe.columnStarts.size(), 12u);
    EXPECT_EQ(probe.columnStarts[0], 0);
    EXPECT_EQ(probe.columnStarts[1], probe.columnWidths[0]);
    // The tolerance of 12 leaves one unit per column for widths rounded to whole units.
    EXPECT_NEAR(probe.columnStarts[11] + probe.columnWidths[11], probe.printWidth, 12);
    const int perPage = probe.rowsPerPage;
    ASSERT_GT(perPage, 3);

    // Two full pages and five rows: three pages, page 3 alone holds the five.
    PrintGrid printout(Portfolio(2 * perPage + 5), "Shares portfolio?Quotes", false, Paper(), 8, *wxNORMAL_FONT);
    // Page 3 is drawn before page 1, so its rows must come from the page number and not from what
    // was drawn earlier. With 20 rows a page it holds Share040 to Share044, while Share039 belongs
    // to page 2.
    const DrawnPage third = DrawPage(printout, 3, Folder());
    EXPECT_EQ(printout.pages, 3);
    EXPECT_TRUE(third.Has("Page 3/3"));
    EXPECT_TRUE(third.Has(wxString::Format("Share%03d", 2 * perPage).utf8_string()));
    EXPECT_TRUE(third.Has(wxString::Format("Share%03d", 2 * perPage + 4).utf8_string()));
    EXPECT_FALSE(third.Has(wxString::Format("Share%03d", 2 * perPage - 1).utf8_string()));
    const DrawnPage first = DrawPage(printout, 1, Folder());
    EXPECT_TRUE(first.Has("Share000"));
    EXPECT_FALSE(first.Has(wxString::Format("Share%03d", perPage).utf8_string()));
    // An exact multiple must not add an empty last page. LayOut runs here without DrawPage, so it
    // has to count pages with no DC attached.
    PrintGrid even(Portfolio(2 * perPage), "T", false, Paper(), 8, *wxNORMAL_FONT);
    EXPECT_EQ(even.LayOut(), 2);
}

TEST_F(GridPrintTest, EveryColumnAlignedAndADashedLineAboveTotals)
{
    PrintGrid printout(Portfolio(12, true), "Shares portfolio?Quotes", false, Paper(), 8, *wxNORMAL_FONT);
    const DrawnPage page = DrawPage(printout, 1, Folder());
    // Right-aligned amounts of columns 9 and 11: a longer text starts further left.
    auto xOf = [&](const std::string& text, int column) {
        const int start = printout.columnStarts[static_cast<std::size_t>(column)];
        const int end = start + printout.columnWidths[static_cast<std::size_t>(column)];
        // The same amount is drawn in all six odd columns, so the column's bounds pick the right
        // one. Drawn positions count from the paper's edge but columnStarts from 0; Share000, 2
        // units inside column 0, gives the shift between them.
        for (const DrawnText* t : page.Find(text))
        {
            const int x = t->x - (page.First("Share000")->x - 2); // page offset on the paper
            if (x >= start && x < end)
                return x;
        }
        return -1;
    };
    for (int column : {9, 11})
    {
        // "10,00" comes from row 0 and "100,00" from row 9. Both must be found before they are
        // compared: a missing long text gives -1, which would pass as further left.
        const int shortText = xOf("10,00", column), longText = xOf("100,00", column);
        ASSERT_GE(shortText, 0) << column;
        ASSERT_GE(longText, 0) << column;
        EXPECT_LT(longText, shortText) << column;
    }
    // The row after the dashed line stands 6 units lower than the others.
    const DrawnText* last = Nearest(page, "Share011");
    const DrawnText* before = Nearest(page, "Share010");
    const DrawnText* totals = Nearest(page, "Totals");
    ASSERT_TRUE(last != nullptr && before != nullptr && totals != nullptr);
    // If rows are 14 units apart, for example, the totals must stand 20 units below Share011.
    EXPECT_EQ(totals->y - last->y, last->y - before->y + 6);
    EXPECT_NE(page.svg.find("dasharray"), std::string::npos);
}

TEST_F(GridPrintTest, NoUsableWidthOrPageDoesNotHang)
{
    GridTexts zero = Portfolio(3);
    std::fill(zero.widths.begin(), zero.widths.end(), 0);
    // 300 wide letters fit no column, so the search for a font size has to stop at its lower
    // bound. The zero widths must still end up as equal columns.
    zero.cells[0][3] = wxString('W', 300);
    PrintGrid printout(zero, "T", false, Paper(), 8, *wxNORMAL_FONT);
    DrawPage(printout, 1, Folder());
    EXPECT_EQ(printout.fontSize, SmallestPrintFontSize);
    EXPECT_EQ(printout.columnWidths[0], printout.columnWidths[5]);

    // Margins of 100 mm leave 10 mm of the 210 mm page height, too little for the grid.
    PrintGrid cramped(Portfolio(3), "T", false, Paper(100), 8, *wxNORMAL_FONT);
    testsupport::SeenMessage seen;
    // The refusal shows a modal message, which would wait for a user; wxTEST_DIALOG answers it so
    // that LayOut can return 0.
    wxTEST_DIALOG(EXPECT_EQ(cramped.LayOut(), 0), testsupport::AnswerMessage(wxOK, &seen));
    EXPECT_TRUE(cramped.Refused());
}

TEST_F(GridPrintTest, PrintGridLinesReadsARealGridAndSaysWhenNothingPrinted)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "grid");
    auto* grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(3, 3);
    grid->SetColSize(0, 100);
    grid->SetColSize(1, 50);
    grid->SetColSize(2, 50);
    grid->SetCellValue(0, 0, "ACME");
    const GridTexts texts = TextsOfGrid(grid);
    EXPECT_EQ(texts.widths, (std::vector<int>{100, 50, 50}));
    EXPECT_EQ(texts.cells[0][0], "ACME");

    // Printer() gives access to shared state, so it is copied here and put back at the end. The
    // replacement captures locals by reference and must not outlive this test.
    PrinterSeam saved = Printer();
    int printed = 0;
    // Stands in for the print dialog and printer: it draws page 1 and counts it if the cell text
    // is there. The first call returns true; the second raises the count to 2 and returns false,
    // which leads to the "Printing abandoned" message.
    Printer().print = [&](wxPrintout* printout, wxPrintDialogData&) {
        const DrawnPage page = DrawPage(*printout, 1, Folder());
        printed += page.Has("ACME") ? 1 : 0;
        return printed == 1;
    };
    wxPrintData printData;
    wxPageSetupDialogData pageSetup;
    DefaultPaper(printData, pageSetup);
    wxTEST_DIALOG(PrintGridLines(grid, "Shares portfolio?Quotes", false, &pageSetup, &printData, *wxNORMAL_FONT, 8),
                  testsupport::ExpectNoDialog().Optional());
    // Checked between the two calls, since the second one raises the count again.
    EXPECT_EQ(printed, 1);
    wxTEST_DIALOG(PrintGridLines(grid, "Shares portfolio?Quotes", false, &pageSetup, &printData, *wxNORMAL_FONT, 8),
                  testsupport::ExpectMessage("Printing abandoned"));
    Printer() = saved;
    frame->Destroy();
}
