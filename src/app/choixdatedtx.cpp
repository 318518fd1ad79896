#include "app/choixdatedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChoixDateDTX, wxObject);

ChoixDateDTX::ChoixDateDTX() = default;

ChoixDateDTX::ChoixDateDTX(const ChoixDateDTX& other) : wxObject()
{
    Copy(other);
}

ChoixDateDTX& ChoixDateDTX::operator=(const ChoixDateDTX& other)
{
    Copy(other);
    return *this;
}

bool ChoixDateDTX::operator==(const ChoixDateDTX& other) const
{
    return SelectedDate == other.SelectedDate && Prompt == other.Prompt;
}

void ChoixDateDTX::Copy(const ChoixDateDTX& other)
{
    if (&other == this)
        return;
    SelectedDate = other.SelectedDate;
    Prompt = other.Prompt;
}

void ChoixDateDTX::Init()
{
}
