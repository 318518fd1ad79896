#pragma once
// The main window and the transaction form: what the form is handed, and
// what the main window does with a transaction the form has just recorded:
// the row appended at the end of the list (the summary lines go until the
// list is next built), the balances and the card use brought up to date,
// without reading the account again.

#include <wx/string.h>

class Accounts;
class MouvementCCDTX;
class TransactionList;

// Hands the transaction form what it takes from the frame whatever the row:
// the files, the year, the lists to choose from, the display settings.
void HandFrameState(Accounts& frame, MouvementCCDTX* d);

// Removes the "Net", "Totals" and "Totals to-date" lines from the end of the
// list (they carry no transaction number); gives how many went.
long RemoveTrailingSummaryLines(TransactionList* list);

// Whether the reconciliation window is on screen.
bool ReconciliationWindowShown();

// Appends the recorded transaction of d to the frame's list (or has the list
// rebuilt when d asks for it) and updates the balances and the card use; a
// row recorded in the pending table (another fiscal year's) is left out.
void AppendEnteredTransaction(Accounts& frame, const MouvementCCDTX& d);
