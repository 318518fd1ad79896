#include "database/yearsdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(YearsDTX, wxObject);

YearsDTX::YearsDTX()
    : SelectedIndex(0), CalendarExercise(false), YearList(nullptr), CurrentList(nullptr)
{
    Init();
}

YearsDTX::YearsDTX(const YearsDTX& other) : wxObject()
{
    Copy(other);
}

YearsDTX& YearsDTX::operator=(const YearsDTX& other)
{
    Copy(other);
    return *this;
}

bool YearsDTX::operator==(const YearsDTX& other) const
{
    return Font == other.Font && SelectedIndex == other.SelectedIndex && Label == other.Label &&
           CalendarExercise == other.CalendarExercise && AccountType == other.AccountType &&
           YearList == other.YearList && CurrentList == other.CurrentList;
}

void YearsDTX::Copy(const YearsDTX& other)
{
    Font = other.Font;
    SelectedIndex = other.SelectedIndex;
    Label = other.Label;
    CalendarExercise = other.CalendarExercise;
    AccountType = other.AccountType;
    YearList = other.YearList;
    CurrentList = other.CurrentList;
}

void YearsDTX::Init()
{
}
