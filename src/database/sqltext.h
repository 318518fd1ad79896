#pragma once
// Small helpers shared by the schema code of both databases.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <functional>

// The value as an SQL text literal: between single quotes, its quotes doubled.
wxString SqlText(const wxString& value);

// Gives the stored form's translation of a term (the fr column of DBTerms).
using TermTranslator = std::function<wxString(const wxString&)>;

// The message catalogue's translation, the term itself when none translates it.
wxString CatalogueTranslation(const wxString& term);

// The first row's first column of a query as text ("" when there is no row).
wxString FirstValue(wxSQLite3Database& db, const wxString& sql);

// Whether a query gives at least one row.
bool HasRow(wxSQLite3Database& db, const wxString& sql);

// A column of the current row as text, like GetAsString but without the
// general conversion for the usual plain ASCII value: long lists read
// hundreds of thousands of these. NULL gives the empty text.
wxString ColumnText(wxSQLite3ResultSet& rows, int column);
// The same into an existing text, reusing its memory.
void ColumnTextInto(wxSQLite3ResultSet& rows, int column, wxString* into);
