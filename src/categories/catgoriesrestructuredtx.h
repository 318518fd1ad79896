#pragma once
// Data carried between the category restructuring dialog and its caller.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class CatgoriesRestructureDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(CatgoriesRestructureDTX);

public:
    wxArrayString* CategoryList = nullptr; // in/out: replaced by the edited entries on OK
    wxFont Font;
};
