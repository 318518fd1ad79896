/*
 * Reads the name lists from the base and repairs category and third party names on the way.
 * Categories are mended in memory first and then written, so a failed write still leaves usable
 * lists; a third party is renamed in the base first, and the list takes whichever name the base
 * ended up with. The category insertions share one transaction and each renaming has its own, so
 * one failure does not undo the others.
 */
#include "database/referencelists.h"

#include "database/transaction.h"
#include "foundation/text.h"

#include <wx/intl.h>

namespace
{

// Appends without emptying the list, which lets two queries feed the same one; the caller clears
// it first. With SELECT *, the default column 0 is the first column of the table, so the column
// order there matters.
void AddColumn(wxSQLite3Database& db, const wxString& sql, wxArrayString& list, int column = 0)
{
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    while (rows.NextRow())
        list.Add(rows.GetAsString(column));
    rows.Finalize();
}

// With the words Investment, Revenues and Dividends, "Investment" and "Investment:Shares" match,
// and so does "Revenues:Dividends"; "Revenues" alone and "Revenues:Rent" do not.
bool IsSecuritiesCategory(const wxString& path, const SecuritiesCategoryWords& words)
{
    const int colon = path.Find(':');
    const wxString main = colon == wxNOT_FOUND ? path : path.Left(colon);
    if (main == words.investment)
        return true;
    return colon != wxNOT_FOUND && main == words.revenues && path.Mid(colon + 1) == words.dividends;
}

void LoadCategories(wxSQLite3Database& db, ReferenceLists& lists,
                    const SecuritiesCategoryWords& words, ReferenceListsOutcome& outcome)
{
    wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT Categorie FROM Categories ORDER BY Categorie");
    while (rows.NextRow())
    {
        const wxString path = rows.GetAsString(0);
        if (lists.categoryNames.Index(path, true) == wxNOT_FOUND)
            lists.categoryNames.Add(path);
        if (IsSecuritiesCategory(path, words))
            lists.mainCategoryNames.Add(path);
    }
    rows.Finalize();

    // A sub-category whose main category is missing: the main one is added
    // before it.
    wxString lastMain;
    // The count is read again on each round because the loop inserts. With "Car:Fuel" alone at 0,
    // "Car" goes in at 0 and moves it to 1; the next round meets "Car:Fuel" again and skips it,
    // since lastMain is now "Car".
    for (size_t i = 0; i < lists.categoryNames.GetCount(); ++i)
    {
        const wxString entry = lists.categoryNames[i];
        const int colon = entry.Find(':');
        if (colon == wxNOT_FOUND)
        {
            lastMain = entry;
            continue;
        }
        const wxString main = entry.Left(colon);
        if (main == lastMain)
            continue;
        lastMain = main;
        // lastMain only saves searches; the whole list decides. In the order "Car", "Car wash",
        // "Car:Fuel", lastMain is "Car wash" when the sub-category comes, yet "Car" is present and
        // must not be added twice.
        if (lists.categoryNames.Index(main, true) == wxNOT_FOUND)
        {
            lists.categoryNames.Insert(main, i);
            outcome.insertedMainCategories.Add(main);
        }
    }
    if (outcome.insertedMainCategories.IsEmpty())
        return;

    // An inserted name stands just before its first sub-category, which need not be its sorted
    // place: "Car" would follow "Car wash" if that came before "Car:Fuel".
    lists.categoryNames.Sort();
    try
    {
        DbTransaction transaction(&db);
        wxSQLite3Statement insert = db.PrepareStatement("INSERT INTO Categories (Categorie) VALUES (?)");
        for (const wxString& main : outcome.insertedMainCategories)
        {
            insert.Reset();
            insert.Bind(1, main);
            insert.ExecuteUpdate();
        }
        insert.Finalize();
        transaction.Commit();
    }
    catch (const wxSQLite3Exception&)
    {
        outcome.categoryInsertFailed = true;
    }
}

bool TierExists(wxSQLite3Database& db, const wxString& name)
{
    wxSQLite3Statement query = db.PrepareStatement("SELECT 1 FROM Tiers WHERE Tier = ?");
    query.Bind(1, name);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    const bool found = rows.NextRow();
    // Ends the reading of Tiers before the caller changes that table.
    rows.Finalize();
    return found;
}

int Update(wxSQLite3Database& db, const char* sql, const wxString& first, const wxString& second)
{
    wxSQLite3Statement statement = db.PrepareStatement(sql);
    statement.Bind(1, first);
    statement.Bind(2, second);
    return statement.ExecuteUpdate();
}

} // namespace

// The two names must differ. Given the same name twice, the lookup would find the row itself, take
// the merge branch and delete the only row; LoadReferenceLists skips such names before calling.
bool RenameTier(wxSQLite3Database& db, const wxString& stored, const wxString& normal)
{
    DbTransaction transaction(&db);
    const bool merge = TierExists(db, normal);
    if (merge)
    {
        // The row that stays keeps what it has and takes what only the other has.
        Update(db,
               "UPDATE Tiers SET"
               " InfoDivers = CASE WHEN IFNULL(InfoDivers,'') = '' THEN"
               "   (SELECT InfoDivers FROM Tiers WHERE Tier = ?1) ELSE InfoDivers END,"
               " NCarte = CASE WHEN IFNULL(NCarte,'') = '' THEN"
               "   (SELECT NCarte FROM Tiers WHERE Tier = ?1) ELSE NCarte END"
               " WHERE Tier = ?2",
               stored, normal);
        // Deleted only after the update above, whose subqueries read this row.
        wxSQLite3Statement remove = db.PrepareStatement("DELETE FROM Tiers WHERE Tier = ?");
        remove.Bind(1, stored);
        remove.ExecuteUpdate();
    }
    else
    {
        // Here and in the updates below, ?1 is the new name and ?2 the old one, the reverse of the
        // merge statement above.
        Update(db, "UPDATE Tiers SET Tier = ?1 WHERE Tier = ?2", normal, stored);
    }
    Update(db, "UPDATE Mouvements SET Tier = ?1 WHERE Tier = ?2", normal, stored);
    Update(db, "UPDATE MouvementsEnAttente SET Tier = ?1 WHERE Tier = ?2", normal, stored);
    // One set of remembered defaults per third party: the normal name's own,
    // when it has some, win.
    Update(db,
           "DELETE FROM MouvementsType WHERE Tier = ?1"
           " AND EXISTS (SELECT 1 FROM MouvementsType WHERE Tier = ?2)",
           stored, normal);
    // Changes nothing when the normal name had defaults, since the old name's were just deleted;
    // otherwise they move to the normal name.
    Update(db, "UPDATE MouvementsType SET Tier = ?1 WHERE Tier = ?2", normal, stored);
    transaction.Commit();
    return merge;
}

ReferenceListsOutcome LoadReferenceLists(wxSQLite3Database& db, ReferenceLists& lists,
                                         const SecuritiesCategoryWords& words)
{
    ReferenceListsOutcome outcome;

    lists.nbAccounts = 0;
    lists.allAccounts.Clear();
    lists.allAccountsTypes.Clear();
    {
        wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT * FROM TousLesComptes ORDER BY Rank");
        while (rows.NextRow())
        {
            lists.allAccounts.Add(rows.GetAsString("Compte"));
            lists.allAccountsTypes.Add(rows.GetAsString("Type"));
            ++lists.nbAccounts;
        }
        rows.Finalize();
    }

    lists.currentAccounts.Clear();
    AddColumn(db, "SELECT * FROM ComptesCourants ORDER BY Rank", lists.currentAccounts);
    lists.stockAccounts.Clear();
    AddColumn(db, "SELECT * FROM ComptesTitres ORDER BY Rank", lists.stockAccounts);

    lists.mainCategoryNames.Clear();
    lists.categoryNames.Clear();
    LoadCategories(db, lists, words, outcome);

    // Third parties: the names are read first, so that renaming never runs
    // under an open reading of the same table.
    lists.tiers.Clear();
    wxArrayString stored;
    AddColumn(db, "SELECT Tier FROM Tiers ORDER BY Tier", stored);
    for (const wxString& name : stored)
    {
        const wxString normal = Capitalisation(name);
        // A name whose normal form is empty stays as stored, so that no third party is renamed to
        // nothing.
        if (normal == name || normal.empty())
        {
            lists.tiers.Add(name);
            continue;
        }
        try
        {
            // When two stored names share a normal form that no row holds yet, the first is
            // renamed and the second is then merged into it.
            if (RenameTier(db, name, normal))
                outcome.mergedTiers.Add(name);
            else
                outcome.renamedTiers.Add(name);
            lists.tiers.Add(normal);
        }
        catch (const wxSQLite3Exception&)
        {
            // Rolled back: the name stays as stored and loading goes on.
            outcome.unchangedTiers.Add(name);
            lists.tiers.Add(name);
        }
    }
    // A merge can put the normal name in twice, once for the merged name and once for the row that
    // already had it. Sorting brings equal names together, and the index advances only when
    // nothing was removed, so a run of three is also reduced to one.
    lists.tiers.Sort();
    for (size_t i = 1; i < lists.tiers.GetCount();)
    {
        if (lists.tiers[i] == lists.tiers[i - 1])
            lists.tiers.RemoveAt(i);
        else
            ++i;
    }

    lists.accountGroups.Clear();
    AddColumn(db, "SELECT CompositeAccount FROM CompositeAccounts ORDER BY CompositeAccount",
              lists.accountGroups);
    // Added after the composite accounts, so the combined list is not sorted as a whole.
    AddColumn(db, "SELECT CompteConsolide FROM ComptesConsolides", lists.accountGroups);

    lists.categoryGroups.Clear();
    AddColumn(db, "SELECT CompositeCategorie FROM CompositeCategories ORDER BY CompositeCategorie",
              lists.categoryGroups);

    lists.tierGroups.Clear();
    AddColumn(db, "SELECT CompositeTier FROM CompositeTiers ORDER BY CompositeTier",
              lists.tierGroups);

    lists.consolidatedAccounts.Clear();
    AddColumn(db, "SELECT CompteConsolide FROM ComptesConsolides ORDER BY CompteConsolide",
              lists.consolidatedAccounts);
    return outcome;
}
