#include "pending/modifyordeletefuturetransactionsdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ModifyOrDeleteFutureTransactionsDTX, wxObject);

ModifyOrDeleteFutureTransactionsDTX::ModifyOrDeleteFutureTransactionsDTX() = default;

ModifyOrDeleteFutureTransactionsDTX::ModifyOrDeleteFutureTransactionsDTX(const ModifyOrDeleteFutureTransactionsDTX& other) : wxObject()
{
    Copy(other);
}

ModifyOrDeleteFutureTransactionsDTX::~ModifyOrDeleteFutureTransactionsDTX() = default;

void ModifyOrDeleteFutureTransactionsDTX::Init() {}

void ModifyOrDeleteFutureTransactionsDTX::Copy(const ModifyOrDeleteFutureTransactionsDTX& other)
{
    if (&other == this)
        return;
    Font = other.Font;
    Instrument = other.Instrument;
    Amount = other.Amount;
    ThirdParty = other.ThirdParty;
    ThisOnly = other.ThisOnly;
}

ModifyOrDeleteFutureTransactionsDTX& ModifyOrDeleteFutureTransactionsDTX::operator=(const ModifyOrDeleteFutureTransactionsDTX& other)
{
    Copy(other);
    return *this;
}

bool ModifyOrDeleteFutureTransactionsDTX::operator==(const ModifyOrDeleteFutureTransactionsDTX& other) const
{
    return Font == other.Font && Instrument == other.Instrument && Amount == other.Amount &&
           ThirdParty == other.ThirdParty && ThisOnly == other.ThisOnly;
}
