#pragma once
// The portfolio report: one row per held share, valued at the quotes and
// rates read from the web, a totals row, and the history row of the
// portfolio's value. The history row is written only when every held share
// was valued and the last share's quote carried a real date; a request that
// fails shows "Internet data not available" at once and values nothing.

#include "securities/rapportportefeuilledtx.h"
#include "securities/valuation.h"

#include <wx/dialog.h>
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

class RapportPortefeuille : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(RapportPortefeuille);
    wxDECLARE_EVENT_TABLE();

public:
    RapportPortefeuille();
    RapportPortefeuille(wxWindow* parent, wxWindowID id = ID_RAPPORTPORTEFEUILLE,
                        const wxString& caption = _("Shares portfolio"), const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~RapportPortefeuille() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_RAPPORTPORTEFEUILLE,
                const wxString& caption = _("Shares portfolio"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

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

    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxGauge* gauge;
    wxChoice* choiceEvolution;
    wxBitmapButton* bitmapButtonPFPrint;
    wxGrid* grid;
    RapportPortefeuilleDTX dtx;
    wxSQLite3Database* database;
    wxSQLite3Database* globalDatabase;
    wxTimer timerSharesQuotes;
    wxTimer timerFxRates;
    wxTimer timerCombined;
    wxString messageText;
    int tickCount;
    std::vector<double> exchangeRates;
    double gridWidth;
    int nbShares;
    wxArrayString distinctCurrencies;
    double totalValue;
    double totalProfit;
    int currentRow;
    int timeoutTicks;
    bool ratesDone;
    bool quotesDone;
    int pollPeriod;
    wxString clickedShare;
    wxArrayString quoteInstants; // "YYYY-MM-DD HH:MM" of each quote, from the page
    bool valued;
    bool historyWritten;
    wxWeakRef<GetShareQuote> quoteRequest;
    wxWeakRef<GetExchangeRate> rateRequest;

private:
    void FitColumns();
    void StopWaiting();
    void ShowMessageOnce();
};
