/*
 * Reads SQLite bases back as text so that tests can compare schemas and contents with plain
 * strings. Queries given as char text are converted from UTF-8 and end in the wxString form of
 * Rows, on which Value and the schema readers are built. Some helpers work on a connection the
 * caller has open; Dump and Execute take a path and open their own, which closes when they return.
 */
#include "dbtest.h"

#include <algorithm>

namespace dbtest
{

std::vector<std::string> Rows(wxSQLite3Database& db, const std::string& sql)
{
    return Rows(db, wxString::FromUTF8(sql));
}

// Without this overload a literal would convert equally well to std::string and wxString, and the
// call would be ambiguous.
std::vector<std::string> Rows(wxSQLite3Database& db, const char* sql)
{
    return Rows(db, wxString::FromUTF8(sql));
}

// Only the first row counts; any others are ignored.
std::string Value(wxSQLite3Database& db, const wxString& sql)
{
    const std::vector<std::string> rows = Rows(db, sql);
    return rows.empty() ? std::string() : rows.front();
}

std::string Value(wxSQLite3Database& db, const std::string& sql)
{
    return Value(db, wxString::FromUTF8(sql));
}

std::string Value(wxSQLite3Database& db, const char* sql)
{
    return Value(db, wxString::FromUTF8(sql));
}

std::vector<std::string> ColumnDefinitions(wxSQLite3Database& db, const wxString& table)
{
    std::vector<std::string> unique;
    // Origin 'u' selects indexes made by a UNIQUE constraint, leaving out those of primary keys
    // and of CREATE INDEX.
    for (const std::string& index :
         Rows(db, "SELECT name FROM pragma_index_list('" + table + "') WHERE origin='u'"))
    {
        const std::vector<std::string> columns =
            Rows(db, "SELECT name FROM pragma_index_info('" + wxString::FromUTF8(index) + "')");
        // A constraint over several columns makes none of them unique by itself, so it is not
        // shown.
        if (columns.size() == 1)
            unique.push_back(columns.front());
    }
    std::vector<std::string> definitions;
    wxSQLite3ResultSet info = db.ExecuteQuery("PRAGMA table_info(" + table + ")");
    while (info.NextRow())
    {
        const std::string name = info.GetString("name").utf8_string();
        std::string definition = name + " " + info.GetString("type").utf8_string();
        // pk is the column's position in the key, counted from 1, so each column of a composite
        // key is marked.
        if (info.GetInt("pk") != 0)
            definition += " PRIMARY KEY";
        if (std::find(unique.begin(), unique.end(), name) != unique.end())
            definition += " UNIQUE";
        if (info.GetInt("notnull") != 0)
            definition += " NOT NULL";
        if (!info.IsNull("dflt_value"))
            definition += " DEFAULT " + info.GetString("dflt_value").utf8_string();
        definitions.push_back(definition);
    }
    return definitions;
}

std::vector<std::string> ColumnNames(wxSQLite3Database& db, const wxString& table)
{
    return Rows(db, "SELECT name FROM pragma_table_info('" + table + "')");
}

std::string Dump(const wxString& path)
{
    std::unique_ptr<wxSQLite3Database> db = Open(path);
    std::string dump;
    // sqlite_master also lists indexes, triggers and views, so a change in those shows in the dump
    // too.
    for (const std::string& row :
         Rows(*db, "SELECT name, sql FROM sqlite_master ORDER BY type, name"))
        dump += row + "\n";
    for (const std::string& table : Tables(*db))
        for (const std::string& row :
             Rows(*db, "SELECT * FROM \"" + wxString::FromUTF8(table) + "\""))
            dump += table + ": " + row + "\n";
    return dump;
}

std::unique_ptr<wxSQLite3Database> Open(const wxString& path)
{
    auto db = std::make_unique<wxSQLite3Database>();
    // A missing file is created rather than refused.
    db->Open(path, wxString(), WXSQLITE_OPEN_READWRITE | WXSQLITE_OPEN_CREATE);
    return db;
}

// No transaction surrounds the list: if a statement throws, those before it stay applied.
void Execute(const wxString& path, const std::vector<std::string>& statements)
{
    std::unique_ptr<wxSQLite3Database> db = Open(path);
    for (const std::string& sql : statements)
        db->ExecuteUpdate(wxString::FromUTF8(sql));
}

YearUpgradeSettings Settings(const wxString& path)
{
    YearUpgradeSettings settings;
    settings.yearFile = path;
    settings.principalCurrency = "EUR";
    return settings;
}

} // namespace dbtest
