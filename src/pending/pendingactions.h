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
// party, amount, sense and category (without the sense when none has it);
// for an account-to-account transfer also the other account's rows of the
// same dates.
PendingChange DeletePendingSeries(wxSQLite3Database* db, const PendingRow& row, bool thisOnly);

// Gives newCents to the same rows, the note compared too, and to the
// transfer counterparts of the same dates.
PendingChange ModifyPendingAmount(wxSQLite3Database* db, const PendingRow& row, bool thisOnly,
                                  const wxString& newCents);

// Deletes the pending rows of the composite group with that note: its bank
// line and its elements. Booked rows and other rows sharing the note stay.
long DeletePendingGroup(wxSQLite3Database* db, const wxString& note);

// Whether a category names an account-to-account transfer (stored English or
// translated).
bool IsTransferCategory(const wxString& category);
