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
    CreditCardsDTX();
    CreditCardsDTX(const CreditCardsDTX& other);
    ~CreditCardsDTX() override;

    void Init();
    void Copy(const CreditCardsDTX& other);
    CreditCardsDTX& operator=(const CreditCardsDTX& other);
    bool operator==(const CreditCardsDTX& other) const;

    wxSQLite3Database* Database = nullptr;
    wxArrayString AccountList; // the accounts offered in the account column (a copy)
    wxFont Font;
};
