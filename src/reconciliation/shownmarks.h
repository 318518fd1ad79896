#pragma once
// The main frame's reconciliation pieces: the marks of the account it
// shows, wherever its shown rows live (the open year's file or, for the
// statement presentation in January, last year's), and its matching window.

#include <wx/string.h>

class Accounts;

// The file the shown rows were read from when it is not the open year's;
// empty otherwise.
wxString ShownRowsFile(const Accounts& frame);

// Gives every ticked row of the shown account (of each member of a
// consolidated view) the mark; the empty mark erases the ticks. Covers the
// open year and the file the presentation read, each in one transaction.
// Throws wxSQLite3Exception.
void MarkShownTicks(Accounts& frame, const wxString& mark);

// Reloads the shown account with the loader of its kind, then the statement
// presentation when it is on.
void ReloadShownAccount(Accounts& frame);

// The "Validate Recon." button after the count of ticked rows changed.
void ShowTickedState(Accounts& frame);

// Makes the statement-matching window and its data-transfer object when the
// "Reconcile" menu first asks for them (hidden; they are kept for the rest of
// the run); later calls only bring the object's fields up to date.
void PrepareMatchingWindow(Accounts& frame);
