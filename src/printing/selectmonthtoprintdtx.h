#pragma once
// In: which entries to offer (MonthList's "All", then the fiscal year's
// months from FirstMonth up to LastMonth), whether "Page Setup" is enabled
// or hidden, the font. Out: SelectedMonth (0 "All", else 1 to 12) and
// PageSetup set when the user asked for the page setup. The chooser starts
// on MonthToPropose's month for CurrentMonth.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class SelectMonthToPrintDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(SelectMonthToPrintDTX);

public:
    bool PageSetup = false;
    bool HidePageSetup = false;
    wxFont Font;
    int LastMonth = 0;  // month of the latest transaction, 0 for none
    wxArrayString* MonthList = nullptr;
    int SelectedMonth = 0;
    int FirstMonth = 1; // the fiscal year's first month
    bool PageSetupPressed = false; // out: "Page Setup" ended the chooser
    int CurrentMonth = 0; // today's month when today is in the year shown, else 0
};
