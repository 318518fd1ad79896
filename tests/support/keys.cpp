// Keys through the X server's test extension.

#include "keys.h"

#include "harness.h"

#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <functional>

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

namespace
{

struct GList
{
    void* data;
    GList* next;
    GList* prev;
};

// Each shown top-level GTK window with its title.
void ForEachShownWindow(const std::function<void(void* window, const wxString& title)>& visit)
{
    using ListToplevels = GList* (*)();
    using GetTitle = const char* (*)(void*);
    using Visible = int (*)(void*);
    using FreeList = void (*)(GList*);
    static const auto list = reinterpret_cast<ListToplevels>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
    static const auto title = reinterpret_cast<GetTitle>(dlsym(RTLD_DEFAULT, "gtk_window_get_title"));
    static const auto visible = reinterpret_cast<Visible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
    static const auto freeList = reinterpret_cast<FreeList>(dlsym(RTLD_DEFAULT, "g_list_free"));
    if (list == nullptr || title == nullptr || visible == nullptr || freeList == nullptr)
        return;
    GList* windows = list();
    for (GList* w = windows; w != nullptr; w = w->next)
        if (visible(w->data))
        {
            const char* text = title(w->data);
            visit(w->data, text != nullptr ? wxString::FromUTF8(text) : wxString());
        }
    freeList(windows);
}

} // namespace

wxArrayString ShownTitles()
{
    wxArrayString titles;
    ForEachShownWindow([&](void*, const wxString& title) { titles.Add(title); });
    return titles;
}

void GiveKeyboardToTitled(const wxString& title)
{
    using GdkWindowOf = void* (*)(void*);
    using GdkFocus = void (*)(void*, unsigned int);
    static const auto gdkWindowOf = reinterpret_cast<GdkWindowOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto gdkFocus = reinterpret_cast<GdkFocus>(dlsym(RTLD_DEFAULT, "gdk_window_focus"));
    ForEachShownWindow([&](void* window, const wxString& shown) {
        if (shown == title && gdkWindowOf != nullptr && gdkFocus != nullptr)
            if (void* gdkWindow = gdkWindowOf(window))
                gdkFocus(gdkWindow, 0);
    });
}

} // namespace testsupport
