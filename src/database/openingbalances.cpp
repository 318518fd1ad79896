/*
 * Carries the closing balances of one year file into the next in two passes. The first lists the
 * accounts of the open year and looks each up in the preceding base, stopping at the first that
 * still has unreconciled rows there. The second writes the balances in one transaction, so a
 * refusal leaves the open year as it was.
 */
#include "database/openingbalances.h"

#include "database/carried.h"
#include "database/transaction.h"
#include "database/yearfiles.h"

#include <wx/filename.h>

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
        // NULL is tested apart because NULL NOT IN (...) is not true in SQL, which would drop the
        // accounts without a type.
        wxSQLite3ResultSet rows = yearDb->ExecuteQuery(
            "SELECT Compte FROM TousLesComptes WHERE Type IS NULL OR Type NOT IN ('Stocks','Consolidation')");
        while (rows.NextRow())
            accounts.push_back(rows.GetAsString(0));
    }

    for (const wxString& name : accounts)
    {
        if (!HeldInYear(precedingDb, name))
        {
            // These names are collected during the check, so left may already hold some when the
            // answer is Unreconciled.
            if (left != nullptr)
                left->Add(name);
            continue;
        }
        if (HasUnreconciledTransactions(precedingDb, name))
        {
            *account = name;
            return OpeningBalances::Unreconciled;
        }
    }

    // Each closing balance counts the rows dated in the year before,
    // wherever they are; the years after this one follow.
    DbTransaction transaction(yearDb);
    const std::vector<std::pair<wxString, long long>> balances = carried::CarryIntoYear(*yearDb, true);
    transaction.Commit();
    // Filled only after the commit: on a refusal or a database error, set keeps what the caller
    // had in it.
    if (set != nullptr)
    {
        set->clear();
        for (const auto& [name, balance] : balances)
            set->emplace_back(name, static_cast<long>(balance));
    }
    return OpeningBalances::Done;
}
