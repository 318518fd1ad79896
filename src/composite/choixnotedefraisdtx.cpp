#include "composite/choixnotedefraisdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChoixNoteDeFraisDTX, wxObject);

ChoixNoteDeFraisDTX::ChoixNoteDeFraisDTX() = default;

ChoixNoteDeFraisDTX::ChoixNoteDeFraisDTX(const ChoixNoteDeFraisDTX& other) : wxObject()
{
    Copy(other);
}

ChoixNoteDeFraisDTX::~ChoixNoteDeFraisDTX() = default;

void ChoixNoteDeFraisDTX::Init() {}

void ChoixNoteDeFraisDTX::Copy(const ChoixNoteDeFraisDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    Font = other.Font;
    Title = other.Title;
}

ChoixNoteDeFraisDTX& ChoixNoteDeFraisDTX::operator=(const ChoixNoteDeFraisDTX& other)
{
    Copy(other);
    return *this;
}

bool ChoixNoteDeFraisDTX::operator==(const ChoixNoteDeFraisDTX& other) const
{
    return Database == other.Database && Font == other.Font && Title == other.Title;
}
