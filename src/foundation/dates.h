#pragma once
// Date texts. Every stored date is "YYYY-MM-DD" so that text order is date
// order in SQL. The user sees one of three display modes: 0 "YYYY-MM-DD",
// 1 "DD-MM-YYYY", anything else "MM-DD-YYYY". The conversions work on fixed
// character positions and test neither digits nor ranges.

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

class wxTextCtrl;

// Splits "YYYY-MM-DD" (hyphens optional) into numbers. False at the first
// part that is not a number; later parts are not read and their
// destinations keep what they held.
bool ExplodeIsoDate(wxString text, long* year, long* month, long* day);
// The same for the day-first form "DD-MM-YYYY".
bool ExplodeNonIsoDate(wxString text, long* year, long* month, long* day);

// Display form to stored form and back.
wxString ConvertToYMD(wxString text, int mode);
wxString ConvertFromYMD(wxString iso, int mode);

// Whether the date lies within the months given, both ends included. False
// for a text that is not a calendar date.
bool WithinExercise(long firstYear, long firstMonth, long lastYear, long lastMonth, wxString iso);

// The date moved by months (day clamped to the month reached) and then by
// days. (0, -1) gives the month-end bound "YYYY-MM-32" used as the upper
// bound of a month in SQL. flag, when given, is set to false. An unreadable
// date gives an empty text.
wxString DateFuture(wxString date, int months, int days, bool* flag = nullptr);

// The last operation date the lists show for a display horizon of days
// (-1: the end of this month). A horizon past the calendar's end means no
// cut-off ("9999-12-31"); one before its start shows nothing future.
wxString HorizonCutoff(const wxString& todayIso, long days);

// "MM/DD/YYYY" to "DD/MM/YYYY", for quote pages that write the month first.
wxString ConvertFromMDY2DMY(wxString text);

// "05 Mar 2024" to "2024-03-05". The month is the index of the first entry
// of monthNames whose first three characters match (index 0 is a label).
// Empty when no entry matches.
wxString ConvertFromExplicitDateToIsoDate(wxString text, const wxArrayString& monthNames);

// The date at local midnight; invalid for a text that is not a date.
wxDateTime IsoToDateTime(wxString iso);

bool IsIsoDateFormat(wxString text);
bool EnFormatDateIso(wxString text);

// Year field check: digits only, and a warning when the year is neither
// referenceYear nor the next one.
bool CheckAnnee(wxTextCtrl* field, long referenceYear);

// The date moved by years and months (day clamped), then by weeks and days.
// Empty for a text that is not a date.
wxString IsoDateTowxDateTime(wxString iso, int days, int months, int weeks, int years);
// The same, leaving the moved date in date.
wxString IsoDateTowxDateTime(wxDateTime& date, wxString iso, int days, int months, int weeks,
                             int years);

// The months and years of a fiscal-year label: "2024", or
// "July 2023 - June 2024" with names from monthNames.
void GetRange(wxString label, const wxArrayString& monthNames, wxString* firstYear,
              wxString* firstMonth, wxString* lastYear, wxString* lastMonth);

// Month lengths. The one-argument form ignores leap years; the others give
// "%02d" text with February by the Gregorian rule.
int DaysInMonth(int month);
wxString DaysInMonth(int month, int year);
wxString DaysInMonth(wxString month, wxString year);

// Checks a typed date (digits, with or without "-", "/" or blanks; day first
// when dayFirst) and on success writes its stored form to isoOut. Tells the
// user what is wrong.
bool CheckDate(wxString text, wxString* isoOut, bool dayFirst);
// The same on a field holding exactly eight digits once its "-" are gone;
// the field then gets those eight digits.
bool CheckDate(wxTextCtrl* field, wxString* isoOut, bool dayFirst);
