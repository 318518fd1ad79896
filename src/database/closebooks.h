#pragma once
// Closing the books: last year's open card rows carried into this year.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

// Moves every row of lastYearFile's Mouvements paid by card ('Card debit',
// 'Card credit') that carries no reconciliation mark into yearDb's Mouvements,
// dated firstDay (the open fiscal year's first day, ISO) with the accounting
// date the last day of that month and keeping its number; a row of last year
// already dated firstDay moves with them. A composite moves whole or not at
// all, as its bank line decides. An account whose opening balance was already
// carried from last year (SoldeReel 'Y') has it lowered by what moved, which
// now counts in this year instead. One transaction spans both files.
// Gives the number of rows moved, or -1 when nothing was changed: no such
// file, a firstDay that is no date, or a database failure. Nothing stays
// attached afterwards.
long CloseBooks(wxSQLite3Database* yearDb, const wxString& lastYearFile, const wxString& firstDay);

// Records the data's version in the global base; gives the rows changed.
int UpdateVersion(wxSQLite3Database* globalDb, const wxString& versionText);
