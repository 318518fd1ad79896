#pragma once
// Moves of transaction rows between the booked table (Mouvements) and the
// pending one (MouvementsEnAttente). A row lives in one of them at a time
// and keeps every column, its number included; a move of several rows is
// one transaction, so a failure leaves every row where it was.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

// Moves the rows whose Ordinal is listed from `fromTable` to `toTable` (each
// one of the two tables above). False when every row was moved; true when
// the move failed, was rolled back and the user was told.
bool Move(wxSQLite3Database* db, const wxArrayString& ordinals, const wxString& toTable,
          const wxString& fromTable);
bool MoveToEnAttente(wxSQLite3Database* db, const wxArrayString* ordinals);
bool MoveFromEnAttente(wxSQLite3Database* db, const wxArrayString* ordinals);
