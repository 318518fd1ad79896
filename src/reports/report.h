#pragma once
// The report window: one fiscal year month by month, by category, by third
// party or budget against actual, drawn in a grid of four panels (corner,
// month labels, row labels, cells) that scroll together. A click on a row's
// total or on a cell lists the transactions its figure adds up; a click on
// a category label (or + and -) switches between all categories and main
// ones only.

#include "reports/report_data.h"
#include "reports/reportdtx.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <vector>

class DetailDesOperationsDTX;
class SubCanvas;
class SubColLabels;
class SubCornerLabels;
class SubRowLabels;
class Report;

enum ReportIds
{
    ID_REPORT = 10498,
    ID_REPORT_TIMER = 10499,
};

// Pixel sizes of the grid.
struct ReportLayout
{
    int rowHeight = 20;
    int dataColWidth = 80;
    int rowLabelWidth = 200;
    int headerColWidth = 80;
    int cornerWidth = 280;
    int cornerHeight = 50;
    int budgetColWidth = 72;
    int sizerGap = 10;
    int displayRows = 0;
    int displayCols = 0;
};

class SubScrolledWindow : public wxScrolled<wxWindow>
{
public:
    SubScrolledWindow(wxWindow* parent, Report* report);
    ~SubScrolledWindow() override = default;

    wxSize GetSizeAvailableForScrollTarget(const wxSize& size) override;
    void OnScrollLineUp(wxScrollWinEvent& event);
    void OnScrollLineDown(wxScrollWinEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnSize(wxSizeEvent& event);

    Report* report;
    SubCornerLabels* cornerPanel;
    SubColLabels* colLabelPanel;
    SubRowLabels* rowLabelPanel;
    SubCanvas* canvasPanel;
};

class SubCornerLabels : public wxWindow
{
public:
    SubCornerLabels(SubScrolledWindow* owner, const wxSize& size);
    void OnPaint(wxPaintEvent& event);
    SubScrolledWindow* ownerWindow;
};

class SubColLabels : public wxWindow
{
public:
    SubColLabels(SubScrolledWindow* owner, const wxSize& size);
    void OnPaint(wxPaintEvent& event);
    SubScrolledWindow* ownerWindow;
};

class SubRowLabels : public wxWindow
{
public:
    SubRowLabels(SubScrolledWindow* owner, const wxSize& size);
    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    SubScrolledWindow* ownerWindow;
};

class SubCanvas : public wxPanel
{
public:
    SubCanvas(SubScrolledWindow* owner);
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    SubScrolledWindow* m_owner;
    SubColLabels* colLabelPanel;
    SubRowLabels* rowLabelPanel;
};

class Report : public wxFrame
{
    wxDECLARE_DYNAMIC_CLASS(Report);
    wxDECLARE_EVENT_TABLE();

public:
    Report();
    Report(wxWindow* parent, wxWindowID id = ID_REPORT, const wxString& caption = _("Report"),
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxFULL_REPAINT_ON_RESIZE);
    ~Report() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_REPORT, const wxString& caption = _("Report"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxFULL_REPAINT_ON_RESIZE);
    void CreateControls();

    bool TransferDataToWindow() override;
    void OnTimerStart(wxTimerEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // Builds the figures (false after "No data to display" or a database
    // failure, when the window is going away).
    bool GenerateReportData(wxSQLite3Database* db, const wxString& accountSelection,
                            const wxString& categorySelection, long startMonth, long endMonth, long startYear,
                            long endYear);
    void SetUpDisplay();
    // The steps of the figures, over this window's data.
    void AffectAmounts(wxSQLite3ResultSet& rows) { report::AffectAmounts(data, rows); }
    void InitializeCounters(int rows)
    {
        data.amounts.assign(static_cast<size_t>(rows), report::Slots{});
        data.columnTotals = report::Slots{};
    }
    void TotalizeCounters() { report::TotalizeCounters(data); }
    void CategorizeTransactions(wxSQLite3ResultSet& categories)
    {
        report::InitializeCounters(data, report::CategorizeTransactions(categories, true));
    }

    // --- what the grid reads ---
    bool ByThirdParty() const { return request.kind == report::Kind::ByThirdParty; }
    bool Budget() const { return request.kind == report::Kind::Budget; }
    // Rows of the current level of detail.
    int DisplayRowCount() const;
    // The row of data shown in display row i.
    int DataRow(int displayRow) const;
    // The month columns' data columns (two a month by third party).
    int ColumnCount() const { return ByThirdParty() ? 2 * data.highestMonth : data.highestMonth; }
    int ColumnIncrement() const { return ByThirdParty() ? 2 : 1; }
    wxString RowText(int dataRow) const; // a sub-category indented
    wxString TitleText() const;
    wxString MonthHeader(int column) const; // column 1-12
    wxString Amount(long long cents, bool preference) const;

    // The drill-downs: a row's total (month 0) or a month cell.
    void ToggleLevel();
    // Every category (true) or the main ones only.
    void ShowAllCategories(bool all);
    // The characters typed in the grid: + shows every category, - the main
    // ones only.
    void OnLevelKey(wxKeyEvent& event);
    // Fills dtx for the rows of display row's figure over month; false when
    // the row designates nothing (the totals row, beyond the rows).
    bool PrepareDetailsDesOperations(DetailDesOperationsDTX* dtx, int month, const wxString& yearText,
                                     const wxString& label);
    void OpenDetails(wxWindow* parent, int displayRow, int month);

    ReportDTX dtxReport;
    wxBoxSizer* reportSizer;
    wxTimer timerStart;
    int displayHeightPx, displayWidthPx;
    report::Request request;
    report::Data data;
    ReportLayout layout;
    bool displayAllCategories;
    bool generated;
    wxArrayString monthNames;
    std::vector<std::vector<char>> dataPresent; // [slot][data row]: a cell shows an amount
    SubScrolledWindow* subScrolledWindow;
    wxArrayString detailAccounts; // the accounts of an open drill-down
};
