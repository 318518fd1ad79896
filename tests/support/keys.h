#pragma once
// Keys pressed as a user presses them: real key events from the X server
// (XTest), into the window that has the keyboard, so that GTK and the
// program handle them exactly as they would a keyboard's.

#include <wx/defs.h>
#include <wx/arrstr.h>
#include <wx/string.h>

class wxTopLevelWindow;
class wxWindow;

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

} // namespace testsupport
