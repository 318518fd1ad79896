#pragma once
// Data carried between the dialog of the categories' VAT classes and its caller.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/wxsqlite3.h>

class VatOfCategoriesDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(VatOfCategoriesDTX);

public:
    wxSQLite3Database* Database = nullptr;  // the open fiscal year
    wxArrayString* CategoryList = nullptr;  // the paths listed, in order
    wxArrayString* RateTexts = nullptr;     // the five rates, by class
    wxFont Font;
};
