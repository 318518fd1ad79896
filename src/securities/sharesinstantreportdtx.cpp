#include "securities/sharesinstantreportdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SharesInstantReportDTX, wxObject);

SharesInstantReportDTX::SharesInstantReportDTX() = default;

SharesInstantReportDTX::SharesInstantReportDTX(const SharesInstantReportDTX& other) : wxObject()
{
    Copy(other);
}

SharesInstantReportDTX::~SharesInstantReportDTX() = default;

void SharesInstantReportDTX::Init() {}

void SharesInstantReportDTX::Copy(const SharesInstantReportDTX& other)
{
    if (&other == this)
        return;
    ExchangeCurrencies = other.ExchangeCurrencies;
    ExchangeRates = other.ExchangeRates;
    Font = other.Font;
    HighlightColour = other.HighlightColour;
    TitleSubject = other.TitleSubject;
    Currencies = other.Currencies;
    Exchanges = other.Exchanges;
    ShareNames = other.ShareNames;
    Quantities = other.Quantities;
    QuoteDates = other.QuoteDates;
    LatestQuotes = other.LatestQuotes;
}

SharesInstantReportDTX& SharesInstantReportDTX::operator=(const SharesInstantReportDTX& other)
{
    Copy(other);
    return *this;
}

bool SharesInstantReportDTX::operator==(const SharesInstantReportDTX& other) const
{
    return ExchangeCurrencies == other.ExchangeCurrencies && ExchangeRates == other.ExchangeRates &&
           Font == other.Font && HighlightColour == other.HighlightColour && TitleSubject == other.TitleSubject &&
           Currencies == other.Currencies && Exchanges == other.Exchanges && ShareNames == other.ShareNames &&
           Quantities == other.Quantities && QuoteDates == other.QuoteDates && LatestQuotes == other.LatestQuotes;
}
