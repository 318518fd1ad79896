#include "thirdparties/instrumentsdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(InstrumentsDTX, wxObject);

InstrumentsDTX::InstrumentsDTX() = default;

InstrumentsDTX::InstrumentsDTX(const InstrumentsDTX& other) : wxObject()
{
    Copy(other);
}

InstrumentsDTX::~InstrumentsDTX() = default;

void InstrumentsDTX::Init() {}

void InstrumentsDTX::Copy(const InstrumentsDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    DbTermsEnglish = other.DbTermsEnglish;
    Font = other.Font;
    Language = other.Language;
    ReloadAccount = other.ReloadAccount;
    DbTermsLocal = other.DbTermsLocal;
}

InstrumentsDTX& InstrumentsDTX::operator=(const InstrumentsDTX& other)
{
    Copy(other);
    return *this;
}

bool InstrumentsDTX::operator==(const InstrumentsDTX& other) const
{
    return Database == other.Database && DbTermsEnglish == other.DbTermsEnglish && Font == other.Font &&
           Language == other.Language && ReloadAccount == other.ReloadAccount && DbTermsLocal == other.DbTermsLocal;
}
