#include "database/openingbalances.h"

#include "database/transaction.h"

#include <utility>
#include <vector>

bool HasUnreconciledTransactions(wxSQLite3Database* yearDb, const wxString& account)
{
    wxSQLite3Statement query =
        yearDb->PrepareStatement("SELECT 1 FROM Mouvements WHERE Compte = ? AND Rapprochement == ' ' LIMIT 1");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

long ClosingBalance(wxSQLite3Database* yearDb, const wxString& account)
{
    wxSQLite3Statement opening = yearDb->PrepareStatement("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = ?");
    opening.Bind(1, account);
    wxSQLite3ResultSet first = opening.ExecuteQuery();
    const long start = first.NextRow() ? first.GetInt64(0).ToLong() : 0;
    first.Finalize();

    wxSQLite3Statement movements = yearDb->PrepareStatement(
        "SELECT Montant, DebitCredit, Instrument FROM Mouvements WHERE Compte = ?"
        " AND (Nature IS NULL OR Nature NOT IN ('Detail','Multi')) ORDER BY DateOperation, Ordinal");
    movements.Bind(1, account);
    wxSQLite3ResultSet rows = movements.ExecuteQuery();
    long credits = 0;
    long debits = 0;
    long lastValue = start;
    while (rows.NextRow())
    {
        const long amount = rows.GetInt64(0).ToLong();
        const wxString instrument = rows.GetAsString(2);
        if (instrument == "Update value" || instrument == "Year-end value")
        {
            if (amount > lastValue)
                credits += amount - lastValue;
            else
                debits += lastValue - amount;
            lastValue = amount;
        }
        else if (rows.GetAsString(1) == "D")
            debits += amount;
        else
            credits += amount;
    }
    return start + credits - debits;
}

namespace
{

bool HeldInYear(wxSQLite3Database* db, const wxString& account)
{
    wxSQLite3Statement query = db->PrepareStatement("SELECT 1 FROM ComptesCourants WHERE Compte = ?");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

} // namespace

OpeningBalances CarryOpeningBalances(wxSQLite3Database* yearDb, wxSQLite3Database* precedingDb,
                                     wxString* account, wxArrayString* left,
                                     std::vector<std::pair<wxString, long>>* set)
{
    if (left != nullptr)
        left->Clear();
    std::vector<wxString> accounts;
    {
        wxSQLite3ResultSet rows = yearDb->ExecuteQuery(
            "SELECT Compte FROM TousLesComptes WHERE Type IS NULL OR Type NOT IN ('Stocks','Consolidation')");
        while (rows.NextRow())
            accounts.push_back(rows.GetAsString(0));
    }

    std::vector<std::pair<wxString, long>> balances;
    for (const wxString& name : accounts)
    {
        if (!HeldInYear(precedingDb, name))
        {
            if (left != nullptr)
                left->Add(name);
            continue;
        }
        if (HasUnreconciledTransactions(precedingDb, name))
        {
            *account = name;
            return OpeningBalances::Unreconciled;
        }
        balances.emplace_back(name, ClosingBalance(precedingDb, name));
    }

    DbTransaction transaction(yearDb);
    wxSQLite3Statement update =
        yearDb->PrepareStatement("UPDATE ComptesCourants SET SoldeInitial = ?, SoldeReel = 'Y' WHERE Compte = ?");
    for (const auto& [name, balance] : balances)
    {
        update.Reset();
        update.Bind(1, wxLongLong(balance));
        update.Bind(2, name);
        update.ExecuteUpdate();
    }
    update.Finalize();
    transaction.Commit();
    if (set != nullptr)
        *set = balances;
    return OpeningBalances::Done;
}
