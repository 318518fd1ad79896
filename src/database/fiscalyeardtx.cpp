#include "database/fiscalyeardtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(FiscalYearDTX, wxObject);

FiscalYearDTX::FiscalYearDTX() : MonthEnd(0), MonthStart(0), MonthList(nullptr)
{
    Init();
}

FiscalYearDTX::FiscalYearDTX(const FiscalYearDTX& other) : wxObject()
{
    Copy(other);
}

FiscalYearDTX& FiscalYearDTX::operator=(const FiscalYearDTX& other)
{
    Copy(other);
    return *this;
}

bool FiscalYearDTX::operator==(const FiscalYearDTX& other) const
{
    return Font == other.Font && MonthEnd == other.MonthEnd && MonthStart == other.MonthStart &&
           MonthList == other.MonthList;
}

void FiscalYearDTX::Copy(const FiscalYearDTX& other)
{
    Font = other.Font;
    MonthEnd = other.MonthEnd;
    MonthStart = other.MonthStart;
    MonthList = other.MonthList;
}

void FiscalYearDTX::Init()
{
}
