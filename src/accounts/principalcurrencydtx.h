#pragma once
// Data carried between the principal-currency prompt and its caller.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class PrincipalCurrencyDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(PrincipalCurrencyDTX);

public:
    wxArrayString* CurrencyList = nullptr; // the codes offered (the caller's list, read only)
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxString PrincipalCurrency; // out: the code picked
};
