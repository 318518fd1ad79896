#pragma once
// Steps the account views share: listing a current account's rows in the
// default order with what follows on the buttons and menus, the caption of
// the balances box, and the filler's arguments for the main list.

#include "view/filler.h"

#include <wx/string.h>

class Accounts;

// The main list's query: base (Accounts::baseQuery) with the account, already
// quoted for SQL, and the latest date in place, in the order of an ORDER BY
// body. In date order it reads the account's rows through their index, in
// that order.
wxString AccountListQuery(const wxString& base, const wxString& accountSlot, const wxString& latestDate,
                          const wxString& orderBy);
// The same rows in the order of their numbers, for a list sorted in memory:
// the account's index gives the numbers, then each page of the table is read
// once, in order. Read in date order through the index, a long account's
// pages would be read again and again, one row at a time.
wxString AccountRowsQuery(const wxString& base, const wxString& accountSlot, const wxString& latestDate);

// Lists the account in date order from its opening balance up to the
// horizon; sets the validation button, the new-year items, and says when
// the period is empty (on a chosen account). True when rows were listed.
bool ListAccountInDateOrder(Accounts& frame, const wxString& account, const wxString& type);

// Shows the account with the loader of its type, as the account chooser does.
void ShowAccount(Accounts& frame, const wxString& account);

// "Balances", or "Provisional balances" with dashes for the reconciled
// balance when the opening balance is not a real one.
void CaptionBalances(Accounts& frame);

// What the main list's fill takes from the frame and writes back into it.
FillRequest MainListRequest(const Accounts& frame, long openingBalance, bool showTotalsToDate);
FillOutputs MainListOutputs(Accounts& frame, wxString* toDateMarker);
