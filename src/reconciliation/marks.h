#pragma once
// Reconciliation marks of transaction rows: the empty text is open, exactly
// "r" is ticked in the running reconciliation, a text beginning with "R" is
// validated. The writes here take a connection and plain values; each runs
// in one transaction and reports a write that found no row, so that a mark
// shown in the list is always a mark in the file.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <functional>
#include <vector>

enum class MarkState
{
    open,
    ticked,
    validated,
};

MarkState StateOfMark(const wxString& mark);

// The signed cents of a list line from its "Debit" and "Credit" cells: the
// debit negative; separators are dropped ("1234,56" is 123456).
long LineAmount(const wxString& debitCell, const wxString& creditCell);

// Gives the row `ordinal` of table ("Mouvements" or "MouvementsTitres") the
// mark; the bank line of a composite amount gives it to its elements too.
// False, with nothing written, when no row was found.
bool SetRowMark(wxSQLite3Database* db, const wxString& table, const wxString& ordinal, const wxString& mark);

// Ticks the rows of Mouvements (a composite's bank line with its elements),
// all or none: false, with nothing written, when one of them is missing.
bool TickRows(wxSQLite3Database* db, const std::vector<wxString>& ordinals);

// Runs body on the connection to the file the shown rows came from: db
// itself when otherFile is empty, else a connection of its own to otherFile,
// which is never created when missing (the opening throws).
void WithRowsFile(wxSQLite3Database* db, const wxString& otherFile,
                  const std::function<void(wxSQLite3Database*)>& body);
