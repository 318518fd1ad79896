#pragma once
// A hidden window that reads, for each currency of a list, what one unit of
// it is worth in the principal currency, from currency-pair pages, one after
// the other, appending one rate per currency to the caller's list. The
// principal currency is rated 1 without asking any page. A rate page whose
// number does not read gives NaN (a missing rate, never a guessed one).
//
// As with the quotes, the flag turns true only once every currency has its
// entry; a failed request writes QuoteRequestFailedText() into the caller's
// message (when one is given) at once, the flag staying false, and the
// window ends.

#include <wx/frame.h>
#include <wx/timer.h>

#include <vector>

class wxBoxSizer;
class wxWebView;
class wxWebViewEvent;

enum GetExchangeRateIds
{
    ID_GETEXCHANGERATE = 10269,
};

class GetExchangeRate : public wxFrame
{
    wxDECLARE_CLASS(GetExchangeRate);
    wxDECLARE_EVENT_TABLE();

public:
    GetExchangeRate(wxWindow* parent, wxWindowID id = ID_GETEXCHANGERATE,
                    const wxString& title = _("GetExchangeRate"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300),
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    ~GetExchangeRate() override;

    void CreateControls();

    // Starts the request and returns at once; rates must be empty.
    void CheckExchangeRate(wxArrayString* currencies, wxString principal, std::vector<double>* rates,
                           bool* doneFlag, wxString* messageText = nullptr);

    void OnDocumentLoaded(wxWebViewEvent& event);
    void OnLoadError(wxWebViewEvent& event);
    void OnStall(wxTimerEvent& event);
    void OnMarkerGrace(wxTimerEvent& event);

    // The caller goes away: nothing is written any more and the window ends.
    void Abandon();

    wxBoxSizer* sizer = nullptr;
    wxWebView* webView = nullptr;
    wxArrayString* currencyList = nullptr;
    wxString principalCode;
    wxString pageUrl;
    std::vector<double>* rateList = nullptr;
    bool* done = nullptr;
    wxString* message = nullptr;
    int currencyCount = 0;
    int currencyIndex = 0;
    double rateValue = 0;
    wxString rateMarker;
    bool finished = false;

private:
    // Rates the principal currencies from currencyIndex on, then loads the
    // next page or finishes.
    void Advance();
    void Finish();
    void Fail();

    wxTimer stallTimer;
    wxTimer markerTimer;
};
