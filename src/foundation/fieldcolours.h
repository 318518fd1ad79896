#pragma once
// The background colours of the entry forms' fields: a field still wanting
// its value (or holding a wrong one) stands out in red; a field filled by a
// choice, or never typed into, is grey; a field typed into is white.

#include <wx/colour.h>

inline const wxColour FieldWanted(255, 0, 0);
inline const wxColour FieldChosen(226, 226, 226);
inline const wxColour FieldTyped(255, 255, 255);
