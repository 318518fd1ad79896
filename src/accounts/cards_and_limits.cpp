/*
 * Reads and writes the credit cards, loan limits and currency settings with one short SQL
 * statement per task. The functions keep no state between calls: the caller passes the database,
 * either the accounts base or the global one. Values from the caller are bound to the ? marks, so
 * quotes in a name need no doubling.
 */
#include "accounts/cards_and_limits.h"
#include "foundation/text.h"

#include "accounts/account_sql.h"
#include "database/transaction.h"

namespace accounts
{

std::vector<CardRow> LoadCards(wxSQLite3Database* db)
{
    std::vector<CardRow> cards;
    wxSQLite3ResultSet rows = Query(db, "SELECT Carte, Compte FROM CartesDeCredit");
    while (rows.NextRow())
        cards.push_back({rows.GetAsString(0), rows.GetAsString(1)});
    return cards;
}

void InsertCard(wxSQLite3Database* db, const CardRow& card)
{
    Execute(db, "INSERT INTO CartesDeCredit (Carte, Compte) VALUES (?, ?)", {card.carte, card.compte});
}

void UpdateCard(wxSQLite3Database* db, const wxString& oldCarte, const CardRow& card)
{
    // Values are bound from left to right, so the old number comes last, for the WHERE clause.
    Execute(db, "UPDATE CartesDeCredit SET Carte=?, Compte=? WHERE Carte=?", {card.carte, card.compte, oldCarte});
}

void DeleteCard(wxSQLite3Database* db, const CardRow& card)
{
    // Both columns must match, so the same number stored for another account stays.
    Execute(db, "DELETE FROM CartesDeCredit WHERE Carte=? AND Compte=?", {card.carte, card.compte});
}

wxArrayString LoanAccounts(wxSQLite3Database* db)
{
    return QueryColumn(db, "SELECT Compte FROM ComptesCourants WHERE Type='Loan' ORDER BY Compte");
}

void SetLoanLimit(wxSQLite3Database* db, const wxString& account, long cents)
{
    Execute(db, "UPDATE ComptesCourants SET AuthorizedLimit=? WHERE Compte=?", {cents, account});
}

wxArrayString CurrencyCodes(wxSQLite3Database* globalDb)
{
    return QueryColumn(globalDb, "SELECT Currency FROM Currencies ORDER BY Currency");
}

bool AddCurrencyCode(wxSQLite3Database* globalDb, const wxString& code, const wxArrayString& listed)
{
    const wxString upper = code;
    // The search ignores case: a listed "eur" keeps "EUR" out.
    if (!IsCurrencyCode(upper) || listed.Index(upper, false) != wxNOT_FOUND)
        return false;
    Execute(globalDb, "INSERT INTO Currencies (Currency) VALUES (?)", {upper});
    return true;
}

void StorePrincipalCurrency(wxSQLite3Database* globalDb, const wxString& code)
{
    DbTransaction transaction(globalDb);
    Execute(globalDb, "UPDATE Preferences SET PrincipalCurrency=?", {code});
    transaction.Commit();
}

} // namespace accounts
