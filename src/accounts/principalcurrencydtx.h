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
    PrincipalCurrencyDTX();
    PrincipalCurrencyDTX(const PrincipalCurrencyDTX& other);
    ~PrincipalCurrencyDTX() override;

    void Init();
    void Copy(const PrincipalCurrencyDTX& other);
    PrincipalCurrencyDTX& operator=(const PrincipalCurrencyDTX& other);
    bool operator==(const PrincipalCurrencyDTX& other) const;

    wxArrayString* CurrencyList = nullptr; // the codes offered (the caller's list, read only)
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxString PrincipalCurrency; // out: the code picked
};
