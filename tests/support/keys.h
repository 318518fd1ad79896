#pragma once
// Keys pressed as a user presses them: real key events from the X server
// (XTest), into the window that has the keyboard, so that GTK and the
// program handle them exactly as they would a keyboard's.

#include <wx/defs.h>
#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/modalhook.h>
#include <wx/string.h>

class wxMenuBar;
class wxTopLevelWindow;
class wxWindow;

#include <map>
#include <memory>
#include <string>
#include <vector>

class wxTimer;

namespace testsupport
{

// Gives the keyboard to a shown top-level window, as a window manager does
// when the user brings it to the front. Returns whether it has it.
bool GiveKeyboard(wxTopLevelWindow* window);

// Presses and releases a key (a wx key code or a character) with modifiers
// in the window that has the keyboard, then handles what it caused.
void PressKey(int key, int modifiers = wxMOD_NONE);

// Types each character of text as a key.
void TypeKeys(const wxString& text);

// The top-level window of the focused control, or null.
wxTopLevelWindow* FocusedTopLevel();

// The titles the toolkit shows for its top-level windows (the toolkit's
// message boxes included), as a window manager would show them.
wxArrayString ShownTitles();

// Gives the keyboard to the shown window of that title (a toolkit message
// box, say), as a window manager would.
void GiveKeyboardToTitled(const wxString& title);

// Where the toolkit shows the window, its title bar and borders included:
// for GTK's own file and folder choosers, whose size wx does not know.
wxRect ShownRect(wxTopLevelWindow* window);

// The most common laptop screen: every window must fit it.
inline const wxSize LaptopScreen(1366, 768);

// What keeps a user of the keyboard alone from a top-level window, one text
// each: larger than screen or reaching beyond it, no default button (or Cancel, No or Delete as
// default), a button or check box whose label has a letter but no mnemonic,
// two of them with the same one; for a frame, its menus as MenuFaults.
std::vector<std::string> KeyboardFaults(wxTopLevelWindow* window, const wxSize& screen = LaptopScreen);

// A menu title or item (submenus included) without a mnemonic, or two of one
// menu (or two titles) with the same one.
std::vector<std::string> MenuFaults(wxMenuBar* bar);

// While alive, every modal dialog that opens (message boxes aside, which it
// answers OK) is shown, looked at with KeyboardFaults, then given a key as a
// user presses it (the first one key, those after it Escape); one that the
// key leaves open counts a fault and is closed. Dialogs opened while one is
// being looked at are cancelled unshown. With showMessages, the first
// message box is shown too, its size looked at, and given the key.
class KeyboardInspector : public wxModalDialogHook
{
public:
    explicit KeyboardInspector(int firstKey = WXK_ESCAPE);
    ~KeyboardInspector() override;

    struct Seen
    {
        wxString title;
        std::vector<std::string> faults;
        int ended = wxID_NONE; // what the dialog ended with
    };
    std::vector<Seen> seen;
    // Dialogs of these ids are left to the test (the one a window is
    // opened from): neither looked at nor given a key.
    std::vector<int> passOver;
    bool showMessages = false;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    int EnterMessage(wxDialog* box);

    int firstKey;
    wxDialog* looking = nullptr;
    // GTK runs a message box in a loop of its own: a timer reaches it there.
    std::unique_ptr<wxTimer> messageTimer;
};

} // namespace testsupport
