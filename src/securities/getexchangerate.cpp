#include "securities/getexchangerate.h"

#include "securities/getsharequote.h"
#include "securities/quote_pages.h"

#include <wx/sizer.h>
#include <wx/webview.h>

namespace
{

enum
{
    ID_STALL_TIMER = wxID_HIGHEST + 1,
    ID_MARKER_TIMER,
};

} // namespace

wxIMPLEMENT_CLASS(GetExchangeRate, wxFrame);

wxBEGIN_EVENT_TABLE(GetExchangeRate, wxFrame)
wxEND_EVENT_TABLE()

GetExchangeRate::GetExchangeRate(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style), rateMarker("X-RATE"), stallTimer(this, ID_STALL_TIMER),
      markerTimer(this, ID_MARKER_TIMER)
{
    CreateControls();
    Centre(wxBOTH);
    Bind(wxEVT_TIMER, &GetExchangeRate::OnStall, this, ID_STALL_TIMER);
    Bind(wxEVT_TIMER, &GetExchangeRate::OnMarkerGrace, this, ID_MARKER_TIMER);
}

GetExchangeRate::~GetExchangeRate()
{
    stallTimer.Stop();
    markerTimer.Stop();
}

void GetExchangeRate::CreateControls()
{
    sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
}

void GetExchangeRate::CheckExchangeRate(wxArrayString* currencies, wxString principal, std::vector<double>* rates,
                                        bool* doneFlag, wxString* messageText)
{
    currencyList = currencies;
    principalCode = principal;
    rateList = rates;
    done = doneFlag;
    message = messageText;
    if (message)
        message->clear();
    *done = false;
    currencyCount = static_cast<int>(currencies->GetCount());
    currencyIndex = 0;
    Advance();
}

void GetExchangeRate::Advance()
{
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
    stallTimer.StartOnce(CurrentQuoteSites().stallTimeoutMs);
    if (!webView)
    {
        webView = wxWebView::New(this, wxID_ANY, pageUrl);
        sizer->Add(webView, 1, wxEXPAND);
        webView->Bind(wxEVT_WEBVIEW_LOADED, &GetExchangeRate::OnDocumentLoaded, this, webView->GetId());
        webView->Bind(wxEVT_WEBVIEW_ERROR, &GetExchangeRate::OnLoadError, this, webView->GetId());
    }
    else
        webView->LoadURL(pageUrl);
}

void GetExchangeRate::OnDocumentLoaded(wxWebViewEvent&)
{
    if (finished || currencyIndex >= currencyCount)
        return;
    const wxString pageText = PageTextOf(webView);
    if (pageText.empty())
        return;
    const PageRate read = ParseRatePage(pageText, principalCode);
    if (!read.marker)
    {
        if (!markerTimer.IsRunning())
            markerTimer.StartOnce(CurrentQuoteSites().markerGraceMs);
        return;
    }
    markerTimer.Stop();
    rateValue = read.rate;
    rateList->push_back(rateValue);
    ++currencyIndex;
    Advance();
}

void GetExchangeRate::OnLoadError(wxWebViewEvent&)
{
    Fail();
}

void GetExchangeRate::OnStall(wxTimerEvent&)
{
    Fail();
}

void GetExchangeRate::OnMarkerGrace(wxTimerEvent&)
{
    Fail();
}

void GetExchangeRate::Finish()
{
    finished = true;
    stallTimer.Stop();
    markerTimer.Stop();
    if (done)
        *done = true;
    Destroy();
}

void GetExchangeRate::Fail()
{
    if (finished)
        return;
    finished = true;
    stallTimer.Stop();
    markerTimer.Stop();
    if (message)
        *message = QuoteRequestFailedText();
    if (webView)
        webView->Stop();
    Destroy();
}

void GetExchangeRate::Abandon()
{
    finished = true;
    stallTimer.Stop();
    markerTimer.Stop();
    done = nullptr;
    message = nullptr;
    if (webView)
        webView->Stop();
    Destroy();
}
