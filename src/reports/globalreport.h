#pragma once
// The global report: what every account and the held shares are worth now,
// in the principal currency, with totals. The accounts in the principal
// currency show at once; those in other currencies and the shares once the
// rates and quotes are read from the web (or, when they do not come in
// time, stay unvalued and out of the totals, with a message). A click on an
// account (or Enter or Space on its line) lists the rows its value counts;
// on a share currency, the held shares.

#include "foundation/dialogskeleton.h"
#include "reports/globalreportdtx.h"

#include <wx/timer.h>
#include <wx/weakref.h>

#include <vector>

class GetExchangeRate;
class GetShareQuote;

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
    ID_TIMER_GLOBAL_WAIT = 10468,
};

class GlobalReport : public DialogSkeleton<GlobalReport>
{
    DECLARE_DIALOG(GlobalReport, ID_GLOBALREPORT);
    static wxString DefaultCaption() { return _("Global report"); }
    static wxSize DefaultSize() { return wxSize(600, -1); }
    static constexpr bool WithIcon = true;

    ~GlobalReport() override;

    bool TransferDataToWindow() override;
    void OnTimerStart(wxTimerEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnGridKey(wxKeyEvent& event);
    // What a line opens: an account's transactions, or the held shares.
    void OpenRow(int row);
    static wxString DetailsHint();
    // Polls the quotes and rates; gives up after giveUpTicks polls.
    void OnTimerCombined(wxTimerEvent& event);
    // The second pass: the accounts in other currencies, the shares, the totals.
    void ExecuteCombinedEvents();

    // Writes the account's row; gives its value in the principal currency
    // (0 when it cannot be converted yet).
    long long ProcessAccount(const wxString& account, const wxString& type, const wxString& currency,
                             const wxString& principal, int row);
    // The sum of the value column of the first n rows.
    long long TotalizePrincipalCurrencyAccounts(int n);

    GlobalReportDTX dtxGlobalReport;
    wxGrid* gridValuesOn = nullptr;
    wxStaticText* staticPrincipalCurrency = nullptr;
    wxGauge* gaugeWait = nullptr;
    wxStaticText* staticDetailsHint = nullptr;
    wxGrid* gridAccounts = nullptr;
    wxTimer timerStart{this, ID_TIMER_GLOBAL_START};
    wxString reportTime;     // "YYYY-MM-DDTHH:MM:SS"
    wxString reportTimeText; // "DD-MM-YYYY HHhMM"
    wxTimer timerCombined{this, ID_TIMER_GLOBAL_WAIT};
    int pollInterval = 200; // ms
    int giveUpTicks = 0;    // polls before giving up (set at set-up unless given)
    int tickCount = 0;
    bool quotesDone = true, ratesDone = true, combined = false;
    wxString waitMessage;
    wxArrayString currencyList; // the principal currency first
    std::vector<double> rates;  // parallel to currencyList
    wxArrayString shareCurrencyList;
    wxWeakRef<GetShareQuote> quoteRequest;
    wxWeakRef<GetExchangeRate> rateRequest;
    std::vector<wxString> rowAccounts; // the account of each row, empty for the others
    std::vector<long long> rowCents;   // the value each row counts, principal currency
    std::vector<long long> foreignCents;   // own-currency value of the deferred account rows
    std::vector<wxString> foreignCurrency; // their currency ("" for the other rows)
    int liquidityRow = -1, firstShareRow = -1, sharesTotalRow = -1;
    int totalValueRow = -1;
    long long grandTotal = 0;
    bool unconverted = false; // values left out of the totals
};
