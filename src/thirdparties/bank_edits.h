#pragma once
// The writes behind the bank dialog. Names are stored trimmed; each change
// runs in one transaction and the caller's sorted list changes only after
// the commit, to hold what the table holds. Database errors are thrown
// after rolling back.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

enum class BankOutcome
{
    Added,
    Renamed,
    Merged,     // renamed to an existing bank: the two are one now
    Unchanged,  // the new name is the old one
    EmptyName,  // nothing but blanks: refused
    NameExists, // Add: already a bank
};

// The name as stored: blanks trimmed at both ends.
wxString BankName(const wxString& typed);

BankOutcome AddBank(wxSQLite3Database& yearDb, const wxString& typed, wxArrayString* list);

// Renames the bank, or merges it into the bank of the new name; the third
// parties that remembered the old bank remember the new one.
BankOutcome RenameBank(wxSQLite3Database& yearDb, const wxString& oldName, const wxString& typed,
                       wxArrayString* list);

// Deletes the bank; third parties that remembered it keep the name.
void DeleteBank(wxSQLite3Database& yearDb, const wxString& name, wxArrayString* list);
