#pragma once
// The portfolio report: one row per held share, valued at the quotes and
// rates read from the web, a totals row, and the history row of the
// portfolio's value. The history row is written only when every held share
// was valued and the last share's quote carried a real date; a request that
// fails shows "Internet data not available" at once and values nothing.

#include "foundation/dialogskeleton.h"
#include "securities/rapportportefeuilledtx.h"
#include "securities/valuation.h"

#include <wx/timer.h>
#include <wx/weakref.h>

#include <vector>

class GetExchangeRate;
class GetShareQuote;
class wxBitmapButton;
class wxChoice;
class wxGauge;
class wxGrid;
class wxGridEvent;

enum RapportPortefeuilleIds
{
    ID_RAPPORTPORTEFEUILLE = 10469,
    ID_GAUGE_PORTFOLIO = 10470,
    ID_CHOICE_EVOLUTION = 10471,
    ID_BITMAPBUTTON_PF_PRINT = 10472,
    ID_GRID_PORTFOLIO = 10474,
    ID_TIMER_SHARES_QUOTES = 10476,
    ID_TIMER_FX_RATES = 10477,
    ID_TIMER_COMBINED = 10478,
};

// The column widths for a display width: 270, 240, 170, 170, 240, 120, 120,
// 180, 120, 120, 120, 120, shrunk in proportion when their sum and 36 more
// exceed the display.
std::vector<int> PortfolioColumnWidths(int displayWidth);

class RapportPortefeuille : public DialogSkeleton<RapportPortefeuille>
{
    DECLARE_DIALOG(RapportPortefeuille, ID_RAPPORTPORTEFEUILLE);
    static wxString DefaultCaption() { return _("Shares portfolio"); }
    static constexpr bool WithIcon = true;

    ~RapportPortefeuille() override;

    bool TransferDataToWindow() override;

    int AddRow(const wxColour& colour);
    // Fills the value columns, the totals row and the history row from the
    // quotes in dtx and exchangeRates (one per distinctCurrencies entry).
    void ValueAndRecord();

    void OnTimerSharesQuotes(wxTimerEvent& event);
    void OnTimerFxRates(wxTimerEvent& event);
    void OnTimerCombined(wxTimerEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCHOICEEvolutionSelected(wxCommandEvent& event);
    void OnBITMAPBUTTONPFPrintClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxGauge* gauge = nullptr;
    wxChoice* choiceEvolution = nullptr;
    wxBitmapButton* bitmapButtonPFPrint = nullptr;
    wxGrid* grid = nullptr;
    RapportPortefeuilleDTX dtx;
    wxSQLite3Database* database = nullptr;
    wxSQLite3Database* globalDatabase = nullptr;
    wxTimer timerSharesQuotes{this, ID_TIMER_SHARES_QUOTES};
    wxTimer timerFxRates{this, ID_TIMER_FX_RATES};
    wxTimer timerCombined{this, ID_TIMER_COMBINED};
    wxString messageText;
    int tickCount = 0;
    std::vector<double> exchangeRates;
    double gridWidth = 0;
    int nbShares = 0;
    wxArrayString distinctCurrencies;
    double totalValue = 0;
    double totalProfit = 0;
    int currentRow = 0;
    int timeoutTicks = 0;
    bool ratesDone = false;
    bool quotesDone = false;
    int pollPeriod = 200;
    wxString clickedShare;
    wxArrayString quoteInstants; // "YYYY-MM-DD HH:MM" of each quote, from the page
    bool valued = false;
    bool historyWritten = false;
    wxWeakRef<GetShareQuote> quoteRequest;
    wxWeakRef<GetExchangeRate> rateRequest;

private:
    void FitColumns();
    void StopWaiting();
    void ShowMessageOnce();
};
