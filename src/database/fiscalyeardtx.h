#pragma once
// What the fiscal-year dialog receives and gives back.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class FiscalYearDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(FiscalYearDTX);

public:
    FiscalYearDTX();
    FiscalYearDTX(const FiscalYearDTX& other);
    FiscalYearDTX& operator=(const FiscalYearDTX& other);
    bool operator==(const FiscalYearDTX& other) const;
    void Copy(const FiscalYearDTX& other);
    void Init();

    wxFont Font;
    long MonthEnd;   // last month (1-12), set by OK
    long MonthStart; // first month (1-12)
    // The caller's list: "All" first, then the twelve month names.
    wxArrayString* MonthList;
};
