#pragma once
// The main list's side of the list actions: what a click found, and the
// list, kept rows, counts and balances brought up to date after rows left
// the shown account, without reading the account again.

#include "listactions/menuchoice.h"
#include "listactions/savedrows.h"

class Accounts;
class TransactionList;

// The "Totals to-date" line: no transaction number and its caption.
bool IsToDateLine(const TransactionList* list, long row);

// Whether the rows of this account may be changed (its Modifiable flag;
// the shown account's when it has no settings row). Throws.
bool AccountModifiable(Accounts& frame, const wxString& account);

// What a click at x on the list row (-1: no row) finds, from the frame's
// column bounds, selection and the stored row behind it.
ClickFacts GatherClickFacts(Accounts& frame, long row, int x);

// Takes the listed row showing this stored Mouvements row out of the list:
// the summary lines, the stripes, the "Totals to-date" line's place, the
// accounting dates, the rows kept for re-sorting, the mark counts and the
// balances follow. False when the row is not listed. *valuation is set when
// it was a valuation row (whose balance needs the account read again).
bool RemoveListedTransaction(Accounts& frame, const SavedRow& stored, bool* valuation);

// Lists the kept rows again in their present order (after one of them
// changed), with true totals and balances; false when none are kept.
bool RelistKeptRows(Accounts& frame);
