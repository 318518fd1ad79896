#pragma once
// Data carried between the frame and the instrument dialog.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class InstrumentsDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(InstrumentsDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxArrayString* DbTermsEnglish = nullptr;
    wxFont Font;
    wxString Language;
    bool ReloadAccount = false; // out: an instrument was renamed
    wxArrayString* DbTermsLocal = nullptr;
};
