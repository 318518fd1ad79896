/*
 * Keeps the two-level category tree in step across the Categories, Budget, Mouvements and
 * MouvementsType tables. A path is either Main or Main:Sub, and small helpers split, check and
 * shape such paths. Adding, deleting and the bulk update each group their writes in one
 * transaction. AddCategory and DeleteCategory leave the caller's list alone and return what
 * changed, while RenameInList and ProcessCategoriesUpdate alter the lists they are given.
 */
#include "categories/category_edits.h"

#include "budget/budget_edits.h"
#include "database/bound.h"
#include "database/transaction.h"
#include "foundation/ownterms.h"

namespace categories
{

namespace
{

long CountOf(wxSQLite3Database* db, const char* sql, const wxString& value)
{
    wxSQLite3Statement query = db->PrepareStatement(sql);
    query.Bind(1, value);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    const long count = rows.NextRow() ? rows.GetInt(0) : 0;
    rows.Finalize();
    query.Finalize();
    return count;
}

// The second and third values are bound only when the SQL has that many placeholders, so calls may
// omit them.
void Run(wxSQLite3Database* db, const char* sql, const wxString& first, const wxString& second = wxString(),
         const wxString& third = wxString())
{
    wxSQLite3Statement statement = db->PrepareStatement(sql);
    statement.Bind(1, first);
    if (statement.GetParamCount() > 1)
        statement.Bind(2, second);
    if (statement.GetParamCount() > 2)
        statement.Bind(3, third);
    statement.ExecuteUpdate();
    statement.Finalize();
}

// The sense of a main category for its sub-categories: its first Budget row's.
wxString SenseOf(wxSQLite3Database* db, const wxString& main)
{
    return FirstBound(*db, "SELECT DebitCredit FROM Budget WHERE Categorie = ? ORDER BY rowid LIMIT 1", main);
}

// The Budget row starts with amount 0; for a main category SenseOf later reads the sense from it.
void InsertCategory(wxSQLite3Database* db, const wxString& path, const wxString& sense)
{
    Run(db, "INSERT INTO Categories (Categorie) VALUES (?)", path);
    Run(db, "INSERT INTO Budget (Categorie,Montant,DebitCredit) VALUES (?,0,?)", path, sense);
}

// A LIKE pattern matching text literally (with ESCAPE '\').
wxString LikeLiteral(wxString text)
{
    // Backslashes go first; done later, this would double the ones added for % and _. The text
    // 5%_a becomes 5\%\_a.
    text.Replace("\\", "\\\\");
    text.Replace("%", "\\%");
    text.Replace("_", "\\_");
    return text;
}

} // namespace

// Car:Fuel gives Car, and Car gives itself; a path starting with a colon comes back whole.
wxString MainOf(const wxString& path)
{
    const int colon = path.Find(':');
    return colon > 0 ? path.Left(colon) : path;
}

bool IsSubCategory(const wxString& path)
{
    return path.Find(':') > 0;
}

wxString NewNameForm(const wxString& typed)
{
    if (typed.empty())
        return typed;
    return typed.Left(1).Upper() + typed.Mid(1).Lower();
}

// Trims a copy, so blanks alone are refused. A colon is refused because it separates the two
// levels.
bool ValidName(const wxString& name)
{
    return !wxString(name).Trim(true).Trim(false).empty() && !name.Contains(":");
}

// Finds a main category that typed begins with, ignoring case. With Car in the list, carfuel gives
// Car and Fuel, while car alone leaves no remainder and is passed over. The first match in list
// order wins; main and rest are written only on success.
bool SuggestAttachment(const wxArrayString& list, const wxString& typed, wxString* main, wxString* rest)
{
    const wxString lower = typed.Lower();
    for (const wxString& entry : list)
    {
        if (entry.Contains(":") || entry.empty() || !lower.StartsWith(entry.Lower()))
            continue;
        wxString remainder = typed.Mid(entry.length());
        remainder.Trim(true).Trim(false);
        if (remainder.empty())
            continue;
        *main = entry;
        *rest = NewNameForm(remainder);
        return true;
    }
    return false;
}

AddResult AddCategory(wxSQLite3Database* db, const wxString& main, const wxString& typed, const wxArrayString& list)
{
    AddResult result;
    if (!ValidName(typed))
        return result;
    const wxString name = NewNameForm(typed);
    result.path = main.empty() ? name : main + ":" + name;
    const wxString leaf = main + ":" + main;
    // The first sub-category of a main category also needs the leaf Main:Main: adding Fuel to a
    // childless Car creates Car:Car and Car:Fuel.
    result.leafRule = !main.empty() && ChildrenOf(list, main).empty();

    if (list.Index(result.path, true) != wxNOT_FOUND ||
        CountOf(db, "SELECT COUNT(*) FROM Categories WHERE Categorie = ?", result.path) > 0 ||
        (result.leafRule && CountOf(db, "SELECT COUNT(*) FROM Categories WHERE Categorie = ?", leaf) > 0))
    {
        result.outcome = AddOutcome::Exists;
        // Nothing was created, so the result must not announce a new leaf.
        result.leafRule = false;
        return result;
    }

    DbTransaction transaction(db);
    const wxString sense = main.empty() ? wxString("D") : SenseOf(db, main);
    if (result.leafRule)
    {
        // Transactions stay on leaves: what was filed under the main category
        // goes to Main:Main (pending rows and other years keep Main).
        InsertCategory(db, leaf, sense);
        Run(db, "UPDATE Mouvements SET Categorie = ? WHERE Categorie = ?", leaf, main);
        Run(db, "UPDATE MouvementsType SET Categorie = ? WHERE Categorie = ?", leaf, main);
    }
    // Typing car under a childless Car makes path and leaf the same Car:Car, already inserted
    // above, so the second insert is skipped.
    if (result.path != leaf || !result.leafRule)
        InsertCategory(db, result.path, sense);
    transaction.Commit();
    result.outcome = AddOutcome::Added;
    return result;
}

// Counts Mouvements rows only; a MouvementsType default alone is not use. DeleteCategory does not
// ask this itself.
bool CategoryInUse(wxSQLite3Database* db, const wxString& path)
{
    const wxString pattern = IsSubCategory(path) ? LikeLiteral(path) : LikeLiteral(path) + "%";
    return CountOf(db, "SELECT COUNT(*) FROM Mouvements WHERE Categorie LIKE ? ESCAPE '\\'", pattern) > 0;
}

wxArrayString ChildrenOf(const wxArrayString& list, const wxString& main)
{
    wxArrayString children;
    for (const wxString& entry : list)
        if (entry.StartsWith(main + ":"))
            children.Add(entry);
    return children;
}

// Deletes the children handed in, then path, and returns them all. Sub-categories are not looked
// up here, so the caller must pass them.
wxArrayString DeleteCategory(wxSQLite3Database* db, const wxString& path, const wxArrayString& children)
{
    wxArrayString deleted = children;
    deleted.Add(path);
    DbTransaction transaction(db);
    // A deleted sub-category leaves its main line the sum of the others.
    const wxString main = MainOf(path);
    // Collected before the loop, while the sub-category's Budget rows still exist, and used once
    // they are gone.
    const wxArrayString budgets =
        IsSubCategory(path) ? budget::AccountsWithSubLines(db, main) : wxArrayString();
    for (const wxString& gone : deleted)
    {
        Run(db, "DELETE FROM Categories WHERE Categorie = ?", gone);
        Run(db, "DELETE FROM Budget WHERE Categorie = ?", gone);
        // A third party's default must not name a category that is gone.
        Run(db, "DELETE FROM MouvementsType WHERE Categorie = ?", gone);
    }
    budget::FollowSubLines(db, main, budgets);
    transaction.Commit();
    return deleted;
}

// Renaming Car to Auto also turns Car:Fuel into Auto:Fuel. The colon in the prefix test keeps
// Carpet unchanged.
void RenameInList(wxArrayString& list, const wxString& oldPath, const wxString& newPath)
{
    const bool main = !IsSubCategory(oldPath);
    for (wxString& entry : list)
    {
        if (entry == oldPath)
            entry = newPath;
        else if (main && entry.StartsWith(oldPath + ":"))
            entry = newPath + entry.Mid(oldPath.length());
    }
    list.Sort();
}

wxArrayString MoveTargets(const wxArrayString& list, const wxString& currentMain)
{
    wxArrayString sorted = list;
    sorted.Sort();
    wxArrayString targets;
    for (const wxString& entry : sorted)
    {
        const wxString main = MainOf(entry);
        if (!IsStoredForm(main, "Account to account transfer") && main != currentMain &&
            targets.Index(main, true) == wxNOT_FOUND)
            targets.Add(main);
    }
    return targets;
}

// A sub-category pulls its main category in: newList Car:Fuel against currentList Home adds
// Car:Fuel and Car, and removes Home. Only the Categories table is written.
void ProcessCategoriesUpdate(wxSQLite3Database* db, wxArrayString& newList, wxArrayString& currentList)
{
    newList.Sort();
    wxArrayString kept = newList;
    for (const wxString& path : newList)
        if (IsSubCategory(path) && kept.Index(MainOf(path), true) == wxNOT_FOUND)
            kept.Add(MainOf(path));

    wxArrayString result = currentList;
    DbTransaction transaction(db);
    for (const wxString& path : kept)
        if (result.Index(path, true) == wxNOT_FOUND)
        {
            Run(db, "INSERT OR IGNORE INTO Categories (Categorie) VALUES (?)", path);
            result.Add(path);
        }
    // Runs backwards because RemoveAt shifts the later entries down.
    for (size_t i = result.size(); i-- > 0;)
        if (kept.Index(result[i], true) == wxNOT_FOUND)
        {
            Run(db, "DELETE FROM Categories WHERE Categorie = ?", result[i]);
            result.RemoveAt(i);
        }
    transaction.Commit();
    // Assigned after the commit, so an exception above leaves currentList as it was.
    currentList = result;
}

} // namespace categories
