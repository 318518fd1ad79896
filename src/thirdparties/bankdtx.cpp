#include "thirdparties/bankdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(BankDTX, wxObject);

BankDTX::BankDTX() = default;

BankDTX::BankDTX(const BankDTX& other) : wxObject()
{
    Copy(other);
}

BankDTX::~BankDTX() = default;

void BankDTX::Init() {}

void BankDTX::Copy(const BankDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    BankList = other.BankList;
    BanksModified = other.BanksModified;
    Font = other.Font;
}

BankDTX& BankDTX::operator=(const BankDTX& other)
{
    Copy(other);
    return *this;
}

bool BankDTX::operator==(const BankDTX& other) const
{
    return Database == other.Database && BankList == other.BankList && BanksModified == other.BanksModified &&
           Font == other.Font;
}
