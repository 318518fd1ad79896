#include "qif/importquickenfiledtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ImportQuickenFileDTX, wxObject);

ImportQuickenFileDTX::ImportQuickenFileDTX() = default;

ImportQuickenFileDTX::ImportQuickenFileDTX(const ImportQuickenFileDTX& other) : wxObject()
{
    Copy(other);
}

ImportQuickenFileDTX::~ImportQuickenFileDTX() = default;

void ImportQuickenFileDTX::Init() {}

void ImportQuickenFileDTX::Copy(const ImportQuickenFileDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    ImportedTotal = other.ImportedTotal;
    SeparatorComma = other.SeparatorComma;
    OpenYearLabel = other.OpenYearLabel;
    ImportYear = other.ImportYear;
    AppName = other.AppName;
    DataFolder = other.DataFolder;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
    ImportAccount = other.ImportAccount;
    NextYearLabel = other.NextYearLabel;
    PrincipalCurrency = other.PrincipalCurrency;
    NextYearCreated = other.NextYearCreated;
}

ImportQuickenFileDTX& ImportQuickenFileDTX::operator=(const ImportQuickenFileDTX& other)
{
    Copy(other);
    return *this;
}

bool ImportQuickenFileDTX::operator==(const ImportQuickenFileDTX& other) const
{
    return Database == other.Database && ImportedTotal == other.ImportedTotal &&
           SeparatorComma == other.SeparatorComma && OpenYearLabel == other.OpenYearLabel &&
           ImportYear == other.ImportYear && AppName == other.AppName && DataFolder == other.DataFolder &&
           Font == other.Font && GlobalDatabase == other.GlobalDatabase && ImportAccount == other.ImportAccount &&
           NextYearLabel == other.NextYearLabel && PrincipalCurrency == other.PrincipalCurrency &&
           NextYearCreated == other.NextYearCreated;
}
