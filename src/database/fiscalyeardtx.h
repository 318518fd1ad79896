#pragma once
// What the fiscal-year dialog receives and gives back.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class FiscalYearDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(FiscalYearDTX);

public:
    wxFont Font;
    long MonthEnd = 0;   // last month (1-12), set by OK
    long MonthStart = 0; // first month (1-12)
    // The caller's list: "All" first, then the twelve month names.
    wxArrayString* MonthList = nullptr;
};
