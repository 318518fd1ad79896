#pragma once
// The groups manager's writes: groups of categories, third parties and
// accounts, and consolidated checking accounts. Each edit is one transaction;
// the caller's lists change only after it committed.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

namespace accounts
{

enum GroupMode
{
    GroupCategories = 0,
    GroupThirdParties = 1,
    GroupAccounts = 2,
    GroupConsolidated = 3,
};

// The caller's lists that the edits keep in step with the base; any may be
// null. groups mirrors the mode's table and is kept sorted; in the
// consolidated mode all and types get the consolidated accounts, and
// accountGroups (the frame's account groups, which also hold the consolidated
// rows) follows the member rows.
struct GroupLists
{
    wxArrayString* groups = nullptr;
    wxArrayString* all = nullptr;
    wxArrayString* types = nullptr;
    wxArrayString* accountGroups = nullptr;
};

// The rows of the mode's table, sorted; only those of group when it is given.
wxArrayString LoadGroupRows(wxSQLite3Database* db, int mode, const wxString& group = wxString());

// The written form of a new group's name: first letter upper case, the rest lower case.
wxString GroupNameForm(const wxString& typed);

enum class AddGroupOutcome
{
    Added,
    GroupExists,   // the group already exists: nothing written
    AccountExists, // consolidated mode: an account already has the name
    BadName,       // empty, or holds ':'
};

// Adds a group's bare row; in the consolidated mode also the account's
// TousLesComptes row of type 'Consolidation', last in the order, in the given
// currency (the column's default when empty).
AddGroupOutcome AddGroup(wxSQLite3Database* db, int mode, const wxString& name, const wxString& currency,
                         const GroupLists& lists);

// Adds the members to a group; members whose row exists already are left out
// and given back in existing. Gives the members written.
wxArrayString AddMembers(wxSQLite3Database* db, int mode, const wxString& group, const wxArrayString& members,
                         const GroupLists& lists, wxArrayString* existing);

// The currency of a consolidated account's members: that of its first member
// row, empty without members.
wxString ConsolidatedCurrency(wxSQLite3Database* db, const wxString& group);

// The currency of a current account.
wxString AccountCurrency(wxSQLite3Database* db, const wxString& account);

// Deletes rows of the mode's table; in the consolidated mode a bare row also
// deletes the consolidated account from TousLesComptes and the lists.
void DeleteGroupRows(wxSQLite3Database* db, int mode, const wxArrayString& rows, const GroupLists& lists);

// The checking accounts of a currency, in name order.
wxArrayString CheckingAccountsOfCurrency(wxSQLite3Database* db, const wxString& currency);

// The currencies of the checking accounts.
wxArrayString CheckingCurrencies(wxSQLite3Database* db);

} // namespace accounts
