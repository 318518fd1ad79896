#pragma once
// Data carried between the frame and the prototype list.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/wxsqlite3.h>

class GestionPrototypesDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(GestionPrototypesDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxArrayString* BankList = nullptr;
    bool ShowBankColumn = false;
    wxArrayString* DbTermsEnglish = nullptr;
    wxFont Font;
    wxColour OddRowColour;
    wxColour EvenRowColour;
    wxArrayString* CategoryList = nullptr;
    wxArrayString* InstrumentList = nullptr; // stored names of the shown account's type
    wxArrayString* DbTermsLocal = nullptr;
};
