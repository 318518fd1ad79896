/*
 * Validates and carries out changes to third parties, answering refusals with an outcome and
 * leaving database errors to be thrown. Adding and deleting work on the open year's base alone,
 * while a rename or a new info goes through UpdateAllDataBases for all the year files. The
 * in-memory lists are optional and are touched after the write, so a failure leaves them as they
 * were.
 */
#include "thirdparties/thirdparty_edits.h"

#include "database/bound.h"
#include "database/renames.h"
#include "foundation/text.h"

namespace
{

// Asks for the row's presence, not its value, so a row holding an empty text would count too. The
// query must take exactly one parameter.
bool HasRow(wxSQLite3Database& db, const wxString& sql, const wxString& value)
{
    bool found = false;
    FirstBound(db, sql, value, &found);
    return found;
}

} // namespace

std::map<wxString, wxString> ReadThirdPartyInfos(wxSQLite3Database& yearDb)
{
    std::map<wxString, wxString> infos;
    wxSQLite3ResultSet rows = yearDb.ExecuteQuery("SELECT Tier, InfoDivers FROM Tiers");
    // If a name occurs in several rows, the last one read wins.
    while (rows.NextRow())
        infos[rows.GetAsString(0)] = rows.GetAsString(1);
    rows.Finalize();
    return infos;
}

wxString ThirdPartyName(const wxString& typed)
{
    // Trim changes the string in place, so it works on a copy. The blanks go before the
    // capitalisation, which then starts at the first real character.
    wxString name = typed;
    name.Trim(true).Trim(false);
    return Capitalisation(name);
}

ThirdPartyOutcome AddThirdParty(wxSQLite3Database& yearDb, const wxString& name, const wxString& info,
                                wxArrayString* list)
{
    // Trimmed on a copy for the test alone; the name is stored exactly as given.
    if (wxString(name).Trim(true).Trim(false).empty())
        return ThirdPartyOutcome::EmptyName;
    // The list is looked at first, which spares the query when the name is there. The table is
    // still asked otherwise, because the list may be null or lack the name.
    if ((list != nullptr && list->Index(name, true) != wxNOT_FOUND) ||
        HasRow(yearDb, "SELECT 1 FROM Tiers WHERE Tier = ?", name))
        return ThirdPartyOutcome::NameExists;
    ExecuteBoundAlone(yearDb, "INSERT INTO Tiers (Tier,InfoDivers) VALUES (?1, ?2)", {name, info});
    if (list != nullptr)
    {
        list->Add(name);
        // Add appends at the end, so the order has to be restored.
        list->Sort();
    }
    return ThirdPartyOutcome::Done;
}

ThirdPartyOutcome DeleteThirdParty(wxSQLite3Database& yearDb, const wxString& storedName, wxArrayString* list)
{
    // Tested before the delete, so a refusal changes neither the table nor the list.
    if (HasRow(yearDb, "SELECT 1 FROM Mouvements WHERE Tier = ?", storedName))
        return ThirdPartyOutcome::InUse;
    ExecuteBoundAlone(yearDb, "DELETE FROM Tiers WHERE Tier = ?1", {storedName});
    if (list != nullptr)
    {
        const int at = list->Index(storedName, true);
        if (at != wxNOT_FOUND)
            list->RemoveAt(at);
    }
    return ThirdPartyOutcome::Done;
}

ThirdPartyOutcome ModifyThirdParty(wxSQLite3Database& yearDb, wxSQLite3Database* globalDb, wxArrayString* files,
                                   const wxString& oldName, const wxString& newName, const wxString& info,
                                   wxArrayString* list)
{
    if (wxString(newName).Trim(true).Trim(false).empty())
        return ThirdPartyOutcome::EmptyName;
    // The comparison is exact, so a change of case alone counts as a rename. The two calls order
    // their values differently: the rename passes old then new, the info change passes the new
    // info and then the name as key. info plays no part in a rename.
    const bool done = newName != oldName
                          ? UpdateAllDataBases(globalDb, files, "Tiers", "Tier", oldName, newName, wxString())
                          : UpdateAllDataBases(globalDb, files, "Tiers", "InfoDivers", "Tier", info, oldName);
    if (!done)
        return ThirdPartyOutcome::Failed;
    if (list != nullptr)
    {
        // Read into a local array first, so an error during the query leaves the caller's list
        // whole. Reloading also gets a merge right, where two names become one.
        wxArrayString names;
        wxSQLite3ResultSet rows = yearDb.ExecuteQuery("SELECT Tier FROM Tiers ORDER BY Tier ASC");
        while (rows.NextRow())
            names.Add(rows.GetAsString(0));
        rows.Finalize();
        *list = names;
    }
    return ThirdPartyOutcome::Done;
}

void RenameInShortlist(wxArrayString& shortlist, const wxString& oldName, const wxString& newName)
{
    // The place is kept: in A, B renaming A to C gives C, B. Renaming A to B, already listed,
    // removes A and leaves B. An unlisted old name changes nothing.
    const int at = shortlist.Index(oldName, true);
    if (at == wxNOT_FOUND || oldName == newName)
        return;
    if (shortlist.Index(newName, true) != wxNOT_FOUND)
        shortlist.RemoveAt(at);
    else
        shortlist[at] = newName;
}
