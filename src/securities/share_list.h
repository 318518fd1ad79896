#pragma once
// The shares of the global base (Titres): adding one, and the count of shares
// held that every recorded operation moves.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

// What the shares list records of a share.
struct ShareFields
{
    wxString name;
    wxString isin;
    wxString exchCode;
    wxString currency;
    wxString exchange;
};

// Inserts the share, its name in upper case. Throws when the base refuses it
// (a name already taken).
void InsertShare(wxSQLite3Database* globalDb, const ShareFields& share);

// Adds delta to Nombre of the share in Titres of the given schema of db
// ("main" or the alias of the attached global file). Throws on a database
// error.
void AddToShareCount(wxSQLite3Database* db, const wxString& share, long delta,
                     const wxString& schema = "main");
