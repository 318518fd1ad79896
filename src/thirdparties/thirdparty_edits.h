#pragma once
// The writes behind the third-party dialog. Each takes the year base and
// plain values, writes in one transaction, and changes the caller's sorted
// list only after the commit. Database errors are thrown (after rolling
// back) for the dialog to report.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <map>

enum class ThirdPartyOutcome
{
    Done,
    EmptyName,  // nothing but blanks: refused
    NameExists, // Add: the name is already a third party
    InUse,      // Delete: a transaction of the open year names it
    Failed,     // the cross-year change failed (it has said so)
};

// Every third party's additional info, by stored name, from one query.
std::map<wxString, wxString> ReadThirdPartyInfos(wxSQLite3Database& yearDb);

// The name a user's typing gives: blanks trimmed, in its written form.
wxString ThirdPartyName(const wxString& typed);

// Adds name (already in its written form) with its info (line feeds kept).
ThirdPartyOutcome AddThirdParty(wxSQLite3Database& yearDb, const wxString& name, const wxString& info,
                                wxArrayString* list);

// Deletes exactly the stored name, unless Mouvements of the open year
// names it.
ThirdPartyOutcome DeleteThirdParty(wxSQLite3Database& yearDb, const wxString& storedName, wxArrayString* list);

// Renames oldName to newName in every year file (a merge when the name
// exists), or, when the names are equal, sets its info in every year file.
// The list is then reloaded from the open year. Shows the cross-year
// update's own message when it fails.
ThirdPartyOutcome ModifyThirdParty(wxSQLite3Database& yearDb, wxSQLite3Database* globalDb, wxArrayString* files,
                                   const wxString& oldName, const wxString& newName, const wxString& info,
                                   wxArrayString* list);

// The frame's shortlist after a rename: the old name gives way to the new
// one, which keeps a single place.
void RenameInShortlist(wxArrayString& shortlist, const wxString& oldName, const wxString& newName);
