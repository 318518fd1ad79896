/*
 * Turns the displayed transaction list into the rows to print or export and the balances around
 * them. LocateColumns finds the amount columns and ChooseRows does the main work: IsoDateOfLabel
 * tells transaction rows from summary rows, and CellCents turns amount texts into whole cents.
 * MonthsToOffer, MonthToPropose and MonthInYear serve the month chooser, and CalendarYearOfMonth
 * gives a chosen month its calendar year. The functions share no state; the results rest on their
 * arguments and on the translated captions.
 */
#include "printing/rowchoice.h"

#include <wx/intl.h>

#include <algorithm>

ListColumns LocateColumns(const wxArrayString& captions)
{
    ListColumns columns;
    const wxString debit = _("Debit");
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (captions[i] == debit)
        {
            // Only the first "Debit" counts. Credit is taken by position, not by caption, and
            // stays -1 when "Debit" is the last column.
            columns.debit = static_cast<int>(i);
            if (i + 1 < captions.size())
                columns.credit = static_cast<int>(i + 1);
            break;
        }
    return columns;
}

namespace
{

bool IsDigit(wxUniChar c)
{
    // Only the ASCII digits pass, which the subtraction of '0' in CellCents relies on.
    return c >= '0' && c <= '9';
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

// Read for every row of a printout or an export: no temporary strings.
wxString IsoDateOfLabel(const wxString& label, int dateMode)
{
    // The fixed positions read below go up to index 9, so this test keeps them inside the label.
    if (label.length() != 10)
        return wxString();
    // Where the year, month and day start in the label.
    std::size_t year = 0, month = 5, day = 8;
    // In mode 1, "14-03-2025" has its day at 0, month at 3 and year at 6, and comes out as
    // "2025-03-14". Mode 2 swaps day and month; other modes keep the year first.
    if (dateMode == 1)
        day = 0, month = 3, year = 6;
    else if (dateMode == 2)
        month = 0, day = 3, year = 6;
    for (std::size_t i = 0; i < 4; ++i)
        if (!IsDigit(label[year + i]))
            return wxString();
    for (std::size_t at : {month, month + 1, day, day + 1})
        if (!IsDigit(label[at]))
            return wxString();
    wxString iso;
    iso.reserve(10);
    iso << label[year] << label[year + 1] << label[year + 2] << label[year + 3] << '-' << label[month]
        << label[month + 1] << '-' << label[day] << label[day + 1];
    return iso;
}

std::vector<int> MonthsToOffer(int startMonth, int latestMonth)
{
    std::vector<int> months;
    if (latestMonth < 1 || latestMonth > 12)
        return months;
    // An unusable first month is read as January, whereas an unusable latest month offers nothing.
    if (startMonth < 1 || startMonth > 12)
        startMonth = 1;
    for (int i = 0; i < 12; ++i)
    {
        // Wraps from December to January: with a start of 4, i = 8 gives 12 and i = 9 gives 1. A
        // latest month of 2 then yields 4 to 12, 1 and 2.
        const int month = (startMonth - 1 + i) % 12 + 1;
        months.push_back(month);
        if (month == latestMonth)
            break;
    }
    return months;
}

int MonthToPropose(const std::vector<int>& months, int currentMonth)
{
    if (months.empty())
        return 0;
    const auto current = std::find(months.begin(), months.end(), currentMonth);
    // The list ends at the latest transaction's month, so a current month beyond it also leads to
    // the last entry.
    if (currentMonth == 0 || current == months.end())
        return months.back();
    // The entry before the current month in fiscal order: among 11, 12, 1 a current month of 1
    // gives 12, while 11, the first, gives itself.
    return current == months.begin() ? months.front() : *(current - 1);
}

int MonthInYear(const wxString& todayIso, long startYear, long startMonth, long endYear, long endMonth)
{
    long year = 0, month = 0;
    if (!todayIso.Left(4).ToLong(&year) || !todayIso.Mid(5, 2).ToLong(&month))
        return 0;
    // Year and month become one running number, so the range may cross a new year. From 2024-04
    // (24292) to 2025-03 (24303), January 2025 is 24301 and gives 1; both ends count as inside.
    const long today = year * 12 + month, start = startYear * 12 + startMonth, end = endYear * 12 + endMonth;
    return today >= start && today <= end ? static_cast<int>(month) : 0;
}

long CalendarYearOfMonth(const wxString& yearLabel, int startMonth, int month)
{
    long year = 0;
    yearLabel.Left(4).ToLong(&year);
    // With "2024-2025" starting in April, month 5 lies in 2024 and month 2 in 2025. A year
    // starting in January keeps its one calendar year.
    return startMonth > 1 && month < startMonth ? year + 1 : year;
}

// The cents come from the text's own decimals: "1,234.50" gives 123450, but "12" gives 12, not
// 1200.
long long CellCents(const wxString& text)
{
    // The amount's digits, its separators left out; anything else, or a
    // number beyond 64 bits, reads as 0.
    std::size_t begin = 0, end = text.length();
    auto skip = [&](std::size_t at) { return text[at] == '.' || text[at] == ','; };
    while (begin < end && (skip(begin) || IsBlank(text[begin])))
        ++begin;
    while (end > begin && (skip(end - 1) || IsBlank(text[end - 1])))
        --end;
    bool negative = false;
    // One sign is accepted, after the leading blanks and separators; a second one is no digit and
    // makes the whole text read as 0.
    if (begin < end && (text[begin] == '-' || text[begin] == '+'))
        negative = text[begin++] == '-';
    unsigned long long value = 0;
    bool digits = false;
    for (std::size_t at = begin; at < end; ++at)
    {
        const wxUniChar c = text[at];
        if (c == '.' || c == ',')
            continue;
        if (!IsDigit(c))
            return 0;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Tested before multiplying, so value never passes the largest signed 64-bit number and
        // both the cast and the negation below stay in range.
        if (value > (9223372036854775807ULL - digit) / 10)
            return 0;
        value = value * 10 + digit;
        digits = true;
    }
    // An empty text, a lone sign or separators alone end here.
    if (!digits)
        return 0;
    return negative ? -static_cast<long long>(value) : static_cast<long long>(value);
}

RowChoice ChooseRows(const TransactionRows& rows, long rowCount, const ListColumns& columns,
                     const RowRequest& request)
{
    RowChoice choice;
    // The smaller of the two counts bounds the row reads below; a negative rowCount counts as 0.
    const std::size_t count = std::min<std::size_t>(rows.Count(), static_cast<std::size_t>(std::max(rowCount, 0L)));
    const std::size_t dateColumn = static_cast<std::size_t>(columns.date);
    // When this is false, movement is not called and the balances and totals stay 0. That matters
    // for a debit column of -1, which must not be cast to an index.
    const bool balances = !request.stocks && columns.debit >= 0;
    // Credit minus debit, so money coming in raises the balance; a missing credit column counts as
    // nothing.
    auto movement = [&](std::size_t r) {
        long long cents = 0;
        if (columns.credit >= 0)
            cents += CellCents(rows.Cell(r, static_cast<std::size_t>(columns.credit)));
        cents -= CellCents(rows.Cell(r, static_cast<std::size_t>(columns.debit)));
        return cents;
    };
    auto isTransaction = [&](std::size_t r) { return !IsoDateOfLabel(rows.Cell(r, dateColumn), request.dateMode).empty(); };

    choice.openingBalance = balances ? request.openingCents : 0;
    long long block = 0; // movement of every transaction row from the first chosen to the last

    switch (request.kind)
    {
    case RowRequest::All:
    {
        std::size_t end = count;
        // Taken off from the bottom up, "Net" before "Totals", since "Totals" can only be the last
        // row once "Net" is gone. Either may be absent.
        if (end > 0 && rows.Cell(end - 1, dateColumn) == _("Net"))
            --end;
        if (end > 0 && rows.Cell(end - 1, dateColumn) == _("Totals"))
            --end;
        for (std::size_t r = 0; r < end; ++r)
            choice.rows.push_back(static_cast<long>(r));
        // Summary rows left inside the list are chosen like the others but add nothing to the
        // balance.
        if (balances)
            for (std::size_t r = 0; r < end; ++r)
                if (isTransaction(r))
                    block += movement(r);
        choice.periodText = request.yearLabel;
        break;
    }
    case RowRequest::Month:
    {
        const long year = CalendarYearOfMonth(request.yearLabel, request.startMonth, request.month);
        // ISO dates sort as text in date order, so plain string comparison works below. For
        // February 2025, first is "2025-02-01" and the prefix "2025-02-".
        const wxString first = wxString::Format("%04ld-%02d-01", year, request.month);
        const wxString prefix = first.Left(8);
        for (std::size_t r = 0; r < count; ++r)
        {
            const wxString iso = IsoDateOfLabel(rows.Cell(r, dateColumn), request.dateMode);
            if (iso.empty())
                continue;
            // Each dated row is judged on its own date, so the list's sort order does not matter.
            // Rows dated after the month enter neither the opening balance nor the block.
            if (iso.StartsWith(prefix))
            {
                choice.rows.push_back(static_cast<long>(r));
                if (balances)
                    block += movement(r);
            }
            else if (balances && iso < first)
                choice.openingBalance += movement(r);
        }
        // Entry 0 of the labels is "All", so the month number is the index as it stands.
        if (request.monthLabels != nullptr && request.month < static_cast<int>(request.monthLabels->size()))
            choice.periodText = (*request.monthLabels)[static_cast<std::size_t>(request.month)] + " " +
                                wxString::Format("%ld", year);
        break;
    }
    case RowRequest::Selection:
    {
        for (long r : request.selected)
            if (r >= 0 && static_cast<std::size_t>(r) < count)
                choice.rows.push_back(r);
        // Sorting puts the first and last chosen rows at the ends and brings duplicates together,
        // which std::unique needs. A row left in twice would count twice in the totals.
        std::sort(choice.rows.begin(), choice.rows.end());
        choice.rows.erase(std::unique(choice.rows.begin(), choice.rows.end()), choice.rows.end());
        if (balances && !choice.rows.empty())
        {
            const std::size_t first = static_cast<std::size_t>(choice.rows.front());
            const std::size_t last = static_cast<std::size_t>(choice.rows.back());
            for (std::size_t r = 0; r < first; ++r)
                if (isTransaction(r))
                    choice.openingBalance += movement(r);
            // Rows between the first and last chosen count even when not chosen. With rows 2 and 5
            // selected, rows 3 and 4 move the closing balance but not the totals.
            for (std::size_t r = first; r <= last; ++r)
                if (isTransaction(r))
                    block += movement(r);
        }
        break;
    }
    }

    // The totals cover the chosen rows only, so for a selection with gaps, opening plus credit
    // minus debit need not equal the closing balance.
    if (balances)
        for (long r : choice.rows)
            if (isTransaction(static_cast<std::size_t>(r)))
            {
                choice.totalDebit += CellCents(rows.Cell(static_cast<std::size_t>(r), static_cast<std::size_t>(columns.debit)));
                if (columns.credit >= 0)
                    choice.totalCredit +=
                        CellCents(rows.Cell(static_cast<std::size_t>(r), static_cast<std::size_t>(columns.credit)));
            }
    choice.closingBalance = choice.openingBalance + block;
    return choice;
}
