#pragma once
// Which rows of the displayed transaction list a printout or an export
// covers, and the balances around them. Works on the list's prepared rows
// and plain values only.
//
// A transaction row is a row whose date column holds a date; summary rows
// ("Totals", "Net", "Totals to-date") hold a label there and never enter a
// balance. A month is every row dated in it, whatever the sort; its opening
// balance adds the rows dated before it.

#include "view/transactionrows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// Where the printout and the exports find their columns, by caption.
struct ListColumns
{
    int date = 1;
    int debit = -1;  // the column captioned "Debit", -1 when there is none
    int credit = -1; // the column right after it
};
ListColumns LocateColumns(const wxArrayString& captions);

// The ISO date shown in a date cell in display mode 0 (YYYY-MM-DD),
// 1 (DD-MM-YYYY) or 2 (MM-DD-YYYY); empty when the text is not a date.
wxString IsoDateOfLabel(const wxString& label, int dateMode);

// The months the month chooser offers after "All": the fiscal year's months
// in order from its first month up to the month of the latest transaction
// (none when latestMonth is 0).
std::vector<int> MonthsToOffer(int startMonth, int latestMonth);

// The entry the month chooser starts on, among months (MonthsToOffer's):
// the last month of the year that has ended before currentMonth (a month is
// mostly printed or exported once complete); while the year's first month
// runs, that month; in a year over or not yet begun (currentMonth 0), the
// latest month offered. 0 ("All") when no month is offered.
int MonthToPropose(const std::vector<int>& months, int currentMonth);

// The month of today when it lies in the fiscal year from startYear-startMonth
// to endYear-endMonth, else 0.
int MonthInYear(const wxString& todayIso, long startYear, long startMonth, long endYear, long endMonth);

// The calendar year of a month of the fiscal year whose label is yearLabel
// ("2024" or "2024-2025") and whose first month is startMonth.
long CalendarYearOfMonth(const wxString& yearLabel, int startMonth, int month);

struct RowRequest
{
    enum Kind
    {
        All,
        Month,
        Selection
    };
    Kind kind = All;
    int month = 0;                // 1 to 12 for Month
    std::vector<long> selected;   // for Selection, top to bottom
    bool stocks = false;          // a securities account: no balances
    int dateMode = 0;
    long long openingCents = 0;   // the account's SoldeInitial
    wxString yearLabel;           // "2024" or "2024-2025"
    int startMonth = 1;           // the fiscal year's first month
    const wxArrayString* monthLabels = nullptr; // "All", January ... December
};

struct RowChoice
{
    std::vector<long> rows;         // printed or exported, in list order
    long long openingBalance = 0;   // before the first of them
    long long totalDebit = 0;       // of the chosen transaction rows
    long long totalCredit = 0;
    long long closingBalance = 0;   // opening + every transaction row up to the last chosen
    wxString periodText;            // "March 2025", the year label, or empty
};

RowChoice ChooseRows(const TransactionRows& rows, long rowCount, const ListColumns& columns,
                     const RowRequest& request);

// A Debit or Credit cell's amount in cents: "." and "," are dropped and the
// rest read as a whole number; 0 for a text that is not a number.
long long CellCents(const wxString& text);
