#pragma once
// The shortlist of the most used third parties: the names of debit rows of
// the open year (and of last year's file from this month a year back),
// ranked by their number of rows in both files. The frame's list keeps those
// used at least 3 times, the table MostUsedTiers those used at least 10.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

// The file of the year before the year file at path, in the same folder
// ("…/Tallora2025.db" -> "…/Tallora2024.db", "…/Tallora2023-2024.db" ->
// "…/Tallora2022-2023.db"); empty when the file name ends with no year label.
wxString PreviousYearFile(const wxString& path);

// Rebuilds the shortlist from the year base yearDb and the file before it:
// fills *shortlist, rewrites MostUsedTiers (one transaction) and stores
// currentMonth in Versions of globalDb. exerciseBaseFile is the current
// year's file: when an older year is open, last year's rows are taken from
// the same month back as they would be from the current year. Last year's
// file is attached as "Alias" only while it is read. Throws
// wxSQLite3Exception; then nothing stays attached and *shortlist is
// unchanged (MostUsedTiers too, unless only the month failed).
void Frequency(wxSQLite3Database* yearDb, wxSQLite3Database* globalDb, wxString exerciseBaseFile,
               wxArrayString* shortlist, long currentMonth, long currentYear);

// Takes a third party off the shortlist: its row of MostUsedTiers (in its
// own transaction), then the name in *shortlist.
void RemoveFromShortlist(wxSQLite3Database& yearDb, const wxString& name, wxArrayString* shortlist);
