#pragma once
// Digit-only fields: a value that stops being a whole number loses its last
// character and the user is told "Digits only".

class wxGrid;
class wxTextCtrl;

// True when the field is empty or holds a whole number (optional sign,
// 64-bit range). Otherwise tells the user, drops the last character with
// SetValue (so a change handler sees the shorter value) and gives false.
bool CheckNumeric(wxTextCtrl* field);
// The same on a grid cell; an empty text when the grid has no table.
bool CheckNumeric(wxGrid* grid, int row, int column);
