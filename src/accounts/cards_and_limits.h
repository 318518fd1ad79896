#pragma once
// Small tables kept by the accounts dialogs: credit cards, loan limits and
// the currency codes of the global base.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

namespace accounts
{

// One row of CartesDeCredit.
struct CardRow
{
    wxString carte; // the card's last digits, as typed
    wxString compte;
};

std::vector<CardRow> LoadCards(wxSQLite3Database* db);
void InsertCard(wxSQLite3Database* db, const CardRow& card);
// Rewrites the card stored under oldCarte.
void UpdateCard(wxSQLite3Database* db, const wxString& oldCarte, const CardRow& card);
void DeleteCard(wxSQLite3Database* db, const CardRow& card);

// The loan accounts, by name.
wxArrayString LoanAccounts(wxSQLite3Database* db);
// Writes the authorised limit (cents) of a loan account.
void SetLoanLimit(wxSQLite3Database* db, const wxString& account, long cents);

// The codes of the global base's Currencies table, sorted.
wxArrayString CurrencyCodes(wxSQLite3Database* globalDb);
// Adds a typed code of three capital letters A-Z unless listed holds it in
// any case. Gives false when it is no code or was already listed.
bool AddCurrencyCode(wxSQLite3Database* globalDb, const wxString& code, const wxArrayString& listed);
// Stores the principal currency in the Preferences row, in one transaction.
void StorePrincipalCurrency(wxSQLite3Database* globalDb, const wxString& code);

} // namespace accounts
