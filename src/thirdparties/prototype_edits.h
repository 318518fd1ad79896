#pragma once
// The remembered defaults of the third parties (rows of MouvementsType):
// read, changed and deleted by third party. Writes run in one transaction
// and throw wxSQLite3Exception after rolling back.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

struct PrototypeRow
{
    wxString tier;
    wxString instrument; // stored English name
    wxString categorie;
    wxString banque;
};

// Every row, ordered by third party.
std::vector<PrototypeRow> ReadPrototypes(wxSQLite3Database& yearDb);

// The bank remembered for the third party ("" when none).
wxString StoredBankOf(wxSQLite3Database& yearDb, const wxString& tier);

// Sets the defaults of every row of the third party.
void UpdatePrototype(wxSQLite3Database& yearDb, const PrototypeRow& row);

// Deletes every row of the third party.
void DeletePrototype(wxSQLite3Database& yearDb, const wxString& tier);
