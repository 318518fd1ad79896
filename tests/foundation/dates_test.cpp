// Date texts: display conversions, splitting, month moves, fiscal-year range
// and the typed-date checks.

#include "harness.h"
#include "messages.h"

#include "foundation/dates.h"

#include <wx/textctrl.h>

using namespace testsupport;

namespace
{
// One row for either direction of conversion. As the rows of both tests show, mode 0 passes the
// text through, 1 means day first, and 2 and 5 both mean month first.
struct Conversion
{
    const char* in;
    int mode;
    const char* out;
};
} // namespace

// The parts are cut by position and joined with dashes, without asking whether the text is a date.
// "2024" in mode 1 therefore has an empty day and month and gives "--2024", while an empty text
// stays empty instead of becoming two dashes.
TEST(DateDisplay, FromStoredForm)
{
    const Conversion cases[] = {
        {"2024-03-05", 0, "2024-03-05"}, {"2024-03-05", 1, "05-03-2024"},
        {"2024-03-05", 2, "03-05-2024"}, {"2024-03-05", 5, "03-05-2024"},
        {"anything", 0, "anything"},     {"", 1, ""},
        {"", 2, ""},                     {"2024", 1, "--2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertFromYMD(c.in, c.mode), wxString(c.out)) << c.in << " mode " << c.mode;
}

// Separators are skipped by position, so "/" and "-" read alike. In "5-3-2024" the year is taken
// from the seventh character on ("24"), the month from the fourth ("-2") and the day from the
// first ("5-"), which join to "24--2-5-".
TEST(DateDisplay, ToStoredForm)
{
    const Conversion cases[] = {
        {"05-03-2024", 1, "2024-03-05"}, {"05/03/2024", 1, "2024-03-05"},
        {"03-05-2024", 2, "2024-03-05"}, {"03-05-2024", 5, "2024-03-05"},
        {"2024-03-05", 0, "2024-03-05"}, {"", 1, ""},
        {"5-3-2024", 1, "24--2-5-"},  // fixed positions, no digit test
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertToYMD(c.in, c.mode), wxString(c.out)) << c.in << " mode " << c.mode;
}

// Dashes do not count towards the positions: "2024-3-5" reads as "202435", so the month is 35 and
// nothing is left for the day. Parts are read in the order of the text and reading stops at the
// first bad one, which is why "05-xx-2024" read day first sets the day but neither month nor year.
TEST(ExplodeDate, ReadsPartsAndLeavesUnreadOnesAlone)
{
    const struct
    {
        bool iso;
        const char* text;
        bool ok;
        long year, month, day; // -9 marks "unchanged"
    } cases[] = {
        {true, "2024-03-05", true, 2024, 3, 5},
        {true, "20240305", true, 2024, 3, 5},
        {true, "2024-13-45", true, 2024, 13, 45}, // no range test
        {true, "2024-3-5", false, 2024, 35, -9},  // no day left to read
        {true, "", false, -9, -9, -9},
        {true, "2024-0x-05", false, 2024, 0, -9}, // numeric start is still written
        {true, "abcd-03-05", false, -9, -9, -9},
        {false, "05-03-2024", true, 2024, 3, 5},
        {false, "05032024", true, 2024, 3, 5},
        {false, "", false, -9, -9, -9},
        {false, "05-xx-2024", false, -9, -9, 5},
    };
    for (const auto& c : cases)
    {
        // Set again for each row, so that a part left unwritten shows as -9 and not as the value
        // of the row before.
        long year = -9, month = -9, day = -9;
        const bool ok = c.iso ? ExplodeIsoDate(c.text, &year, &month, &day)
                              : ExplodeNonIsoDate(c.text, &year, &month, &day);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(year, c.year) << c.text;
        EXPECT_EQ(month, c.month) << c.text;
        EXPECT_EQ(day, c.day) << c.text;
    }
}

// Zero months with -1 day is a special request for the end of the month. Its day 32 is no real
// date, but as text it sorts after each day of that month and before the next month. With a month
// move, -1 is an ordinary day back: 15 January plus one month is 15 February, less a day is the
// 14th. A month move keeps the day unless the target month is shorter: 31 January 2024 plus 25
// months lands in February 2026 and is cut to the 28th.
TEST(DateFuture, MovesByMonthsThenDays)
{
    const struct
    {
        const char* date;
        int months, days;
        const char* out;
    } cases[] = {
        {"2024-02-10", 0, -1, "2024-02-32"}, // month-end bound
        {"2024-12-01", 0, -1, "2024-12-32"},
        {"2023-01-31", 1, 0, "2023-02-28"},
        {"2024-01-31", 1, 0, "2024-02-29"},
        {"2000-01-31", 1, 0, "2000-02-29"},
        {"2100-01-31", 1, 0, "2100-02-28"},
        {"2024-03-31", -1, 0, "2024-02-29"},
        {"2024-01-31", -2, 0, "2023-11-30"},
        {"2024-01-15", -13, 0, "2022-12-15"},
        {"2024-10-31", 4, 0, "2025-02-28"},
        {"2024-01-31", 25, 0, "2026-02-28"},
        {"2024-12-31", 0, 1, "2025-01-01"},
        {"2025-01-01", 0, -366, "2024-01-01"},
        {"2024-01-15", 1, -1, "2024-02-14"},
        {"2024-01-31", 1, 1, "2024-03-01"}, // clamp first, then the day
        {"2024-01-15", 0, 0, "2024-01-15"},
        {"2024-03-01", -1, 0, "2024-02-01"},
        {"2024-02-28", 0, 400, "2025-04-03"},
        {"15-01-2024", 0, 10, "2024-01-25"}, // day-first input, stored-form result
        {"15012024", 1, 0, "2024-02-15"},
        {"2024-02-30", 1, 0, ""},            // not a date
        {"garbage", 0, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateFuture(c.date, c.months, c.days), wxString(c.out))
            << c.date << " " << c.months << " " << c.days;
}

// An unreadable date never borrows the parts of the date read before it.
TEST(DateFuture, UnreadableDateAfterAReadableOne)
{
    for (const char* unreadable : {"15/01/2025", "", "2025/01/15", "--"})
        for (int months : {0, 1})
        {
            // A readable date goes first, so that its parts would show up in the next result if
            // they were kept. It is read again before the month-end request, which then also
            // follows a good date directly. ASSERT stops the test here because the next check
            // proves nothing without this one.
            ASSERT_EQ(DateFuture("2024-06-15", 0, 0), "2024-06-15");
            EXPECT_EQ(DateFuture(unreadable, months, 10), "") << unreadable;
            ASSERT_EQ(DateFuture("2024-06-15", 0, 0), "2024-06-15");
            EXPECT_EQ(DateFuture(unreadable, 0, -1), "") << unreadable << " month end";
        }
}

// Only -1 asks for the month end; -3 really goes back three days. Results outside the calendar
// become fixed texts that still sort correctly against stored dates: 3000000 days is over 8000
// years, past 9999, so it gives the highest date, and a huge negative count gives "0000-00-00",
// below any real one.
TEST(HorizonCutoff, DaysMonthEndAndBeyondTheCalendar)
{
    EXPECT_EQ(HorizonCutoff("2025-03-20", 15), "2025-04-04");
    EXPECT_EQ(HorizonCutoff("2025-03-20", -1), "2025-03-32");
    EXPECT_EQ(HorizonCutoff("2025-03-20", -3), "2025-03-17");
    // more days than the calendar holds: no cut-off, never an empty one
    for (long days : {3000000L, 2147483647L, 9223372036854775807L})
        EXPECT_EQ(HorizonCutoff("2025-03-20", days), "9999-12-31") << days;
    EXPECT_EQ(HorizonCutoff("2025-03-20", -2147483647L), "0000-00-00");
}

TEST(DateFuture, ClearsTheFlag)
{
    // Starts as true, so that false afterwards can only come from the call.
    bool flag = true;
    EXPECT_EQ(DateFuture("2024-01-15", 0, 0, &flag), "2024-01-15");
    EXPECT_FALSE(flag);
}

// Both end months belong to the range in full, from the first day of the one to the last day of
// the other, so a range ending in February 2000 must reach the 29th. A text that is no complete
// calendar date is outside, even when its year and month fit, as with "2024-06".
TEST(WithinExercise, JulyToJuneAndLeapDays)
{
    const struct
    {
        long y1, m1, y2, m2;
        const char* date;
        bool in;
    } cases[] = {
        {2023, 7, 2024, 6, "2024-06-30", true},  {2023, 7, 2024, 6, "2023-07-01", true},
        {2023, 7, 2024, 6, "2024-02-29", true},  {2023, 7, 2024, 6, "2024-07-01", false},
        {2023, 7, 2024, 6, "2023-06-30", false}, {2000, 1, 2000, 2, "2000-02-29", true},
        {2024, 1, 2024, 12, "2024-12-31", true}, {2024, 1, 2024, 12, "2025-01-01", false},
        {2024, 1, 2024, 12, "2023-02-29", false}, // not a calendar date
        {2024, 1, 2024, 12, "2024-13-01", false}, {2024, 1, 2024, 12, "", false},
        {2024, 1, 2024, 12, "2024-06", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithinExercise(c.y1, c.m1, c.y2, c.m2, c.date), c.in) << c.date;
}

// Given a year, the result is text and follows the leap-year rule; the month may be text with or
// without its leading zero. Given the month alone, the result is a number, February counts 28
// days, and month 0 yields 0.
TEST(DaysInMonth, GregorianFebruary)
{
    EXPECT_EQ(DaysInMonth(2, 2024), "29");
    EXPECT_EQ(DaysInMonth(2, 2000), "29"); // divisible by 400: a leap year
    EXPECT_EQ(DaysInMonth(2, 2100), "28");
    EXPECT_EQ(DaysInMonth(2, 2023), "28");
    EXPECT_EQ(DaysInMonth(4, 2024), "30");
    EXPECT_EQ(DaysInMonth("02", "2000"), "29");
    EXPECT_EQ(DaysInMonth("2", "1900"), "28");
    EXPECT_EQ(DaysInMonth(2), 28);
    EXPECT_EQ(DaysInMonth(0), 0);
    EXPECT_EQ(DaysInMonth(12), 31);
}

TEST(DateTexts, QuotePagesAndMonthNames)
{
    EXPECT_EQ(ConvertFromMDY2DMY("12/31/2024"), "31/12/2024");
    EXPECT_EQ(ConvertFromMDY2DMY("03/05/2024"), "05/03/2024");

    // The first entry is a heading, which puts January at index 1 and makes each index the month
    // number.
    wxArrayString english, french;
    english.Add("Months");
    french.Add("Mois");
    for (const char* m : {"January", "February", "March", "April", "May", "June", "July", "August",
                          "September", "October", "November", "December"})
        english.Add(m);
    for (const char* m : {"Janvier", "Fevrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout",
                          "Septembre", "Octobre", "Novembre", "Decembre"})
        french.Add(m);
    EXPECT_EQ(ConvertFromExplicitDateToIsoDate("05 Mar 2024", english), "2024-03-05");
    // The abbreviation is matched against the start of the listed names: "Mar" begins both "March"
    // and "Mars", while "Feb" does not begin "Fevrier", so the last case finds no month and gives
    // an empty text.
    EXPECT_EQ(ConvertFromExplicitDateToIsoDate("05 Mar 2024", french), "2024-03-05");
    EXPECT_EQ(ConvertFromExplicitDateToIsoDate("31 Dec 2024", english), "2024-12-31");
    EXPECT_EQ(ConvertFromExplicitDateToIsoDate("05 mar 2024", english), ""); // case counts
    EXPECT_EQ(ConvertFromExplicitDateToIsoDate("05 Feb 2024", french), "");
}

TEST(DateTexts, IsoToDateTimeIsLocalMidnight)
{
    const wxDateTime d = IsoToDateTime("2024-02-29");
    ASSERT_TRUE(d.IsValid());
    EXPECT_EQ(d, wxDateTime(29, wxDateTime::Feb, 2024));
    EXPECT_EQ(d.GetHour(), 0);
    EXPECT_EQ(d.GetMinute(), 0);
    EXPECT_FALSE(IsoToDateTime("2023-02-29").IsValid());
    EXPECT_FALSE(IsoToDateTime("").IsValid());
}

// The two checks are not interchangeable. The first takes "/" as well as "-" and refuses day 00;
// the second insists on "-", lets month and day be 00, and refuses the year 1999.
TEST(DateTexts, FormatTests)
{
    EXPECT_TRUE(IsIsoDateFormat("2024-03-05"));
    EXPECT_TRUE(IsIsoDateFormat("2024/12/31"));
    EXPECT_FALSE(IsIsoDateFormat("2024-13-05"));
    EXPECT_FALSE(IsIsoDateFormat("2024-03-00"));
    EXPECT_FALSE(IsIsoDateFormat("05-03-2024"));

    EXPECT_TRUE(EnFormatDateIso("2024-03-05"));
    EXPECT_TRUE(EnFormatDateIso("2024-00-00"));
    EXPECT_FALSE(EnFormatDateIso("1999-03-05"));
    EXPECT_FALSE(EnFormatDateIso("2024/03/05"));
    EXPECT_FALSE(EnFormatDateIso("2024-03-32"));
}

// The numbers are days, months, weeks and years, in that order: 25 December plus 3 days and 1 week
// is 10 days on, 4 January. Month and year moves are cut to the length of the target month, so 29
// February plus a year is the 28th.
TEST(DateTexts, MovesBySpan)
{
    EXPECT_EQ(IsoDateTowxDateTime("2024-01-31", 0, 1, 0, 0), "2024-02-29");
    EXPECT_EQ(IsoDateTowxDateTime("2024-02-29", 0, 0, 0, 1), "2025-02-28");
    EXPECT_EQ(IsoDateTowxDateTime("2024-12-25", 3, 0, 1, 0), "2025-01-04");
    EXPECT_EQ(IsoDateTowxDateTime("2024-03-31", 0, -1, 0, 0), "2024-02-29");
    EXPECT_EQ(IsoDateTowxDateTime("nonsense", 1, 0, 0, 0), "");

    wxDateTime moved;
    EXPECT_EQ(IsoDateTowxDateTime(moved, "2024-01-31", 1, 1, 0, 0), "2024-03-01");
    EXPECT_EQ(moved, wxDateTime(1, wxDateTime::Mar, 2024));
}

TEST(DateTexts, FiscalYearLabelRange)
{
    wxArrayString months;
    // The empty entry makes the index of a name its month number, so "July" gives "07". A name not
    // in the list gives "-1", as "Juillet" does below.
    months.Add("");
    for (const char* m : {"January", "February", "March", "April", "May", "June", "July", "August",
                          "September", "October", "November", "December"})
        months.Add(m);
    wxString y1, m1, y2, m2;
    // A label that is just a year stands for January to December of that year.
    GetRange("2024", months, &y1, &m1, &y2, &m2);
    EXPECT_EQ(y1 + " " + m1 + " " + y2 + " " + m2, "2024 01 2024 12");
    GetRange("July 2023 - June 2024", months, &y1, &m1, &y2, &m2);
    EXPECT_EQ(y1 + " " + m1 + " " + y2 + " " + m2, "2023 07 2024 06");
    GetRange("Juillet 2023 - June 2024", months, &y1, &m1, &y2, &m2);
    EXPECT_EQ(m1, "-1");
    // An odd label gives odd parts but nothing worse.
    GetRange("2023-2024", months, &y1, &m1, &y2, &m2);
    EXPECT_EQ(y2, "");
}

// Typed dates: each refusal says why, in a box captioned "Message".
TEST(CheckDate, RefusesWithAMessage)
{
    wxString iso = "unchanged";
    EXPECT_FALSE(CheckDate("", &iso, false));
    bool ok = true;
    // Only the digit message is expected, although 2024 may not be the current year: the digits
    // are tested before the question about the year is asked.
    wxTEST_DIALOG(ok = CheckDate("2024-a3-05", &iso, false),
                  ExpectMessage("Digits only"));
    EXPECT_FALSE(ok);
    // The current year raises no question of its own, which leaves the month or day message as the
    // only box.
    const wxString thisYear = wxString::Format("%d", wxDateTime::Today().GetYear());
    wxTEST_DIALOG(ok = CheckDate(thisYear + "-13-05", &iso, false), ExpectMessage("Wrong month"));
    EXPECT_FALSE(ok);
    wxTEST_DIALOG(ok = CheckDate(thisYear + "-04-31", &iso, false), ExpectMessage("Wrong day"));
    EXPECT_FALSE(ok);
    wxTEST_DIALOG(ok = CheckDate(thisYear + "-04-00", &iso, false), ExpectMessage("Wrong day"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(iso, "unchanged");
    // True does not prove that the stored form was written: here the output keeps its former
    // value.
    EXPECT_TRUE(CheckDate("12/3", &iso, false)); // too short to judge
    EXPECT_EQ(iso, "unchanged");
}

TEST(CheckDate, AcceptsAndAsksAboutOtherYears)
{
    wxString iso;
    const wxString thisYear = wxString::Format("%d", wxDateTime::Today().GetYear());
    EXPECT_TRUE(CheckDate(thisYear + "/03/05", &iso, false));
    EXPECT_EQ(iso, thisYear + "-03-05");
    // The last argument selects day-first input: "0604" is 6 April. Separators are optional, as in
    // the slashed date above.
    EXPECT_TRUE(CheckDate("0604" + thisYear, &iso, true));
    EXPECT_EQ(iso, thisYear + "-04-06");

    bool ok = false;
    wxTEST_DIALOG(ok = CheckDate("05022000", &iso, true),
                  ExpectMessage("Confirm the year 2000", "Year", wxYES));
    EXPECT_TRUE(ok);
    EXPECT_EQ(iso, "2000-02-05");
    wxTEST_DIALOG(ok = CheckDate("2000-02-29", &iso, false),
                  ExpectMessage("Confirm the year 2000", "Year", wxYES));
    EXPECT_TRUE(ok) << "29 February 2000 exists";
    // The expected boxes come in this order: the year is confirmed first, and only then is the day
    // tested against the length of February in that year.
    wxTEST_DIALOG(ok = CheckDate("2100-02-29", &iso, false),
                  ExpectMessage("Confirm the year 2100", "Year", wxYES),
                  ExpectMessage("Wrong day"));
    EXPECT_FALSE(ok);
    iso = "kept";
    // Answering No refuses the date and leaves the output alone.
    wxTEST_DIALOG(ok = CheckDate("1999-01-01", &iso, false),
                  ExpectMessage("Confirm the year 1999", "Year", wxNO));
    EXPECT_FALSE(ok);
    EXPECT_EQ(iso, "kept");
}

// An accepted date is written back to the field without separators. A refused one stays as typed,
// so the user can correct it; "2024-3-5" holds only six digits and is refused with no message
// expected.
TEST(CheckDate, FieldFormKeepsEightDigits)
{
    wxFrame frame(nullptr, wxID_ANY, "f");
    auto* field = new wxTextCtrl(&frame, wxID_ANY);
    const wxString thisYear = wxString::Format("%d", wxDateTime::Today().GetYear());
    wxString iso;
    field->ChangeValue(thisYear + "-03-05");
    EXPECT_TRUE(CheckDate(field, &iso, false));
    EXPECT_EQ(iso, thisYear + "-03-05");
    EXPECT_EQ(field->GetValue(), thisYear + "0305");

    field->ChangeValue("2024-3-5");
    iso.clear();
    EXPECT_FALSE(CheckDate(field, &iso, false));
    EXPECT_EQ(field->GetValue(), "2024-3-5");
}

// Only a short or non-numeric entry is refused, the short one with no message expected. A year
// next to the expected one passes quietly, and 2030 against 2024 brings a warning but still
// returns true, so the caller goes on.
TEST(CheckAnnee, WarnsAboutAnUnexpectedYear)
{
    wxFrame frame(nullptr, wxID_ANY, "f");
    auto* field = new wxTextCtrl(&frame, wxID_ANY);
    field->ChangeValue("202");
    EXPECT_FALSE(CheckAnnee(field, 2024));
    field->ChangeValue("2025");
    EXPECT_TRUE(CheckAnnee(field, 2024));
    bool ok = true;
    field->ChangeValue("20x4");
    wxTEST_DIALOG(ok = CheckAnnee(field, 2024), ExpectMessage("Digits only"));
    EXPECT_FALSE(ok);
    field->ChangeValue("2030");
    wxTEST_DIALOG(ok = CheckAnnee(field, 2024),
                  ExpectMessage("Check that the year is right"));
    EXPECT_TRUE(ok);
}
