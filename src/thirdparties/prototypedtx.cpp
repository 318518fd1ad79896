#include "thirdparties/prototypedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(PrototypeDTX, wxObject);

PrototypeDTX::PrototypeDTX() = default;

PrototypeDTX::PrototypeDTX(const PrototypeDTX& other) : wxObject()
{
    Copy(other);
}

PrototypeDTX::~PrototypeDTX() = default;

void PrototypeDTX::Init() {}

void PrototypeDTX::Copy(const PrototypeDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    BankList = other.BankList;
    Instrument = other.Instrument;
    InstrumentList = other.InstrumentList;
    Banque = other.Banque;
    Tier = other.Tier;
    DbTermsLocal = other.DbTermsLocal;
    Categorie = other.Categorie;
    CategoryList = other.CategoryList;
    ShowBank = other.ShowBank;
    DbTermsEnglish = other.DbTermsEnglish;
    Font = other.Font;
}

PrototypeDTX& PrototypeDTX::operator=(const PrototypeDTX& other)
{
    Copy(other);
    return *this;
}

bool PrototypeDTX::operator==(const PrototypeDTX& other) const
{
    return Database == other.Database && BankList == other.BankList && Instrument == other.Instrument &&
           InstrumentList == other.InstrumentList && Banque == other.Banque && Tier == other.Tier &&
           DbTermsLocal == other.DbTermsLocal && Categorie == other.Categorie &&
           CategoryList == other.CategoryList && ShowBank == other.ShowBank &&
           DbTermsEnglish == other.DbTermsEnglish && Font == other.Font;
}
