#include "reports/globalreportdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(GlobalReportDTX, wxObject);

void GlobalReportDTX::Copy(const GlobalReportDTX& other)
{
    Database = other.Database;
    GlobalDatabase = other.GlobalDatabase;
    Font = other.Font;
    PrincipalCurrency = other.PrincipalCurrency;
    ShareNames = other.ShareNames;
    ShareQuantities = other.ShareQuantities;
    ShareExchanges = other.ShareExchanges;
    ShareExchangeCodes = other.ShareExchangeCodes;
    ShareIsinCodes = other.ShareIsinCodes;
    ShareCurrencies = other.ShareCurrencies;
    LatestQuotes = other.LatestQuotes;
    QuoteDates = other.QuoteDates;
    ColourLightBlue = other.ColourLightBlue;
    ColourLightGreen = other.ColourLightGreen;
    ColourDarkGreen = other.ColourDarkGreen;
    ColourLightGrey = other.ColourLightGrey;
}

bool GlobalReportDTX::operator==(const GlobalReportDTX& other) const
{
    return Database == other.Database && GlobalDatabase == other.GlobalDatabase && Font == other.Font &&
           PrincipalCurrency == other.PrincipalCurrency && ShareNames == other.ShareNames &&
           ShareQuantities == other.ShareQuantities && ShareExchanges == other.ShareExchanges &&
           ShareExchangeCodes == other.ShareExchangeCodes && ShareIsinCodes == other.ShareIsinCodes &&
           ShareCurrencies == other.ShareCurrencies && LatestQuotes == other.LatestQuotes &&
           QuoteDates == other.QuoteDates && ColourLightBlue == other.ColourLightBlue &&
           ColourLightGreen == other.ColourLightGreen && ColourDarkGreen == other.ColourDarkGreen &&
           ColourLightGrey == other.ColourLightGrey;
}
