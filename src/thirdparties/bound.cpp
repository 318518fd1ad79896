/*
 * Runs SQL with its values bound as parameters, so a quote inside a name needs no escaping.
 */
#include "thirdparties/bound.h"

#include "database/transaction.h"

void ExecuteBound(wxSQLite3Database& db, const wxString& sql, std::initializer_list<wxString> values)
{
    wxSQLite3Statement statement = db.PrepareStatement(sql);
    int index = 1;
    // Values fill ?1, ?2 and so on in order, so {oldName, name} makes oldName ?1.
    for (const wxString& value : values)
        statement.Bind(index++, value);
    statement.ExecuteUpdate();
    statement.Finalize();
}

void ExecuteBoundAlone(wxSQLite3Database& db, const wxString& sql, std::initializer_list<wxString> values)
{
    DbTransaction transaction(&db);
    ExecuteBound(db, sql, values);
    // Not reached when the statement throws, so nothing is committed then.
    transaction.Commit();
}

wxString FirstBound(wxSQLite3Database& db, const wxString& sql, const wxString& value, bool* found)
{
    wxSQLite3Statement query = db.PrepareStatement(sql);
    query.Bind(1, value);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    const bool any = rows.NextRow();
    const wxString first = any ? rows.GetAsString(0) : wxString();
    rows.Finalize();
    // Tells a missing row from a first column that is empty, as both return an empty string.
    if (found != nullptr)
        *found = any;
    return first;
}
