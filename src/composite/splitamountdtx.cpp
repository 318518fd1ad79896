#include "composite/splitamountdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SplitAmountDTX, wxObject);

SplitAmountDTX::SplitAmountDTX() = default;

SplitAmountDTX::SplitAmountDTX(const SplitAmountDTX& other) : wxObject()
{
    Copy(other);
}

SplitAmountDTX::~SplitAmountDTX() = default;

void SplitAmountDTX::Init() {}

void SplitAmountDTX::Copy(const SplitAmountDTX& other)
{
    Persons = other.Persons;
}

SplitAmountDTX& SplitAmountDTX::operator=(const SplitAmountDTX& other)
{
    Copy(other);
    return *this;
}

bool SplitAmountDTX::operator==(const SplitAmountDTX& other) const
{
    return Persons == other.Persons;
}
