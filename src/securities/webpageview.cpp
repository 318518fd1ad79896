#include "securities/webpageview.h"

#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <map>

namespace
{

wxString& ChosenPath()
{
    static wxString path;
    return path;
}

// What each module path gave: the entry point, or null for a module missing
// or unusable (not tried again). A loaded module stays until the program
// ends: the web engine it brings cannot be unloaded safely.
NewWebPageViewFunction LoadModule()
{
    static std::map<wxString, NewWebPageViewFunction> loaded;
    const wxString path = WebModulePath();
    const auto known = loaded.find(path);
    if (known != loaded.end())
        return known->second;
    NewWebPageViewFunction make = nullptr;
    wxDynamicLibrary library;
    // A missing module is an ordinary failure of the request, not a message.
    wxLogNull quiet;
    if (wxFileName::FileExists(path) && library.Load(path, wxDL_NOW | wxDL_QUIET))
    {
        make = reinterpret_cast<NewWebPageViewFunction>(library.GetSymbol(newWebPageViewSymbol));
        if (make)
            library.Detach();
    }
    loaded[path] = make;
    return make;
}

} // namespace

wxString WebModulePath()
{
    if (!ChosenPath().empty())
        return ChosenPath();
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/tallora-web.so";
}

void SetWebModulePath(const wxString& path)
{
    ChosenPath() = path;
}

WebPageView* NewWebPageView(wxWindow* parent, WebPageViewClient* client)
{
    const NewWebPageViewFunction make = LoadModule();
    return make ? make(webPageViewVersion, parent, client) : nullptr;
}
