#pragma once
// Real keys, as a user types them: through the X server (XTest), to the
// focused control of the top-level window under the pointer. Each call waits
// until the toolkit has handled what it sent.

#include <wx/string.h>

class wxWindow;

namespace testsupport
{

// Puts the pointer over the window so that its top-level window takes the
// keys, and gives the window the focus.
void AimKeys(wxWindow* window);

// One key with its modifiers (wxMOD_SHIFT, wxMOD_CONTROL, wxMOD_ALT), then
// what it caused handled.
void Press(int key, int modifiers = 0);

// Text typed character by character (ASCII, capitals with Shift), then
// what it caused handled.
void Type(const wxString& text);

// Lets the toolkit handle what is pending for a while (the keys' echo).
void SettleKeys();

} // namespace testsupport
