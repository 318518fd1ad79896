#include "budget/budgetmodificationdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(BudgetModificationDTX, wxObject);

bool BudgetModificationDTX::operator==(const BudgetModificationDTX& other) const
{
    return Categorie == other.Categorie && SubCategory == other.SubCategory && DebitCredit == other.DebitCredit &&
           Montant == other.Montant && Font == other.Font;
}

void BudgetModificationDTX::Copy(const BudgetModificationDTX& other)
{
    Categorie = other.Categorie;
    SubCategory = other.SubCategory;
    DebitCredit = other.DebitCredit;
    Montant = other.Montant;
    Font = other.Font;
}
