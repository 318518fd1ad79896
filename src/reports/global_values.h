#pragma once
// What every account is worth at a moment, for the global report: one SQL
// sum an account (its opening balance, then its rows dated up to the moment,
// a composite amount counted once through its bank line), or a life
// insurance's latest recorded value. The drill-down lists exactly the rows
// the value counts.

#include "reports/report_data.h"

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

namespace globalreport
{

struct AccountValue
{
    wxString account;
    wxString type;
    wxString currency;
    long long cents = 0;  // in the account's currency
    long transactions = 0; // rows counted (life insurance: its valuations)
};

// The accounts but securities accounts, in rank order; principal currency
// ones first when principalFirst. moment: "YYYY-MM-DDTHH:MM:SS". Throws
// wxSQLite3Exception.
std::vector<AccountValue> AccountValues(wxSQLite3Database* db, const wxString& moment);

// One account's value (a consolidated account is worth 0: its members count).
AccountValue ValueOf(wxSQLite3Database* db, const wxString& account, const wxString& type, const wxString& currency,
                     const wxString& moment);

// The rows an account's value counts, in date order (not for life insurance).
report::Bound ValueRows(const wxString& account, const wxString& moment);

// The account's opening balance (0 without one).
long long OpeningBalance(wxSQLite3Database* db, const wxString& account);

// cents x rate, cut to the cent once the binary error of the product is
// removed (1.15 x 100 cents is 115, not 114.99999...).
long long Convert(long long cents, double rate);

} // namespace globalreport
