#include "accounts/creditcardsdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CreditCardsDTX, wxObject);

CreditCardsDTX::CreditCardsDTX() = default;

CreditCardsDTX::CreditCardsDTX(const CreditCardsDTX& other) : wxObject()
{
    Copy(other);
}

CreditCardsDTX::~CreditCardsDTX() = default;

void CreditCardsDTX::Init() {}

void CreditCardsDTX::Copy(const CreditCardsDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    AccountList = other.AccountList;
    Font = other.Font;
}

CreditCardsDTX& CreditCardsDTX::operator=(const CreditCardsDTX& other)
{
    Copy(other);
    return *this;
}

bool CreditCardsDTX::operator==(const CreditCardsDTX& other) const
{
    return Database == other.Database && AccountList == other.AccountList && Font == other.Font;
}
