#include "categories/catgoriesrestructuredtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CatgoriesRestructureDTX, wxObject);

CatgoriesRestructureDTX::CatgoriesRestructureDTX() = default;

CatgoriesRestructureDTX::CatgoriesRestructureDTX(const CatgoriesRestructureDTX& other) : wxObject()
{
    Copy(other);
}

CatgoriesRestructureDTX::~CatgoriesRestructureDTX() = default;

void CatgoriesRestructureDTX::Init() {}

void CatgoriesRestructureDTX::Copy(const CatgoriesRestructureDTX& other)
{
    if (&other == this)
        return;
    CategoryList = other.CategoryList;
    Font = other.Font;
}

CatgoriesRestructureDTX& CatgoriesRestructureDTX::operator=(const CatgoriesRestructureDTX& other)
{
    Copy(other);
    return *this;
}

bool CatgoriesRestructureDTX::operator==(const CatgoriesRestructureDTX& other) const
{
    return CategoryList == other.CategoryList && Font == other.Font;
}
