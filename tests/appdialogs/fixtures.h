#pragma once
// Bases as the program creates them, and small helpers of the tests.

#include "dbhelpers.h"

#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/textfile.h>
#include <wx/wxsqlite3.h>

#include <initializer_list>

namespace appdialogs
{

// Bases as the program creates them, left open; counts read back.
using testsupport::Count;
using testsupport::OpenNewGlobalBase;
using testsupport::OpenNewYearBase;

// First column of the first row as text, "(no row)" when there is none.
inline wxString Value(wxSQLite3Database& db, const wxString& sql)
{
    return testsupport::Scalar(db, sql, "(no row)");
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
