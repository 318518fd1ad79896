/*
 * Writes groups and their members as text rows, the mode picking the table and its column. The
 * adding functions first look for duplicates; all edits then write inside a DbTransaction and
 * touch the caller's lists after Commit, so an exception from a write leaves those lists as they
 * were. AddGroup writes the bare row and AddMembers only membership rows. A consolidated group is
 * also an account, so its bare row goes hand in hand with a row of TousLesComptes and an entry in
 * the lists of accounts and types.
 */
#include "accounts/group_edits.h"

#include "accounts/account_rules.h"
#include "accounts/account_sql.h"
#include "accounts/group_rows.h"
#include "database/transaction.h"

namespace accounts
{

namespace
{

struct GroupTable
{
    const char* table;
    const char* column;
};

// SQL cannot bind table or column names as parameters, so they are joined into the statement from
// these fixed literals, while row texts go through "?". Any mode other than the first three means
// the consolidated table.
GroupTable TableOf(int mode)
{
    switch (mode)
    {
    case GroupCategories:
        return {"CompositeCategories", "CompositeCategorie"};
    case GroupThirdParties:
        return {"CompositeTiers", "CompositeTier"};
    case GroupAccounts:
        return {"CompositeAccounts", "CompositeAccount"};
    default:
        return {"ComptesConsolides", "CompteConsolide"};
    }
}

void InsertRow(wxSQLite3Database* db, int mode, const wxString& row)
{
    const GroupTable t = TableOf(mode);
    Execute(db, wxString("INSERT INTO ") + t.table + " (" + t.column + ") VALUES (?)", {row});
}

// Asks the base as well as the list, since the caller's list may be null.
bool RowStored(wxSQLite3Database* db, int mode, const wxString& row)
{
    const GroupTable t = TableOf(mode);
    return QueryHasRow(db, wxString("SELECT ") + t.column + " FROM " + t.table + " WHERE " + t.column + "=?",
                       {row});
}

void AddToList(wxArrayString* list, const wxString& row, bool sort)
{
    if (list == nullptr)
        return;
    list->Add(row);
    if (sort)
        list->Sort();
}

} // namespace

// The filter runs here and not as a LIKE in SQL, where "%" or "_" in a name would act as
// wildcards. An empty group keeps every row. After sorting, a bare row comes before its own
// membership rows, being their prefix.
wxArrayString LoadGroupRows(wxSQLite3Database* db, int mode, const wxString& group)
{
    const GroupTable t = TableOf(mode);
    wxArrayString rows;
    for (const wxString& row : QueryColumn(db, wxString("SELECT ") + t.column + " FROM " + t.table))
        if (group.empty() || BelongsToGroup(row, group))
            rows.Add(row);
    rows.Sort();
    return rows;
}

// "hOME loans" becomes "Home loans". AddGroup does not apply this form, so a caller that wants it
// calls this first.
wxString GroupNameForm(const wxString& typed)
{
    if (typed.empty())
        return typed;
    return typed.Left(1).Upper() + typed.Mid(1).Lower();
}

AddGroupOutcome AddGroup(wxSQLite3Database* db, int mode, const wxString& typed, const wxString& currency,
                         const GroupLists& lists)
{
    const wxString name = AccountName(typed);
    // A ':' in the name would make the bare row read back as a membership row: "Home:Rent" is
    // member Rent of group Home.
    if (name.empty() || name.Contains(":"))
        return AddGroupOutcome::BadName;
    if ((lists.groups != nullptr && lists.groups->Index(name, true) != wxNOT_FOUND) || RowStored(db, mode, name))
        return AddGroupOutcome::GroupExists;
    const bool consolidated = mode == GroupConsolidated;
    if (consolidated && AccountNameInUse(db, name, lists.all))
        return AddGroupOutcome::AccountExists;

    // One transaction covers the group's row and the account's row, so neither is committed
    // without the other.
    DbTransaction transaction(db);
    InsertRow(db, mode, name);
    if (consolidated)
    {
        long highest = 0;
        {
            // MAX gives one row even on an empty table, but a NULL one: highest then stays 0 and
            // the account gets rank 1. With a highest rank of 7 it gets 8. The block ends the
            // result set before the insert.
            wxSQLite3ResultSet top = Query(db, "SELECT MAX(Rank) FROM TousLesComptes");
            if (top.NextRow() && !top.IsNull(0))
                highest = static_cast<long>(top.GetInt64(0).GetValue());
        }
        // Leaving Currency out lets the column's default apply; binding an empty text would store
        // that empty text.
        if (currency.empty())
            Execute(db, "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, 'Consolidation', ?)",
                    {name, highest + 1});
        else
            Execute(db,
                    "INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, 'Consolidation', ?, ?)",
                    {name, highest + 1, currency});
    }
    transaction.Commit();

    AddToList(lists.groups, name, true);
    if (consolidated)
    {
        AddToList(lists.accountGroups, name, false);
        if (lists.all != nullptr)
        {
            // The two lists are read by the same index, so a type is added only along with a name.
            // Both go last, matching the rank just written.
            lists.all->Add(name);
            if (lists.types != nullptr)
                lists.types->Add("Consolidation");
        }
    }
    return AddGroupOutcome::Added;
}

wxArrayString AddMembers(wxSQLite3Database* db, int mode, const wxString& group, const wxArrayString& members,
                         const GroupLists& lists, wxArrayString* existing)
{
    wxArrayString written;
    wxArrayString rows;
    {
        for (const wxString& member : members)
        {
            const wxString row = MembershipRow(group, member);
            const bool listed = lists.groups != nullptr && lists.groups->Index(row, true) != wxNOT_FOUND;
            // rows is searched too, so a member given twice is caught before anything is written:
            // with Rent twice for Home, the first makes "Home:Rent" and the second goes to
            // existing.
            if (listed || rows.Index(row, true) != wxNOT_FOUND || RowStored(db, mode, row))
            {
                if (existing != nullptr)
                    existing->Add(member);
                continue;
            }
            rows.Add(row);
            written.Add(member);
        }
    }
    if (rows.empty())
        return written;

    DbTransaction transaction(db);
    for (const wxString& row : rows)
        InsertRow(db, mode, row);
    transaction.Commit();

    for (const wxString& row : rows)
    {
        AddToList(lists.groups, row, false);
        if (mode == GroupConsolidated)
            AddToList(lists.accountGroups, row, false);
    }
    // Sorted once after all rows are in; accountGroups keeps the order of adding.
    if (lists.groups != nullptr)
        lists.groups->Sort();
    return written;
}

wxString AccountCurrency(wxSQLite3Database* db, const wxString& account)
{
    return QueryText(db, "SELECT Currency FROM ComptesCourants WHERE Compte=?", {account});
}

// Skips the bare row and stops at the first member in sorted order: with "Joint", "Joint:Alpha"
// and "Joint:Beta", the currency of Alpha is the answer and Beta is not looked at.
wxString ConsolidatedCurrency(wxSQLite3Database* db, const wxString& group)
{
    for (const wxString& row : LoadGroupRows(db, GroupConsolidated, group))
        if (row != group)
            return AccountCurrency(db, MemberOfRow(row));
    return wxString();
}

// Deletes exactly the rows given. A bare row does not take its membership rows along, so removing
// a whole group means passing them all, as LoadGroupRows returns them for that group.
void DeleteGroupRows(wxSQLite3Database* db, int mode, const wxArrayString& rows, const GroupLists& lists)
{
    const GroupTable t = TableOf(mode);
    const bool consolidated = mode == GroupConsolidated;
    DbTransaction transaction(db);
    for (const wxString& row : rows)
    {
        Execute(db, wxString("DELETE FROM ") + t.table + " WHERE " + t.column + "=?", {row});
        // A row without ':' is the group itself, hence an account. The test on Type spares an
        // ordinary account of the same name.
        if (consolidated && !row.Contains(":"))
            Execute(db, "DELETE FROM TousLesComptes WHERE Compte=? AND Type='Consolidation'", {row});
    }
    transaction.Commit();

    for (const wxString& row : rows)
    {
        RemoveExact(lists.groups, row);
        if (!consolidated)
            continue;
        RemoveExact(lists.accountGroups, row);
        if (!row.Contains(":") && lists.all != nullptr)
        {
            // The index is found before the removal because the type at the same place must go
            // too; RemoveExact would not give it back.
            const int at = lists.all->Index(row, true);
            if (at != wxNOT_FOUND)
            {
                lists.all->RemoveAt(at);
                if (lists.types != nullptr && static_cast<size_t>(at) < lists.types->size())
                    lists.types->RemoveAt(at);
            }
        }
    }
}

wxArrayString CheckingAccountsOfCurrency(wxSQLite3Database* db, const wxString& currency)
{
    return QueryColumn(db, "SELECT Compte FROM ComptesCourants WHERE Type='Checking' AND Currency=? ORDER BY Compte",
                       {currency});
}

// One entry per currency, in no promised order, as the query has no ORDER BY.
wxArrayString CheckingCurrencies(wxSQLite3Database* db)
{
    return QueryColumn(db, "SELECT DISTINCT Currency FROM ComptesCourants WHERE Type='Checking'");
}

} // namespace accounts
