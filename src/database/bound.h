#pragma once
// Statements with their values bound to their "?", never pasted into the SQL
// text: how every part of the program runs SQL over names and amounts it was
// given.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

// Runs sql with the values bound to ?1, ?2, ... in order; gives the number of
// rows it changed.
int ExecuteBound(wxSQLite3Database& db, const wxString& sql, const std::vector<wxString>& values);

// The same in a transaction of its own (rolled back and thrown on failure).
void ExecuteBoundAlone(wxSQLite3Database& db, const wxString& sql, const std::vector<wxString>& values);

// The first column of the first row of sql with value bound to ?1 ("" when
// there is none); found tells whether there was a row.
wxString FirstBound(wxSQLite3Database& db, const wxString& sql, const wxString& value, bool* found = nullptr);

// Whether sql with value bound to ?1 gives a row.
bool HasBoundRow(wxSQLite3Database& db, const wxString& sql, const wxString& value);
