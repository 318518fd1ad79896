#pragma once
// Data carried between the frame and the third-party dialog.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class GestionTiersDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(GestionTiersDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxString CurrentYear;
    wxString DataFolder;
    bool TiersModified = false;             // out: Modify was pressed
    wxArrayString* YearDatabases = nullptr; // the data folder's ".db" files
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxColour OddRowColour;
    wxColour EvenRowColour;
    bool ReloadAccount = false;              // out: a Modify was applied
    wxArrayString* ThirdPartyList = nullptr; // the frame's sorted names
    // out: the renames applied, former and new names in parallel
    wxArrayString RenamedFrom;
    wxArrayString RenamedTo;
};
