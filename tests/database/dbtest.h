#pragma once
// Helpers of the database tests: reading schemas and rows back as text.

#include "dbhelpers.h"

#include "database/yearupgrade.h"

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dbtest
{

// A UTF-8 literal as text (the tests run in the C locale).
inline wxString U(const char* text)
{
    return wxString::FromUTF8(text);
}

// Table name to column definitions (as ColumnDefinitions gives them) of every table of an
// opened year base.
using Shape = std::map<std::string, std::vector<std::string>>;
const Shape& FinalShape();

// Each row of the query as its values joined by "|" (NULL written as NULL).
// Texts given as char are UTF-8.
using testsupport::Rows;
std::vector<std::string> Rows(wxSQLite3Database& db, const std::string& sql);
std::vector<std::string> Rows(wxSQLite3Database& db, const char* sql);

// One value, "" when no row.
std::string Value(wxSQLite3Database& db, const wxString& sql);
std::string Value(wxSQLite3Database& db, const std::string& sql);
std::string Value(wxSQLite3Database& db, const char* sql);

// The tables of the base, sorted by name.
using testsupport::Tables;

// Each column as "Name TYPE[ PRIMARY KEY][ UNIQUE][ NOT NULL][ DEFAULT d]".
std::vector<std::string> ColumnDefinitions(wxSQLite3Database& db, const wxString& table);

// Column names only, in order.
std::vector<std::string> ColumnNames(wxSQLite3Database& db, const wxString& table);

// Everything in the file: each table's CREATE statement and all its rows.
std::string Dump(const wxString& path);

// Opens a connection of its own on path.
std::unique_ptr<wxSQLite3Database> Open(const wxString& path);

// Runs statements on a connection of their own.
void Execute(const wxString& path, const std::vector<std::string>& statements);

// Settings of an upgrade of path, not the latest year.
YearUpgradeSettings Settings(const wxString& path);

} // namespace dbtest
