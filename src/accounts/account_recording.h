#pragma once
// Recording of the account form: a new account, the changes to an existing
// one, and a rename with everything in the open year that names the account.

#include "accounts/account_rules.h"

#include <wx/arrstr.h>

class Accounts;
class CompositesDTX;

namespace accounts
{

// The caller's lists that a recording keeps in step with the base; any may be
// null. all and types are parallel.
struct AccountLists
{
    wxArrayString* all = nullptr;
    wxArrayString* types = nullptr;
    wxArrayString* current = nullptr;
    wxArrayString* stocks = nullptr;
    wxArrayString* consolidated = nullptr;  // rows of ComptesConsolides
    wxArrayString* accountGroups = nullptr; // rows of CompositeAccounts and ComptesConsolides
};

// The lists a dialog's data were handed, and the hand-over itself: the
// account form and the account list take the same six lists.
template <class Data>
AccountLists ListsOf(const Data& data)
{
    AccountLists lists;
    lists.all = data.AllAccountList;
    lists.types = data.AccountTypeList;
    lists.current = data.CurrentAccountList;
    lists.stocks = data.StockAccountList;
    lists.consolidated = data.ConsolidatedAccountList;
    lists.accountGroups = data.AccountGroupList;
    return lists;
}

// The main window's own lists.
AccountLists ListsOf(Accounts& frame);

// Shows the groups manager in one of its modes over the frame's base.
void ShowGroups(Accounts* frame, int mode, const wxString& fallbackKind, const wxString& membersCaption,
                const wxString& groupsCaption, const wxString& nameCaption, CompositesDTX& data);

template <class Data>
void HandOver(Data& data, const AccountLists& lists)
{
    data.AllAccountList = lists.all;
    data.AccountTypeList = lists.types;
    data.CurrentAccountList = lists.current;
    data.StockAccountList = lists.stocks;
    data.ConsolidatedAccountList = lists.consolidated;
    data.AccountGroupList = lists.accountGroups;
}

// Category names (as stored, in the user's language) of the cash rows that a
// securities account writes into its associated current account.
struct ShareCategories
{
    wxString sharesBought;
    wxString sharesSold;
    wxString dividends; // "Revenues:Dividends"
};

// The six ways a recording can go.
enum class RecordPath
{
    NewCurrent = 1,
    ModifyCurrent = 2,
    RenameCurrent = 3,
    NewStocks = 4,
    ModifyStocks = 5,
    RenameStocks = 6,
};

enum class RecordOutcome
{
    Recorded,  // written and committed (or nothing differed on a current account)
    Unchanged, // a securities account with nothing changed: nothing written
    NameInUse, // the name belongs to another account: nothing written
    Invalid,   // the form breaks the OK rule: nothing written
    RenamedAtNextStart, // no year took the new name now; the next start gives it
                        // in every year (the form's other values are not written)
};

struct RecordResult
{
    RecordPath path = RecordPath::NewCurrent;
    RecordOutcome outcome = RecordOutcome::Recorded;
    wxString name; // the name recorded
    wxString type; // its English type
};

// Which path the form takes.
RecordPath ChoosePath(bool modifyMode, const AccountForm& form, const StoredAccount& stored);

// Records the form in one transaction on db. A database error throws
// wxSQLite3Exception after the transaction was rolled back; the lists are
// changed only after a commit. stored is the loaded row (modify mode).
RecordResult RecordAccount(wxSQLite3Database* db, bool modifyMode, const AccountForm& form,
                           const StoredAccount& stored, const AccountLists& lists,
                           const ShareCategories& categories);

} // namespace accounts
