#pragma once
// What the global report command hands its dialog: the two databases, the
// principal currency, the held shares and the frame's look.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

class GlobalReportDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(GlobalReportDTX);

public:
    wxSQLite3Database* Database = nullptr;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxFont Font;
    wxString PrincipalCurrency;
    wxArrayString* ShareNames = nullptr;
    std::vector<long long>* ShareQuantities = nullptr;
    wxArrayString* ShareExchanges = nullptr;
    wxArrayString* ShareExchangeCodes = nullptr;
    wxArrayString* ShareIsinCodes = nullptr;
    wxArrayString* ShareCurrencies = nullptr;
    wxArrayString* LatestQuotes = nullptr;
    wxArrayString* QuoteDates = nullptr;
    wxColour ColourLightBlue;
    wxColour ColourLightGreen;
    wxColour ColourDarkGreen;
    wxColour ColourLightGrey;
};
