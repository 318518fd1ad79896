#include "categories/selectcategorydtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SelectCategoryDTX, wxObject);

SelectCategoryDTX::SelectCategoryDTX() = default;

SelectCategoryDTX::SelectCategoryDTX(const SelectCategoryDTX& other) : wxObject()
{
    Copy(other);
}

SelectCategoryDTX::~SelectCategoryDTX() = default;

void SelectCategoryDTX::Init()
{
    PositionX = -1;
}

void SelectCategoryDTX::Copy(const SelectCategoryDTX& other)
{
    if (&other == this)
        return;
    SelectedCategory = other.SelectedCategory;
    Font = other.Font;
    PositionX = other.PositionX;
    CategoryList = other.CategoryList;
    Title = other.Title;
}

SelectCategoryDTX& SelectCategoryDTX::operator=(const SelectCategoryDTX& other)
{
    Copy(other);
    return *this;
}

bool SelectCategoryDTX::operator==(const SelectCategoryDTX& other) const
{
    return SelectedCategory == other.SelectedCategory && Font == other.Font && PositionX == other.PositionX &&
           CategoryList == other.CategoryList && Title == other.Title;
}
