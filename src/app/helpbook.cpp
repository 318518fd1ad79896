#include "app/helpbook.h"

#include "foundation/uihelpers.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>

namespace
{

const char* const bookExtensions[] = {"zip", "htb", "hhp", "chm"};

wxString ExistingBook(const wxString& base)
{
    for (const char* extension : bookExtensions)
        if (wxFileName::FileExists(base + "." + extension))
            return base + "." + extension;
    return wxString();
}

// Any book of the language's folder, the first by name.
wxString AnyBookIn(const wxString& folder)
{
    if (!wxDir::Exists(folder))
        return wxString();
    wxArrayString found;
    for (const char* extension : bookExtensions)
        wxDir::GetAllFiles(folder, &found, wxString("*.") + extension, wxDIR_FILES);
    if (found.empty())
        return wxString();
    found.Sort();
    return found[0];
}

} // namespace

wxString FindHelpBook(const wxString& programFolder, const wxString& language, const wxString& canonical)
{
    const wxString folder = programFolder + language + "/";
    wxString book = ExistingBook(folder + canonical);
    if (book.empty())
        book = AnyBookIn(folder);
    if (book.empty() && language != "en")
        book = ExistingBook(programFolder + "en/en_US");
    return book;
}

namespace
{

void OnHelpKey(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const bool escape = code == WXK_ESCAPE && !event.HasAnyModifiers();
    const bool closeKey = (code == 'W' || code == 'w') && event.GetModifiers() == wxMOD_CONTROL;
    auto* focus = wxDynamicCast(event.GetEventObject(), wxWindow);
    wxWindow* help = focus != nullptr ? wxGetTopLevelParent(focus) : nullptr;
    if ((escape || closeKey) && help != nullptr)
        help->Close();
    else
        event.Skip();
}

} // namespace

void GiveHelpWindowItsKeys(wxFrame* help)
{
    if (help == nullptr)
        return;
    // Once, however often the help is opened again.
    help->Unbind(wxEVT_CHAR_HOOK, &OnHelpKey);
    help->Bind(wxEVT_CHAR_HOOK, &OnHelpKey);
}

namespace
{

// Every window inside window sized by its sizer, from the outermost in.
void LayOutAll(wxWindow* window)
{
    window->Layout();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            LayOutAll(child);
}

// The help window laid out before GTK first sizes it: its pages' lists
// would otherwise be given, for a moment, less room than their scroll bars
// need, which GTK complains of.
class HelpController : public wxHtmlHelpController
{
public:
    explicit HelpController(wxWindow* parent) : wxHtmlHelpController(wxHF_DEFAULT_STYLE, parent) {}

protected:
    // Made and filled, not shown yet.
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override
    {
        wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
        if (wxWindow* help = frame->GetHelpWindow())
        {
            help->SetSize(frame->GetClientSize());
            // Its toolbar and lists keep their room whatever size GTK gives
            // the window first, and the user cannot shrink it below that.
            frame->SetMinClientSize(help->GetEffectiveMinSize());
        }
        LayOutAll(frame);
        LayOutNeverBelowMinimum(frame);
        return frame;
    }
};

} // namespace

wxHtmlHelpController* NewHelpController(wxWindow* parent)
{
    return new HelpController(parent);
}
