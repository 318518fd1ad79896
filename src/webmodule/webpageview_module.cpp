// The module that holds the web view of the quote and rate requests (see
// securities/webpageview.h). It is the only part of the program that links
// the toolkit's web view, and so the web engine.

#include "securities/webpageview.h"

#include <wx/webview.h>

namespace
{

class ModulePageView : public WebPageView
{
public:
    ModulePageView(wxWindow* parent, WebPageViewClient* client) : parent(parent), client(client) {}
    ~ModulePageView() override
    {
        if (view == nullptr)
            return;
        view->Unbind(wxEVT_WEBVIEW_LOADED, &ModulePageView::OnLoaded, this);
        view->Unbind(wxEVT_WEBVIEW_ERROR, &ModulePageView::OnError, this);
        view->Stop();
    }
    wxWindow* Window() override { return view; }
    bool Load(const wxString& url) override
    {
        if (view != nullptr)
        {
            view->LoadURL(url);
            return true;
        }
        // Made with its first page: a view made empty would load a blank
        // page first, and the cancelled blank page would come back as an
        // error.
        view = wxWebView::New(parent, wxID_ANY, url);
        if (view == nullptr)
            return false;
        view->Bind(wxEVT_WEBVIEW_LOADED, &ModulePageView::OnLoaded, this);
        view->Bind(wxEVT_WEBVIEW_ERROR, &ModulePageView::OnError, this);
        return true;
    }
    void Stop() override
    {
        if (view != nullptr)
            view->Stop();
    }

private:
    void OnLoaded(wxWebViewEvent&)
    {
        if (client->WaitsForPage())
            client->PageLoaded(PageText());
    }
    void OnError(wxWebViewEvent&) { client->PageFailed(); }

    // What a reader sees of the page. The toolkit's GetPageText needs a web
    // extension that is not always installed where it looks; the page's own
    // script engine is always there.
    wxString PageText()
    {
        wxString text;
        if (view->RunScript("document.body ? document.body.innerText : ''", &text))
            return text;
        return view->GetPageText();
    }

    wxWindow* parent;
    WebPageViewClient* client;
    wxWebView* view = nullptr;
};

} // namespace

extern "C" __attribute__((visibility("default"))) WebPageView* TalloraNewWebPageView(int version, wxWindow* parent,
                                                                                     WebPageViewClient* client)
{
    if (version != webPageViewVersion || parent == nullptr || client == nullptr)
        return nullptr;
    return new ModulePageView(parent, client);
}
