#pragma once
// Whole table rows kept by value: every column with its stored type, so that
// a row taken out of a file can be put back exactly as it was (Undo), and
// the list actions can read a transaction by its number instead of from the
// list's cells.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

struct SavedValue
{
    int type = WXSQLITE_NULL; // WXSQLITE_INTEGER, _FLOAT, _TEXT, _BLOB or _NULL
    wxLongLong integer;
    double real = 0;
    wxString text;
    wxMemoryBuffer blob;
};

struct SavedRow
{
    wxString table;
    wxString file; // the year file it came from, when not the one its record names
    std::vector<wxString> columns;
    std::vector<SavedValue> values;

    bool Empty() const { return columns.empty(); }
    // The column's value as text ("" when null or absent); numbers in the C locale.
    wxString Text(const wxString& column) const;
    // The column's value as a whole number (0 when null, absent or not a number).
    long long Number(const wxString& column) const;
};

// Every row that "SELECT * FROM <schema>.<table> WHERE <where>" gives, with
// the bound texts of where's "?" in order. schema is "main" or an attached
// alias as an SQL identifier. Throws wxSQLite3Exception.
std::vector<SavedRow> ReadRows(wxSQLite3Database* db, const wxString& schema, const wxString& table,
                               const wxString& where, const std::vector<wxString>& values = {});

// The row of table whose Ordinal is ordinal; false when there is none.
bool ReadRowByOrdinal(wxSQLite3Database* db, const wxString& table, const wxString& ordinal, SavedRow* row,
                      const wxString& schema = "main");

// Inserts the row, every column as kept, into schema.<row.table>. Throws.
void InsertRow(wxSQLite3Database* db, const SavedRow& row, const wxString& schema = "main");

// Rewrites every column of the row of schema.<row.table> whose keyColumn
// holds the row's value there; gives the changed-row count. Throws.
int UpdateRow(wxSQLite3Database* db, const SavedRow& row, const wxString& keyColumn,
              const wxString& schema = "main");
