#pragma once
// A hidden window that reads, for each currency of a list, what one unit of
// it is worth in the principal currency, from currency-pair pages, one after
// the other, appending one rate per currency to the caller's list. The
// principal currency is rated 1 without asking any page. A rate page whose
// number does not read, or a page that came without any rate (a page not
// found), gives NaN (a missing rate, never a guessed one) and the next
// currency is asked for: one missing rate leaves the others.
//
// As with the quotes, the flag turns true only once every currency has its
// entry; a request that cannot go on (no page comes, a load error) writes
// QuoteRequestFailedText() into the caller's message (when one is given) at
// once, the flag staying false, and the window ends.

#include "securities/webpagerequest.h"

#include <vector>

enum GetExchangeRateIds
{
    ID_GETEXCHANGERATE = 10269,
};

class GetExchangeRate : public WebPageRequest
{
    wxDECLARE_CLASS(GetExchangeRate);

public:
    GetExchangeRate(wxWindow* parent, wxWindowID id = ID_GETEXCHANGERATE,
                    const wxString& title = _("GetExchangeRate"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300),
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    // Starts the request and returns at once; rates must be empty.
    void CheckExchangeRate(wxArrayString* currencies, wxString principal, std::vector<double>* rates,
                           bool* doneFlag, wxString* messageText = nullptr);

    void OnPageText(const wxString& text) override;
    void PageWithoutMarker() override;

    wxArrayString* currencyList = nullptr;
    wxString principalCode;
    std::vector<double>* rateList = nullptr;
    int currencyCount = 0;
    int currencyIndex = 0;
    double rateValue = 0;
    wxString rateMarker;

private:
    // Rates the principal currencies from currencyIndex on, then loads the
    // next page or finishes.
    void Advance();
};
