#include "securities/valeursboursedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ValeursBourseDTX, wxObject);

ValeursBourseDTX::ValeursBourseDTX() = default;

ValeursBourseDTX::ValeursBourseDTX(const ValeursBourseDTX& other) : wxObject()
{
    Copy(other);
}

ValeursBourseDTX::~ValeursBourseDTX() = default;

void ValeursBourseDTX::Init() {}

void ValeursBourseDTX::Copy(const ValeursBourseDTX& other)
{
    if (&other == this)
        return;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
    Period = other.Period;
}

ValeursBourseDTX& ValeursBourseDTX::operator=(const ValeursBourseDTX& other)
{
    Copy(other);
    return *this;
}

bool ValeursBourseDTX::operator==(const ValeursBourseDTX& other) const
{
    return Font == other.Font && GlobalDatabase == other.GlobalDatabase && Period == other.Period;
}
