#pragma once
// Closing the books: last year's open card rows carried into this year.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

// Moves every row of lastYearFile's Mouvements paid by card ('Card debit',
// 'Card credit') that carries no reconciliation mark into yearDb's Mouvements,
// dated firstDay (the open fiscal year's first day, ISO) with the accounting
// date the last day of that month and keeping its number; a row of last year
// already dated firstDay moves with them. Each moves with its linked rows, a
// composite whole or not at all as its bank line decides; a moving
// composite whose reference this year holds takes a free one (old and new
// go to renamedReferences, "old\tnew"). The rows re-dated count in this
// year now: its carried opening balances follow. One transaction spans both
// files. Gives the number of rows moved, or -1 when nothing was changed: no
// such file, a firstDay that is no date, or a database failure. Nothing
// stays attached afterwards.
long CloseBooks(wxSQLite3Database* yearDb, const wxString& lastYearFile, const wxString& firstDay,
                wxArrayString* renamedReferences = nullptr);

// Records the data's version in the global base; gives the rows changed.
int UpdateVersion(wxSQLite3Database* globalDb, const wxString& versionText);
