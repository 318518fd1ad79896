/*
 * Takes a report from the caller's choices to a finished grid, and from a figure in the grid to
 * the transactions behind it. Create prepares an empty frame; TransferDataToWindow turns
 * dtxReport, which must be filled by then, into request and starts a timer. The timer handler has
 * the figures computed into data, derives layout from them and only then builds the scrolled
 * panels. The level of detail changes just the mapping from display rows to data rows, not the
 * figures. Drill-downs reuse request, so the list follows the same choices as the report.
 */
#include "reports/report.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/pictures.h"
#include "foundation/uihelpers.h"
#include "reports/detaildesoperations.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(Report, wxFrame);

wxBEGIN_EVENT_TABLE(Report, wxFrame)
    EVT_CLOSE(Report::OnCloseWindow)
    EVT_TIMER(ID_REPORT_TIMER, Report::OnTimerStart)
wxEND_EVENT_TABLE()

Report::Report()
{
    Init();
}

Report::Report(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
               long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Both constructors come here before there is a window. monthNames is indexed by month number,
// with the whole-year label at 0, which matches the slots of report::Data. wxTRANSLATE only marks
// a name for the catalogue; wxGetTranslation looks it up.
void Report::Init()
{
    reportSizer = nullptr;
    subScrolledWindow = nullptr;
    displayHeightPx = displayWidthPx = 0;
    displayAllCategories = true;
    generated = false;
    monthNames.clear();
    for (const char* name : {wxTRANSLATE("Jan-Dec"), wxTRANSLATE("January"), wxTRANSLATE("February"),
                             wxTRANSLATE("March"), wxTRANSLATE("April"), wxTRANSLATE("May"), wxTRANSLATE("June"),
                             wxTRANSLATE("July"), wxTRANSLATE("August"), wxTRANSLATE("September"),
                             wxTRANSLATE("October"), wxTRANSLATE("November"), wxTRANSLATE("December")})
        monthNames.Add(wxGetTranslation(name));
}

bool Report::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                    const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style);
    CreateControls();
    LayOutNeverBelowMinimum(this);
    SetIcon(ProgramIcon("doz32.xpm"));
    Centre(wxBOTH);
    // The client area leaves out task bars; SetUpDisplay limits the visible rows and columns to
    // it.
    const wxRect area = wxDisplay(this).GetClientArea();
    displayWidthPx = area.width;
    displayHeightPx = area.height;
    SetMaxSize(area.GetSize());
    timerStart.SetOwner(this, ID_REPORT_TIMER);
    // A report is read, then put away: Escape closes it, as it closes a dialog.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            Close();
        else
            event.Skip();
    });
    return true;
}

void Report::CreateControls()
{
    reportSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(reportSizer);
}

bool Report::TransferDataToWindow()
{
    // The font only: the grid comes with the figures, and fitted to no
    // content yet the window would have no size (the window manager,
    // framing it, would ask GTK for a window 0 pixels wide).
    if (dtxReport.Font.IsOk())
        SetFont(dtxReport.Font);
    request = report::Request();
    request.kind = dtxReport.ByThirdParty   ? report::Kind::ByThirdParty
                   : dtxReport.BudgetReport ? report::Kind::Budget
                                            : report::Kind::ByCategory;
    request.accounts = dtxReport.AccountChoice;
    request.tiers = dtxReport.ThirdPartyChoice;
    request.categories = dtxReport.CategoryChoice;
    // An empty selection means all accounts. TitleText and PrepareDetailsDesOperations test for
    // this same marker.
    request.budgetAccount = dtxReport.AccountSelection.empty() ? wxString("__AllAccounts__")
                                                               : dtxReport.AccountSelection;
    request.startMonth = static_cast<long>(dtxReport.ExerciseStartMonth);
    request.endMonth = static_cast<long>(dtxReport.ExerciseEndMonth);
    request.startYear = static_cast<long>(dtxReport.ExerciseStartYear);
    request.endYear = static_cast<long>(dtxReport.ExerciseEndYear);
    // The database work waits for this one-shot timer, so that control returns to the event loop
    // first.
    timerStart.StartOnce(100);
    return wxFrame::TransferDataToWindow();
}

// Only the period is taken from the arguments; the kind and the choices must already be in
// request. When this returns false, Destroy has been called, so the caller must build nothing more
// on the window.
bool Report::GenerateReportData(wxSQLite3Database* db, const wxString&, const wxString&, long startMonth,
                                long endMonth, long startYear, long endYear)
{
    request.startMonth = startMonth;
    request.endMonth = endMonth;
    request.startYear = startYear;
    request.endYear = endYear;
    SetTitle(ByThirdParty() ? _("Report by third parties") : _("Report by categories"));
    if (Budget())
    {
        wxString title = _("Budget report on %");
        title.Replace("%", ConvertFromYMD(wxDateTime::Today().FormatISODate(), 1));
        SetTitle(title);
    }
    const bool read = db != nullptr && GuardDatabase(this, {}, [&] { data = report::Generate(db, request); });
    if (!read)
    {
        Destroy();
        return false;
    }
    // The third-party rows end with a totals row even when nothing was found, so a single row
    // means no data.
    if (ByThirdParty() && data.rows.size() <= 1)
    {
        wxMessageBox(_("No data to display"), _("Message"), wxOK | wxCENTRE, this);
        Destroy();
        return false;
    }
    displayAllCategories = true;
    generated = true;
    SetUpDisplay();
    return true;
}

int Report::DisplayRowCount() const
{
    if (ByThirdParty() || displayAllCategories)
        return static_cast<int>(data.rows.size());
    return static_cast<int>(data.mainRows.size());
}

// Expects 0 <= displayRow < DisplayRowCount() and does not check it. With rows Car, Car:Fuel and
// Food, mainRows is {0, 2}, so on the main level display row 1 is data row 2, Food.
int Report::DataRow(int displayRow) const
{
    if (ByThirdParty() || displayAllCategories)
        return displayRow;
    return data.mainRows[static_cast<size_t>(displayRow)];
}

// "Car:Fuel" becomes the indent followed by "Fuel". A third party's name is kept whole even if it
// contains a colon.
wxString Report::RowText(int dataRow) const
{
    const wxString& label = data.rows[static_cast<size_t>(dataRow)];
    const size_t colon = label.find(':');
    if (!ByThirdParty() && colon != wxString::npos && colon > 0)
        return dtxReport.LabelIndent + label.Mid(colon + 1);
    return label;
}

wxString Report::TitleText() const
{
    if (request.accounts.mode == report::Choice::All && !Budget())
        return _("All accounts");
    if (Budget())
        return request.budgetAccount == "__AllAccounts__" ? _("All accounts") : request.budgetAccount;
    return request.accounts.name;
}

wxString Report::MonthHeader(int column) const
{
    // Columns follow the fiscal year, slots the calendar. For a year starting in April 2023,
    // column 10 is slot 1, and the English heading is "Janu24": four letters and the year of that
    // month.
    const int m = data.orderOfMonths[static_cast<size_t>(column)];
    if (data.standardYear)
        return monthNames[static_cast<size_t>(m)];
    return monthNames[static_cast<size_t>(m)].Left(4) +
           wxString::Format("%02ld", report::YearOfSlot(request, m) % 100);
}

wxString Report::Amount(long long cents, bool preference) const
{
    return MontantToEurosToString(static_cast<long>(cents), preference ? dtxReport.SeparatorComma : true);
}

// Needs data filled and the screen size taken by Create. The amounts are measured first, because
// the header, budget and corner widths are all built on dataColWidth.
void Report::SetUpDisplay()
{
    // Sizes: the caller's measures, widened to what this report's texts need.
    wxClientDC dc(this);
    dc.SetFont(dtxReport.Font.IsOk() ? dtxReport.Font : GetFont());
    const auto width = [&dc](const wxString& text) { return dc.GetTextExtent(text).x; };
    const int textHeight = dc.GetTextExtent("Ag").y;
    ReportLayout& l = layout;
    l.rowHeight = std::max(dtxReport.RowHeight, textHeight + 5);
    int widestAmount = width("-0000,00");
    const auto widen = [&](long long cents) { widestAmount = std::max(widestAmount, width(Amount(cents, false))); };
    for (const report::Slots& slots : data.amounts)
        for (long long cents : slots)
            widen(cents);
    for (const auto* set : {&data.debits, &data.credits})
        for (const report::Slots& slots : *set)
            for (long long cents : slots)
                widen(cents);
    for (long long cents : data.columnTotals)
        widen(cents);
    // Measures the short heading that MonthHeader makes. By third party the heading spans a debit
    // and a credit column, so each needs only half of it.
    for (const wxString& name : monthNames)
        widestAmount = std::max(widestAmount, width(name.Left(4) + "00") / (ByThirdParty() ? 2 : 1));
    if (ByThirdParty())
        widestAmount = std::max({widestAmount, width(_("Debit")), width(_("Credit"))});
    l.dataColWidth = std::max(dtxReport.ColumnWidth, widestAmount + 12);
    // In a calendar year MonthHeader returns the full name, so the column must hold that.
    if (data.standardYear && !ByThirdParty())
        for (const wxString& name : monthNames)
            l.dataColWidth = std::max(l.dataColWidth, width(name) + 12);
    int widestLabel = 0;
    for (size_t r = 0; r < data.rows.size(); ++r)
        widestLabel = std::max(widestLabel, width(RowText(static_cast<int>(r))));
    wxFont bold = dc.GetFont().Bold();
    dc.SetFont(bold);
    widestLabel = std::max(widestLabel, width(TitleText()));
    dc.SetFont(dtxReport.Font.IsOk() ? dtxReport.Font : GetFont());
    if (!ByThirdParty())
        widestLabel = std::max({widestLabel, width(_("Click a label or press + or -")),
                                width(_("to change the level of details"))});
    l.rowLabelWidth = std::max(dtxReport.RowLabelWidth, widestLabel + (ByThirdParty() ? 30 : 15));
    l.headerColWidth = ByThirdParty() ? 2 * l.dataColWidth : l.dataColWidth;
    l.budgetColWidth = std::max({l.dataColWidth * 9 / 10, width(_("Expenditure")) + 10, width(_("Receipt")) + 10,
                                 width(_("Margin")) + 10});
    if (ByThirdParty())
    {
        l.cornerWidth = l.rowLabelWidth + 2 * l.dataColWidth;
        l.cornerHeight = 4 * l.rowHeight + 5;
    }
    else if (Budget())
    {
        l.cornerWidth = l.rowLabelWidth + 3 * l.budgetColWidth + 15 + l.dataColWidth;
        l.cornerHeight = 3 * l.rowHeight + 5;
    }
    else
    {
        l.cornerWidth = l.rowLabelWidth + l.dataColWidth;
        l.cornerHeight = l.rowHeight / 2 + 2 * l.rowHeight;
    }
    // Room for the title and the two lines of the hint.
    if (!ByThirdParty())
        l.cornerHeight = std::max(l.cornerHeight, 10 + textHeight + 2 * (textHeight * 5 / 6) + 8);

    dataPresent.assign(13, std::vector<char>(data.rows.size(), 0));
    l.sizerGap = 10;
    const int rows = DisplayRowCount();
    l.displayRows = rows;
    // GetMetric returns -1 where the platform has no such measure; the std::max calls with 0 below
    // keep that out of the sums.
    const int border = wxSystemSettings::GetMetric(wxSYS_FRAMESIZE_Y, this);
    const int caption = wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, this);
    // Two row heights are reserved beyond the data rows. With 1000 pixels of height, a corner of
    // 60, rows of 20, a caption of 30 and no border, 60 rows would need 1300, so displayRows
    // becomes (1000 - 60 - 30 - 30) / 20 - 2 = 42. At least one row is kept.
    if (l.cornerHeight + (rows + 2) * l.rowHeight > displayHeightPx)
        l.displayRows = std::max(
            1, (displayHeightPx - l.cornerHeight - std::max(border, 0) - std::max(caption, 0) - 3 * l.sizerGap) /
                       l.rowHeight -
                   2);
    l.displayCols = ColumnCount();
    int needed = l.displayCols * l.dataColWidth + l.cornerWidth +
                 2 * std::max(wxSystemSettings::GetMetric(wxSYS_FRAMESIZE_X, this), 0) + 28 + l.sizerGap;
    // Drops a whole month at a time, so a debit column keeps its credit column, and stops at one
    // month. With 12 columns of 80 pixels and 1278 needed on a width of 1000, four columns go and
    // 958 remains.
    while (needed > displayWidthPx && l.displayCols > ColumnIncrement())
    {
        needed -= ColumnIncrement() * l.dataColWidth;
        l.displayCols -= ColumnIncrement();
    }
}

// The order matters: the panels are created from the figures and layout that GenerateReportData
// sets up. If it fails, the window is already being destroyed and must not be given children.
void Report::OnTimerStart(wxTimerEvent&)
{
    timerStart.Stop();
    if (!GenerateReportData(dtxReport.Database, dtxReport.AccountSelection, dtxReport.CategorySelection,
                            request.startMonth, request.endMonth, request.startYear, request.endYear))
        return;
    subScrolledWindow = new SubScrolledWindow(this, this);
    reportSizer->Add(subScrolledWindow, 0, 0, 0);
    subScrolledWindow->Show();
    SetClientSize(subScrolledWindow->GetMinSize());
    Fit();
    Layout();
    Centre(wxBOTH);
    // The keys go to the report (Escape closes it) rather than nowhere.
    subScrolledWindow->SetFocus();
}

void Report::OnCloseWindow(wxCloseEvent&)
{
    Hide();
    if (subScrolledWindow != nullptr)
    {
        // The panels go before the scrolled window that owns them, and the pointer is cleared
        // because ShowAllCategories tests it.
        subScrolledWindow->DestroyChildren();
        subScrolledWindow->Destroy();
        subScrolledWindow = nullptr;
    }
    Destroy();
}

void Report::ToggleLevel()
{
    ShowAllCategories(!displayAllCategories);
}

// The plus and minus signs are recognised both as typed characters and as keypad codes. Other keys
// are skipped so that they keep their usual effect.
void Report::OnLevelKey(wxKeyEvent& event)
{
    const wxChar typed = event.GetUnicodeKey();
    const int code = event.GetKeyCode();
    if (typed == '+' || code == WXK_ADD || code == WXK_NUMPAD_ADD)
        ShowAllCategories(true);
    else if (typed == '-' || code == WXK_SUBTRACT || code == WXK_NUMPAD_SUBTRACT)
        ShowAllCategories(false);
    else
        event.Skip();
}

void Report::ShowAllCategories(bool all)
{
    if (ByThirdParty() || all == displayAllCategories)
        return;
    displayAllCategories = all;
    if (subScrolledWindow != nullptr)
    {
        // The two levels differ in row count, so the view goes back to the top rather than staying
        // at an offset that may lie past the last row.
        subScrolledWindow->Scroll(0, 0);
        subScrolledWindow->Refresh();
    }
    Refresh();
}

// Expects month from 0 to 12, where 0 is the whole period. The transfer object ends up pointing at
// detailAccounts, a member that the next call overwrites, so it is valid only while this window
// lives and no other drill-down is prepared.
bool Report::PrepareDetailsDesOperations(DetailDesOperationsDTX* dtx, int month, const wxString& yearText,
                                         const wxString& label)
{
    const report::Bound bound = report::DrillDown(request, label, month);
    // Month 2 with year text "2024" gives "February 2024" in English; month 0 keeps the whole-year
    // label alone.
    wxString period = monthNames[static_cast<size_t>(month)];
    if (month != 0 && !yearText.empty())
        period += " " + yearText;
    dtx->Database = dtxReport.Database;
    dtx->Font = dtxReport.Font;
    dtx->SeparatorComma = dtxReport.SeparatorComma;
    dtx->DateDisplayMode = dtxReport.DateDisplayMode;
    dtx->ColourLightBlue = dtxReport.LightBlue;
    dtx->ColourDarkBlue = dtxReport.DarkBlue;
    dtx->ColourLightGreen = dtxReport.LightGreen;
    dtx->ColourDarkGreen = dtxReport.DarkGreen;
    dtx->DbTermsEnglish = dtxReport.DbTermsEnglish;
    dtx->DbTermsLocal = dtxReport.DbTermsLocal;
    dtx->ListKind = _("Detail of report element");
    dtx->Title = _("Transaction details for '*' during $ ?");
    dtx->TitleSubject = TitleText();
    if (ByThirdParty())
        dtx->ThirdParty = label;
    else
        dtx->CategoryLabel = label;
    dtx->PeriodLabel = period;
    detailAccounts.Clear();
    const bool allAccounts = Budget() ? request.budgetAccount == "__AllAccounts__"
                                      : request.accounts.mode == report::Choice::All;
    detailAccounts.Add(allAccounts ? wxString("__AllAccounts__") : TitleText());
    dtx->AccountList = &detailAccounts;
    dtx->IncludePending = Budget();
    dtx->YearText = yearText;
    dtx->TableName = "Mouvements";
    // The report's own conditions, bound: exactly the rows its figure adds up.
    dtx->ListQuery = bound.sql;
    dtx->QueryValues = bound.values;
    return true;
}

// A display row outside the current level is ignored, so callers may pass a row computed from a
// click below the last line.
void Report::OpenDetails(wxWindow* parent, int displayRow, int month)
{
    if (displayRow < 0 || displayRow >= DisplayRowCount())
        return;
    const int row = DataRow(displayRow);
    // That row's label is a heading, not a third party, so a query on it would not find the
    // transactions it sums.
    if (ByThirdParty() && row + 1 == static_cast<int>(data.rows.size()))
        return; // the "Totals" row
    const wxString label = data.rows[static_cast<size_t>(row)];
    const wxString yearText = month == 0 ? wxString() : wxString::Format("%ld", report::YearOfSlot(request, month));
    DetailDesOperationsDTX dtx;
    PrepareDetailsDesOperations(&dtx, month, yearText, label);
    DetailDesOperations details(parent, ID_DETAILDESOPERATIONS, _("List of transactions"), wxDefaultPosition,
                                wxDefaultSize,
                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX);
    details.dtx = dtx;
    // Modal, so detailAccounts stays in place until the list is closed.
    details.ShowModal();
}
