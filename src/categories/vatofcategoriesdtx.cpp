#include "categories/vatofcategoriesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(VatOfCategoriesDTX, wxObject);

VatOfCategoriesDTX::VatOfCategoriesDTX() = default;

VatOfCategoriesDTX::VatOfCategoriesDTX(const VatOfCategoriesDTX& other) : wxObject()
{
    Copy(other);
}

VatOfCategoriesDTX::~VatOfCategoriesDTX() = default;

void VatOfCategoriesDTX::Init() {}

void VatOfCategoriesDTX::Copy(const VatOfCategoriesDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    CategoryList = other.CategoryList;
    RateTexts = other.RateTexts;
    Font = other.Font;
}

VatOfCategoriesDTX& VatOfCategoriesDTX::operator=(const VatOfCategoriesDTX& other)
{
    Copy(other);
    return *this;
}

bool VatOfCategoriesDTX::operator==(const VatOfCategoriesDTX& other) const
{
    return Database == other.Database && CategoryList == other.CategoryList && RateTexts == other.RateTexts &&
           Font == other.Font;
}
