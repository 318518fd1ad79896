#pragma once
// Statements of the accounts code with their values bound, never pasted into
// the SQL text: account and group names may hold any character.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <initializer_list>
#include <vector>

namespace accounts
{

// One value bound to a "?" of a statement: a text or a 64-bit number.
class SqlArg
{
public:
    SqlArg(const wxString& text) : isText(true), text(text) {}
    SqlArg(const char* text) : isText(true), text(text) {}
    SqlArg(const wchar_t* text) : isText(true), text(text) {}
    SqlArg(long number) : isText(false), number(number) {}
    SqlArg(int number) : isText(false), number(number) {}

    void BindTo(wxSQLite3Statement& statement, int index) const;

private:
    bool isText;
    wxString text;
    long number = 0;
};

// Runs one statement with its values; gives the number of rows changed.
int Execute(wxSQLite3Database* db, const wxString& sql, std::initializer_list<SqlArg> args = {});

int Execute(wxSQLite3Database* db, const wxString& sql, const std::vector<SqlArg>& args);

// Runs one query with its values.
wxSQLite3ResultSet Query(wxSQLite3Database* db, const wxString& sql,
                         std::initializer_list<SqlArg> args = {});

// The first column of the first row as text, or empty when there is no row.
wxString QueryText(wxSQLite3Database* db, const wxString& sql, std::initializer_list<SqlArg> args = {});

// The first column of every row, in the order of the query.
wxArrayString QueryColumn(wxSQLite3Database* db, const wxString& sql, std::initializer_list<SqlArg> args = {});

// Whether the query gives at least one row.
bool QueryHasRow(wxSQLite3Database* db, const wxString& sql, std::initializer_list<SqlArg> args = {});

} // namespace accounts
