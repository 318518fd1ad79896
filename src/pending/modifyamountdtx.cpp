#include "pending/modifyamountdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ModifyAmountDTX, wxObject);

ModifyAmountDTX::ModifyAmountDTX() = default;

ModifyAmountDTX::ModifyAmountDTX(const ModifyAmountDTX& other) : wxObject()
{
    Copy(other);
}

ModifyAmountDTX::~ModifyAmountDTX() = default;

void ModifyAmountDTX::Init() {}

void ModifyAmountDTX::Copy(const ModifyAmountDTX& other)
{
    if (&other == this)
        return;
    Amount = other.Amount;
    Font = other.Font;
    SeparatorComma = other.SeparatorComma;
}

ModifyAmountDTX& ModifyAmountDTX::operator=(const ModifyAmountDTX& other)
{
    Copy(other);
    return *this;
}

bool ModifyAmountDTX::operator==(const ModifyAmountDTX& other) const
{
    return Amount == other.Amount && Font == other.Font && SeparatorComma == other.SeparatorComma;
}
