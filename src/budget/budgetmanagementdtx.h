#pragma once
// What the budget commands hand the editor: the year file, the account whose
// budget is edited (also the window's title), the text before a
// sub-category's name, the colour of main rows, the font and the caller's
// category list (the category dialog may add to it).

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class BudgetManagementDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(BudgetManagementDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxString Compte;
    wxString Indent;
    wxColour MainRowColour;
    wxFont Font;
    wxArrayString* CategoryList = nullptr;
};
