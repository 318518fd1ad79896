#pragma once
// Data carried between the frame and the bank dialog.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/wxsqlite3.h>

class BankDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(BankDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxArrayString* BankList = nullptr; // the frame's sorted bank names
    bool BanksModified = false;        // out: Modify was pressed
    wxFont Font;
};
