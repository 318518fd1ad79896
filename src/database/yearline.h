#pragma once
// The year line: the one place where rows go from one year file to another.
//
// A row counts in the year of its date (a composite in its bank line's),
// wherever it sits for now: a year's file may still hold rows of the next
// year (entered early, or pending) until they move, and its closing balance
// counts them in the next year. Rows move whole: a composite's bank line
// with all its elements and both sides of a transfer, booked or pending, in
// one transaction with both files attached; a moving composite whose
// reference the other year holds already takes a free one. The opening
// balances that the rows carry into later years: database/carried.h.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <functional>
#include <map>
#include <vector>

namespace yearline
{

// ---- Years

// The first and last day (ISO) of the year a year file holds; empty when the
// path names no year file. A year of two calendar years starts in the month
// its accounts record (db: the file open, when it is).
struct YearDays
{
    wxString first, last;
};
YearDays DaysOfYearFile(const wxString& yearFile, wxSQLite3Database* db = nullptr);

// ---- Moving rows between two year files

// The rows of a year file (schema on the connection) that belong to the
// year starting on firstDay or later: placed there by their date, a
// composite by its bank line's; pending rows of any account, booked rows of
// current accounts (securities rows never move).
struct Rows
{
    std::vector<wxLongLong> booked, pending;
    std::size_t Count() const { return booked.size() + pending.size(); }
};
Rows RowsOfLaterYears(wxSQLite3Database& db, const wxString& firstDay, const wxString& schema = "main");

// The rows of last year's file (schema) that closing the books brings into
// the year starting on firstDay: the card rows without a reconciliation mark
// and the rows already dated firstDay, a composite as its bank line decides.
// Those of the first kind are the ones to re-date (redated).
Rows RowsClosingTheBooks(wxSQLite3Database& db, const wxString& schema, const wxString& firstDay,
                         Rows* redated = nullptr);

// The rows asked for, with every row linked to them in the same file:
// a composite's bank line and all its elements, both sides of a transfer,
// in either table.
Rows WithLinkedRows(wxSQLite3Database& db, const wxString& schema, const Rows& asked);

struct MoveRequest
{
    wxString from = "main"; // schemas of the connection (both files attached)
    wxString to;
    Rows rows;              // what must move (linked rows are added)
    bool landBooked = false; // every row lands in the target's Mouvements (else in its own table's)
    // New numbers from the global counter, in the order of the old ones;
    // else the numbers stay (they are unique over every year).
    wxSQLite3Database* newNumbersFrom = nullptr;
    // Or the new number of each row (old number to new), given by the caller.
    const std::map<long long, long long>* newNumbers = nullptr;
    // Called before the booked rows move (the pending ones move first).
    std::function<void()> beforeBooked;
};

struct MoveResult
{
    long moved = 0;
    wxArrayString leftBooked;        // old numbers of the rows that left from's Mouvements
    wxArrayString renamedReferences; // "old\tnew"
};

// Moves the rows with their linked rows, inside the caller's transaction:
// the pending rows first, then the booked ones, new numbers given in that
// order.
// Throws wxSQLite3Exception when a row cannot move whole (a column the
// target lacks, a number in use, no numbers to be had).
MoveResult MoveRows(wxSQLite3Database& db, const MoveRequest& request);

// For the making of next year's file from a copy of the source: the rows of
// the later years (from firstDay on) with their linked rows, read from the
// source; the copy keeps only those (KeepOnly), the source loses them
// (Remove, which throws when they are no longer all there).
Rows RowsOfLaterYearsWhole(wxSQLite3Database& db, const wxString& firstDay);
void KeepOnly(wxSQLite3Database& db, const Rows& rows);
void Remove(wxSQLite3Database& db, const Rows& rows);

// Whether a composite's reference is held by a row that the year open in db
// will meet: its own rows, next year's file (where its later rows go), and
// the rows of last year's file that reach this year (by their date, or by
// closing the books).
bool ReferenceInUse(wxSQLite3Database& db, const wxString& reference);
// The same for the year of a file (read on a connection of its own).
bool ReferenceInUse(const wxString& yearFile, const wxString& reference);

} // namespace yearline
