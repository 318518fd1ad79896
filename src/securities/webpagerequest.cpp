/*
 * Drives page loads under two one-shot timers and brings the request to one of three ends. Begin
 * stores the caller's pointers, LoadPage starts the stall timer and the load of pageUrl, and the
 * view answers through the WebPageViewClient methods. Finish, Fail and Abandon each set finished,
 * stop both timers and call Destroy. A frame is deleted only later, from the event loop, so
 * finished has to keep late events out until then.
 */
#include "securities/webpagerequest.h"

#include "securities/quote_pages.h"

#include <wx/sizer.h>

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

wxIMPLEMENT_ABSTRACT_CLASS(WebPageRequest, wxFrame);

WebPageRequest::WebPageRequest(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style), stallTimer(this, ID_STALL_TIMER),
      markerTimer(this, ID_MARKER_TIMER)
{
    CreateControls();
    Centre(wxBOTH);
    Bind(wxEVT_TIMER, &WebPageRequest::OnStall, this, ID_STALL_TIMER);
    Bind(wxEVT_TIMER, &WebPageRequest::OnMarkerGrace, this, ID_MARKER_TIMER);
}

WebPageRequest::~WebPageRequest()
{
    stallTimer.Stop();
    markerTimer.Stop();
    // Before the view's window goes with this one: no event reaches a half
    // destroyed request.
    page.reset();
}

void WebPageRequest::CreateControls()
{
    sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
}

void WebPageRequest::Begin(bool* doneFlag, wxString* messageText)
{
    done = doneFlag;
    message = messageText;
    if (message)
        message->clear();
    *done = false;
}

void WebPageRequest::LoadPage()
{
    // Starting a running timer begins its wait again, so a later load gets the full limit and not
    // what the one before left over.
    stallTimer.StartOnce(CurrentQuoteSites().stallTimeoutMs);
    ++loadsRequested;
    if (page)
    {
        page->Load(pageUrl);
        return;
    }
    page.reset(NewWebPageView(this, this));
    if (!page || !page->Load(pageUrl))
    {
        // No web view to read pages with: the request fails as it would
        // without a network, once the caller has had its answer to the start.
        page.reset();
        CallAfter([this] { Fail(); });
        return;
    }
    // Only now can the window be added: Window() is null until a load was started.
    sizer->Add(page->Window(), 1, wxEXPAND);
}

void WebPageRequest::AwaitMarker()
{
    // A running grace is not restarted: repeated loads without the marker share the limit that
    // began with the first of them.
    if (!markerTimer.IsRunning())
        markerTimer.StartOnce(CurrentQuoteSites().markerGraceMs);
}

void WebPageRequest::MarkerFound()
{
    markerTimer.Stop();
}

void WebPageRequest::PageFailed()
{
    Fail();
}

void WebPageRequest::OnStall(wxTimerEvent&)
{
    Fail();
}

void WebPageRequest::OnMarkerGrace(wxTimerEvent&)
{
    PageWithoutMarker();
}

void WebPageRequest::PageWithoutMarker()
{
    Fail();
}

void WebPageRequest::Finish()
{
    finished = true;
    stallTimer.Stop();
    markerTimer.Stop();
    if (done)
        *done = true;
    Destroy();
}

void WebPageRequest::Fail()
{
    if (finished)
        return;
    // Set before page->Stop(), so that an event raised by the stop finds WaitsForPage false and a
    // second Fail returns at once.
    finished = true;
    stallTimer.Stop();
    markerTimer.Stop();
    if (message)
        *message = QuoteRequestFailedText();
    if (page)
        page->Stop();
    Destroy();
}

void WebPageRequest::Abandon()
{
    finished = true;
    stallTimer.Stop();
    markerTimer.Stop();
    // The caller's variables may be gone before the window is deleted, so the pointers are dropped
    // here.
    done = nullptr;
    message = nullptr;
    if (page)
        page->Stop();
    Destroy();
}
