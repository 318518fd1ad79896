#pragma once
// The shares of the global base (Titres): the list the user keeps, and the
// currencies they are quoted in.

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

#include <wx/arrstr.h>

#include <vector>

// Every share of Titres in name order, with its rowid.
struct ListedShare
{
    wxString rowid;
    ShareFields fields;
};
std::vector<ListedShare> ListShares(wxSQLite3Database* globalDb);

// Whether a year file of the list (global base left out) holds a securities
// row of the share. Opens each file on a connection of its own.
bool ShareHasTransactions(const wxArrayString& baseFiles, const wxString& globalName, const wxString& share);

enum class ShareChange
{
    changed,
    nameInUse, // the former name is in transactions of a year: it stays
    nameTaken, // another share has the new name
};
// Rewrites the share of that rowid, its name in upper case. A share whose
// transactions name it keeps its name (the rows and cash notes of every year
// rely on it); a name another share has is refused by the base.
ShareChange ModifyShare(wxSQLite3Database* globalDb, const wxString& rowid, const ShareFields& share,
                        const wxArrayString& baseFiles, const wxString& globalName);

void DeleteShare(wxSQLite3Database* globalDb, const wxString& share);

// Adds a currency code unless it is listed already (case ignored); gives
// whether it was added.
bool AddCurrency(wxSQLite3Database* globalDb, const wxString& code);
// The currency codes in order.
wxArrayString ListCurrencies(wxSQLite3Database* globalDb);
