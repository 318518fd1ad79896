// The report's drawn grid: four panels painted from the report's figures,
// the labels following the cells when they scroll. Only the visible cells
// of the canvas are painted.

#include "reports/report.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>

namespace
{

const wxColour kWhite(255, 255, 255);
const wxColour kMagenta(239, 210, 247);
const wxColour kLabelGrey(222, 222, 222);
const wxColour kAmountGrey(120, 120, 120);

// The filled area is one pixel short at the right and bottom, so neighbouring cells stay separated
// by a thin line of background. An 80 by 20 cell fills 79 by 19 pixels.
void Block(wxDC& dc, int x, int y, int width, int height, const wxColour& colour)
{
    dc.SetPen(wxPen(colour));
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(x, y, width - 1, height - 1);
}

// The white brush fills the inside, so a frame has to be drawn before the text it holds, or it
// would cover it.
void Frame(wxDC& dc, int x, int y, int width, int height)
{
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(x, y, width, height);
}

// Right-aligned 5 pixels inside the column ending at right.
void RightText(wxDC& dc, const wxString& text, int right, int y, int inset = 5)
{
    if (!text.empty())
        dc.DrawText(text, right - inset - dc.GetTextExtent(text).x, y);
}

// A text wider than its column gets a negative offset and spills equally on both sides. A 60 pixel
// text in a 100 pixel column starts 20 pixels in.
void CentredText(wxDC& dc, const wxString& text, int left, int width, int y)
{
    dc.DrawText(text, left + (width - dc.GetTextExtent(text).x) / 2, y);
}

// Prints the number as it is. Budgets and margins are already whole units, while callers divide
// amounts by 100 first; that division drops the fraction towards zero, so 1999 shows as 19 and
// -1999 as -19.
wxString Units(long long value)
{
    return wxString::Format("%lld", value);
}

// A label is a sub-category only when a colon follows at least one character: "Food:Bread" is one,
// while "Food" and ":Bread" count as main labels.
bool IsMainLabel(const wxString& label)
{
    const size_t colon = label.find(':');
    return colon == wxString::npos || colon == 0;
}

} // namespace

// ---- SubScrolledWindow

SubScrolledWindow::SubScrolledWindow(wxWindow* parent, Report* owner)
    : wxScrolled<wxWindow>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL),
      report(owner)
{
    const ReportLayout& l = report->layout;
    // The font has to be set before the panels are made, since each of their constructors copies
    // it from this window.
    SetFont(report->dtxReport.Font.IsOk() ? report->dtxReport.Font : parent->GetFont());
    cornerPanel = new SubCornerLabels(this, wxSize(l.cornerWidth, l.cornerHeight));
    colLabelPanel = new SubColLabels(this, wxSize(-1, l.cornerHeight));
    rowLabelPanel = new SubRowLabels(this, wxSize(100, 600));
    // Made after the two label panels, because the canvas constructor copies their pointers from
    // this window in order to scroll them.
    canvasPanel = new SubCanvas(this);
    // From here on wxScrolled moves the canvas instead of this whole window, which keeps the
    // corner in place and leads each scroll through SubCanvas::ScrollWindow.
    SetTargetWindow(canvasPanel);

    // The sizer fills row by row, so the order of the Add calls decides the places: corner, column
    // labels, row labels, canvas. Only the second row and column grow, so extra space goes to the
    // canvas, and the labels stretch along one direction each.
    auto* sizer = new wxFlexGridSizer(2, 2, l.sizerGap, l.sizerGap);
    sizer->Add(cornerPanel, 0, wxEXPAND);
    sizer->Add(colLabelPanel, 0, wxEXPAND);
    sizer->Add(rowLabelPanel, 0, wxEXPAND);
    sizer->Add(canvasPanel, 0, wxEXPAND);
    sizer->AddGrowableRow(1);
    sizer->AddGrowableCol(1);
    SetSizer(sizer);

    // One horizontal step is a whole month and one vertical step a whole row, so GetViewStart
    // gives months and rows, not pixels; the painting and click code multiplies by these same
    // sizes. The extra row makes room for the totals drawn under the last row.
    SetScrollbars(l.headerColWidth, l.rowHeight, report->data.highestMonth, report->DisplayRowCount() + 1);
    const wxSize minimum(l.displayCols * l.dataColWidth + l.cornerWidth + 28 + l.sizerGap,
                         (l.displayRows + 2) * l.rowHeight + l.cornerHeight + l.sizerGap);
    SetMinSize(minimum);
    SetSize(minimum);
    Scroll(0, 0);
    Bind(wxEVT_SCROLLWIN_LINEUP, &SubScrolledWindow::OnScrollLineUp, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &SubScrolledWindow::OnScrollLineDown, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &SubScrolledWindow::OnScroll, this);
    Bind(wxEVT_SIZE, &SubScrolledWindow::OnSize, this);
    // The level of details by keys, wherever in the grid the keys are.
    for (wxWindow* window : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(cornerPanel),
                             static_cast<wxWindow*>(colLabelPanel), static_cast<wxWindow*>(rowLabelPanel),
                             static_cast<wxWindow*>(canvasPanel)})
        window->Bind(wxEVT_CHAR, &Report::OnLevelKey, report);
}

// wxScrolled works out its scroll range from this size. The labels and the sizer gap take up part
// of the window, so without subtracting them the last months and rows could not be scrolled fully
// into view.
wxSize SubScrolledWindow::GetSizeAvailableForScrollTarget(const wxSize& size)
{
    const ReportLayout& l = report->layout;
    return size - wxSize(l.cornerWidth + l.sizerGap, l.cornerHeight + l.sizerGap);
}

// Skip lets wxScrolled carry out the step itself; without it the event would end here and the view
// would not move. The same holds for OnScrollLineDown.
void SubScrolledWindow::OnScrollLineUp(wxScrollWinEvent& event)
{
    Refresh();
    event.Skip();
}

void SubScrolledWindow::OnScrollLineDown(wxScrollWinEvent& event)
{
    Refresh();
    event.Skip();
}

// The event is not skipped, and that is what keeps wxScrolled from moving the view during the
// drag.
void SubScrolledWindow::OnScroll(wxScrollWinEvent&)
{
    // The grid follows the thumb once it is released.
}

void SubScrolledWindow::OnSize(wxSizeEvent& event)
{
    // The panels get their new sizes first, then the scrollbars are fitted to the space now left
    // for the canvas.
    Layout();
    AdjustScrollbars();
    event.Skip();
}

// ---- Corner

SubCornerLabels::SubCornerLabels(SubScrolledWindow* owner, const wxSize& size)
    : wxWindow(owner, wxID_ANY, wxDefaultPosition, size), ownerWindow(owner)
{
    SetMinSize(size);
    SetFont(owner->GetFont());
    Bind(wxEVT_PAINT, &SubCornerLabels::OnPaint, this);
}

// The title is common to all reports; below it come three layouts: budget boxes with the year's
// actual amount, the single year total of a category report, or the debit, credit and balance of a
// third party report. The box positions repeat those of SubColLabels::OnPaint, so a change in one
// needs the same change in the other.
void SubCornerLabels::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const Report& r = *ownerWindow->report;
    const ReportLayout& l = r.layout;
    const report::Data& d = r.data;
    const wxFont font = GetFont();

    const wxString title = r.TitleText();
    dc.SetFont(font.Bold());
    dc.SetTextForeground(*wxRED);
    const int titleHeight = dc.GetTextExtent(title).y;
    // A title wider than the label column starts at the left edge instead of at a negative
    // position.
    dc.DrawText(title, std::max(0, (l.rowLabelWidth - dc.GetTextExtent(title).x) / 2), 10);

    if (!r.ByThirdParty())
    {
        wxFont small = font;
        // Five sixths of the normal size: a 12 point font gives a 10 point hint.
        small.SetFractionalPointSize(font.GetFractionalPointSize() * 5 / 6);
        dc.SetFont(small);
        dc.SetTextForeground(*wxBLUE);
        const wxString first = _("Click a label or press + or -");
        const wxString second = _("to change the level of details");
        const int height = dc.GetTextExtent(first).y;
        CentredText(dc, first, 0, l.rowLabelWidth, titleHeight + 10);
        CentredText(dc, second, 0, l.rowLabelWidth, titleHeight + height + 10);
        dc.SetFont(font);
    }
    dc.SetFont(font);

    if (r.Budget())
    {
        const int budgetLeft = l.rowLabelWidth;
        CentredText(dc, "Budget", budgetLeft, 3 * l.budgetColWidth, 5);
        const wxString heads[] = {_("Expenditure"), _("Receipt"), _("Margin")};
        const long long totals[] = {d.totalExpenses, d.totalReceipts, d.totalMargin};
        const int boxTop = 2 * l.rowHeight;
        // The headings and totals arrays share the index k, so their orders must match. Box k ends
        // at the right edge of budget column k, with its figure aligned to that edge.
        for (int k = 0; k < 3; ++k)
        {
            dc.SetTextForeground(*wxBLUE);
            CentredText(dc, heads[k], budgetLeft + k * l.budgetColWidth, l.budgetColWidth, l.rowHeight);
            Frame(dc, budgetLeft + 3 + k * l.budgetColWidth, boxTop, l.budgetColWidth - 2, l.rowHeight + 2);
            RightText(dc, Units(totals[k]), budgetLeft + (k + 1) * l.budgetColWidth, boxTop + 3);
        }
        dc.SetTextForeground(*wxBLACK);
        // monthNames is indexed by calendar month, so a fiscal year from April to March joins the
        // first four characters of entries 4 and 3 with a hyphen.
        const wxString span = r.monthNames[static_cast<size_t>(r.request.startMonth)].Left(4) + "-" +
                              r.monthNames[static_cast<size_t>(r.request.endMonth)].Left(4);
        CentredText(dc, span, l.cornerWidth - l.dataColWidth, l.dataColWidth, l.rowHeight);
        Frame(dc, l.cornerWidth - l.dataColWidth - 3, boxTop, l.dataColWidth + 2, l.rowHeight + 2);
        RightText(dc, Units(d.columnTotals[0] / 100), l.cornerWidth, boxTop + 3);
    }
    else if (!r.ByThirdParty())
    {
        const int boxTop = l.cornerHeight - l.rowHeight - 4;
        dc.SetTextForeground(*wxBLUE);
        // Entry 0 of monthNames heads the whole year, just as slot 0 of the totals holds the
        // year's figure.
        CentredText(dc, r.monthNames[0], l.cornerWidth - l.dataColWidth, l.dataColWidth, boxTop - l.rowHeight + 2);
        Frame(dc, l.cornerWidth - l.dataColWidth - 1, boxTop, l.cornerWidth, l.rowHeight + 2);
        RightText(dc, r.Amount(d.columnTotals[0], false), l.cornerWidth, boxTop + 2);
    }
    else
    {
        dc.SetTextForeground(*wxBLACK);
        const int left = l.rowLabelWidth;
        CentredText(dc, r.monthNames[0], left, l.headerColWidth, 5 + l.cornerHeight - 4 * l.rowHeight - 5);
        Frame(dc, left, l.rowHeight, l.headerColWidth, 3 * l.rowHeight);
        CentredText(dc, _("Debit"), left, l.dataColWidth, l.rowHeight + 2);
        CentredText(dc, _("Credit"), left + l.dataColWidth, l.dataColWidth, l.rowHeight + 2);
        CentredText(dc, r.Amount(d.totalDebits[0], false), left, l.dataColWidth, 2 * l.rowHeight + 2);
        CentredText(dc, r.Amount(d.totalCredits[0], false), left + l.dataColWidth, l.dataColWidth,
                    2 * l.rowHeight + 2);
        // The balance is credit less debit: with debits of 100 and credits of 250 it is 150, and
        // it turns negative when the debits are larger.
        CentredText(dc, r.Amount(d.totalCredits[0] - d.totalDebits[0], false), left, l.headerColWidth,
                    3 * l.rowHeight + 2);
    }
}

// ---- Column labels

SubColLabels::SubColLabels(SubScrolledWindow* owner, const wxSize& size)
    : wxWindow(owner, wxID_ANY, wxDefaultPosition, size), ownerWindow(owner)
{
    // The height is fixed to match the corner, while the small minimum width leaves the sizer free
    // to set the width.
    SetMinSize(wxSize(10, size.y));
    SetFont(owner->GetFont());
    Bind(wxEVT_PAINT, &SubColLabels::OnPaint, this);
}

// Draws every month at its unscrolled position and lets the device origin bring the visible ones
// into the panel. The view start counts months, so with months 160 pixels wide and a view start of
// 2 everything moves 320 pixels left.
void SubColLabels::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const Report& r = *ownerWindow->report;
    const ReportLayout& l = r.layout;
    const report::Data& d = r.data;
    dc.SetFont(GetFont());
    int viewX = 0, viewY = 0;
    ownerWindow->GetViewStart(&viewX, &viewY);
    dc.SetDeviceOrigin(-viewX * l.headerColWidth, 0);
    dc.SetTextForeground(*wxBLACK);
    for (int f = 0; f < d.highestMonth; ++f)
    {
        const int x = f * l.headerColWidth;
        // Position 0 of orderOfMonths is the year, hence the added one. In a fiscal year starting
        // in April, f = 0 gives m = 4. The totals are read by this calendar month, but MonthHeader
        // takes the position in the fiscal year.
        const int m = d.orderOfMonths[static_cast<size_t>(f + 1)];
        if (r.ByThirdParty())
        {
            CentredText(dc, r.MonthHeader(f + 1), x, l.headerColWidth, 5 + l.cornerHeight - 4 * l.rowHeight - 5);
            Frame(dc, x, l.rowHeight, l.headerColWidth, 3 * l.rowHeight);
            CentredText(dc, _("Debit"), x, l.dataColWidth, l.rowHeight + 2);
            CentredText(dc, _("Credit"), x + l.dataColWidth, l.dataColWidth, l.rowHeight + 2);
            CentredText(dc, r.Amount(d.totalDebits[static_cast<size_t>(m)], false), x, l.dataColWidth,
                        2 * l.rowHeight + 2);
            CentredText(dc, r.Amount(d.totalCredits[static_cast<size_t>(m)], false), x + l.dataColWidth,
                        l.dataColWidth, 2 * l.rowHeight + 2);
            CentredText(dc, r.Amount(d.totalCredits[static_cast<size_t>(m)] - d.totalDebits[static_cast<size_t>(m)],
                                     false),
                        x, l.headerColWidth, 3 * l.rowHeight + 2);
            continue;
        }
        const int boxTop = r.Budget() ? 2 * l.rowHeight : l.cornerHeight - l.rowHeight - 4;
        CentredText(dc, r.MonthHeader(f + 1), x, l.headerColWidth, boxTop - l.rowHeight + 2);
        Frame(dc, x, boxTop, l.headerColWidth, l.rowHeight + 2);
        const long long total = d.columnTotals[static_cast<size_t>(m)];
        CentredText(dc, r.Budget() ? Units(total / 100) : r.Amount(total, false), x, l.headerColWidth, boxTop + 2);
    }
    if (r.Budget() && d.standardYear)
    {
        // The origin goes back to the panel's own corner, so this notice stays in place while the
        // months scroll beneath it.
        dc.SetDeviceOrigin(0, 0);
        dc.SetTextForeground(*wxRED);
        dc.DrawText(_("Year-to-date amounts include pending transactions"), 5, 3);
    }
}

// ---- Row labels

SubRowLabels::SubRowLabels(SubScrolledWindow* owner, const wxSize& size)
    : wxWindow(owner, wxID_ANY, wxPoint(0, owner->report->layout.cornerHeight), size), ownerWindow(owner)
{
    // The width equals the corner's, so the label and year columns line up with the boxes above
    // them.
    SetMinSize(wxSize(owner->report->layout.cornerWidth, 10));
    SetFont(owner->GetFont());
    Bind(wxEVT_PAINT, &SubRowLabels::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &SubRowLabels::OnLeftUp, this);
}

// Goes through all displayed rows, shifted up by the rows scrolled away; those outside the panel
// are clipped. Third party rows carry a debit and a credit for the year and return early, since
// their totals are already the last data row. The other reports draw a totals row of their own
// below the loop.
void SubRowLabels::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const Report& r = *ownerWindow->report;
    const ReportLayout& l = r.layout;
    const report::Data& d = r.data;
    dc.SetFont(GetFont());
    int viewX = 0, viewY = 0;
    ownerWindow->GetViewStart(&viewX, &viewY);
    dc.SetDeviceOrigin(0, -viewY * l.rowHeight);
    const int rows = r.DisplayRowCount();
    const int totalLeft = l.cornerWidth - l.dataColWidth;

    if (r.ByThirdParty())
    {
        const int last = static_cast<int>(d.rows.size()) - 1;
        for (int i = 0; i < rows; ++i)
        {
            const int y = i * l.rowHeight;
            const bool totals = i == last;
            const wxColour band = totals ? r.dtxReport.DarkGreen : (i % 2 == 0 ? kWhite : r.dtxReport.LightGreen);
            Block(dc, 20, y, l.rowLabelWidth - 20, l.rowHeight, kLabelGrey);
            Block(dc, l.rowLabelWidth, y, l.dataColWidth, l.rowHeight, band);
            Block(dc, l.rowLabelWidth + l.dataColWidth, y, l.dataColWidth, l.rowHeight, band);
            dc.SetTextForeground(totals ? *wxRED : *wxBLACK);
            dc.DrawText(d.rows[static_cast<size_t>(i)], 22, y + 1);
            dc.SetTextForeground(*wxBLACK);
            RightText(dc, r.Amount(d.debits[static_cast<size_t>(i)][0], false), l.rowLabelWidth + l.dataColWidth,
                      y + 1);
            RightText(dc, r.Amount(d.credits[static_cast<size_t>(i)][0], false),
                      l.rowLabelWidth + 2 * l.dataColWidth, y + 1);
        }
        return;
    }

    for (int i = 0; i < rows; ++i)
    {
        const int y = i * l.rowHeight;
        // The screen position comes from i and the figures from row. The two differ when only main
        // categories are displayed, so they must not be swapped.
        const int row = r.DataRow(i);
        const bool main = IsMainLabel(d.rows[static_cast<size_t>(row)]);
        Block(dc, 5, y, l.rowLabelWidth - 5, l.rowHeight, kLabelGrey);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(r.RowText(row), 7, y);
        if (r.Budget())
            for (int k = 0; k < 3; ++k)
                Block(dc, l.rowLabelWidth + 2 + k * l.budgetColWidth, y, l.budgetColWidth, l.rowHeight, kMagenta);
        Block(dc, totalLeft, y, l.dataColWidth, l.rowHeight, kWhite);
        dc.SetTextForeground(main ? *wxBLUE : kAmountGrey);
        if (r.Budget())
        {
            const long long budget = d.budget[static_cast<size_t>(row)];
            // The sign picks the column: -250 shows as 250 under expenditure, and 250 shows under
            // receipts. A zero budget falls in the receipts column.
            const int column = budget < 0 ? 1 : 2;
            RightText(dc, Units(budget < 0 ? -budget : budget), l.rowLabelWidth + column * l.budgetColWidth, y);
            RightText(dc, Units(d.margin[static_cast<size_t>(row)]), l.rowLabelWidth + 3 * l.budgetColWidth, y);
            RightText(dc, Units(d.amounts[static_cast<size_t>(row)][0] / 100), l.cornerWidth, y);
        }
        else
            RightText(dc, r.Amount(d.amounts[static_cast<size_t>(row)][0], false), l.cornerWidth, y);
    }
    // The totals row.
    const int y = rows * l.rowHeight;
    Block(dc, 5, y, l.rowLabelWidth - 5, l.rowHeight, kLabelGrey);
    if (r.Budget())
    {
        const long long totals[] = {d.totalExpenses, d.totalReceipts, d.totalMargin};
        for (int k = 0; k < 3; ++k)
            Block(dc, l.rowLabelWidth + 2 + k * l.budgetColWidth, y + 1, l.budgetColWidth, l.rowHeight,
                  r.dtxReport.DarkGreen);
        Block(dc, totalLeft, y + 1, l.dataColWidth, l.rowHeight, r.dtxReport.DarkGreen);
        dc.SetTextForeground(*wxBLACK);
        for (int k = 0; k < 3; ++k)
            RightText(dc, Units(totals[k]), l.rowLabelWidth + (k + 1) * l.budgetColWidth, y + 1);
        RightText(dc, Units(d.columnTotals[0] / 100), l.cornerWidth, y + 1);
    }
    else
    {
        dc.SetTextForeground(*wxRED);
        dc.DrawText(_("Totals"), 7, y);
        Block(dc, totalLeft, y, l.dataColWidth, l.rowHeight, r.dtxReport.DarkGreen);
        dc.SetTextForeground(*wxBLACK);
        RightText(dc, r.Amount(d.columnTotals[0], false), l.cornerWidth, y);
    }
}

// A click on the labels, or on the budget columns beside them, changes the level of details. A
// click on the year's amounts opens the details over the whole year, which is month 0.
void SubRowLabels::OnLeftUp(wxMouseEvent& event)
{
    Report& r = *ownerWindow->report;
    const ReportLayout& l = r.layout;
    const int x = event.GetX();
    // The year's amounts take two columns in a third party report and one elsewhere. With a corner
    // 400 pixels wide and columns of 80, they begin at 240 or at 320.
    if (x < l.cornerWidth - (r.ByThirdParty() ? 2 : 1) * l.dataColWidth)
    {
        // Third parties have one level only.
        if (!r.ByThirdParty())
        {
            r.ToggleLevel();
            r.Centre(wxBOTH);
        }
        return;
    }
    int viewX = 0, viewY = 0;
    ownerWindow->GetViewStart(&viewX, &viewY);
    // The mouse position is relative to the panel, so the rows scrolled away are added back: y =
    // 45 with rows of 20 pixels and a view start of 3 gives display row 5.
    r.OpenDetails(this, event.GetY() / l.rowHeight + viewY, 0);
}

// ---- Canvas

SubCanvas::SubCanvas(SubScrolledWindow* owner)
    : wxPanel(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER), m_owner(owner),
      colLabelPanel(owner->colLabelPanel), rowLabelPanel(owner->rowLabelPanel)
{
    SetFont(owner->GetFont());
    // The system no longer erases the background before painting, so OnPaint has to clear the
    // whole panel itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &SubCanvas::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &SubCanvas::OnLeftUp, this);
}

// Called by wxScrolled on its target window. The column labels follow only sideways and the row
// labels only up and down. The explicit wxPanel call moves the canvas itself; calling this
// override again would never end.
void SubCanvas::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    wxPanel::ScrollWindow(dx, dy, rect);
    colLabelPanel->ScrollWindow(dx, 0, rect);
    rowLabelPanel->ScrollWindow(0, dy, rect);
    colLabelPanel->Refresh();
    rowLabelPanel->Refresh();
    Refresh();
}

void SubCanvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // Shifts the origin by the scrolled distance, so below this line cells are placed by their
    // absolute row and column.
    m_owner->PrepareDC(dc);
    Report& r = *m_owner->report;
    const ReportLayout& l = r.layout;
    const report::Data& d = r.data;
    dc.SetFont(GetFont());
    int viewX = 0, viewY = 0;
    m_owner->GetViewStart(&viewX, &viewY);
    // The view start counts months and is turned into data columns here. In a third party report
    // with months of 160 pixels and columns of 80, a view start of 3 gives column 6; where both
    // widths are equal it stays 3.
    const int colOffset = viewX * l.headerColWidth / l.dataColWidth;
    const int rowOffset = viewY;
    const wxSize client = GetClientSize();
    const int rows = r.DisplayRowCount();
    const int columns = r.ColumnCount();
    // The division drops a partly visible row, and the two extra rows make up for it: 210 pixels
    // with rows of 20 give 10, then 12. The minimum keeps the loop within the rows that exist.
    const int lastRow = std::min(rows, rowOffset + client.y / l.rowHeight + 2);
    const int lastColumn = std::min(columns, colOffset + client.x / l.dataColWidth + 2);
    const int increment = r.ColumnIncrement();
    const size_t totalsRow = d.rows.size() - 1;

    for (int i = rowOffset; i < lastRow; ++i)
    {
        const int y = i * l.rowHeight;
        const int row = r.DataRow(i);
        const bool firstBand = (i - rowOffset) % 2 == 0;
        const bool tiersTotals = r.ByThirdParty() && static_cast<size_t>(row) == totalsRow;
        // The backgrounds of the whole row come first, because a block painted later would cover
        // the amounts.
        for (int c = colOffset; c < lastColumn; ++c)
        {
            const wxColour band = tiersTotals                  ? r.dtxReport.DarkGreen
                                  : (firstBand != r.ByThirdParty()) ? r.dtxReport.LightGreen
                                                                    : kWhite;
            Block(dc, c * l.dataColWidth, y, l.dataColWidth, l.rowHeight, band);
        }
        // Steps back to the first column of a month, so that a debit and its credit are handled
        // together: with two columns per month, an offset of 5 starts at 4, and 4 / 2 + 1 reads
        // position 3 of orderOfMonths.
        for (int c = colOffset - colOffset % increment; c < lastColumn; c += increment)
        {
            const int m = d.orderOfMonths[static_cast<size_t>(c / increment + 1)];
            if (r.ByThirdParty())
            {
                const long long debit = d.debits[static_cast<size_t>(row)][static_cast<size_t>(m)];
                const long long credit = d.credits[static_cast<size_t>(row)][static_cast<size_t>(m)];
                dc.SetTextForeground(*wxBLACK);
                RightText(dc, r.Amount(debit, true), (c + 1) * l.dataColWidth, y + 1, 10);
                RightText(dc, r.Amount(credit, true), (c + 2) * l.dataColWidth, y + 1, 10);
                // The mark is set while painting, so this loop leaves no mark for an amount that
                // has not yet been scrolled into view. OnLeftUp reads the figures themselves
                // instead.
                if (debit != 0 || credit != 0)
                    r.dataPresent[static_cast<size_t>(m)][static_cast<size_t>(row)] = 1;
                continue;
            }
            const long long amount = d.amounts[static_cast<size_t>(row)][static_cast<size_t>(m)];
            if (amount == 0)
                continue;
            dc.SetTextForeground(IsMainLabel(d.rows[static_cast<size_t>(row)]) ? *wxBLUE : kAmountGrey);
            RightText(dc, r.Amount(amount, true), (c + 1) * l.dataColWidth, y);
            r.dataPresent[static_cast<size_t>(m)][static_cast<size_t>(row)] = 1;
        }
    }
    // Third party reports already painted their totals as the last data row. Here the row sits
    // just below the last category, with one cell per month of the fiscal year.
    if (!r.ByThirdParty())
    {
        const int y = rows * l.rowHeight;
        dc.SetTextForeground(*wxBLACK);
        for (int k = 1; k <= d.highestMonth; ++k)
        {
            const int x = (k - 1) * l.dataColWidth;
            Block(dc, x, y, l.dataColWidth, l.rowHeight, r.dtxReport.DarkGreen);
            const long long total = d.columnTotals[static_cast<size_t>(d.orderOfMonths[static_cast<size_t>(k)])];
            RightText(dc, r.Budget() ? Units(total / 100) : r.Amount(total, false), x + l.dataColWidth, y);
        }
    }
}

// Turns the click back into a cell with the same sizes the painting uses, and opens the details
// only where a figure is shown. The totals row lies at DisplayRowCount, so the range test leaves
// it out.
void SubCanvas::OnLeftUp(wxMouseEvent& event)
{
    Report& r = *m_owner->report;
    const ReportLayout& l = r.layout;
    int viewX = 0, viewY = 0;
    m_owner->GetViewStart(&viewX, &viewY);
    const int column = (event.GetX() + viewX * l.headerColWidth) / l.dataColWidth;
    const int displayRow = event.GetY() / l.rowHeight + viewY;
    // The raw coordinates are tested for negative values because integer division rounds towards
    // zero: -5 / 20 would pass as row 0.
    if (event.GetX() < 0 || event.GetY() < 0 || column >= r.ColumnCount() || displayRow >= r.DisplayRowCount())
    {
        event.Skip();
        return;
    }
    const int row = r.DataRow(displayRow);
    const int m = r.data.orderOfMonths[static_cast<size_t>(column / r.ColumnIncrement() + 1)];
    // In a third party report either amount is enough, so clicking an empty debit beside a filled
    // credit still opens that month.
    const bool shown = r.ByThirdParty() ? (r.data.debits[static_cast<size_t>(row)][static_cast<size_t>(m)] != 0 ||
                                           r.data.credits[static_cast<size_t>(row)][static_cast<size_t>(m)] != 0)
                                        : r.data.amounts[static_cast<size_t>(row)][static_cast<size_t>(m)] != 0;
    if (!shown)
    {
        event.Skip();
        return;
    }
    // Hands over the displayed position, not the data row, as SubRowLabels::OnLeftUp does,
    // together with the calendar month.
    r.OpenDetails(this, displayRow, m);
}
