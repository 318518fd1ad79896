#include "accounts/principalcurrencydtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(PrincipalCurrencyDTX, wxObject);

PrincipalCurrencyDTX::PrincipalCurrencyDTX() = default;

PrincipalCurrencyDTX::PrincipalCurrencyDTX(const PrincipalCurrencyDTX& other) : wxObject()
{
    Copy(other);
}

PrincipalCurrencyDTX::~PrincipalCurrencyDTX() = default;

void PrincipalCurrencyDTX::Init() {}

void PrincipalCurrencyDTX::Copy(const PrincipalCurrencyDTX& other)
{
    if (&other == this)
        return;
    CurrencyList = other.CurrencyList;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
    PrincipalCurrency = other.PrincipalCurrency;
}

PrincipalCurrencyDTX& PrincipalCurrencyDTX::operator=(const PrincipalCurrencyDTX& other)
{
    Copy(other);
    return *this;
}

bool PrincipalCurrencyDTX::operator==(const PrincipalCurrencyDTX& other) const
{
    return CurrencyList == other.CurrencyList && Font == other.Font && GlobalDatabase == other.GlobalDatabase &&
           PrincipalCurrency == other.PrincipalCurrency;
}
