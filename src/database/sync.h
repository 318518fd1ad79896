#pragma once
// Bringing next year's file up to date with the open year.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

struct NextYearSync
{
    long referenceRowsAdded = 0;
    long pendingMoved = 0;
    long bookedMoved = 0;
    wxArrayString movedOrdinals; // old numbers of the booked rows that moved
    // The composites whose reference next year's file held already for
    // another group: each moved under a new one, "old\tnew".
    wxArrayString renamedReferences;
    // Where a failure happened: 1 taking rows out of the open year, 2 filling
    // next year's file, 3 moving the booked transactions; 0 none.
    int failedStep = 0;
};

// Adds to nextFile every reference row it lacks (instruments, categories,
// third parties, current and securities accounts, remembered defaults,
// category and third-party groups; existing rows are never changed) and moves
// into it the pending rows and the booked rows of current accounts placed in
// next year or later (from the first day of its first month, firstMonth, which
// is 1 for a calendar year; a composite whole, by its bank line's date), each
// under a new number from the global counter.
//
// A composite that moves under a reference a group of next year's file
// holds already takes a free one ("R1" becomes "R1-2"), so that no two
// groups claim one reference there; renamedReferences says which.
//
// One transaction spans both files (next year's file is attached to yearDb),
// so a failure leaves both as they were and a second run moves nothing twice.
// Returns false after a failure. yearDb must hold no open transaction.
bool SynchronizeNextYear(wxSQLite3Database* yearDb, wxSQLite3Database* globalDb,
                         const wxString& nextFile, const wxString& nextLabel, long firstMonth,
                         NextYearSync* result);

class TransactionList;

// Takes out of the displayed list the rows of the transactions that moved
// (by their numbers, whatever the list's order); totals and other rows stay.
void RemoveMovedRows(TransactionList* list, const wxArrayString& movedOrdinals);

// What the user is told of the composites that moved into label's base
// under new references ("old\tnew" each), translated.
wxString RenamedReferencesText(const wxString& label, const wxArrayString& renamed);
