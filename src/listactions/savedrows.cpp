/*
 * Reads whole table rows into memory with the stored type of each value and writes them back by
 * INSERT or UPDATE. ReadRows fills columns and values as parallel lists; Text and Number look a
 * column up by name, and BindValue sends a value back under its own type. No transaction is opened
 * here, so a caller that changes several rows as one step must hold one.
 */
#include "listactions/savedrows.h"

#include "foundation/text.h"

namespace
{

// type alone decides which member is read; null and unknown types bind null.
void BindValue(wxSQLite3Statement& statement, int slot, const SavedValue& v)
{
    switch (v.type)
    {
    case WXSQLITE_INTEGER:
        statement.Bind(slot, v.integer);
        break;
    case WXSQLITE_FLOAT:
        statement.Bind(slot, v.real);
        break;
    case WXSQLITE_TEXT:
        statement.Bind(slot, v.text);
        break;
    case WXSQLITE_BLOB:
        statement.Bind(slot, v.blob);
        break;
    default:
        statement.BindNull(slot);
        break;
    }
}

} // namespace

// Names match without regard to case, as in SQL, and the first match wins. A blob gives an empty
// string, just as null does.
wxString SavedRow::Text(const wxString& column) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].IsSameAs(column, false))
        {
            const SavedValue& v = values[i];
            switch (v.type)
            {
            case WXSQLITE_INTEGER:
                return v.integer.ToString();
            case WXSQLITE_FLOAT:
                return SqlNumber(v.real);
            case WXSQLITE_TEXT:
                return v.text;
            default:
                return wxString();
            }
        }
    return wxString();
}

long long SavedRow::Number(const wxString& column) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].IsSameAs(column, false))
        {
            const SavedValue& v = values[i];
            if (v.type == WXSQLITE_INTEGER)
                return v.integer.GetValue();
            // The cast cuts toward zero: 7.9 gives 7 and -7.9 gives -7.
            if (v.type == WXSQLITE_FLOAT)
                return static_cast<long long>(v.real);
            long long n = 0;
            // The whole text must be a number: "12" gives 12, "12a" gives 0.
            if (v.type == WXSQLITE_TEXT && v.text.ToLongLong(&n))
                return n;
            return 0;
        }
    return 0;
}

std::vector<SavedRow> ReadRows(wxSQLite3Database* db, const wxString& schema, const wxString& table,
                               const wxString& where, const std::vector<wxString>& values)
{
    // schema, table and where are joined in as SQL text, so values from outside belong in the
    // bound list.
    wxSQLite3Statement statement =
        db->PrepareStatement("SELECT * FROM " + schema + "." + table + " WHERE " + where);
    // Bind slots count from 1, while the result columns below count from 0.
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.Bind(static_cast<int>(i + 1), values[i]);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    std::vector<SavedRow> result;
    const int count = rows.GetColumnCount();
    while (rows.NextRow())
    {
        SavedRow row;
        row.table = table;
        row.columns.reserve(static_cast<std::size_t>(count));
        row.values.reserve(static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c)
        {
            row.columns.push_back(rows.GetColumnName(c));
            SavedValue v;
            // SQLite types each value rather than the column, so the type is asked for anew on
            // every row.
            v.type = rows.GetColumnType(c);
            switch (v.type)
            {
            case WXSQLITE_INTEGER:
                v.integer = rows.GetInt64(c);
                break;
            case WXSQLITE_FLOAT:
                v.real = rows.GetDouble(c);
                break;
            case WXSQLITE_TEXT:
                v.text = rows.GetString(c);
                break;
            case WXSQLITE_BLOB:
                rows.GetBlob(c, v.blob);
                break;
            default:
                break;
            }
            row.values.push_back(std::move(v));
        }
        result.push_back(std::move(row));
    }
    rows.Finalize();
    return result;
}

bool ReadRowByOrdinal(wxSQLite3Database* db, const wxString& table, const wxString& ordinal, SavedRow* row,
                      const wxString& schema)
{
    // If several rows share the number, the first one returned is taken. When there is none, *row
    // is left untouched.
    std::vector<SavedRow> rows = ReadRows(db, schema, table, "Ordinal = ?", {ordinal});
    if (rows.empty())
        return false;
    *row = std::move(rows.front());
    return true;
}

void InsertRow(wxSQLite3Database* db, const SavedRow& row, const wxString& schema)
{
    wxString names, slots;
    for (std::size_t i = 0; i < row.columns.size(); ++i)
    {
        // Columns A and B give the names "A","B" and the slots ?,?. Naming them frees the insert
        // from the column order of the target table.
        names += (i ? "," : "") + ("\"" + row.columns[i] + "\"");
        slots += i ? ",?" : "?";
    }
    wxSQLite3Statement statement = db->PrepareStatement("INSERT INTO " + schema + "." + row.table + " (" +
                                                        names + ") VALUES (" + slots + ")");
    for (std::size_t i = 0; i < row.values.size(); ++i)
        BindValue(statement, static_cast<int>(i + 1), row.values[i]);
    statement.ExecuteUpdate();
}

int UpdateRow(wxSQLite3Database* db, const SavedRow& row, const wxString& keyColumn, const wxString& schema)
{
    wxString sets;
    // The size stands for "not found", as valid indexes lie below it.
    std::size_t key = row.columns.size();
    for (std::size_t i = 0; i < row.columns.size(); ++i)
    {
        sets += (i ? "," : "") + ("\"" + row.columns[i] + "\"=?");
        if (row.columns[i].IsSameAs(keyColumn, false))
            key = i;
    }
    if (key == row.columns.size())
        return 0;
    wxSQLite3Statement statement = db->PrepareStatement("UPDATE " + schema + "." + row.table + " SET " + sets +
                                                        " WHERE \"" + keyColumn + "\"=?");
    for (std::size_t i = 0; i < row.values.size(); ++i)
        BindValue(statement, static_cast<int>(i + 1), row.values[i]);
    // With three columns, SET uses slots 1 to 3 and the key slot 4. The key is rewritten with its
    // own value, so this cannot renumber a row. A null key matches nothing, since = is never true
    // for null.
    BindValue(statement, static_cast<int>(row.values.size() + 1), row.values[key]);
    return statement.ExecuteUpdate();
}
