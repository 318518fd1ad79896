#include "thirdparties/gestionprototypesdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GestionPrototypesDTX, wxObject);

GestionPrototypesDTX::GestionPrototypesDTX() = default;

GestionPrototypesDTX::GestionPrototypesDTX(const GestionPrototypesDTX& other) : wxObject()
{
    Copy(other);
}

GestionPrototypesDTX::~GestionPrototypesDTX() = default;

void GestionPrototypesDTX::Init() {}

void GestionPrototypesDTX::Copy(const GestionPrototypesDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    BankList = other.BankList;
    ShowBankColumn = other.ShowBankColumn;
    DbTermsEnglish = other.DbTermsEnglish;
    Font = other.Font;
    OddRowColour = other.OddRowColour;
    EvenRowColour = other.EvenRowColour;
    CategoryList = other.CategoryList;
    InstrumentList = other.InstrumentList;
    DbTermsLocal = other.DbTermsLocal;
}

GestionPrototypesDTX& GestionPrototypesDTX::operator=(const GestionPrototypesDTX& other)
{
    Copy(other);
    return *this;
}

bool GestionPrototypesDTX::operator==(const GestionPrototypesDTX& other) const
{
    return Database == other.Database && BankList == other.BankList && ShowBankColumn == other.ShowBankColumn &&
           DbTermsEnglish == other.DbTermsEnglish && Font == other.Font && OddRowColour == other.OddRowColour &&
           EvenRowColour == other.EvenRowColour && CategoryList == other.CategoryList &&
           InstrumentList == other.InstrumentList && DbTermsLocal == other.DbTermsLocal;
}
