#pragma once
// The transaction list filler: turns transaction rows into the lines of a
// current-account list (column numbers of view/columnsets.h), with the
// running balances, the mark counts and the summary lines.
//
// Balances, valuation differences and the reconciled balance are always
// worked out in date order (transaction date, amount, number), whatever
// order the lines are shown in: sorting only moves lines. The "Totals
// to-date" line is placed only when the lines are in date order.

#include "view/movement.h"
#include "view/transactionlist.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

// Cents as list text: empty for zero, no grouping, two decimals.
wxString CentsText(long cents, bool comma);

// The date order the balances follow.
bool DateOrderLess(const Movement& a, const Movement& b);

// Fills list from rows; see the header comment. Arguments 3, 5, 22 and 27
// are not used. Gives the index of the last summary line, or the number of
// lines when there is none.
long PopulateCompteCourant(TransactionList* list, wxSQLite3ResultSet* rows, wxString accountType,
                           long openingBalance, bool fillFlag, int dateMode, bool comma,
                           wxColour futureColourA, wxColour futureColourB, wxColour pastColourEven,
                           wxColour pastColourOdd, bool* greyedShown, bool showTotalsToDate,
                           bool listMode, int* nTicked, int* nOther, int* nOpen,
                           wxArrayString* postingDates, long* balanceToDate, long* balanceTotal,
                           long* balanceReconciled, bool unused22, int firstRow, bool display,
                           wxString* toDateMarker, bool skipReconciledSum, bool unused27);

// What the filler needs besides the rows, for callers holding the rows in
// memory (the main list keeps them to re-sort without a query).
struct FillRequest
{
    long openingBalance = 0;
    int dateMode = 0;
    bool comma = true;
    wxColour futureColourA, futureColourB, pastColourEven, pastColourOdd;
    bool showTotalsToDate = false;
    bool listMode = false;
    int firstRow = 0;
    bool display = true;
    bool skipReconciledSum = false;
    wxString today; // "YYYY-MM-DD"; empty: the clock's
    // The rows are those of the list's previous fill, unchanged (a re-sort):
    // lines made from them are moved, not made again.
    bool reusePrepared = false;
    // The rows' date order from an earlier fill, used when it still holds.
    const std::vector<std::size_t>* dateOrder = nullptr;
};

// Where the filler writes; null pointers are skipped.
struct FillOutputs
{
    bool* greyedShown = nullptr;
    int* nTicked = nullptr;
    int* nOther = nullptr;
    int* nOpen = nullptr;
    wxArrayString* postingDates = nullptr;
    long* balanceToDate = nullptr;
    long* balanceTotal = nullptr;
    long* balanceReconciled = nullptr;
    wxString* toDateMarker = nullptr;
    // The rows' indexes in date order (the balances' order).
    std::vector<std::size_t>* dateOrder = nullptr;
};

// The lines follow `order` (indexes into rows) when it is given, else the
// rows' own order.
long FillTransactionList(TransactionList* list, const Movements& rows, const FillRequest& request,
                         const FillOutputs& outputs, const std::vector<std::size_t>* order = nullptr);

// The balances alone, without a list (added to what the outputs hold, as
// the filler does).
void ComputeBalances(const Movements& rows, const FillRequest& request, const FillOutputs& outputs);
