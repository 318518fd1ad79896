#pragma once
// The statement period of a checking account, the validation of ticked
// reconciliation marks, and what the reconciliation refresh timer looks at.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

// The date of the latest statement for a statement day (1-31, 99 = month
// end) seen on todayIso: the previous month's day, or the month before when
// today's day is earlier than the statement day.
wxString StatementDate(const wxString& todayIso, long statementDay);

// "R-" and the two digits of the month before today's (12 in January).
wxString ValidationMarkOfPreviousMonth(const wxString& todayIso);

// Gives every ticked ("r") row of the account the validated mark, in
// Mouvements or, for a securities account, in MouvementsTitres.
void ValidateTickedMarks(wxSQLite3Database* db, const wxString& account, bool securities, const wxString& mark);

// Whether the account has rows dated before limit whose mark is not a
// validated one.
bool HasUnmatchedBefore(wxSQLite3Database* db, const wxString& account, const wxString& limit);

// The connection's PRAGMA data_version: it changes when another connection
// commits to the file.
long DataVersion(wxSQLite3Database* db);

// The change counter in the header of an SQLite file (read without SQLite;
// every commit in rollback-journal mode changes it); -1 when unreadable.
long FileChangeCounter(const wxString& path);

// Whether a modal window (dialog or message box) is up.
bool ModalWindowShown();
