// Keys through the X server's test extension.

#include "keys.h"

#include "harness.h"

#include "foundation/keyboard.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>

#include <gtk/gtk.h>
#include <gdk/gdkx.h>

#include <functional>

namespace testsupport
{

// A null window gives false at once. The wait for the window to show is not itself checked: if it
// runs out, or the window has no GdkWindow yet, the last wait still decides the result.
bool GiveKeyboard(wxTopLevelWindow* window)
{
    if (window == nullptr)
        return false;
    RunEventLoopUntil([window] { return window->IsShownOnScreen(); }, 5000);
    if (GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle()))
        gdk_window_focus(gdkWindow, 0);
    // wx does not follow the focus of GTK's own choosers: GTK is asked.
    return RunEventLoopUntil(
        [window] { return window->IsActive() || gtk_window_is_active(GTK_WINDOW(window->GetHandle())); }, 5000);
}

wxRect ShownRect(wxTopLevelWindow* window)
{
    // A null window, or one GTK has not realised yet, has no GdkWindow and gives an empty
    // rectangle.
    GdkWindow* gdkWindow = window != nullptr ? gtk_widget_get_window(window->GetHandle()) : nullptr;
    if (gdkWindow == nullptr)
        return wxRect();
    GdkRectangle rect{};
    gdk_window_get_frame_extents(gdkWindow, &rect);
    return wxRect(rect.x, rect.y, rect.width, rect.height);
}

namespace
{

// A letter the X server's keyboard map lacks ("é" on the US map of Xvfb,
// a mnemonic of the French menus) is put on a free key while it is
// pressed, as a French keyboard has it on a key of its own.
class KeyOnTheMap
{
public:
    // Leaves free at 0 on every path that changes nothing, which is how the destructor knows
    // whether there is a key to give back.
    explicit KeyOnTheMap(int key)
    {
        if (key < 0xA0 || key > 0xFF)
            return; // ASCII and the keys wx names are on every map
        GdkDisplay* gdk = gdk_display_get_default();
        if (gdk == nullptr || !GDK_IS_X11_DISPLAY(gdk))
            return;
        display = GDK_DISPLAY_XDISPLAY(gdk);
        const KeySym symbol = static_cast<KeySym>(key); // Latin-1 keysyms are their codes
        // A letter the map already has needs no key, and borrowing one would only hide where it
        // really is.
        if (XKeysymToKeycode(display, symbol) != 0)
            return;
        int lowest = 0, highest = 0, perCode = 0;
        XDisplayKeycodes(display, &lowest, &highest);
        KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(lowest), highest - lowest + 1, &perCode);
        // The map is one flat array with perCode symbols for each key code, starting at lowest.
        // With lowest 8 and perCode 7, the row of code 255 starts at (255 - 8) * 7 = 1729. The
        // search goes down from the highest code and takes the first row that is empty throughout,
        // so no key in use is overwritten.
        for (int code = highest; code >= lowest && free == 0; --code)
        {
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                empty = empty && map[(code - lowest) * perCode + i] == NoSymbol;
            if (empty)
                free = code;
        }
        XFree(map);
        if (free == 0)
            return;
        // The same letter with and without Shift, so the key gives it in either state.
        KeySym both[2] = {symbol, symbol};
        XChangeKeyboardMapping(display, free, 2, both, 1);
        XSync(display, False);
        // GDK reads the map again once the server says it changed.
        RunEventLoopUntil([&] { return XKeysymToKeycode(display, symbol) != 0; }, 2000);
        // The condition is never true, so this only lets the loop run for its 100 ms, giving GDK
        // time to handle the change before a key is pressed.
        RunEventLoopUntil([] { return false; }, 100);
    }
    // Empties the borrowed key again, so that the next letter finds it free and later lookups see
    // the map as it was.
    ~KeyOnTheMap()
    {
        if (free == 0)
            return;
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(display, free, 1, &none, 1);
        XSync(display, False);
        RunPendingEvents();
    }
    // A copy would hold the same key code, and the first of the two to be destroyed would empty
    // the key under the other.
    KeyOnTheMap(const KeyOnTheMap&) = delete;
    KeyOnTheMap& operator=(const KeyOnTheMap&) = delete;

private:
    // Borrowed from GDK, which owns the connection; it must not be closed here.
    Display* display = nullptr;
    // The borrowed key code, or 0 for none: X key codes start at 8, so 0 is never a real one.
    int free = 0;
};

} // namespace

void PressKey(int key, int modifiers)
{
    // Must come before the simulator presses anything and live until the pending events are
    // handled: the key event carries only a key code, and GTK turns it into a letter through the
    // map of that moment.
    KeyOnTheMap mapped(key);
    wxUIActionSimulator keyboard;
    keyboard.Char(key, modifiers);
    RunPendingEvents();
}

void TypeKeys(const wxString& text)
{
    // Each character is a PressKey of its own, so a letter such as "é" (0xE9) is put on the map
    // and taken off again before the next one.
    for (const wxUniChar c : text)
        PressKey(static_cast<int>(c.GetValue()));
}

wxTopLevelWindow* FocusedTopLevel()
{
    // Null when no wx control has the focus, which is also the case while one of GTK's own windows
    // has it.
    wxWindow* focus = wxWindow::FindFocus();
    return focus == nullptr ? nullptr : wxDynamicCast(wxGetTopLevelParent(focus), wxTopLevelWindow);
}

namespace
{


// Each shown top-level GTK window with its title.
void ForEachShownWindow(const std::function<void(GtkWindow* window, const wxString& title)>& visit)
{
    // The list is ours to free but the windows in it are not, and no reference is held on them:
    // visit must not destroy a window, as the walk goes on over the same pointers.
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next)
        if (gtk_widget_get_visible(GTK_WIDGET(w->data)))
        {
            // GTK gives null for a window without a title; visit then gets an empty string, so
            // such windows are still visited.
            const char* text = gtk_window_get_title(GTK_WINDOW(w->data));
            visit(GTK_WINDOW(w->data), text != nullptr ? wxString::FromUTF8(text) : wxString());
        }
    g_list_free(windows);
}

} // namespace

wxArrayString ShownTitles()
{
    wxArrayString titles;
    ForEachShownWindow([&](GtkWindow*, const wxString& title) { titles.Add(title); });
    return titles;
}

// Only asks for the focus and does not wait for it, unlike GiveKeyboard; a caller that needs the
// keyboard waits with TitledHasKeyboard. If several windows share the title, each is asked in
// turn.
void GiveKeyboardToTitled(const wxString& title)
{
    ForEachShownWindow([&](GtkWindow* window, const wxString& shown) {
        if (shown == title)
            if (GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window)))
                gdk_window_focus(gdkWindow, 0);
    });
}

namespace
{

// Tells CheckMnemonics which labels can have a mnemonic at all: one such as "..." or "+" is let
// through without.
bool HasLetter(const wxString& label)
{
    for (const wxUniChar c : label)
        if (wxIsalpha(static_cast<wchar_t>(c.GetValue())))
            return true;
    return false;
}

// Labels of one menu, or of one window's buttons: each has a mnemonic, none twice.
void CheckMnemonics(const wxString& where, const std::vector<wxString>& labels, std::vector<std::string>& faults)
{
    // Maps a mnemonic to the first label that used it. With "&Save", "&Send" and "&Sort", the
    // second and the third are both reported against "&Save", which keeps the letter.
    std::map<wchar_t, wxString> taken;
    for (const wxString& label : labels)
    {
        if (!HasLetter(wxStripMenuCodes(label)))
            continue;
        const wchar_t m = MnemonicOf(label);
        if (m == 0)
            faults.push_back((where + ": no mnemonic on \"" + label + "\"").utf8_string());
        else if (const auto other = taken.find(m); other != taken.end())
            faults.push_back((where + ": \"" + label + "\" and \"" + other->second + "\" share a mnemonic").utf8_string());
        else
            taken[m] = label;
    }
}

// Each submenu is checked as a group of its own, so a letter may be used again one level down.
// Faults of submenus come before those of the menu that holds them.
void CheckMenu(const wxString& where, wxMenu* menu, std::vector<std::string>& faults)
{
    std::vector<wxString> labels;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        // Drops the accelerator after the tab but keeps the mnemonic mark: "&Save\tCtrl+S" becomes
        // "&Save".
        labels.push_back(item->GetItemLabel().BeforeFirst('\t'));
        if (item->GetSubMenu() != nullptr)
            CheckMenu(where + " > " + item->GetItemLabelText(), item->GetSubMenu(), faults);
    }
    CheckMnemonics(where, labels, faults);
}

// Goes through the children at every depth. IsShown asks only about the control itself, so buttons
// on a hidden panel are collected too, whereas CollectButtonsOutOfSight stops at a hidden child.
void CollectButtons(wxWindow* window, std::vector<wxString>& labels)
{
    for (wxWindow* child : window->GetChildren())
    {
        // A dialog owned by this window is a child as well, but its labels do not compete with
        // this window's mnemonics.
        if (child->IsTopLevel())
            continue;
        if ((wxDynamicCast(child, wxButton) != nullptr || wxDynamicCast(child, wxCheckBox) != nullptr) &&
            child->IsShown())
            labels.push_back(child->GetLabel());
        CollectButtons(child, labels);
    }
}

// The buttons a user cannot see: shown, but outside the window's client
// area (a window taller than the screen is cut at the screen's edge).
void CollectButtonsOutOfSight(wxTopLevelWindow* window, wxWindow* under, std::vector<wxString>& labels)
{
    // In screen coordinates, to compare with GetScreenRect. The rectangle always comes from
    // window, while under moves down the tree.
    const wxRect client(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    for (wxWindow* child : under->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        // The whole button must be inside. With a client area from y 50 to 349, a button reaching
        // down to y 360 is reported even though part of it shows.
        if (wxDynamicCast(child, wxButton) != nullptr && !client.Contains(child->GetScreenRect()))
            labels.push_back(wxControl::RemoveMnemonics(child->GetLabel()));
        CollectButtonsOutOfSight(window, child, labels);
    }
}

} // namespace

std::vector<std::string> MenuFaults(wxMenuBar* bar)
{
    std::vector<std::string> faults;
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
    {
        // GetMenuLabel keeps the mnemonic mark that CheckMnemonics needs; GetMenuLabelText below
        // drops it, for a readable place name.
        titles.push_back(bar->GetMenuLabel(i));
        CheckMenu(bar->GetMenuLabelText(i), bar->GetMenu(i), faults);
    }
    CheckMnemonics("menu bar", titles, faults);
    return faults;
}

std::vector<std::string> KeyboardFaults(wxTopLevelWindow* window, const wxSize& screen)
{
    std::vector<std::string> faults;
    const wxString title = window->GetTitle();
    // GTK's own choosers: wx knows neither their size nor their buttons,
    // and GTK gives them their default button.
    const bool toolkits = wxDynamicCast(window, wxFileDialog) != nullptr || wxDynamicCast(window, wxDirDialog) != nullptr;
    const wxRect where = toolkits ? ShownRect(window) : window->GetScreenRect();
    const wxSize size = toolkits ? where.GetSize() : window->GetSize();
    // A window that is too large gets this one fault only; the position is checked just for those
    // that could fit. On the default 1366x768 screen, x runs from 0 to 1365, so an 800 wide window
    // at x 600 ends at 1399 and is reported.
    if (size.x > screen.x || size.y > screen.y)
        faults.push_back(wxString::Format("%s: %dx%d is larger than %dx%d", title, size.x, size.y, screen.x,
                                          screen.y)
                             .utf8_string());
    else if (const wxRect shown = where; !wxRect(screen).Contains(shown))
        faults.push_back(wxString::Format("%s: at %d,%d %dx%d, it reaches beyond the %dx%d screen", title, shown.x,
                                          shown.y, shown.width, shown.height, screen.x, screen.y)
                             .utf8_string());
    // Frames need no default button. In a dialog, a default that refuses or deletes counts as a
    // fault, since Enter pressed without a thought would trigger it.
    if (wxDynamicCast(window, wxDialog) != nullptr && !toolkits)
    {
        auto* button = wxDynamicCast(window->GetDefaultItem(), wxButton);
        if (button == nullptr)
            faults.push_back((title + ": no default button").utf8_string());
        else if (button->GetId() == wxID_CANCEL || button->GetId() == wxID_NO || button->GetId() == wxID_DELETE)
            faults.push_back((title + ": the default button is \"" + button->GetLabelText() + "\"").utf8_string());
    }
    std::vector<wxString> hidden;
    CollectButtonsOutOfSight(window, window, hidden);
    for (const wxString& label : hidden)
        faults.push_back((title + ": the button \"" + label + "\" is out of sight").utf8_string());
    std::vector<wxString> labels;
    CollectButtons(window, labels);
    CheckMnemonics(title, labels, faults);
    if (auto* frame = wxDynamicCast(window, wxFrame); frame != nullptr && frame->GetMenuBar() != nullptr)
        for (const std::string& fault : MenuFaults(frame->GetMenuBar()))
            faults.push_back(fault);
    return faults;
}

KeyboardInspector::KeyboardInspector(int firstKey) : firstKey(firstKey)
{
    // From here on wx calls Enter and Exit for every modal dialog, through a pointer to this
    // object; the destructor must therefore unregister it.
    Register();
}

KeyboardInspector::~KeyboardInspector()
{
    Unregister();
}

namespace
{

// The size GTK gives the shown window of that title; 0x0 when none.
wxSize ShownSize(const wxString& title)
{
    // Starts at 0x0, which EnterMessage takes to mean that no window of that title is shown.
    wxSize found;
    ForEachShownWindow([&](GtkWindow* window, const wxString& shown) {
        if (shown == title)
            gtk_window_get_size(window, &found.x, &found.y);
    });
    return found;
}

// Whether the shown window of that title has the keyboard.
bool TitledHasKeyboard(const wxString& title)
{
    bool has = false;
    ForEachShownWindow([&](GtkWindow* window, const wxString& shown) {
        if (shown == title && gtk_window_is_active(window))
            has = true;
    });
    return has;
}

} // namespace

// Returns at once so that the box can open, and leaves the work to a timer with two phases. Until
// done is set, ticks wait for the title to appear, then check the size, take the keyboard and
// press the key. After that, ticks only watch for the box to go.
int KeyboardInspector::EnterMessage(wxDialog* box)
{
    looking = box;
    const wxString title = box->GetTitle();
    seen.push_back({title, {}, wxID_NONE});
    // An index, not a reference: the handler runs later, and seen may have moved its entries by
    // then.
    const size_t at = seen.size() - 1;
    const int press = seen.size() == 1 ? firstKey : WXK_ESCAPE;
    messageTimer = std::make_unique<wxTimer>();
    // The box closes only once GTK's loop is back from this timer: the key is
    // pressed at one tick, and later ticks see whether it went.
    auto pressed = std::make_shared<wxStopWatch>();
    // Shared with the handler, which outlives this call; the stopwatch runs from its creation, so
    // it counts the time since the box was announced.
    auto waited = std::make_shared<wxStopWatch>();
    auto done = std::make_shared<bool>(false);
    messageTimer->Bind(wxEVT_TIMER, [this, title, at, press, pressed, waited, done](wxTimerEvent&) {
        const bool shown = ShownTitles().Index(title) != wxNOT_FOUND;
        if (*done)
        {
            // The box is gone, so the key worked and the ticks can end.
            if (!shown)
                messageTimer->Stop();
            else if (pressed->Time() > 20000)
            {
                seen[at].faults.push_back((title + ": the key left it open").utf8_string());
                messageTimer->Stop();
                // The fault is already noted; Return is pressed so that the box does not keep the
                // test waiting in its loop.
                PressKey(WXK_RETURN);
            }
            return;
        }
        // After 30 seconds the handler goes on even without a window, so that "never shown" is
        // recorded rather than waiting without end.
        if (!shown && waited->Time() < 30000)
            return;
        const wxSize size = ShownSize(title);
        if (size.x == 0)
            seen[at].faults.push_back((title + ": never shown").utf8_string());
        else if (size.x > LaptopScreen.x || size.y > LaptopScreen.y)
            seen[at].faults.push_back(wxString::Format("%s: %dx%d is larger than %dx%d", title, size.x, size.y,
                                                       LaptopScreen.x, LaptopScreen.y)
                                          .utf8_string());
        GiveKeyboardToTitled(title);
        if (!RunEventLoopUntil([title] { return TitledHasKeyboard(title); }, 20000))
            seen[at].faults.push_back((title + ": never had the keyboard").utf8_string());
        *done = true;
        // Restarts at zero, so the 20 seconds allowed for closing do not include the time spent
        // waiting for the box and the keyboard.
        pressed->Start();
        PressKey(press);
    });
    messageTimer->Start(100);
    return wxID_NONE;
}

int KeyboardInspector::Enter(wxDialog* dialog)
{
    // A message box is shown only if showMessages is set, no dialog is being looked at and none
    // has been seen before; any other is answered OK without being shown.
    if (wxDynamicCast(dialog, wxMessageDialog) != nullptr)
        return showMessages && looking == nullptr && seen.empty() ? EnterMessage(dialog) : wxID_OK;
    // Comes before the test of looking, so a dialog passed over opens even while another is being
    // looked at, and wxID_NONE lets it show as usual.
    if (std::find(passOver.begin(), passOver.end(), dialog->GetId()) != passOver.end())
        return wxID_NONE;
    if (looking != nullptr)
        return wxID_CANCEL;
    looking = dialog;
    seen.push_back({dialog->GetTitle(), {}, wxID_NONE});
    const size_t at = seen.size() - 1;
    const int press = seen.size() == 1 ? firstKey : WXK_ESCAPE;
    // Enter runs before the dialog is shown, so the check is queued for the dialog's own modal
    // loop. Faults do not stop it: the key is pressed even if the keyboard never came.
    dialog->CallAfter([this, dialog, at, press] {
        if (!GiveKeyboard(dialog))
            seen[at].faults.push_back((seen[at].title + ": never had the keyboard").utf8_string());
        RunPendingEvents();
        for (const std::string& fault : KeyboardFaults(dialog))
            seen[at].faults.push_back(fault);
        PressKey(press);
        if (!RunEventLoopUntil([dialog] { return !dialog->IsModal(); }, 5000))
        {
            seen[at].faults.push_back((seen[at].title + ": the key left it open").utf8_string());
            // Ends the modal loop in the key's place; without this, ShowModal would not return and
            // the test would hang.
            dialog->EndModal(wxID_CANCEL);
        }
    });
    return wxID_NONE;
}

void KeyboardInspector::Exit(wxDialog* dialog)
{
    // Dialogs that were passed over also end here and must not clear looking. While looking is set
    // Enter adds no entry, so seen.back() below is this dialog's.
    if (dialog != looking)
        return;
    // A message box's answer is known only once its ShowModal returns.
    if (wxDynamicCast(dialog, wxMessageDialog) == nullptr)
        seen.back().ended = dialog->GetReturnCode();
    looking = nullptr;
}

} // namespace testsupport
