#include "reconciliation/rapprochementdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(RapprochementDTX, wxObject);

RapprochementDTX::RapprochementDTX() = default;

RapprochementDTX::RapprochementDTX(const RapprochementDTX& other) : wxObject()
{
    Copy(other);
}

RapprochementDTX& RapprochementDTX::operator=(const RapprochementDTX& other)
{
    Copy(other);
    return *this;
}

bool RapprochementDTX::operator==(const RapprochementDTX& other) const
{
    return Database == other.Database && AccountList == other.AccountList && DbFilePrefix == other.DbFilePrefix &&
           Font == other.Font && YearList == other.YearList && DataFolder == other.DataFolder;
}

void RapprochementDTX::Copy(const RapprochementDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    AccountList = other.AccountList;
    DbFilePrefix = other.DbFilePrefix;
    Font = other.Font;
    YearList = other.YearList;
    DataFolder = other.DataFolder;
}

void RapprochementDTX::Init()
{
}
