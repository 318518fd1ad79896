#pragma once
// Moving a transaction to another account and ungrouping a composite
// amount: each changes exactly the rows it names, by their numbers, in one
// transaction, and keeps every other column as stored.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

enum class MoveOutcome
{
    Moved,
    NotStored, // no row has this number any more: nothing changed
    NoNumber,  // the counter gave no new number: nothing changed
};

// The current-account row of this number changes account; nothing else of
// it changes (its number, ledger number, nature and detail note stay).
// Throws wxSQLite3Exception after rolling back.
MoveOutcome MoveTransaction(wxSQLite3Database* db, const wxString& ordinal, const wxString& target);

// The securities row of this number goes to the target account under a new
// transaction number from the global counter, every other column kept; its
// cash rows stay as they are, and the share's count and average are
// recounted (the new number orders the row after the others of its day).
// newOrdinal receives the number. Throws after rolling back.
MoveOutcome MoveSecuritiesTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb, const wxString& ordinal,
                                      const wxString& target, wxString* newOrdinal);

// The composite amount whose bank line ('Global') has this number: the bank
// line goes, and its elements (its account's rows with its note and Nature
// 'Detail' or 'Multi', booked or pending) become ordinary rows with their
// detail note as note.
// Gives the number of elements, or -1 when the number is not a stored bank
// line (nothing changed). Throws after rolling back.
int UngroupComposite(wxSQLite3Database* db, const wxString& ordinal);

// Whether the Mouvements row of this number is a composite's bank line.
bool IsStoredCompositeLine(wxSQLite3Database* db, const wxString& ordinal);
