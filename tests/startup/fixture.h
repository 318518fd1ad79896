#pragma once
// Small bases in a temporary folder for the start-up tests: only the tables a
// test reads, filled by plain statements.

#include "harness.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

namespace startup
{

// The tables of a year base that the reference lists and the start-up read.
extern const char* const yearTables;

// Runs the statements, separated by ";".
void Exec(wxSQLite3Database& db, const wxString& sql);
// Opens (creating) the file, runs the statements, closes it.
void Exec(const wxString& file, const wxString& sql);
// First column of the first row, "" when none.
wxString Scalar(wxSQLite3Database& db, const wxString& sql);
// Every row, columns joined by "|".
std::vector<std::string> Rows(wxSQLite3Database& db, const wxString& sql);
using Strings = std::vector<std::string>;

// The entries of a list, for comparisons.
Strings Texts(const wxArrayString& list);

} // namespace startup
