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

enum class OpeningBalances
{
    Done,
    Unreconciled, // nothing written; *account names the first account in the way
};

// Sets SoldeInitial (and SoldeReel 'C', carried) of every account of the open year but
// securities accounts and consolidated views to its closing balance of the
// year before (carried::ClosingBalance: the rows dated in that year,
// wherever they sit). An account the preceding year does not hold (opened
// this year, or renamed since) keeps the opening balance typed for it; its
// name goes to left, when given; the accounts set and their new balances go
// to set. Checks every account before writing any, then writes all in one
// transaction; the years after this one follow. Database errors reach the
// caller.
OpeningBalances CarryOpeningBalances(wxSQLite3Database* yearDb, wxSQLite3Database* precedingDb,
                                     wxString* account, wxArrayString* left = nullptr,
                                     std::vector<std::pair<wxString, long>>* set = nullptr);
