#pragma once
// What the statement layout dialog edits: one account's order of the
// instruments in its bank statement.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class PresentationReleveDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(PresentationReleveDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxString Compte;
    wxFont Font;
    wxString AccountType; // the English type, also its column in Instruments
};
