#pragma once
// Moving a transaction to another account and ungrouping a composite
// amount: each changes exactly the rows it names, by their numbers, in one
// transaction, and keeps every other column as stored.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

enum class MoveOutcome
{
    Moved,
    NotStored,        // no row has this number any more: nothing changed
    NoNumber,         // the counter gave no new number: nothing changed
    Grouped,          // a composite's row: it goes nowhere without its group (refused)
    CashOfSecurities, // a securities operation's cash or fee row: it changes account only with its
                      // securities account's cash account (refused)
    OtherSidesAccount, // the target is the account of the row's other side (refused)
};

struct MoveResult
{
    MoveOutcome outcome = MoveOutcome::NotStored;
    wxString account;               // a refusal's: the other side's account, or the securities account
    std::vector<wxString> followed; // the accounts whose linked rows changed with the move
    wxString newOrdinal;            // a securities row's new number
};

// The current-account row of this number changes account; nothing else of
// it changes (its number, ledger number, nature and detail note stay). What
// goes with it follows (linked::RowsWith): a transfer's other side, booked or
// pending, names the new account as its third party. A composite's row, a
// securities operation's cash row and a move onto the other side's account
// are refused. Throws wxSQLite3Exception after rolling back.
MoveResult MoveTransaction(wxSQLite3Database* db, const wxString& ordinal, const wxString& target);

// The securities row of this number goes to the target account under a new
// transaction number from the global counter, every other column kept; the
// share's count and average are recounted (the new number orders the row
// after the others of its day). What goes with it follows
// (linked::OperationOf): a trade's cash row names the new account and goes
// to that account's cash account; a move of shares' other side names the
// new account, and its fee row follows the side that paid it. A move onto
// the other side's account is refused. Throws after rolling back.
MoveResult MoveSecuritiesTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb, const wxString& ordinal,
                                     const wxString& target);

// The composite amount whose bank line has this number: the bank line goes,
// and its elements (booked or pending) become ordinary rows with their
// detail note as note.
// Gives the number of elements, or -1 when the number is not a stored bank
// line (nothing changed). Throws after rolling back.
int UngroupComposite(wxSQLite3Database* db, const wxString& ordinal);

// Whether the Mouvements row of this number is a composite's bank line.
bool IsStoredCompositeLine(wxSQLite3Database* db, const wxString& ordinal);
