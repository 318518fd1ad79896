/*
 * Prints the transaction list as a ruled table. PrintListLines settles which rows are wanted and
 * gives them to a ListCtrlPrint, which works in two stages: Prepare fixes column places, font
 * size, line spacing and page count, then OnPrintPage draws a page from those numbers. The two
 * stages share their vertical offsets, so a change to the header or the closing lines in one must
 * be made in the other. Amounts stay in cents until they are turned into text.
 */
#include "printing/listctrlprint.h"

#include "foundation/amounts.h"
#include "view/transactionlist.h"

#include <wx/intl.h>

#include <algorithm>

ListSnapshot SnapshotOf(const TransactionList* list)
{
    ListSnapshot snapshot;
    // The rows are pointed at, not copied: the list must outlive the snapshot and keep its rows
    // unchanged while it is in use.
    snapshot.rows = &list->Rows();
    snapshot.rowCount = list->RowCount();
    for (int c = 0; c < list->GetColumnCount(); ++c)
    {
        wxListItem item;
        // The mask tells GetColumn which fields to fetch; without it the caption would not be
        // filled in.
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
        list->GetColumn(c, item);
        snapshot.captions.push_back(item.GetText());
        // A width of 0 marks a hidden column, which the printout leaves out; negative widths are
        // brought to 0 so they count as hidden too.
        snapshot.widths.push_back(std::max(list->GetColumnWidth(c), 0));
    }
    return snapshot;
}

ListCtrlPrint::ListCtrlPrint(const ListSnapshot& list, const wxString& accountName, const RowChoice& choice,
                             const wxString& accountType, bool separatorComma, int fontSize,
                             const wxPageSetupDialogData& pageSetup, const wxFont& font)
    : TablePrintout(_("Printout")), list(list), accountName(accountName), choice(choice),
      accountType(accountType), separatorComma(separatorComma), fontSize(fontSize), pageSetup(pageSetup),
      font(font.IsOk() ? font : *wxNORMAL_FONT)
{
    // Finds the debit, credit and date columns by caption; one that is absent has a negative
    // index, which DrawAmount accepts.
    columns = LocateColumns(list.captions);
}

void ListCtrlPrint::ClassifyColumns()
{
    // Caption, alignment in the column, shift of this and every later column.
    struct Kind
    {
        wxString caption;
        double align;
        int shift;
    };
    // Captions are compared in the interface's language, so they must be the same translated
    // strings the list shows. Alignment 0 is left, 0.5 centred and 1 right; a caption not named
    // here stays left without a shift.
    const Kind kinds[] = {{_("Debit"), 1, 0},       {_("Credit"), 1, 0},   {_("Rec"), 0.5, Stocks() ? 0 : 4},
                          {_("Quote"), 1, 0},       {_("Shares cost"), 1, 0}, {_("Fees"), 1, 0},
                          {_("Quantity"), 0.5, 0},  {_("Dividends"), 1, 0}, {_("Transaction"), 0, 4},
                          {_("Category"), 0, 4},    {_("Note"), 0, 4}};
    const std::size_t n = list.captions.size();
    columnAlign.assign(n, 0);
    std::vector<int> shifts(n, 0);
    int totalShift = 0;
    for (std::size_t c = 0; c < n; ++c)
    {
        // Hidden columns are passed over here, so their shifts take no room from the shown ones.
        if (c >= list.widths.size() || list.widths[c] <= 0)
            continue;
        for (const Kind& kind : kinds)
            if (list.captions[c] == kind.caption)
            {
                columnAlign[c] = kind.align;
                shifts[c] = kind.shift;
                totalShift += kind.shift;
                break;
            }
    }
    std::vector<int> screen(n, 0);
    for (std::size_t c = 0; c < n && c < list.widths.size(); ++c)
        screen[c] = list.widths[c];
    // The columns share what the left margin and the shifts leave of the page.
    columnWidths = StretchWidths(screen, std::max(printWidth - 4 - totalShift, 0));
    // Whatever the stretching gave them, columns hidden on screen stay hidden on paper.
    for (std::size_t c = 0; c < n; ++c)
        if (screen[c] <= 0)
            columnWidths[c] = 0;
    columnLeft.assign(n, 0);
    // x adds up the widths and shift the gaps, a gap also moving the columns after it. With widths
    // 100 and 200 and a shift of 4 on the second, the columns start at 2 and at 2 + 4 + 100 = 106.
    int x = 2, shift = 0;
    for (std::size_t c = 0; c < n; ++c)
    {
        if (columnWidths[c] <= 0)
            continue;
        shift += shifts[c];
        columnLeft[c] = x + shift;
        x += columnWidths[c];
    }
}

int ListCtrlPrint::CalibrateColumns()
{
    wxDC& dc = *measuring;
    // Comes first, because the candidates are gathered only for columns with a width, and the
    // fitting below needs those widths.
    ClassifyColumns();
    std::vector<std::vector<wxString>> candidates(list.captions.size());
    // Limited to the smaller of the two counts, so that no row beyond the stored ones is read.
    const std::size_t rowCount = list.rows != nullptr ? std::min<std::size_t>(list.rows->Count(), list.rowCount) : 0;
    for (std::size_t c = 0; c < candidates.size(); ++c)
        if (columnWidths[c] > 0 && list.rows != nullptr)
            candidates[c] = list.rows->LongestCells(c, rowCount, 24);
    // The balance lines write into the amount columns too.
    if (!Stocks() && columns.debit >= 0)
    {
        // The opening, totals, results and closing lines can hold longer numbers than the cells
        // do; left out here, they might be cut when drawn. Each amount is tried in both columns
        // because its sign or size decides where it lands.
        const long long amounts[] = {choice.openingBalance, choice.totalDebit, choice.totalCredit,
                                     choice.totalDebit - choice.totalCredit, choice.closingBalance};
        for (long long cents : amounts)
        {
            const wxString text = MontantToEurosToString(static_cast<long>(cents), separatorComma);
            candidates[static_cast<std::size_t>(columns.debit)].push_back(text);
            if (columns.credit >= 0)
                candidates[static_cast<std::size_t>(columns.credit)].push_back(text);
        }
    }
    dc.SetPen(*wxBLACK_PEN);
    return FitFontSize(dc, font, fontSize + 4, columnWidths, candidates);
}

int ListCtrlPrint::Prepare(wxDC& dc)
{
    const wxSize page = PageSize(pageSetup);
    // Set before CalibrateColumns, which divides printWidth among the columns.
    printWidth = page.x;
    printHeight = page.y;
    font.SetPointSize(std::max(fontSize, 1));
    dc.SetFont(font);
    // fontSize goes in as the size asked for and comes out as the size that fits; the heights
    // below and the drawing use the fitted one.
    fontSize = CalibrateColumns();
    const TextHeights heights = MeasureText(dc, font, fontSize);
    lineHeight = heights.body;
    lineSpacing = lineHeight + 3;
    headerFontSize = heights.headerSize;
    headerLineHeight = heights.header;
    dc.SetPen(*wxBLACK_PEN);

    // The first text line: below the header, the page line, the captions and
    // their rule (as OnPrintPage draws them).
    const int firstLine = 2 * headerLineHeight + 8 + lineSpacing;
    // The last line needs only its own height, not a full spacing. With a height of 800, a header
    // of 20 and lines of 12, the spacing is 15 and the first line is at 63: (800 - 63 - 12) / 15 +
    // 1 = 49 lines, the last one ending at 795.
    linesPerPage = printHeight > firstLine + lineHeight ? (printHeight - firstLine - lineHeight) / lineSpacing + 1 : 0;
    const long rows = static_cast<long>(choice.rows.size());
    // The closing lines need three slots.
    if (linesPerPage < (Stocks() ? 1 : 3))
    {
        linesPerPage = 0;
        Refuse(_("The page is too small to print the list.\nReduce the margins in the page setup."));
        return 0;
    }
    // No rows means no pages, even where there is an opening balance; OnPrintPage then draws
    // nothing.
    if (rows == 0)
        return 0;
    const long slots = rows + OpeningSlots();
    // Rounded up to whole pages. When fewer than 3 slots stay free on the last one, the closing
    // lines get a page of their own: 97 slots at 49 a page fill 2 pages with 1 slot free, so 3
    // pages are printed.
    pageCount = static_cast<int>((slots + linesPerPage - 1) / linesPerPage);
    if (!Stocks() && static_cast<long>(pageCount) * linesPerPage - slots < 3)
        ++pageCount;
    return pageCount;
}

void ListCtrlPrint::DrawCell(wxDC& dc, int column, const wxString& text, int y)
{
    const std::size_t c = static_cast<std::size_t>(column);
    if (c >= columnWidths.size() || columnWidths[c] <= 0 || text.empty())
        return;
    const wxString shown = CutToWidth(dc, text, columnWidths[c]);
    const int width = dc.GetTextExtent(shown).x;
    // The alignment is the part of the free room put before the text: in a column of 100, a text
    // 40 wide moves by 60 at 1, by 30 at 0.5 and by 0 at 0.
    dc.DrawText(shown, columnLeft[c] + static_cast<int>((columnWidths[c] - width) * columnAlign[c]), y);
}

void ListCtrlPrint::DrawAmount(wxDC& dc, int column, long long cents, int y)
{
    // A column that the list lacks (negative) or hides (width 0) gets no amount.
    if (column < 0 || static_cast<std::size_t>(column) >= columnWidths.size() ||
        columnWidths[static_cast<std::size_t>(column)] <= 0)
        return;
    const wxString text = MontantToEurosToString(static_cast<long>(cents), separatorComma);
    const std::size_t c = static_cast<std::size_t>(column);
    const wxString shown = CutToWidth(dc, text, columnWidths[c]);
    // Set flush right whatever the column's alignment, so the balance lines end at the same edge
    // as right-aligned cells above them.
    dc.DrawText(shown, columnLeft[c] + columnWidths[c] - dc.GetTextExtent(shown).x, y);
}

bool ListCtrlPrint::OnPrintPage(int page)
{
    // Laid out first, since the page count and sizes used below come from it.
    if (LayOut() == 0 || !HasPage(page) || GetDC() == nullptr || !GetDC()->IsOk())
        return false;
    wxDC& dc = *GetDC();
    FitDrawing(wxSize(printWidth, printHeight), pageSetup);
    dc.SetPen(*wxBLACK_PEN);

    // The font the columns were calibrated in, so that what fitted fits.
    wxFont header(font);
    header.SetPointSize(headerFontSize);
    dc.SetFont(header);
    const wxString title = _("Account") + " " + accountName + " " + choice.periodText;
    const wxSize titleSize = dc.GetTextExtent(title);
    dc.DrawText(title, printWidth / 2 - titleSize.x / 2, 0);
    const int h = titleSize.y;

    wxFont body(font);
    body.SetPointSize(fontSize);
    wxFont italic(body);
    italic.SetStyle(wxFONTSTYLE_ITALIC);
    dc.SetFont(body);
    dc.DrawText(wxString::Format("Page %d/%d", page, pageCount), 0, h);
    const wxString printed = PrintedOnText();
    dc.DrawText(printed, printWidth - dc.GetTextExtent(printed).x - 3, h);

    dc.DrawLine(0, 2 * h, 0, printHeight + 1);
    dc.DrawLine(printWidth, 2 * h, printWidth, printHeight + 1);
    dc.DrawLine(0, 2 * h, printWidth, 2 * h);
    for (std::size_t c = 0; c < list.captions.size(); ++c)
    {
        if (columnWidths[c] <= 0)
            continue;
        // Only right-aligned captions move; the centred ones stay at the left.
        const wxString caption = CutToWidth(dc, list.captions[c], columnWidths[c]);
        const int width = dc.GetTextExtent(caption).x;
        dc.DrawText(caption, columnLeft[c] + (columnAlign[c] >= 1 ? columnWidths[c] - width : 0), 2 * h + 2);
    }
    // With the 3 added below, this is the firstLine of Prepare: 2 * headerLineHeight + 8 +
    // lineSpacing. Were the two to differ, the last lines could run past the page.
    const int rule = 2 * headerLineHeight + 5 + lineSpacing;
    dc.DrawLine(0, rule, printWidth, rule);
    int y = rule + 3;

    const wxString toDate = _("Totals to-date");
    const long rows = static_cast<long>(choice.rows.size());
    const long slots = rows + OpeningSlots();
    const long first = static_cast<long>(page - 1) * linesPerPage;
    // Slots number the opening line and the rows in one sequence: with 49 lines a page, page 2
    // starts at slot 49. On a page added for the closing lines alone the loop does not run, and y
    // stays at the first line.
    for (long s = first; s < first + linesPerPage && s < slots; ++s, y += lineSpacing)
    {
        if (s < OpeningSlots())
        {
            dc.DrawText(_("Opening balance"), 2, y);
            // A negative balance goes into the debit column and keeps its sign.
            DrawAmount(dc, choice.openingBalance < 0 ? columns.debit : columns.credit, choice.openingBalance, y);
            continue;
        }
        // choice.rows holds positions in the list, so a slot is first turned into an entry of the
        // choice and that into a list row.
        const std::size_t r = static_cast<std::size_t>(choice.rows[static_cast<std::size_t>(s - OpeningSlots())]);
        // A row with this text in its date column is a running total, not a transaction, and is
        // set in italics.
        const bool italicRow = list.rows->Cell(r, static_cast<std::size_t>(columns.date)) == toDate;
        dc.SetFont(italicRow ? italic : body);
        for (std::size_t c = 0; c < list.captions.size(); ++c)
            DrawCell(dc, static_cast<int>(c), list.rows->Cell(r, c), y);
        dc.SetFont(body);
    }

    if (page == pageCount)
    {
        dc.DrawLine(0, y + 1, printWidth, y + 1);
        // These three lines use the slots that Prepare kept free; for "Stocks" only the rule is
        // drawn.
        if (!Stocks())
        {
            y += 2;
            dc.DrawText(_("Totals"), 2, y);
            DrawAmount(dc, columns.debit, choice.totalDebit, y);
            DrawAmount(dc, columns.credit, choice.totalCredit, y);
            y += lineSpacing;
            dc.DrawText(_("Results"), 2, y);
            // The difference is shown without a sign, in the column of the larger total: 12000
            // debit against 15000 credit puts 3000 under credit. Equal totals put 0 under debit.
            if (choice.totalCredit > choice.totalDebit)
                DrawAmount(dc, columns.credit, choice.totalCredit - choice.totalDebit, y);
            else
                DrawAmount(dc, columns.debit, choice.totalDebit - choice.totalCredit, y);
            y += lineSpacing;
            dc.DrawText(_("Closing balance"), 2, y);
            DrawAmount(dc, choice.closingBalance < 0 ? columns.debit : columns.credit, choice.closingBalance, y);
        }
    }
    dc.DrawLine(0, printHeight + 1, printWidth, printHeight + 1);
    return true;
}

void PrintListLines(TransactionList* list, const wxString& accountName, const wxString& accountType,
                    long long openingCents, const wxString& yearLabel, int startMonth, int month,
                    const wxPageSetupDialogData& pageSetup, const wxPrintData& printData,
                    const wxArrayString* monthLabels, bool separatorComma, int dateMode, int printFontSize,
                    const wxFont& font)
{
    const ListSnapshot snapshot = SnapshotOf(list);
    RowRequest request;
    request.selected = list->SelectedRows();
    // A selection takes precedence over the month, and a month outside 1 to 12, such as 0, stands
    // for the whole list.
    request.kind = !request.selected.empty() ? RowRequest::Selection
                   : month >= 1 && month <= 12 ? RowRequest::Month
                                               : RowRequest::All;
    request.month = month;
    request.stocks = accountType == "Stocks";
    request.dateMode = dateMode;
    request.openingCents = openingCents;
    request.yearLabel = yearLabel;
    request.startMonth = startMonth;
    request.monthLabels = monthLabels;
    const RowChoice choice = ChooseRows(*snapshot.rows, snapshot.rowCount, LocateColumns(snapshot.captions), request);

    // The layout reads its page size from setup, so the print data goes into it too; otherwise the
    // pages could be measured for another paper than the one RunPrintout prints on.
    wxPageSetupDialogData setup(pageSetup);
    setup.SetPrintData(printData);
    ListCtrlPrint printout(snapshot, accountName, choice, accountType, separatorComma, printFontSize, setup, font);
    RunPrintout(&printout, printData);
}
