#pragma once
// Booking of the pending rows that fell due, and the re-placing of rows
// across a new display horizon.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <functional>

struct DueBooking
{
    wxString cutoff;         // rows dated on or before it are due
    wxString lastDayOfYear;  // last day of the open fiscal year (ISO; day 31 is fine)
    wxString nextYearFile;   // the following year's file; rows after lastDayOfYear go there when it exists
};

// Books every due row of the pending table of db under new numbers taken in
// batches from globalDb, in the order of the old numbers, into db's
// Mouvements or, for a row after the fiscal year, into the next year's file
// (attached for the run) with its linked rows, whole, through the year line
// (a composite arriving there under a reference the file holds takes a free
// one: renamedReferences, "old\tnew"); without that file such a row stays
// pending. A composite is due whole, by its bank line's date. All or
// nothing: one transaction over both files, so a failure or a crash leaves
// every row pending under its old number. Throws wxSQLite3Exception after
// rolling back (also when no numbers could be had). Gives the number of rows
// booked. beforeCommit lets tests break in just before the commit.
long BookDuePendingRows(wxSQLite3Database* db, wxSQLite3Database* globalDb, const DueBooking& booking,
                        const std::function<void()>& beforeCommit = {},
                        wxArrayString* renamedReferences = nullptr);

// Books the pending rows that last year's file still holds for its own year
// (placed on or before lastDayOfLastYear, ISO, day 31 fine; a composite by
// its bank line): once a later year is open they are all due, yet nothing
// else books them (the start books the open year only, a past year has no
// horizon), and the opening balances carried from that year would miss
// them. Rows of a later year are left to the update. Nothing when the file
// does not exist. Throws after rolling back; gives the number booked.
long BookLastYearDueRows(const wxString& lastYearFile, const wxString& lastDayOfLastYear,
                         wxSQLite3Database* globalDb);

// Puts the rows of the accounts that the view shows up to a horizon
// (Checking and Checking Pro) on the right side of cutoff: later rows to the
// pending table, rows on or before it and not after the fiscal year's last
// day back to Mouvements; a composite by its bank line's date. Rows of
// other accounts are left where they are. One transaction; throws after
// rolling back. Gives the number of rows moved.
long SyncPendingRows(wxSQLite3Database* db, const wxString& cutoff, const wxString& lastDayOfYear);
