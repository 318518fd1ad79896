#pragma once
// In: the first and last day the calendar offers (invalid: no limit).
// Out: the day chosen with OK or a double click.

#include <wx/datetime.h>
#include <wx/object.h>

class DateDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(DateDTX);

public:
    wxDateTime SelectedDate;
    wxDateTime RangeStart;
    wxDateTime RangeEnd;
};
