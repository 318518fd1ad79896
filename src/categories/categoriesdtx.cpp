#include "categories/categoriesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CategoriesDTX, wxObject);

CategoriesDTX::CategoriesDTX() = default;

CategoriesDTX::CategoriesDTX(const CategoriesDTX& other) : wxObject()
{
    Copy(other);
}

CategoriesDTX::~CategoriesDTX() = default;

void CategoriesDTX::Init()
{
    SelectedCategories = nullptr;
}

void CategoriesDTX::Copy(const CategoriesDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    PickMode = other.PickMode;
    PrototypeBanks = other.PrototypeBanks;
    PrototypeCategories = other.PrototypeCategories;
    PrototypeInstruments = other.PrototypeInstruments;
    CategoriesModified = other.CategoriesModified;
    SelectedCategory = other.SelectedCategory;
    SelectedCategories = other.SelectedCategories;
    ReturnSelection = other.ReturnSelection;
    CategoryList = other.CategoryList;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
    YearDatabases = other.YearDatabases;
    CategoriesDeleted = other.CategoriesDeleted;
}

CategoriesDTX& CategoriesDTX::operator=(const CategoriesDTX& other)
{
    Copy(other);
    return *this;
}

bool CategoriesDTX::operator==(const CategoriesDTX& other) const
{
    return Database == other.Database && PickMode == other.PickMode && PrototypeBanks == other.PrototypeBanks &&
           PrototypeCategories == other.PrototypeCategories && PrototypeInstruments == other.PrototypeInstruments &&
           CategoriesModified == other.CategoriesModified && SelectedCategory == other.SelectedCategory &&
           SelectedCategories == other.SelectedCategories && ReturnSelection == other.ReturnSelection &&
           CategoryList == other.CategoryList && Font == other.Font && GlobalDatabase == other.GlobalDatabase &&
           YearDatabases == other.YearDatabases && CategoriesDeleted == other.CategoriesDeleted;
}
