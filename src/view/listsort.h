#pragma once
// Sorting listed transactions in memory the way SQLite sorts them for an
// ORDER BY body such as " Tier ASC , DateOperation ASC, Montant ASC": text
// columns in binary (code point) order, the amount as a number, a missing
// direction ascending. A column click re-sorts the rows already read instead
// of running the query again.

#include "view/filler.h"

#include <wx/string.h>

#include <vector>

struct MovementSortKey
{
    // A text field of the row (a Movement::Field), or the amount.
    static constexpr int montant = Movement::fieldCount;
    int field;
    bool descending;
};

// The keys of an ORDER BY body; false (and no keys) when a term names a
// column the rows do not carry or the body is empty.
bool ParseOrderBy(const wxString& body, std::vector<MovementSortKey>* keys);

// The rows' indexes sorted by the keys, stably: rows equal on every key keep
// the order they have in `from` (the rows' own order when it is null). The
// rows themselves are not moved.
std::vector<std::size_t> SortedOrder(const Movements& rows, const std::vector<MovementSortKey>& keys,
                                     const std::vector<std::size_t>* from = nullptr);
// The same, putting the rows themselves in that order.
void SortMovements(Movements& rows, const std::vector<MovementSortKey>& keys);
