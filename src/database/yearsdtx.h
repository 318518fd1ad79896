#pragma once
// What the year chooser receives and gives back.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class YearsDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(YearsDTX);

public:
    YearsDTX();
    YearsDTX(const YearsDTX& other);
    YearsDTX& operator=(const YearsDTX& other);
    bool operator==(const YearsDTX& other) const;
    void Copy(const YearsDTX& other);
    void Init();

    wxFont Font;          // of the grid's cells
    int SelectedIndex;    // on exit: the chosen label's position in YearList
    wxString Label;       // on entry the open year's label, on exit the chosen one
    bool CalendarExercise;
    wxString AccountType;
    wxArrayString* YearList;    // the labels shown (the caller's)
    wxArrayString* CurrentList; // the open year's label (the caller's)
};
