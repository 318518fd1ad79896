#pragma once
// Data carried between the prototype list and the prototype editor.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class PrototypeDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(PrototypeDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxArrayString* BankList = nullptr;
    wxString Instrument; // in: as shown; out: the stored name written
    wxArrayString* InstrumentList = nullptr; // stored names offered
    wxString Banque;                         // out: the bank written
    wxString Tier;
    wxArrayString* DbTermsLocal = nullptr;
    wxString Categorie;
    wxArrayString* CategoryList = nullptr;
    bool ShowBank = false;
    wxArrayString* DbTermsEnglish = nullptr;
    wxFont Font;
};
