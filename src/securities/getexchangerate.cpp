/*
 * Collects one rate per currency through a loop driven by page events: Advance loads the page of
 * the next currency that needs one, and the answer appends a rate, moves currencyIndex on and
 * calls Advance again until Finish. Rates are appended, not written by position, so every path
 * that moves the index must add exactly one entry to keep both lists aligned.
 */
#include "securities/getexchangerate.h"

#include "securities/quote_pages.h"

#include <limits>

wxIMPLEMENT_CLASS(GetExchangeRate, WebPageRequest);

GetExchangeRate::GetExchangeRate(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : WebPageRequest(parent, id, title, pos, size, style), rateMarker("X-RATE")
{
}

void GetExchangeRate::CheckExchangeRate(wxArrayString* currencies, wxString principal, std::vector<double>* rates,
                                        bool* doneFlag, wxString* messageText)
{
    // Only pointers are kept, so both lists must outlive the request.
    currencyList = currencies;
    principalCode = principal;
    rateList = rates;
    Begin(doneFlag, messageText);
    currencyCount = static_cast<int>(currencies->GetCount());
    currencyIndex = 0;
    Advance();
}

void GetExchangeRate::Advance()
{
    // With the list EUR, USD and the principal EUR, 1.0 is appended, the index becomes 1 and only
    // the USD page is loaded.
    while (currencyIndex < currencyCount && (*currencyList)[currencyIndex] == principalCode)
    {
        rateList->push_back(1.0);
        ++currencyIndex;
    }
    if (currencyIndex >= currencyCount)
    {
        Finish();
        return;
    }
    pageUrl = ExchangeRateUrl(CurrentQuoteSites(), (*currencyList)[currencyIndex], principalCode);
    LoadPage();
}

void GetExchangeRate::OnPageText(const wxString& pageText)
{
    if (finished || currencyIndex >= currencyCount)
        return;
    // An empty page (a page not found may have no text) is a page without
    // its rate, like one lacking the marker.
    const PageRate read = ParseRatePage(pageText, principalCode);
    if (!read.marker)
    {
        // Nothing is appended and the index stays, so a later text still answers for the same
        // currency.
        AwaitMarker();
        return;
    }
    MarkerFound();
    rateValue = read.rate;
    rateList->push_back(rateValue);
    ++currencyIndex;
    Advance();
}

void GetExchangeRate::PageWithoutMarker()
{
    if (finished || currencyIndex >= currencyCount)
        return;
    rateList->push_back(std::numeric_limits<double>::quiet_NaN());
    ++currencyIndex;
    Advance();
}
