#include "query/datedtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(DateDTX, wxObject);

namespace
{
bool Same(const wxDateTime& a, const wxDateTime& b)
{
    return a.IsValid() == b.IsValid() && (!a.IsValid() || a == b);
}
} // namespace

bool DateDTX::operator==(const DateDTX& other) const
{
    return Same(SelectedDate, other.SelectedDate) && Same(RangeStart, other.RangeStart) &&
           Same(RangeEnd, other.RangeEnd);
}

void DateDTX::Copy(const DateDTX& other)
{
    SelectedDate = other.SelectedDate;
    RangeStart = other.RangeStart;
    RangeEnd = other.RangeEnd;
}
