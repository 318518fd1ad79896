#pragma once
// What every linked row of a year file must be after any action, checked by
// SQL of the tests' own, written apart from the program's look-ups and over
// both tables together (Mouvements and MouvementsEnAttente): a composite's
// bank line and elements whole, a transfer's two sides equal, opposite and
// naming each other's account, each securities operation's cash and fee
// rows there exactly once, a move of shares with both its sides, each
// share's count the sum of its rows.

#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

namespace linkedtest
{

// One line for each broken rule (empty when all hold). global holds the
// shares' counts (none checked when null).
std::vector<std::string> LinkedProblems(wxSQLite3Database& db, wxSQLite3Database* global = nullptr);

// Fails the test for each broken rule.
void ExpectWhole(wxSQLite3Database& db, wxSQLite3Database* global = nullptr);

} // namespace linkedtest
