#pragma once
// Data carried to the shares history: the account (or "All stock
// accounts"), the main window's year files and share names, by pointer.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class SharesAccountHistoryDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(SharesAccountHistoryDTX);

public:
    wxSQLite3Database* Database = nullptr; // not used by the window
    wxString Account;
    wxArrayString* BaseFiles = nullptr; // sorted in place
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr; // not used by the window
    wxColour RowColour;                          // rows 1, 3, 5... counted from 1
    wxArrayString* ShareNames = nullptr;
};
