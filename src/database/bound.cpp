/*
 * Runs prepared statements with their values bound as text; the transactional form wraps the plain
 * one, and the row test is the single-value lookup with its text dropped.
 */
#include "database/bound.h"

#include "database/transaction.h"

int ExecuteBound(wxSQLite3Database& db, const wxString& sql, const std::vector<wxString>& values)
{
    wxSQLite3Statement statement = db.PrepareStatement(sql);
    // Parameters count from 1, so values[0] goes to ?1.
    for (size_t i = 0; i < values.size(); ++i)
        statement.Bind(static_cast<int>(i + 1), values[i]);
    const int changed = statement.ExecuteUpdate();
    statement.Finalize();
    return changed;
}

void ExecuteBoundAlone(wxSQLite3Database& db, const wxString& sql, const std::vector<wxString>& values)
{
    DbTransaction transaction(&db);
    ExecuteBound(db, sql, values);
    transaction.Commit();
}

wxString FirstBound(wxSQLite3Database& db, const wxString& sql, const wxString& value, bool* found)
{
    wxSQLite3Statement query = db.PrepareStatement(sql);
    query.Bind(1, value);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    const bool any = rows.NextRow();
    // Read before Finalize, after which the row is gone.
    const wxString first = any ? rows.GetAsString(0) : wxString();
    rows.Finalize();
    if (found != nullptr)
        *found = any;
    return first;
}

bool HasBoundRow(wxSQLite3Database& db, const wxString& sql, const wxString& value)
{
    // A row whose first column is empty still counts, so the flag decides, not the text.
    bool found = false;
    FirstBound(db, sql, value, &found);
    return found;
}
