#include "app/choixdisquedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChoixDisqueDTX, wxObject);

ChoixDisqueDTX::ChoixDisqueDTX() = default;

ChoixDisqueDTX::ChoixDisqueDTX(const ChoixDisqueDTX& other) : wxObject()
{
    Copy(other);
}

ChoixDisqueDTX& ChoixDisqueDTX::operator=(const ChoixDisqueDTX& other)
{
    Copy(other);
    return *this;
}

bool ChoixDisqueDTX::operator==(const ChoixDisqueDTX& other) const
{
    return SelectedDisk == other.SelectedDisk && DiskLetters == other.DiskLetters
           && Font == other.Font;
}

void ChoixDisqueDTX::Copy(const ChoixDisqueDTX& other)
{
    if (&other == this)
        return;
    SelectedDisk = other.SelectedDisk;
    DiskLetters = other.DiskLetters;
    Font = other.Font;
}

void ChoixDisqueDTX::Init()
{
}
