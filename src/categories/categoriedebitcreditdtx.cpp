#include "categories/categoriedebitcreditdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CategorieDebitCreditDTX, wxObject);

CategorieDebitCreditDTX::CategorieDebitCreditDTX() = default;

CategorieDebitCreditDTX::CategorieDebitCreditDTX(const CategorieDebitCreditDTX& other) : wxObject()
{
    Copy(other);
}

CategorieDebitCreditDTX::~CategorieDebitCreditDTX() = default;

void CategorieDebitCreditDTX::Init() {}

void CategorieDebitCreditDTX::Copy(const CategorieDebitCreditDTX& other)
{
    if (&other == this)
        return;
    Categorie = other.Categorie;
    AccountList = other.AccountList;
    Font = other.Font;
    HideAllExpenditure = other.HideAllExpenditure;
    DebitCredit = other.DebitCredit;
}

CategorieDebitCreditDTX& CategorieDebitCreditDTX::operator=(const CategorieDebitCreditDTX& other)
{
    Copy(other);
    return *this;
}

bool CategorieDebitCreditDTX::operator==(const CategorieDebitCreditDTX& other) const
{
    return Categorie == other.Categorie && AccountList == other.AccountList && Font == other.Font &&
           HideAllExpenditure == other.HideAllExpenditure && DebitCredit == other.DebitCredit;
}
