#pragma once
// Statements of the reference lists with their values bound, never pasted
// into the SQL text.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <initializer_list>

// Runs sql with the values bound to ?1, ?2, ... in order.
void ExecuteBound(wxSQLite3Database& db, const wxString& sql, std::initializer_list<wxString> values);

// The same in a transaction of its own (rolled back and thrown on failure).
void ExecuteBoundAlone(wxSQLite3Database& db, const wxString& sql, std::initializer_list<wxString> values);

// The first column of the first row of sql with value bound to ?1; found
// tells whether there was a row.
wxString FirstBound(wxSQLite3Database& db, const wxString& sql, const wxString& value, bool* found = nullptr);
