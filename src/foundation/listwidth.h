#pragma once
// A list of names as wide as its longest one: a long translated name cut
// short may read like another.

#include <wx/arrstr.h>

class wxListBox;
class wxWindow;

// Widens the list, and the field that shows its choice when there is one,
// so that every name shows whole; true when it had to.
bool WidenToNames(wxListBox* list, const wxArrayString& names, wxWindow* field = nullptr);
