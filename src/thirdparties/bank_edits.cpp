/*
 * Writes bank changes to the year's database and then repeats them in the caller's list, which may
 * be null. An error thrown by the database skips the list step, so the list stays as it was.
 * Adding and deleting are single statements with a transaction of their own, while RenameBank puts
 * several under one.
 */
#include "thirdparties/bank_edits.h"

#include "database/bound.h"
#include "database/transaction.h"

namespace
{

bool BankExists(wxSQLite3Database& db, const wxString& name)
{
    bool found = false;
    FirstBound(db, "SELECT 1 FROM Banks WHERE Name = ?1", name, &found);
    return found;
}

void Remove(wxArrayString* list, const wxString& name)
{
    // The search is case-sensitive: "Alpha" does not remove "ALPHA".
    const int at = list->Index(name, true);
    if (at != wxNOT_FOUND)
        list->RemoveAt(at);
}

} // namespace

wxString BankName(const wxString& typed)
{
    return wxString(typed).Trim(true).Trim(false);
}

BankOutcome AddBank(wxSQLite3Database& yearDb, const wxString& typed, wxArrayString* list)
{
    const wxString name = BankName(typed);
    if (name.empty())
        return BankOutcome::EmptyName;
    // The list is asked first; the table decides when there is no list or the name is not in it.
    if ((list != nullptr && list->Index(name, true) != wxNOT_FOUND) || BankExists(yearDb, name))
        return BankOutcome::NameExists;
    ExecuteBoundAlone(yearDb, "INSERT INTO Banks (Name) VALUES (?1)", {name});
    if (list != nullptr)
    {
        list->Add(name);
        list->Sort();
    }
    return BankOutcome::Added;
}

// Takes the old row out, adds the new name unless it is there already, and moves the references in
// MouvementsType. With banks A and B, renaming A to B deletes A, finds B, inserts nothing, turns
// Banque A into B and returns Merged.
BankOutcome RenameBank(wxSQLite3Database& yearDb, const wxString& oldName, const wxString& typed,
                       wxArrayString* list)
{
    const wxString name = BankName(typed);
    if (name.empty())
        return BankOutcome::EmptyName;
    if (name == oldName)
        return BankOutcome::Unchanged;
    DbTransaction transaction(&yearDb);
    ExecuteBound(yearDb, "DELETE FROM Banks WHERE Name = ?1", {oldName});
    const bool merge = BankExists(yearDb, name);
    if (!merge)
        ExecuteBound(yearDb, "INSERT INTO Banks (Name) VALUES (?1)", {name});
    ExecuteBound(yearDb, "UPDATE MouvementsType SET Banque = ?2 WHERE Banque = ?1", {oldName, name});
    transaction.Commit();
    if (list != nullptr)
    {
        Remove(list, oldName);
        // After a merge the list usually holds the name already, and a second entry must not
        // appear.
        if (list->Index(name, true) == wxNOT_FOUND)
            list->Add(name);
        list->Sort();
    }
    return merge ? BankOutcome::Merged : BankOutcome::Renamed;
}

void DeleteBank(wxSQLite3Database& yearDb, const wxString& name, wxArrayString* list)
{
    ExecuteBoundAlone(yearDb, "DELETE FROM Banks WHERE Name = ?1", {name});
    if (list != nullptr)
        Remove(list, name);
}
