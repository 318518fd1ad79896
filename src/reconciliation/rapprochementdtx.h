#pragma once
// In: the main window's connection (not used: the window opens its own),
// the accounts and fiscal-year labels to offer (the main window's lists,
// not copied), the prefix of the year files, the font, the data folder.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class wxSQLite3Database;

class RapprochementDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(RapprochementDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxArrayString* AccountList = nullptr;
    wxString DbFilePrefix; // data folder and program name: + year label + ".db"
    wxFont Font;
    wxArrayString* YearList = nullptr;
    wxString DataFolder; // ends with "/"
};
