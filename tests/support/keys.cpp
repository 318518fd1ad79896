// Keys through the X server's test extension.

#include "keys.h"

#include "harness.h"

#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

namespace testsupport
{

bool GiveKeyboard(wxTopLevelWindow* window)
{
    using GdkWindowOf = void* (*)(void*);
    using GdkFocus = void (*)(void*, unsigned int);
    static const auto gdkWindowOf = reinterpret_cast<GdkWindowOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto gdkFocus = reinterpret_cast<GdkFocus>(dlsym(RTLD_DEFAULT, "gdk_window_focus"));
    if (window == nullptr || gdkWindowOf == nullptr || gdkFocus == nullptr)
        return false;
    RunEventLoopUntil([window] { return window->IsShownOnScreen(); }, 5000);
    if (void* gdkWindow = gdkWindowOf(window->GetHandle()))
        gdkFocus(gdkWindow, 0);
    return RunEventLoopUntil([window] { return window->IsActive(); }, 5000);
}

void PressKey(int key, int modifiers)
{
    wxUIActionSimulator keyboard;
    keyboard.Char(key, modifiers);
    RunPendingEvents();
}

void TypeKeys(const wxString& text)
{
    for (const wxUniChar c : text)
        PressKey(static_cast<int>(c.GetValue()));
}

wxTopLevelWindow* FocusedTopLevel()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus == nullptr ? nullptr : wxDynamicCast(wxGetTopLevelParent(focus), wxTopLevelWindow);
}

} // namespace testsupport
