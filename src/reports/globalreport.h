#pragma once
// The global report: what every account is worth now, in the principal
// currency, with a total. A click on an account lists the rows its value
// counts. Accounts in another currency show their own amount; they are
// converted once exchange rates can be fetched.

#include "reports/globalreportdtx.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class wxGauge;
class wxGrid;
class wxGridEvent;
class wxStaticText;

enum GlobalReportIds
{
    ID_GLOBALREPORT = 10460,
    ID_GRID_VALUES_ON = 10461,
    ID_GAUGE_WAIT = 10462,
    ID_GRID_ACCOUNTS = 10463,
    ID_TIMER_GLOBAL_START = 10465,
};

class GlobalReport : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(GlobalReport);
    wxDECLARE_EVENT_TABLE();

public:
    GlobalReport();
    GlobalReport(wxWindow* parent, wxWindowID id = ID_GLOBALREPORT, const wxString& caption = _("Global report"),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(600, -1),
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~GlobalReport() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_GLOBALREPORT, const wxString& caption = _("Global report"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(600, -1),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    void OnTimerStart(wxTimerEvent& event);
    void OnCellLeftClick(wxGridEvent& event);

    // Writes the account's row; gives its value in the principal currency
    // (0 when it cannot be converted yet).
    long long ProcessAccount(const wxString& account, const wxString& type, const wxString& currency,
                             const wxString& principal, int row);
    // The sum of the value column of the first n rows.
    long long TotalizePrincipalCurrencyAccounts(int n);

    GlobalReportDTX dtxGlobalReport;
    wxGrid* gridValuesOn;
    wxStaticText* staticPrincipalCurrency;
    wxGauge* gaugeWait;
    wxStaticText* staticDetailsHint;
    wxGrid* gridAccounts;
    wxTimer timerStart;
    wxString reportTime;     // "YYYY-MM-DDTHH:MM:SS"
    wxString reportTimeText; // "DD-MM-YYYY HHhMM"
    std::vector<wxString> rowAccounts; // the account of each row, empty for the others
    std::vector<long long> rowCents;   // the value each row counts, principal currency
    int totalValueRow;
    long long grandTotal;
    bool unconverted; // accounts in other currencies left out of the total
};
