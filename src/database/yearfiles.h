#pragma once
// Fiscal-year files of a data folder: their names and labels. A year file is
// the program name followed by its label ("2025", or "2025-2026" for a year
// spanning two calendar years) and ".db"; the global file is the program name
// and ".db".

#include <wx/arrstr.h>
#include <wx/string.h>

// True for "YYYY" and "YYYY-YYYY" (four digits each).
bool IsYearLabel(const wxString& label);

// The label of the year after / before the one given ("2025" -> "2026",
// "2025-2026" -> "2026-2027"); empty when the label is not a year label.
wxString FollowingYearLabel(const wxString& label);
wxString PrecedingYearLabel(const wxString& label);

// The first calendar year of a label as four characters ("2025-2026" -> "2025").
wxString FirstYearOfLabel(const wxString& label);

// folder (ending with "/") + program name + label + ".db".
wxString YearFilePath(const wxString& folder, const wxString& appName, const wxString& label);

// The names the program's files may bear: the name as written and its
// translation (one entry when both are the same).
wxArrayString ProgramNames();

// The label of the path when it names a year file of the program, else empty
// (the global file, any other ".db" file).
wxString YearLabelOfFile(const wxString& path);

// The year files of a list of paths, sorted by character code.
wxArrayString YearFilesOf(const wxArrayString& files);

// Of the year files in files that exist, the one of the latest year before
// label's year (its first calendar year compared); empty when none.
wxString LatestYearFileBefore(const wxArrayString& files, const wxString& label);

// An SQL identifier between double quotes (aliases may hold a hyphen).
wxString QuoteSqlIdentifier(const wxString& name);

// The path of the year file that follows the year file at path, in the same
// folder under the same program name; empty when path names no year file.
wxString FollowingYearFile(const wxString& path);
// The same for the year before.
wxString PrecedingYearFile(const wxString& path);
