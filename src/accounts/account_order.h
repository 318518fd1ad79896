#pragma once
// The account list's writes: the display order and the deletion of accounts.

#include "accounts/account_recording.h"

#include <wx/arrstr.h>

namespace accounts
{

// Gives the accounts, in this order, ranks 0, 1, 2... in TousLesComptes and in
// their own table, in one transaction. Then, and only then, all receives the
// names and types their types. A database error throws with nothing written.
void ApplyAccountOrder(wxSQLite3Database* db, const wxArrayString& names, wxArrayString* all,
                       wxArrayString* types);

enum class DeleteOutcome
{
    Deleted,                   // a current or securities account
    ConsolidatedDeleted,       // a consolidated account and its member rows
    HasTransactions,           // booked, pending or securities transactions: nothing written
    AssociatedWithSecurities,  // the cash account of a securities account: nothing written
};

// Deletes an account in one transaction and then removes it from the lists.
// A database error throws with nothing written and the lists untouched.
DeleteOutcome DeleteAccount(wxSQLite3Database* db, const wxString& name, const AccountLists& lists);

} // namespace accounts
