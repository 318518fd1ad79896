#pragma once
// The writes behind the instrument dialog: the sense, the display flag and
// the account types of an instrument, its name, its deletion. Each runs in
// one transaction and throws wxSQLite3Exception after rolling back.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <map>

// The six account types that have a column in Instruments.
const wxString* InstrumentTypeColumns();
const int instrumentTypeCount = 6;

struct InstrumentFlags
{
    bool debit = true;
    bool display = true;
    std::map<wxString, bool> types; // by account-type column; missing: no
};

enum class InstrumentOutcome
{
    Changed,   // flags written
    Renamed,   // name and flags written, the year's rows follow
    NameTaken, // another instrument has the name: nothing written
    BuiltIn,   // the program relies on the name: only the flags were written
    EmptyName, // nothing written
};

// Names the program writes or tests: they cannot be renamed.
bool IsBuiltInInstrument(const wxString& name);

// The flags stored for the instrument (all "no" when it has no row).
InstrumentFlags ReadInstrumentFlags(wxSQLite3Database& yearDb, const wxString& name);

void SetInstrumentFlags(wxSQLite3Database& yearDb, const wxString& name, const InstrumentFlags& flags);

// Gives the instrument its new name (trimmed) and flags; the open year's
// transactions, pending transactions and remembered defaults follow.
InstrumentOutcome RenameInstrument(wxSQLite3Database& yearDb, const wxString& oldName, const wxString& newName,
                                   const InstrumentFlags& flags);

// Deletes the instrument; rows that name it keep the name.
void DeleteInstrument(wxSQLite3Database& yearDb, const wxString& name);
