#pragma once
// Deleting a transaction with the rows recorded together with it, and the
// one-level Undo of such a deletion. Everything is found from the stored row
// of the transaction number the list shows, never from the list's texts, and
// each row goes by its own number: a deletion takes exactly the rows it
// names, and its record holds them whole (every column) so that Undo puts
// back exactly what was taken.
//
// The share table of the global base changes in the same transaction as the
// year file (the global base is attached to the year connection for it):
// both change or neither.

#include "listactions/savedrows.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

// What one committed deletion took: the rows of the year file (the clicked
// row first) and the share rows of the global base as they were before.
struct DeletionRecord
{
    wxString yearFile;                // the year file the rows were taken from
    std::vector<SavedRow> yearRows;   // Mouvements and MouvementsTitres rows
    std::vector<SavedRow> shareRows;  // Titres rows before the deletion changed them
    wxArrayString referenceHolders;   // a composite's: the rows holding its reference once it went
    bool referenceFree = false;       // and no row its rows will meet, in any year, held it then
    wxArrayString namedAccounts;      // the accounts the taken rows' third parties name (a transfer's, a cash row's)

    bool Empty() const { return yearRows.empty(); }
};

enum class DeletionOutcome
{
    Deleted,
    NotStored,        // no row has this number any more: nothing changed
    CashRowMissing,   // a securities row whose cash row cannot be found: nothing changed
};

struct DeletionResult
{
    DeletionOutcome outcome = DeletionOutcome::NotStored;
    SavedRow row;                         // the clicked row as it was stored
    DeletionRecord record;
    std::vector<wxString> otherAccounts;  // accounts that also lost a row, in order
};

// Deletes the row of this number (booked or pending) with what goes with it
// (linked::RowsWith): a composite's bank line or element takes its whole
// group; a securities operation's cash or fee row its securities rows (the
// share count and average cost follow); a transfer's side of any kind its
// other side. Booked or pending, each. One transaction over the year file
// and the global base. Throws wxSQLite3Exception after rolling back.
DeletionResult DeleteTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb, const wxString& ordinal);

// Deletes the MouvementsTitres row of this number with what goes with it
// (linked::OperationOf): its cash row (a purchase, a sale, a dividend;
// exactly one, else nothing is deleted), or, for a move of shares between
// securities accounts, the other account's row and the fee row; booked or
// pending, each. The share count and the average cost follow. One
// transaction over both files. Throws.
DeletionResult DeleteSecuritiesTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb,
                                           const wxString& ordinal);

enum class RestoreOutcome
{
    Restored,
    ReferenceTaken, // a row took a composite's reference since: nothing restored
    AccountGone,    // an account the rows name was renamed or deleted since: nothing restored
};

// Puts back what the deletion took, into the year file and table each row
// was taken from (the file attached when it is not the one open in db), in
// one transaction with the share rows. Throws (nothing restored) when a row
// cannot go back, for instance because its number is in use again.
RestoreOutcome RestoreDeletion(wxSQLite3Database* db, wxSQLite3Database* globalDb, const DeletionRecord& record);
