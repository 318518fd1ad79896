#include "budget/budgetmanagementdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(BudgetManagementDTX, wxObject);

bool BudgetManagementDTX::operator==(const BudgetManagementDTX& other) const
{
    return Database == other.Database && Compte == other.Compte && Indent == other.Indent &&
           MainRowColour == other.MainRowColour && Font == other.Font && CategoryList == other.CategoryList;
}

void BudgetManagementDTX::Copy(const BudgetManagementDTX& other)
{
    Database = other.Database;
    Compte = other.Compte;
    Indent = other.Indent;
    MainRowColour = other.MainRowColour;
    Font = other.Font;
    CategoryList = other.CategoryList;
}
