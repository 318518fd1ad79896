#pragma once
// Bases as the program creates them, and small helpers of the tests.

#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/textfile.h>
#include <wx/wxsqlite3.h>

#include "database/globaldb.h"
#include "database/yearschema.h"

#include <initializer_list>
#include <stdexcept>

namespace appdialogs
{

// A global base as the program creates it, open in db.
inline void MakeGlobalBase(wxSQLite3Database& db, const wxString& path)
{
    if (!CreateGlobalDB(db, path, 11, "2.2122"))
        throw std::runtime_error("global base not created");
}

// A new year base with its seed rows, open in db.
inline void MakeYearBase(wxSQLite3Database& db, const wxString& path)
{
    db.Open(path);
    CreateYearBaseTables(db, [](const wxString& term) { return term; });
}

inline wxString Value(wxSQLite3Database& db, const wxString& sql)
{
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    return rows.NextRow() ? rows.GetAsString(0) : wxString("(no row)");
}

inline int Count(wxSQLite3Database& db, const wxString& sql)
{
    return db.ExecuteScalar(sql);
}

inline wxArrayString Lines(std::initializer_list<wxString> items)
{
    return wxArrayString(items.begin(), items.end());
}

// The lines of a text file; none when it does not exist.
inline wxArrayString FileLines(const wxString& path)
{
    wxArrayString lines;
    wxTextFile file;
    if (wxFileName::FileExists(path) && file.Open(path))
        for (size_t i = 0; i < file.GetLineCount(); ++i)
            lines.push_back(file.GetLine(i));
    return lines;
}

inline void WriteFile(const wxString& path, const wxString& text)
{
    wxFFile(path, "w").Write(text);
}

} // namespace appdialogs
