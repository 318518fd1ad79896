// Date texts: conversions between display and stored form, month moves,
// fiscal-year tests.

#include "foundation/dates.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cerrno>
#include <cwchar>

namespace
{

// The parts of the last date read by this module's functions.
long lYear = 0;
// The functions that read into these parts overwrite them even when they then reject the date, so
// their values hold only until the next such call.
long lMonth = 0;
long lDay = 0;

// Indexed by month number from 1. The 0 entry lets DaysInMonth(0) answer 0, and February has its
// common-year length, which MonthLength raises in leap years.
const int daysInMonths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The n characters at p, cut short at the end, empty beyond it.
wxString Chars(const wxString& text, size_t p, size_t n)
{
    if (p >= text.length())
        return wxString();
    return text.substr(p, n);
}

// Base-10 reading as the toolkit does it, except that a text with no
// numeric start leaves the destination alone. A numeric start followed by
// other characters is written but does not count as a number.
bool ReadNumber(const wxString& text, long* out)
{
    // Must outlive start and end, which point into it.
    const wxWCharBuffer buffer = text.wc_str();
    const wchar_t* start = buffer.data();
    wchar_t* end = nullptr;
    // wcstol sets errno on overflow but does not clear it on success, so an older ERANGE would
    // otherwise fail a good number.
    errno = 0;
    const long value = std::wcstol(start, &end, 10);
    if (end == start)
        return false;
    *out = value;
    // "2024" gives true. "20x" stores 20 and gives false. An overflowing text stores the nearest
    // long and gives false. Leading blanks and a sign are accepted, as wcstol does.
    return *end == L'\0' && errno != ERANGE;
}

bool IsLeapYear(long year)
{
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The 0 for a month outside 1 to 12 makes the day test in IsCalendarDate fail, so the month needs
// no test of its own there.
long MonthLength(long year, long month)
{
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : daysInMonths[month];
}

bool IsCalendarDate(long year, long month, long day)
{
    return year >= 1 && year <= 9999 && day >= 1 && day <= MonthLength(year, month);
}

// Days since 1970-01-01 of a Gregorian date, and back (H. Hinnant's
// algorithms): plain integer arithmetic, so no daylight-saving hour can
// push a midnight into the previous day.
long DaysFromCivil(long y, long m, long d)
{
    // Years are counted from March, which puts the leap day at the end. January and February
    // therefore belong to the year before.
    y -= m <= 2;
    // Division rounds toward zero, so a negative year is shifted first to land in the era below
    // it.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // The 153 formula gives the days before a month counted from March: April is month 1, (153 +
    // 2) / 5 = 31.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080. Then 4 * 146097 + 135080
    // = 719468, and the result is 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, long* y, long* m, long* d)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes out the leap days before dividing, so the result stays within 0 to 399. The last day
    // of an era, 146096, gives (146096 - 100 + 4 - 1) / 365 = 399.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = yoe + era * 400 + (*m <= 2);
}

// Moves a valid date by months (the day clamped to the month reached), then
// by days. False when the result leaves the years the toolkit handles.
bool MoveDate(long* year, long* month, long* day, long months, long days)
{
    // Year and month become one count of months: 2024-01-31 plus one month is 24289, which splits
    // into year 2024 and month 2, and the day is clamped to 29.
    long index = *year * 12 + (*month - 1) + months;
    // Rounds down for negative counts too, so m stays within 1 to 12: index -1 gives year -1,
    // month 12.
    long y = index >= 0 ? index / 12 : -((-index + 11) / 12);
    long m = index - y * 12 + 1;
    long d = std::min(*day, MonthLength(y, m));
    CivilFromDays(DaysFromCivil(y, m, d) + days, &y, &m, &d);
    // The caller's values are written only after this test, so a failed move leaves them as they
    // were.
    if (!IsCalendarDate(y, m, d))
        return false;
    *year = y;
    *month = m;
    *day = d;
    return true;
}

// Needs a date that IsCalendarDate accepts; callers test it first. wxDateTime counts months from
// 0, hence the subtraction.
wxDateTime MidnightOf(long year, long month, long day)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                      static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year));
}

wxString FormatIso(long year, long month, long day)
{
    return wxString::Format("%04ld-%02ld-%02ld", year, month, day);
}

void Tell(const wxString& message)
{
    wxMessageBox(message, _("Message"), wxOK | wxCENTRE);
}

} // namespace

bool ExplodeIsoDate(wxString text, long* year, long* month, long* day)
{
    // With hyphens gone, "2024-03-05" and "20240305" read alike. Parts need their leading zeros:
    // "2024-3-5" becomes "202435", whose month reads as 35 and whose day is missing. Characters
    // after the eighth are ignored.
    text.Replace("-", "");
    if (!ReadNumber(Chars(text, 0, 4), year))
        return false;
    if (!ReadNumber(Chars(text, 4, 2), month))
        return false;
    return ReadNumber(Chars(text, 6, 2), day);
}

// Reads day, month, then year, so a bad month leaves the year's destination untouched.
// "05-03-2024" becomes "05032024" and gives 5, 3, 2024.
bool ExplodeNonIsoDate(wxString text, long* year, long* month, long* day)
{
    text.Replace("-", "");
    if (!ReadNumber(Chars(text, 0, 2), day))
        return false;
    if (!ReadNumber(Chars(text, 2, 2), month))
        return false;
    return ReadNumber(Chars(text, 4, 4), year);
}

wxString ConvertToYMD(wxString text, int mode)
{
    if (text.empty() || mode == 0)
        return text;
    // "05-03-2024" gives "2024-03-05". The separators at positions 2 and 5 are skipped unread, so
    // "/" works as well.
    if (mode == 1)
        return Chars(text, 6, 4) + "-" + Chars(text, 3, 2) + "-" + Chars(text, 0, 2);
    return Chars(text, 6, 4) + "-" + Chars(text, 0, 2) + "-" + Chars(text, 3, 2);
}

wxString ConvertFromYMD(wxString iso, int mode)
{
    if (iso.empty() || mode == 0)
        return iso;
    if (mode == 1)
        return Chars(iso, 8, 2) + "-" + Chars(iso, 5, 2) + "-" + Chars(iso, 0, 4);
    return Chars(iso, 5, 2) + "-" + Chars(iso, 8, 2) + "-" + Chars(iso, 0, 4);
}

bool WithinExercise(long firstYear, long firstMonth, long lastYear, long lastMonth, wxString iso)
{
    // The range test comes before any wxDateTime is built, because ExplodeIsoDate accepts numbers
    // such as month 35.
    if (!ExplodeIsoDate(iso, &lYear, &lMonth, &lDay) || !IsCalendarDate(lYear, lMonth, lDay))
        return false;
    if (!IsCalendarDate(firstYear, firstMonth, 1) || !IsCalendarDate(lastYear, lastMonth, 1))
        return false;
    const wxDateTime start = MidnightOf(firstYear, firstMonth, 1);
    // Both this bound and the date are at midnight, so the last day of the last month still counts
    // as inside.
    const wxDateTime end = MidnightOf(lastYear, lastMonth, MonthLength(lastYear, lastMonth));
    const wxDateTime date = MidnightOf(lYear, lMonth, lDay);
    return start <= date && date <= end;
}

wxString DateFuture(wxString date, int months, int days, bool* flag)
{
    if (flag != nullptr)
        *flag = false;
    // Parts left over from an earlier call must never stand in for a date
    // that cannot be read.
    const bool read = date.find('-') == 4 ? ExplodeIsoDate(date, &lYear, &lMonth, &lDay)
                                          : ExplodeNonIsoDate(date, &lYear, &lMonth, &lDay);
    if (!read)
    {
        // Clears what the failed read may have left half written, so no later use sees a mix of
        // two dates.
        lYear = lMonth = lDay = 0;
        return wxString();
    }

    // Day 32 sorts after each real day of its month and before the next month: "2024-03-31" <
    // "2024-03-32" < "2024-04-01". The range test below is not reached, so this is a text bound
    // and not a date to convert.
    if (months == 0 && days == -1)
        return wxString::Format("%ld-%02ld-32", lYear, lMonth);

    if (!IsCalendarDate(lYear, lMonth, lDay))
        return wxString();
    // The move works on copies, so the shared parts keep the date that was read, not the one
    // reached.
    long y = lYear, m = lMonth, d = lDay;
    if (!MoveDate(&y, &m, &d, months, days))
        return wxString();
    return MidnightOf(y, m, d).Format("%Y-%m-%d");
}

wxString HorizonCutoff(const wxString& todayIso, long days)
{
    const long limit = 4000000; // more days than the calendar holds
    wxString cutoff;
    // The limit is tested before the cast, so the value fits an int and the day arithmetic cannot
    // overflow.
    if (days > -limit && days < limit)
        cutoff = DateFuture(todayIso, 0, static_cast<int>(days));
    // An unreadable todayIso also leaves cutoff empty and gets the same bounds. Only days == 0 can
    // return an empty text.
    if (cutoff.empty() && days > 0)
        cutoff = "9999-12-31";
    else if (cutoff.empty() && days < 0)
        cutoff = "0000-00-00";
    return cutoff;
}

wxString ConvertFromMDY2DMY(wxString text)
{
    // "03/25/2024" gives "25/03/2024".
    return wxString::Format("%s/%s/%s", Chars(text, 3, 2), Chars(text, 0, 2), Chars(text, 6, 4));
}

wxString ConvertFromExplicitDateToIsoDate(wxString text, const wxArrayString& monthNames)
{
    const wxString abbreviation = Chars(text, 3, 3);
    // The comparison is case-sensitive and the first match wins.
    for (size_t i = 0; i < monthNames.GetCount(); ++i)
        if (Chars(monthNames[i], 0, 3) == abbreviation)
            return wxString::Format("%s-%02d-%s", Chars(text, 7, 4), static_cast<int>(i),
                                    Chars(text, 0, 2));
    return wxString();
}

wxDateTime IsoToDateTime(wxString iso)
{
    // Locals keep the shared parts unchanged. The fixed positions 5 and 8 need a separator in
    // between, so "20240305" is invalid here although ExplodeIsoDate reads it.
    long year = 0, month = 0, day = 0;
    if (!ReadNumber(Chars(iso, 0, 4), &year) || !ReadNumber(Chars(iso, 5, 2), &month) ||
        !ReadNumber(Chars(iso, 8, 2), &day) || !IsCalendarDate(year, month, day))
        return wxInvalidDateTime;
    return MidnightOf(year, month, day);
}

// Looks at the form only: the day may reach 31 in each month, so "2024-02-31" passes, and the
// separators are not tested.
bool IsIsoDateFormat(wxString text)
{
    long year = 0, month = 0, day = 0;
    return ReadNumber(Chars(text, 0, 4), &year) && ReadNumber(Chars(text, 5, 2), &month) &&
           month >= 1 && month <= 12 && ReadNumber(Chars(text, 8, 2), &day) && day >= 1 &&
           day <= 31;
}

// Stricter on hyphens and on the year, but 00 is accepted for month and day, so "2024-00-00"
// passes.
bool EnFormatDateIso(wxString text)
{
    long year = 0, month = 0, day = 0;
    return ReadNumber(Chars(text, 0, 4), &year) && year >= 2000 && Chars(text, 4, 1) == "-" &&
           ReadNumber(Chars(text, 5, 2), &month) && month >= 0 && month <= 12 &&
           Chars(text, 7, 1) == "-" && ReadNumber(Chars(text, 8, 2), &day) && day >= 0 &&
           day <= 31;
}

bool CheckAnnee(wxTextCtrl* field, long referenceYear)
{
    const wxString value = field->GetValue();
    if (value.length() < 4)
        return false;
    long year = 0;
    if (!ReadNumber(value, &year))
    {
        Tell(_("Digits only"));
        return false;
    }
    // Only a warning: with reference 2024, the year 2023 shows the message and is still accepted.
    if (year != referenceYear && year != referenceYear + 1)
        Tell(_("Check that the year is right"));
    return true;
}

wxString IsoDateTowxDateTime(wxString iso, int days, int months, int weeks, int years)
{
    wxDateTime date;
    if (IsoDateTowxDateTime(date, iso, days, months, weeks, years).empty())
        return wxString();
    return date.Format("%Y-%m-%d");
}

wxString IsoDateTowxDateTime(wxDateTime& date, wxString iso, int days, int months, int weeks,
                             int years)
{
    // Set first, so that each failing return leaves the caller with an invalid date.
    date = wxInvalidDateTime;
    if (!ExplodeIsoDate(iso, &lYear, &lMonth, &lDay) || !IsCalendarDate(lYear, lMonth, lDay))
        return wxString();
    long y = lYear, m = lMonth, d = lDay;
    // Years and months go in as one count, so the day is clamped once: 2024-02-29 plus one year
    // and one month is 2025-03-29, not the 28th.
    if (!MoveDate(&y, &m, &d, 12L * years + months, 7L * weeks + days))
        return wxString();
    date = MidnightOf(y, m, d);
    return wxString::Format("%4d-%02d-%02d", date.GetYear(), static_cast<int>(date.GetMonth()) + 1,
                            static_cast<int>(date.GetDay()));
}

void GetRange(wxString label, const wxArrayString& monthNames, wxString* firstYear,
              wxString* firstMonth, wxString* lastYear, wxString* lastMonth)
{
    const size_t dash = label.find('-');
    if (dash == wxString::npos)
    {
        *firstYear = label;
        *lastYear = label;
        *firstMonth = "01";
        *lastMonth = "12";
        return;
    }
    auto monthNumber = [&](const wxString& name) {
        // The array index is the month number. A name that is not found gives "-1".
        return wxString::Format("%02d", monthNames.Index(name, true));
    };
    // "July 2023 - June 2024"
    const size_t blank1 = label.find(' ');
    const wxString name1 = label.substr(0, blank1);
    wxString year1;
    if (blank1 != wxString::npos && blank1 < dash)
        year1 = label.substr(blank1 + 1, label.find('-', blank1) - blank1 - 1);
    // In the sample label the cut from the first blank to the dash is "2023 ", so the blank at its
    // end must go.
    year1.Trim(true);

    const size_t blank2 = label.find(' ', dash);
    const size_t blank3 = blank2 == wxString::npos ? wxString::npos : label.find(' ', blank2 + 2);
    wxString name2, year2;
    if (blank2 != wxString::npos)
        name2 = blank3 == wxString::npos ? label.substr(blank2 + 1)
                                         : label.substr(blank2 + 1, blank3 - blank2 - 1);
    if (blank3 != wxString::npos)
        year2 = label.substr(blank3 + 1);

    *firstMonth = monthNumber(name1);
    *firstYear = year1;
    *lastMonth = monthNumber(name2);
    *lastYear = year2;
}

int DaysInMonth(int month)
{
    return month >= 0 && month <= 12 ? daysInMonths[month] : 0;
}

wxString DaysInMonth(int month, int year)
{
    // A month outside 1 to 12 gives "00".
    return wxString::Format("%02d", static_cast<int>(MonthLength(year, month)));
}

// Writes the shared month and year and leaves lDay alone.
wxString DaysInMonth(wxString month, wxString year)
{
    ReadNumber(month, &lMonth);
    ReadNumber(year, &lYear);
    return DaysInMonth(static_cast<int>(lMonth), static_cast<int>(lYear));
}

bool CheckDate(wxString text, wxString* isoOut, bool dayFirst)
{
    if (dayFirst)
        text = Chars(text, 4, 4) + Chars(text, 2, 2) + Chars(text, 0, 2);
    if (text.empty())
        return false;
    for (const char* skipped : {"-", "/", " "})
        text.Replace(skipped, "");
    long number = 0;
    // The second test refuses a sign, which ReadNumber would accept.
    if (!ReadNumber(text, &number) || text.find_first_not_of("0123456789") != wxString::npos)
    {
        Tell(_("Digits only"));
        return false;
    }
    if (text.length() < 8)
        return true;

    // The text now has at least eight digits, so each part is a number and the result needs no
    // test.
    ExplodeIsoDate(text, &lYear, &lMonth, &lDay);
    // Tested before the day, since MonthLength gives 0 for a bad month and the user would be told
    // the day is wrong.
    if (lMonth < 1 || lMonth > 12)
    {
        Tell(_("Wrong month"));
        return false;
    }
    if (lYear != wxDateTime::Today().GetYear())
    {
        const wxString question = wxString::Format(_("Confirm the year %ld"), lYear);
        if (wxMessageBox(question, _("Year"), wxYES_NO | wxCENTRE) != wxYES)
            return false;
    }
    if (lDay < 1 || lDay > MonthLength(lYear, lMonth))
    {
        Tell(_("Wrong day"));
        return false;
    }
    *isoOut = FormatIso(lYear, lMonth, lDay);
    return true;
}

bool CheckDate(wxTextCtrl* field, wxString* isoOut, bool dayFirst)
{
    wxString value = field->GetValue();
    value.Replace("-", "");
    // CheckDate works on its own copy, so value keeps the order the user typed. A wrong length is
    // refused without a message.
    if (value.length() != 8 || !CheckDate(value, isoOut, dayFirst))
        return false;
    // ChangeValue sends no text event, so the field's change handlers do not run again.
    field->ChangeValue(value);
    return true;
}
