/*
 * Reads share pages one at a time: LoadShare asks for the page at shareIndex, and OnPageText
 * parses it, writes the results at that same position and either loads the next share or finishes.
 * The caller's lists are reached through stored pointers for the whole request. Without a date
 * list the object works as a check of one share and stops at the first page that has its marker.
 */
#include "securities/getsharequote.h"

#include "securities/quote_pages.h"

wxIMPLEMENT_CLASS(GetShareQuote, WebPageRequest);

GetShareQuote::GetShareQuote(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : WebPageRequest(parent, id, title, pos, size, style)
{
}

void GetShareQuote::CheckShareQuote(wxArrayString* names, wxArrayString* exchanges, wxArrayString* isinCodes,
                                    wxArrayString* exchangeCodes, bool* doneFlag, wxString* messageText,
                                    wxArrayString* quotes, wxArrayString* quoteDates, wxArrayString* quoteInstants)
{
    // The lists are not copied, so they must stay alive and keep their length until the request
    // ends.
    shareNameList = names;
    exchangeList = exchanges;
    isinList = isinCodes;
    exchangeCodeList = exchangeCodes;
    quoteList = quotes;
    quoteDateList = quoteDates;
    instantList = quoteInstants;
    Begin(doneFlag, messageText);
    shareCount = static_cast<int>(names->GetCount());
    // shareIndex starts at 0 in the class and is not reset here, so one object serves one request.
    if (shareIndex >= shareCount)
    {
        // Nothing to read: a caller with no share marks its quotes itself.
        Finish();
        return;
    }
    LoadShare();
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

void GetShareQuote::OnPageText(const wxString& text)
{
    if (finished || shareIndex >= shareCount)
        return;
    pageText = text;
    // An empty text is ignored and the share stays current, waiting for another load.
    if (pageText.empty())
        return;
    currentExchange = (*exchangeList)[shareIndex];
    const PageQuote read = ParseSharePage(pageText, currentExchange);
    if (!read.marker)
    {
        (*quoteList)[shareIndex].clear();
        // The index does not move, so the next text is parsed for the same share.
        AwaitMarker();
        return;
    }
    MarkerFound();
    quoteValue = read.quote;
    quoteDate = read.dateText;

    // In a check, a page with its marker but no readable quote still finishes normally; the empty
    // entry tells the caller.
    if (!quoteDateList)
    {
        (*quoteList)[shareIndex] = quoteValue.empty() ? wxString() : wxString("FOUND");
        Finish();
        return;
    }
    (*quoteList)[shareIndex] = quoteValue;
    (*quoteDateList)[shareIndex] = quoteDate;
    // Trim removes the space left when the page gives no time: "2024-05-06 " becomes "2024-05-06".
    // A list shorter than the shares is left alone past its end.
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
    LoadPage();
}
