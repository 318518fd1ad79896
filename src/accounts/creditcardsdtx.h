#pragma once
// Data carried between the credit-card dialog and its caller.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/wxsqlite3.h>

class CreditCardsDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(CreditCardsDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxArrayString AccountList; // the accounts offered in the account column (a copy)
    wxFont Font;
};
