#pragma once
// What the year chooser receives and gives back.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class YearsDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(YearsDTX);

public:
    wxFont Font;                          // of the grid's cells
    int SelectedIndex = 0;                // on exit: the chosen label's position in YearList
    wxString Label;                       // on entry the open year's label, on exit the chosen one
    bool CalendarExercise = false;
    wxString AccountType;
    wxArrayString* YearList = nullptr;    // the labels shown (the caller's)
    wxArrayString* CurrentList = nullptr; // the open year's label (the caller's)
};
