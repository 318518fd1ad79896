#include "thirdparties/gestiontiersdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GestionTiersDTX, wxObject);

GestionTiersDTX::GestionTiersDTX() = default;

GestionTiersDTX::GestionTiersDTX(const GestionTiersDTX& other) : wxObject()
{
    Copy(other);
}

GestionTiersDTX::~GestionTiersDTX() = default;

void GestionTiersDTX::Init() {}

void GestionTiersDTX::Copy(const GestionTiersDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    CurrentYear = other.CurrentYear;
    DataFolder = other.DataFolder;
    TiersModified = other.TiersModified;
    YearDatabases = other.YearDatabases;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
    OddRowColour = other.OddRowColour;
    EvenRowColour = other.EvenRowColour;
    ReloadAccount = other.ReloadAccount;
    ThirdPartyList = other.ThirdPartyList;
    RenamedFrom = other.RenamedFrom;
    RenamedTo = other.RenamedTo;
}

GestionTiersDTX& GestionTiersDTX::operator=(const GestionTiersDTX& other)
{
    Copy(other);
    return *this;
}

bool GestionTiersDTX::operator==(const GestionTiersDTX& other) const
{
    return Database == other.Database && CurrentYear == other.CurrentYear && DataFolder == other.DataFolder &&
           TiersModified == other.TiersModified && YearDatabases == other.YearDatabases && Font == other.Font &&
           GlobalDatabase == other.GlobalDatabase && OddRowColour == other.OddRowColour &&
           EvenRowColour == other.EvenRowColour && ReloadAccount == other.ReloadAccount &&
           ThirdPartyList == other.ThirdPartyList && RenamedFrom == other.RenamedFrom &&
           RenamedTo == other.RenamedTo;
}
