#include "securities/gestiontitresdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GestionTitresDTX, wxObject);

GestionTitresDTX::GestionTitresDTX() = default;

GestionTitresDTX::GestionTitresDTX(const GestionTitresDTX& other) : wxObject()
{
    Copy(other);
}

GestionTitresDTX& GestionTitresDTX::operator=(const GestionTitresDTX& other)
{
    Copy(other);
    return *this;
}

bool GestionTitresDTX::operator==(const GestionTitresDTX& other) const
{
    return BaseFileList == other.BaseFileList
           && CurrencyList == other.CurrencyList
           && Font == other.Font
           && GlobalDatabase == other.GlobalDatabase
           && OddRowColour == other.OddRowColour
           && EvenRowColour == other.EvenRowColour;
}

void GestionTitresDTX::Copy(const GestionTitresDTX& other)
{
    if (&other == this)
        return;
    BaseFileList = other.BaseFileList;
    CurrencyList = other.CurrencyList;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
    OddRowColour = other.OddRowColour;
    EvenRowColour = other.EvenRowColour;
}

void GestionTitresDTX::Init()
{
}
