#include "printing/selectmonthtoprintdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(SelectMonthToPrintDTX, wxObject);

SelectMonthToPrintDTX::SelectMonthToPrintDTX() = default;

SelectMonthToPrintDTX::SelectMonthToPrintDTX(const SelectMonthToPrintDTX& other) : wxObject()
{
    Copy(other);
}

SelectMonthToPrintDTX& SelectMonthToPrintDTX::operator=(const SelectMonthToPrintDTX& other)
{
    Copy(other);
    return *this;
}

bool SelectMonthToPrintDTX::operator==(const SelectMonthToPrintDTX& other) const
{
    return PageSetup == other.PageSetup && HidePageSetup == other.HidePageSetup && Font == other.Font &&
           LastMonth == other.LastMonth && MonthList == other.MonthList &&
           SelectedMonth == other.SelectedMonth && FirstMonth == other.FirstMonth &&
           PageSetupPressed == other.PageSetupPressed;
}

void SelectMonthToPrintDTX::Copy(const SelectMonthToPrintDTX& other)
{
    if (&other == this)
        return;
    PageSetup = other.PageSetup;
    HidePageSetup = other.HidePageSetup;
    Font = other.Font;
    LastMonth = other.LastMonth;
    MonthList = other.MonthList;
    SelectedMonth = other.SelectedMonth;
    FirstMonth = other.FirstMonth;
    PageSetupPressed = other.PageSetupPressed;
}

void SelectMonthToPrintDTX::Init()
{
}
