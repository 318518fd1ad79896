#pragma once
// Data carried to the portfolio report: the main window's held-share lists
// by pointer (the quote request writes its quotes and quote dates into
// them), the two databases and the look of the window.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

class RapportPortefeuilleDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(RapportPortefeuilleDTX);

public:
    wxArrayString* AccountList = nullptr; // securities accounts, for the drill-down
    wxSQLite3Database* Database = nullptr;
    wxArrayString* DbTermsEnglish = nullptr;
    wxArrayString* BaseFileList = nullptr;
    wxArrayString* ShareExchangeCodes = nullptr;
    wxArrayString* ShareExchanges = nullptr;
    wxFont Font;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxArrayString* MonthLabels = nullptr;
    wxColour EvenRowColour;
    wxArrayString* ShareQuotes = nullptr;
    wxString PrincipalCurrency;
    wxArrayString* ShareCurrencies = nullptr;
    wxArrayString* ShareIsinCodes = nullptr;
    bool SeparatorComma = false;
    bool DisplayPageSetupDialog = false;
    wxArrayString* ShareNames = nullptr;
    wxArrayString* ShareQuoteDates = nullptr;
    wxArrayString* SharePampTexts = nullptr;
    wxArrayString* DbTermsLocal = nullptr;
    std::vector<long long>* ShareQuantities = nullptr;
    wxColour DetailOddRowColour;
    wxColour OddRowColour;
    int DateDisplayMode = 0;
    wxColour DetailEvenRowColour;
};
