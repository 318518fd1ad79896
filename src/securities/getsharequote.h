#pragma once
// A hidden window that reads the latest quote of each share from its web
// page, one page after the other, into lists the caller owns. The caller
// starts it with CheckShareQuote, goes back to the event loop and watches
// its completion flag from a timer.
//
// The flag turns true only once every page was read. A request that cannot
// go on (a load error, a page without its marker that no later load mends,
// no page read for CurrentQuoteSites().stallTimeoutMs) writes
// QuoteRequestFailedText() into the caller's message at once and ends, the
// flag staying false. Either way the window then destroys itself.

#include "securities/webpagerequest.h"

#include <wx/weakref.h>

enum GetShareQuoteIds
{
    ID_GETSHAREQUOTE = 10270,
};

class GetShareQuote : public WebPageRequest
{
    wxDECLARE_CLASS(GetShareQuote);

public:
    GetShareQuote(wxWindow* parent, wxWindowID id = ID_GETSHAREQUOTE, const wxString& title = _("GetShareQuote"),
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    // Starts the request and returns at once. The four input lists are
    // parallel and hold at least one entry; quotes (and quoteDates) hold one
    // entry per share, written by position. quoteDates null is the check of
    // a new share: the first page with its marker sets the flag, and quotes[0]
    // becomes "FOUND" when its quote reads as a number (else stays empty).
    // quoteInstants, when given, receives "YYYY-MM-DD HH:MM" (or the date
    // alone) of each quote, empty when the page gave no real date.
    void CheckShareQuote(wxArrayString* names, wxArrayString* exchanges, wxArrayString* isinCodes,
                         wxArrayString* exchangeCodes, bool* doneFlag, wxString* messageText, wxArrayString* quotes,
                         wxArrayString* quoteDates, wxArrayString* quoteInstants = nullptr);

    // The page of one share, also kept in pageUrl.
    wxString BuildUrl(const wxString& name, const wxString& exchange, const wxString& isin,
                      const wxString& exchangeCode);
    wxString DateToLiteralMonth(const wxString& text);

    void OnPageText(const wxString& text) override;

    wxArrayString* shareNameList = nullptr;
    wxArrayString* exchangeList = nullptr;
    wxArrayString* isinList = nullptr;
    wxArrayString* exchangeCodeList = nullptr;
    wxArrayString* quoteList = nullptr;
    wxArrayString* quoteDateList = nullptr;
    wxArrayString* instantList = nullptr;
    int shareCount = 0;
    wxString currentExchange;
    int shareIndex = 0;
    wxString quoteDate;
    wxString quoteValue;
    wxString pageText;

private:
    void LoadShare();
};
