#pragma once
// A hidden window that reads web pages one after the other while its caller
// goes back to the event loop and watches a completion flag from a timer.
//
// The flag turns true only once the last page was read (Finish). A request
// that cannot go on (a load error, a page without its marker that no later
// load mends within CurrentQuoteSites().markerGraceMs, no page read for
// CurrentQuoteSites().stallTimeoutMs) writes QuoteRequestFailedText() into
// the caller's message at once and ends, the flag staying false. Either way
// the window then destroys itself. The pages are read by a web view from a
// module loaded on the first request (securities/webpageview.h); without
// the module a request fails as without a network.

#include "securities/webpageview.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>

class wxBoxSizer;

// What a failed quote or rate request writes into the caller's message.
wxString QuoteRequestFailedText();

class WebPageRequest : public wxFrame, public WebPageViewClient
{
    wxDECLARE_ABSTRACT_CLASS(WebPageRequest);

public:
    WebPageRequest(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                   long style);
    ~WebPageRequest() override;

    void CreateControls();

    // A page came in: its text as a reader sees it (empty when it could not
    // be had).
    virtual void OnPageText(const wxString& text) = 0;
    bool WaitsForPage() const override { return !finished; }
    void PageLoaded(const wxString& text) override { OnPageText(text); }
    void PageFailed() override;
    void OnStall(wxTimerEvent& event);
    void OnMarkerGrace(wxTimerEvent& event);
    // A page came but still lacks its marker after the grace: the request
    // fails, unless a kind of page can do without this one.
    virtual void PageWithoutMarker();

    // The caller goes away: nothing is written any more and the window ends.
    void Abandon();

    wxBoxSizer* sizer = nullptr;
    std::unique_ptr<WebPageView> page;
    wxString pageUrl;
    bool* done = nullptr;
    wxString* message = nullptr;
    bool finished = false;
    int loadsRequested = 0;

protected:
    // Takes the caller's flag and message, both cleared.
    void Begin(bool* doneFlag, wxString* messageText);
    // Loads pageUrl, which has stallTimeoutMs to arrive.
    void LoadPage();
    // The loaded page lacks its marker: a later load of it may still bring it.
    void AwaitMarker();
    void MarkerFound();
    void Finish();
    void Fail();

private:
    wxTimer stallTimer;
    wxTimer markerTimer;
};
