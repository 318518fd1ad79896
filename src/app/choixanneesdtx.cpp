#include "app/choixanneesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChoixAnneesDTX, wxObject);

ChoixAnneesDTX::ChoixAnneesDTX() = default;

ChoixAnneesDTX::ChoixAnneesDTX(const ChoixAnneesDTX& other) : wxObject()
{
    Copy(other);
}

ChoixAnneesDTX& ChoixAnneesDTX::operator=(const ChoixAnneesDTX& other)
{
    Copy(other);
    return *this;
}

bool ChoixAnneesDTX::operator==(const ChoixAnneesDTX& other) const
{
    return Font == other.Font && YearList == other.YearList && SelectedYears == other.SelectedYears;
}

void ChoixAnneesDTX::Copy(const ChoixAnneesDTX& other)
{
    if (&other == this)
        return;
    Font = other.Font;
    YearList = other.YearList;
    SelectedYears = other.SelectedYears;
}

void ChoixAnneesDTX::Init()
{
}
