#pragma once
// Data carried between the target picker and the category manager's Move.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class SelectCategoryDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(SelectCategoryDTX);

public:
    wxString SelectedCategory; // out: the label chosen
    wxFont Font;
    int PositionX = -1;                    // the dialog's left edge on screen; -1 centred
    wxArrayString* CategoryList = nullptr; // the names offered, sorted in place
    wxString Title;                        // empty: the constructor's
};
