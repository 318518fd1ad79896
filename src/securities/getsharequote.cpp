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

wxString QuoteRequestFailedText()
{
    return _("Internet data not available");
}

wxIMPLEMENT_CLASS(GetShareQuote, wxFrame);

wxBEGIN_EVENT_TABLE(GetShareQuote, wxFrame)
wxEND_EVENT_TABLE()

GetShareQuote::GetShareQuote(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style), stallTimer(this, ID_STALL_TIMER),
      markerTimer(this, ID_MARKER_TIMER)
{
    CreateControls();
    Centre(wxBOTH);
    Bind(wxEVT_TIMER, &GetShareQuote::OnStall, this, ID_STALL_TIMER);
    Bind(wxEVT_TIMER, &GetShareQuote::OnMarkerGrace, this, ID_MARKER_TIMER);
}

GetShareQuote::~GetShareQuote()
{
    stallTimer.Stop();
    markerTimer.Stop();
}

void GetShareQuote::CreateControls()
{
    sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
}

void GetShareQuote::CheckShareQuote(wxArrayString* names, wxArrayString* exchanges, wxArrayString* isinCodes,
                                    wxArrayString* exchangeCodes, bool* doneFlag, wxString* messageText,
                                    wxArrayString* quotes, wxArrayString* quoteDates, wxArrayString* quoteInstants)
{
    shareNameList = names;
    exchangeList = exchanges;
    isinList = isinCodes;
    exchangeCodeList = exchangeCodes;
    done = doneFlag;
    message = messageText;
    quoteList = quotes;
    quoteDateList = quoteDates;
    instantList = quoteInstants;
    if (message)
        message->clear();
    *done = false;
    shareCount = static_cast<int>(names->GetCount());
    if (shareIndex >= shareCount)
    {
        // Nothing to read: a caller with no share marks its quotes itself.
        Finish();
        return;
    }
    BuildUrl((*shareNameList)[shareIndex], (*exchangeList)[shareIndex], (*isinList)[shareIndex],
             (*exchangeCodeList)[shareIndex]);
    webView = wxWebView::New(this, wxID_ANY, pageUrl);
    ++loadsRequested;
    sizer->Add(webView, 1, wxEXPAND);
    webView->Bind(wxEVT_WEBVIEW_LOADED, &GetShareQuote::OnDocumentLoaded, this, webView->GetId());
    webView->Bind(wxEVT_WEBVIEW_ERROR, &GetShareQuote::OnLoadError, this, webView->GetId());
    stallTimer.StartOnce(CurrentQuoteSites().stallTimeoutMs);
}

wxString GetShareQuote::BuildUrl(const wxString& name, const wxString& exchange, const wxString& isin,
                                 const wxString& exchangeCode)
{
    pageUrl = ShareQuoteUrl(CurrentQuoteSites(), name, exchange, isin, exchangeCode);
    return pageUrl;
}

wxString GetShareQuote::DateToLiteralMonth(const wxString& text)
{
    return ::DateToLiteralMonth(text);
}

void GetShareQuote::OnDocumentLoaded(wxWebViewEvent&)
{
    if (finished || shareIndex >= shareCount)
        return;
    pageText = PageTextOf(webView);
    if (pageText.empty())
        return;
    currentExchange = (*exchangeList)[shareIndex];
    const PageQuote read = ParseSharePage(pageText, currentExchange);
    if (!read.marker)
    {
        (*quoteList)[shareIndex].clear();
        if (!markerTimer.IsRunning())
            markerTimer.StartOnce(CurrentQuoteSites().markerGraceMs);
        return;
    }
    markerTimer.Stop();
    quoteValue = read.quote;
    quoteDate = read.dateText;

    if (!quoteDateList)
    {
        (*quoteList)[shareIndex] = quoteValue.empty() ? wxString() : wxString("FOUND");
        Finish();
        return;
    }
    (*quoteList)[shareIndex] = quoteValue;
    (*quoteDateList)[shareIndex] = quoteDate;
    if (instantList && shareIndex < static_cast<int>(instantList->GetCount()))
        (*instantList)[shareIndex] = read.isoDate.empty() ? wxString() : (read.isoDate + " " + read.time).Trim();
    ++shareIndex;
    if (shareIndex < shareCount)
    {
        LoadShare();
        return;
    }
    Finish();
}

void GetShareQuote::LoadShare()
{
    BuildUrl((*shareNameList)[shareIndex], (*exchangeList)[shareIndex], (*isinList)[shareIndex],
             (*exchangeCodeList)[shareIndex]);
    stallTimer.StartOnce(CurrentQuoteSites().stallTimeoutMs);
    ++loadsRequested;
    webView->LoadURL(pageUrl);
}

void GetShareQuote::OnLoadError(wxWebViewEvent&)
{
    Fail();
}

void GetShareQuote::OnStall(wxTimerEvent&)
{
    Fail();
}

void GetShareQuote::OnMarkerGrace(wxTimerEvent&)
{
    Fail();
}

void GetShareQuote::Finish()
{
    finished = true;
    stallTimer.Stop();
    markerTimer.Stop();
    if (done)
        *done = true;
    Destroy();
}

void GetShareQuote::Fail()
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

void GetShareQuote::Abandon()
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
