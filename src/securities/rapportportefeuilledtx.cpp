#include "securities/rapportportefeuilledtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(RapportPortefeuilleDTX, wxObject);

RapportPortefeuilleDTX::RapportPortefeuilleDTX() = default;

RapportPortefeuilleDTX::RapportPortefeuilleDTX(const RapportPortefeuilleDTX& other) : wxObject()
{
    Copy(other);
}

RapportPortefeuilleDTX::~RapportPortefeuilleDTX() = default;

void RapportPortefeuilleDTX::Init() {}

void RapportPortefeuilleDTX::Copy(const RapportPortefeuilleDTX& other)
{
    if (&other == this)
        return;
    AccountList = other.AccountList;
    Database = other.Database;
    DbTermsEnglish = other.DbTermsEnglish;
    BaseFileList = other.BaseFileList;
    ShareExchangeCodes = other.ShareExchangeCodes;
    ShareExchanges = other.ShareExchanges;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
    MonthLabels = other.MonthLabels;
    EvenRowColour = other.EvenRowColour;
    ShareQuotes = other.ShareQuotes;
    PrincipalCurrency = other.PrincipalCurrency;
    ShareCurrencies = other.ShareCurrencies;
    ShareIsinCodes = other.ShareIsinCodes;
    SeparatorComma = other.SeparatorComma;
    DisplayPageSetupDialog = other.DisplayPageSetupDialog;
    ShareNames = other.ShareNames;
    ShareQuoteDates = other.ShareQuoteDates;
    SharePampTexts = other.SharePampTexts;
    DbTermsLocal = other.DbTermsLocal;
    ShareQuantities = other.ShareQuantities;
    DetailOddRowColour = other.DetailOddRowColour;
    OddRowColour = other.OddRowColour;
    DateDisplayMode = other.DateDisplayMode;
    DetailEvenRowColour = other.DetailEvenRowColour;
}

RapportPortefeuilleDTX& RapportPortefeuilleDTX::operator=(const RapportPortefeuilleDTX& other)
{
    Copy(other);
    return *this;
}

bool RapportPortefeuilleDTX::operator==(const RapportPortefeuilleDTX& other) const
{
    return AccountList == other.AccountList &&
           Database == other.Database &&
           DbTermsEnglish == other.DbTermsEnglish &&
           BaseFileList == other.BaseFileList &&
           ShareExchangeCodes == other.ShareExchangeCodes &&
           ShareExchanges == other.ShareExchanges &&
           Font == other.Font &&
           GlobalDatabase == other.GlobalDatabase &&
           MonthLabels == other.MonthLabels &&
           EvenRowColour == other.EvenRowColour &&
           ShareQuotes == other.ShareQuotes &&
           PrincipalCurrency == other.PrincipalCurrency &&
           ShareCurrencies == other.ShareCurrencies &&
           ShareIsinCodes == other.ShareIsinCodes &&
           SeparatorComma == other.SeparatorComma &&
           DisplayPageSetupDialog == other.DisplayPageSetupDialog &&
           ShareNames == other.ShareNames &&
           ShareQuoteDates == other.ShareQuoteDates &&
           SharePampTexts == other.SharePampTexts &&
           DbTermsLocal == other.DbTermsLocal &&
           ShareQuantities == other.ShareQuantities &&
           DetailOddRowColour == other.DetailOddRowColour &&
           OddRowColour == other.OddRowColour &&
           DateDisplayMode == other.DateDisplayMode &&
           DetailEvenRowColour == other.DetailEvenRowColour;
}
