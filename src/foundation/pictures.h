#pragma once
// The program's pictures, by the name of their file under resources/: built
// into the program once, for every window that shows one.

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

// The picture of that file ("plus.xpm", "doz32.xpm", ...); a null bitmap for
// a name the program has no picture for.
wxBitmap ProgramBitmap(const wxString& name);

// The program's icon for "doz32.xpm"; a null icon for any other name.
wxIcon ProgramIcon(const wxString& name);
