/*
 * Runs SQL with its values bound by position. Prepare makes the statement and binds the arguments,
 * Execute runs it as a change, and Query returns its rows; the remaining helpers read what they
 * need from Query. Database exceptions are not caught here and reach the caller.
 */
#include "accounts/account_sql.h"

namespace accounts
{

void SqlArg::BindTo(wxSQLite3Statement& statement, int index) const
{
    if (isText)
        statement.Bind(index, text);
    else
        statement.Bind(index, wxLongLong(number));
}

namespace
{

template <class Args>
wxSQLite3Statement Prepare(wxSQLite3Database* db, const wxString& sql, const Args& args)
{
    wxSQLite3Statement statement = db->PrepareStatement(sql);
    // SQLite numbers parameters from 1, so the first value of the list fills the first "?" or ?1.
    int index = 1;
    for (const SqlArg& arg : args)
        arg.BindTo(statement, index++);
    return statement;
}

} // namespace

int Execute(wxSQLite3Database* db, const wxString& sql, const std::vector<SqlArg>& args)
{
    wxSQLite3Statement statement = Prepare(db, sql, args);
    return statement.ExecuteUpdate();
}

int Execute(wxSQLite3Database* db, const wxString& sql, std::initializer_list<SqlArg> args)
{
    wxSQLite3Statement statement = Prepare(db, sql, args);
    return statement.ExecuteUpdate();
}

wxSQLite3ResultSet Query(wxSQLite3Database* db, const wxString& sql, std::initializer_list<SqlArg> args)
{
    wxSQLite3Statement statement = Prepare(db, sql, args);
    return statement.ExecuteQuery();
}

wxString QueryText(wxSQLite3Database* db, const wxString& sql, std::initializer_list<SqlArg> args)
{
    wxSQLite3ResultSet rows = Query(db, sql, args);
    // A row holding an empty text gives the same result as no row; QueryHasRow tells them apart.
    return rows.NextRow() ? rows.GetAsString(0) : wxString();
}

wxArrayString QueryColumn(wxSQLite3Database* db, const wxString& sql, std::initializer_list<SqlArg> args)
{
    wxArrayString values;
    wxSQLite3ResultSet rows = Query(db, sql, args);
    while (rows.NextRow())
        values.Add(rows.GetAsString(0));
    return values;
}

bool QueryHasRow(wxSQLite3Database* db, const wxString& sql, std::initializer_list<SqlArg> args)
{
    wxSQLite3ResultSet rows = Query(db, sql, args);
    return rows.NextRow();
}

} // namespace accounts
