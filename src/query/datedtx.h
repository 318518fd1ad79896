#pragma once
// In: the first and last day the calendar offers (invalid: no limit).
// Out: the day chosen with OK or a double click.

#include <wx/datetime.h>
#include <wx/object.h>

class DateDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(DateDTX);

public:
    DateDTX() = default;
    DateDTX(const DateDTX& other) : wxObject() { Copy(other); }
    ~DateDTX() override = default;
    DateDTX& operator=(const DateDTX& other)
    {
        Copy(other);
        return *this;
    }
    bool operator==(const DateDTX& other) const;
    void Copy(const DateDTX& other);
    void Init() {}

    wxDateTime SelectedDate;
    wxDateTime RangeStart;
    wxDateTime RangeEnd;
};
