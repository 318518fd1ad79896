#pragma once
// In: the year labels to offer. Out: the labels ticked when OK was pressed.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class ChoixAnneesDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ChoixAnneesDTX);

public:
    wxFont Font;
    wxArrayString* YearList = nullptr; // the caller's list, not owned
    wxArrayString SelectedYears;       // out, in list order
};
