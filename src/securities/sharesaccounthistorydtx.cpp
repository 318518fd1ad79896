#include "securities/sharesaccounthistorydtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SharesAccountHistoryDTX, wxObject);

SharesAccountHistoryDTX::SharesAccountHistoryDTX() = default;

SharesAccountHistoryDTX::SharesAccountHistoryDTX(const SharesAccountHistoryDTX& other) : wxObject()
{
    Copy(other);
}

SharesAccountHistoryDTX::~SharesAccountHistoryDTX() = default;

void SharesAccountHistoryDTX::Init() {}

void SharesAccountHistoryDTX::Copy(const SharesAccountHistoryDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    Account = other.Account;
    BaseFiles = other.BaseFiles;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
    RowColour = other.RowColour;
    ShareNames = other.ShareNames;
}

SharesAccountHistoryDTX& SharesAccountHistoryDTX::operator=(const SharesAccountHistoryDTX& other)
{
    Copy(other);
    return *this;
}

bool SharesAccountHistoryDTX::operator==(const SharesAccountHistoryDTX& other) const
{
    return Database == other.Database &&
           Account == other.Account &&
           BaseFiles == other.BaseFiles &&
           Font == other.Font &&
           GlobalDatabase == other.GlobalDatabase &&
           RowColour == other.RowColour &&
           ShareNames == other.ShareNames;
}
