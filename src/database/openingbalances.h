#pragma once
// Opening balances of a year from the closing balances of the year before.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <utility>
#include <vector>

// True when the account has, in that year file, a transaction whose
// reconciliation mark is a single blank (not yet reconciled).
bool HasUnreconciledTransactions(wxSQLite3Database* yearDb, const wxString& account);

// The account's balance at the end of the year held by yearDb: its opening
// balance plus credits minus debits, in cents. Each amount counts once: the
// elements of a composite amount ('Detail' or 'Multi') are left out, since
// their bank line ('Global') counts; a row without a Nature counts. A
// valuation row ("Update value", "Year-end value") sets the balance to its
// amount, the difference counting as a credit or a debit.
long ClosingBalance(wxSQLite3Database* yearDb, const wxString& account);

enum class OpeningBalances
{
    Done,
    Unreconciled, // nothing written; *account names the first account in the way
};

// Sets SoldeInitial (and SoldeReel 'Y') of every account of the open year but
// securities accounts and consolidated views to its closing balance in
// precedingDb. An account the preceding year does not hold (opened this year,
// or renamed since) keeps the opening balance typed for it; its name goes to
// left, when given; the accounts set and their new balances go to set. Checks
// every account before writing any, then writes all in one transaction.
// Database errors reach the caller with nothing written.
OpeningBalances CarryOpeningBalances(wxSQLite3Database* yearDb, wxSQLite3Database* precedingDb,
                                     wxString* account, wxArrayString* left = nullptr,
                                     std::vector<std::pair<wxString, long>>* set = nullptr);
