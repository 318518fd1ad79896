#pragma once
// Data carried between the VAT classes dialog and its caller.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/wxsqlite3.h>

class ClassesTVADTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ClassesTVADTX);

public:
    wxArrayString* RateTexts = nullptr; // in/out: the five rates by class, refilled on OK
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
};
