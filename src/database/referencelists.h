#pragma once
// The names the main window keeps in memory for its dialogs (accounts,
// categories, third parties, groups), loaded from a fiscal-year base. Loading
// also mends two things in the base: a sub-category whose main category is
// missing gets it, and a third party's name takes its normal written form.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

struct ReferenceLists
{
    int nbAccounts = 0;
    wxArrayString allAccounts;
    wxArrayString allAccountsTypes;
    wxArrayString currentAccounts;
    wxArrayString stockAccounts;
    wxArrayString categoryNames;
    wxArrayString mainCategoryNames; // the categories of securities transactions
    wxArrayString tiers;
    wxArrayString accountGroups;
    wxArrayString categoryGroups;
    wxArrayString tierGroups;
    wxArrayString consolidatedAccounts;
};

// The translated words that mark the categories of securities transactions.
struct SecuritiesCategoryWords
{
    wxString investment; // "Investment"
    wxString revenues;   // "Revenues"
    wxString dividends;  // "Dividends"
};

// What loading had to say.
struct ReferenceListsOutcome
{
    wxArrayString insertedMainCategories;
    bool categoryInsertFailed = false; // rolled back; the lists hold them anyway
    wxArrayString renamedTiers;        // stored names that took their normal form
    wxArrayString mergedTiers;         // stored names merged into an existing one
    wxArrayString unchangedTiers;      // names whose renaming failed and was rolled back
};

// Fills every list (each emptied first) from the base and writes the two
// mends there. Never fails on the mends: a failed one is rolled back and
// reported in the outcome. Other database errors reach the caller.
ReferenceListsOutcome LoadReferenceLists(wxSQLite3Database& db, ReferenceLists& lists,
                                         const SecuritiesCategoryWords& words);

// Gives a third party its normal name in the base, in one transaction: in
// Tiers and in the Tier column of Mouvements, MouvementsEnAttente and
// MouvementsType. When Tiers already holds the normal name, the two are
// merged: the transactions take the normal name, the remaining row keeps its
// own information and takes the other's where it has none, and the other's
// defaults are kept only when the normal name has none. Gives true when it
// merged. Throws (after rolling back) on a database error.
bool RenameTier(wxSQLite3Database& db, const wxString& stored, const wxString& normal);
