#pragma once
// Data carried to the holdings grid: the caller's lists, by pointer.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class SharesInstantReportDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(SharesInstantReportDTX);

public:
    wxArrayString* ExchangeCurrencies = nullptr;
    std::vector<double>* ExchangeRates = nullptr; // same places; NaN for a missing rate
    wxFont Font;
    wxColour HighlightColour; // every second share row
    wxString TitleSubject;    // "*" of "Value (*)": the principal currency
    wxArrayString* Currencies = nullptr;
    wxArrayString* Exchanges = nullptr;
    wxArrayString* ShareNames = nullptr;
    std::vector<long long>* Quantities = nullptr;
    wxArrayString* QuoteDates = nullptr;
    wxArrayString* LatestQuotes = nullptr;
};
