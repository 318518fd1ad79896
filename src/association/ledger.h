#pragma once
// The general ledger of an association: every transaction row of a period,
// account by account in date order, with a balance running over the whole
// listing and a last row of totals. A composite amount counts by its
// elements, never by its bank line. A period is the open fiscal year or a
// span of months over the data folder's year bases, each base read through a
// read-only connection of its own (a missing base is never created).

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "association/texttable.h"

#include <vector>

namespace association
{

// One transaction row as the ledger reads it.
struct LedgerEntry
{
    wxString account;
    wxString ordinal;
    wxString date;
    wxString note;
    wxString piece; // NumGrandLivre as stored
    wxString category;
    wxString tier;
    bool debit = false;
    long cents = 0;
};

// The ledger's columns and their alignments.
constexpr int LedgerColumns = 11;
std::vector<TextTable::Column> LedgerColumnSet();

// "YYYY-MM-00" and "YYYY-MM-32": text bounds that hold every day of the month.
wxString LowerBound(long year, long month);
wxString UpperBound(long year, long month);

// The calendar year of a month of the fiscal year labelled label ("2024" or
// "2024-2025") whose first month is startMonth: a month before the first
// month falls in the second calendar year. 0 for a label that is no year.
long CalendarYearOf(const wxString& label, long month, long startMonth);

// A year base of the data folder.
struct YearBase
{
    wxString label;
    wxString path;
};

// The year bases lying in the folder itself (not in its sub-folders, where
// copies and backups live), in label order.
std::vector<YearBase> LedgerYearBases(const wxString& folder);

// A period to list: its bounds and the bases that hold it, in year order.
struct LedgerPeriod
{
    wxString from;
    wxString to;
    wxArrayString labels;
    wxArrayString files; // parallel to labels; empty where the folder has no base
};

enum class SpanOutcome
{
    Ready,
    EndNotAfterStart,
};

// The span from startMonth of the year labelled startLabel to endMonth of
// endLabel, over the bases given; every year between them included.
SpanOutcome SpanOf(const std::vector<YearBase>& bases, long fiscalStartMonth, const wxString& startLabel,
                   long startMonth, const wxString& endLabel, long endMonth, LedgerPeriod* period);

// The rows of one base within the bounds, ordered by account, date and
// category. Throws wxSQLite3Exception.
std::vector<LedgerEntry> ReadLedger(wxSQLite3Database* db, const wxString& from, const wxString& to);

// The label of the first base of the period that is not there (empty when
// all are).
wxString MissingBase(const LedgerPeriod& period);

// Every base of the period read in turn through a read-only connection, the
// rows merged in the ledger's order. Throws wxSQLite3Exception (a base gone
// meanwhile fails to open).
std::vector<LedgerEntry> ReadLedger(const LedgerPeriod& period);

// The grid's rows: one per entry with the running balance, then the totals.
std::vector<TextRow> LedgerLines(const std::vector<LedgerEntry>& entries);

} // namespace association
