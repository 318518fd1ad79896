/*
 * Rewrites the ranks that order the accounts and deletes accounts, keeping the database and the
 * caller's in-memory lists in step. TousLesComptes holds the order over all kinds of account,
 * while the tables for current, securities and consolidated accounts hold their own rows. Each
 * change looks up the account's type to pick the table, writes inside a transaction, and touches
 * the lists after the commit, so a throw midway leaves them as they were. A deletion also
 * renumbers the accounts that remain.
 */
#include "accounts/account_order.h"

#include "accounts/account_sql.h"
#include "accounts/group_edits.h"
#include "accounts/group_rows.h"
#include "database/transaction.h"

#include <vector>

namespace accounts
{

void ApplyAccountOrder(wxSQLite3Database* db, const wxArrayString& names, wxArrayString* all,
                       wxArrayString* types)
{
    wxArrayString newTypes;
    DbTransaction transaction(db);
    for (size_t i = 0; i < names.size(); ++i)
    {
        // Read again for each name, so that the types list handed back matches names index by
        // index.
        const wxString type = GetAccountType(db, names[i]);
        const long rank = static_cast<long>(i);
        // Any type other than Stocks takes the second branch; an UPDATE that matches no row there
        // changes nothing.
        if (type == "Stocks")
            Execute(db, "UPDATE ComptesTitres SET Rank=? WHERE Compte=?", {rank, names[i]});
        else
            Execute(db, "UPDATE ComptesCourants SET Rank=? WHERE Compte=?", {rank, names[i]});
        Execute(db, "UPDATE TousLesComptes SET Rank=? WHERE Compte=?", {rank, names[i]});
        newTypes.Add(type);
    }
    transaction.Commit();

    if (all != nullptr)
        *all = names;
    if (types != nullptr)
        *types = newTypes;
}

namespace
{

void RemoveFromAll(const AccountLists& lists, const wxString& name)
{
    if (lists.all == nullptr)
        return;
    // The types list runs parallel to this one: removing index 2 here means removing index 2
    // there, or every later account would show its neighbour's type.
    const int at = lists.all->Index(name, true);
    if (at == wxNOT_FOUND)
        return;
    lists.all->RemoveAt(at);
    if (lists.types != nullptr && static_cast<size_t>(at) < lists.types->size())
        lists.types->RemoveAt(at);
}

// Ranks 0, 1, 2... in the order they had: the account shown first at start
// is the one ranked 0, so no gap may stay after a deletion.
void CloseRankGaps(wxSQLite3Database* db)
{
    std::vector<long> rowIds;
    {
        // Equal ranks fall back on rowid, which keeps the result stable. The rowids are collected
        // first so that the query is closed before its table is updated: ranks 0, 2, 3 become 0,
        // 1, 2.
        wxSQLite3ResultSet ranked = Query(db, "SELECT rowid FROM TousLesComptes ORDER BY Rank, rowid");
        while (ranked.NextRow())
            rowIds.push_back(static_cast<long>(ranked.GetInt64(0).GetValue()));
    }
    for (size_t i = 0; i < rowIds.size(); ++i)
        Execute(db, "UPDATE TousLesComptes SET Rank=? WHERE rowid=?", {static_cast<long>(i), rowIds[i]});
}

DeleteOutcome DeleteConsolidated(wxSQLite3Database* db, const wxString& name, const AccountLists& lists)
{
    // Loaded before the deletion, since the same rows are needed afterwards to clear the lists.
    const wxArrayString rows = LoadGroupRows(db, GroupConsolidated, name);

    DbTransaction transaction(db);
    for (const wxString& row : rows)
        Execute(db, "DELETE FROM ComptesConsolides WHERE CompteConsolide=?", {row});
    Execute(db, "DELETE FROM TousLesComptes WHERE Compte=? AND Type='Consolidation'", {name});
    CloseRankGaps(db);
    transaction.Commit();

    for (const wxString& row : rows)
    {
        RemoveExact(lists.consolidated, row);
        RemoveExact(lists.accountGroups, row);
    }
    RemoveFromAll(lists, name);
    return DeleteOutcome::ConsolidatedDeleted;
}

} // namespace

DeleteOutcome DeleteAccount(wxSQLite3Database* db, const wxString& name, const AccountLists& lists)
{
    const wxString type = GetAccountType(db, name);
    if (type == "Consolidation")
        return DeleteConsolidated(db, name, lists);

    const bool stocks = type == "Stocks";
    // Pending rows are transactions too: left under a name no account has,
    // they would later be booked where nobody sees them.
    if (QueryHasRow(db, "SELECT Ordinal FROM Mouvements WHERE Compte=?", {name}) ||
        QueryHasRow(db, "SELECT Ordinal FROM MouvementsEnAttente WHERE Compte=?", {name}) ||
        (stocks && QueryHasRow(db, "SELECT Ordinal FROM MouvementsTitres WHERE Compte=?", {name})))
        return DeleteOutcome::HasTransactions;
    // Deleting it would leave a securities account whose CompteAssocie names no account.
    if (!stocks && QueryHasRow(db, "SELECT Compte FROM ComptesTitres WHERE CompteAssocie=?", {name}))
        return DeleteOutcome::AssociatedWithSecurities;

    DbTransaction transaction(db);
    if (stocks)
        Execute(db, "DELETE FROM ComptesTitres WHERE Compte=?", {name});
    else
        Execute(db, "DELETE FROM ComptesCourants WHERE Compte=?", {name});
    Execute(db, "DELETE FROM TousLesComptes WHERE Compte=?", {name});
    CloseRankGaps(db);
    transaction.Commit();

    RemoveExact(stocks ? lists.stocks : lists.current, name);
    RemoveFromAll(lists, name);
    return DeleteOutcome::Deleted;
}

} // namespace accounts
