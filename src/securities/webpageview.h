#pragma once
// The web view that reads the quote and rate pages lives in a module of its
// own (tallora-web.so beside the program), loaded on the first request: the
// program itself links no web engine, whose libraries would otherwise be
// loaded at every start for pages most users never ask for.
//
// Both sides see only these two interfaces; the module is built with the
// program and loaded only by the same build (the entry point checks
// webPageViewVersion).

#include <wx/string.h>

class wxWindow;

// What a page view tells its owner.
class WebPageViewClient
{
public:
    // Whether a loaded page is still wanted. Reading a page's text runs the
    // event loop; a page nobody waits for is left unread.
    virtual bool WaitsForPage() const = 0;
    // A page finished loading; text is what a reader sees of it (empty when
    // it could not be had).
    virtual void PageLoaded(const wxString& text) = 0;
    // The page could not be loaded.
    virtual void PageFailed() = 0;

protected:
    ~WebPageViewClient() = default;
};

// A web view inside a window of the program, made with its first page.
// Deleting it stops any load; its window goes with its parent.
class WebPageView
{
public:
    virtual ~WebPageView() = default;
    // The view's window, null before the first load.
    virtual wxWindow* Window() = 0;
    // False when the view cannot be made.
    virtual bool Load(const wxString& url) = 0;
    virtual void Stop() = 0;
};

// Changes whenever the two interfaces above change.
inline constexpr int webPageViewVersion = 2;

// The module's entry point: a new view inside parent, or null.
extern "C" using NewWebPageViewFunction = WebPageView* (*)(int version, wxWindow* parent, WebPageViewClient* client);
inline constexpr const char* newWebPageViewSymbol = "TalloraNewWebPageView";

// A view from the module, loaded at the first call; null when the module is
// missing or unusable (the request then fails as without a network).
WebPageView* NewWebPageView(wxWindow* parent, WebPageViewClient* client);

// Where the module is looked for: beside the program unless set (tests set
// the build's module, or one that does not exist).
wxString WebModulePath();
void SetWebModulePath(const wxString& path);
