#pragma once
// What the pending list does to the pending table: read the clicked row,
// delete or re-price it alone or with its following copies, delete a
// composite group. Each action is one transaction with bound values; a
// database error throws after the rollback.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

struct PendingRow
{
    bool found = false;
    wxString ordinal, compte, dateOperation, instrument, tier, montant, debitCredit, categorie, note, nature;
};

// The pending row with that number (found false when there is none); the
// booked one with booked.
PendingRow ReadPendingRow(wxSQLite3Database* db, const wxString& ordinal, bool booked = false);

// A composite group's bank line.
bool IsGroupRow(const PendingRow& row);

struct PendingChange
{
    long rows = 0;         // rows of the series itself
    long counterparts = 0; // rows of the other account of a transfer
};

// Deletes the row's series in the pending table: the rows of its date
// (thisOnly) or of its date and later, with its account, instrument, third
// party, amount, sense, category and note (without the sense when none has
// it), never a composite's row; each with its transfer twin (of any kind,
// found by their link), booked or pending. The following copies are sought
// in next year's file too, when it exists: a series goes on past the year's
// end.
PendingChange DeletePendingSeries(wxSQLite3Database* db, const PendingRow& row, bool thisOnly);

// Gives newCents to the same rows and to their transfer twins.
PendingChange ModifyPendingAmount(wxSQLite3Database* db, const PendingRow& row, bool thisOnly,
                                  const wxString& newCents);

// Deletes the composite whose bank line has that number: the bank line and
// its elements, booked or pending. Other rows sharing the note stay.
long DeletePendingGroup(wxSQLite3Database* db, const wxString& bankOrdinal);

// Whether the row is a securities operation's cash or fee row: it goes with
// its securities rows, and is deleted with them (its amount is theirs).
bool IsSecuritiesCashRow(wxSQLite3Database* db, const PendingRow& row);
