#pragma once
// What a write changed in a year file's balances, seen by SQLite itself.
//
// A connection that opens a year file of this version read-write (and one
// that attaches such a file) installs temporary triggers on its
// Mouvements, MouvementsEnAttente and ComptesCourants. They note, in
// temporary tables of the connection, each account whose rows dated in a
// year (or whose opening balance) changed, by how much, and whether a
// valuation row was among them; and each balance marked carried that a
// writer other than the carrying of balances set. The transaction that
// writes (DbTransaction) makes the balances so set the user's at its
// commit, then hands what changed to the carried balances
// (database/carried.h): every writer is covered without code of its own,
// and the work grows with what changed, not with the file. A write to those
// tables outside such a transaction is not carried: it is counted, and the
// program's tests check that it makes none.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <map>
#include <utility>
#include <vector>

namespace yearwatch
{

// Installs the triggers on the connection's main file when it is a year
// file of this version open read-write; does nothing otherwise.
void WatchYearFile(wxSQLite3Database& db);
void UnwatchYearFile(wxSQLite3Database& db);

// The same for a year file attached under alias (the connection's main file
// watched); Unwatch removes them before the file is detached.
void WatchAttached(wxSQLite3Database& db, const wxString& alias, const wxString& file);
void UnwatchAttached(wxSQLite3Database& db, const wxString& alias);

// Keeps a connection from ever being watched: for the work that carries the
// balances itself.
void Never(wxSQLite3Database& db);

// Whether the connection's writes are watched.
bool Watched(wxSQLite3Database& db);

// What changed for one account and one year (its first calendar year).
struct Change
{
    long long rows = 0;    // signed sum of its ordinary rows dated in the year
    long long opening = 0; // its opening balance in that year's file
    bool valuation = false; // a valuation row dated in the year came or went
    bool Empty() const { return rows == 0 && opening == 0 && !valuation; }
};
// Account -> year -> change.
using Changes = std::map<wxString, std::map<long, Change>>;

// While it lives, what is written on the connection carries balances (the
// follow, Generation): a balance it sets stays marked carried. Any other
// writer that sets a carried balance, or marks one carried, makes it the
// user's (typed, 'Y') at the commit.
class Carrying
{
public:
    explicit Carrying(wxSQLite3Database& db);
    ~Carrying();
    Carrying(const Carrying&) = delete;
    Carrying& operator=(const Carrying&) = delete;

private:
    wxSQLite3Database& db;
    bool held = false;
};

// For DbTransaction: a write begins (marks the connection as writing) and
// commits (takes what changed, carries the balances that follow from it,
// commits). Both do nothing more than begin and commit on a connection
// that is not watched.
void Begun(wxSQLite3Database* db);
void Commit(wxSQLite3Database* db);

// The writes to watched tables made outside a DbTransaction so far.
long LooseWrites();

// What changed since the write began, accounts renamed in it counted under
// their new name; the note is emptied. For the commit and the tests.
Changes TakeChanges(wxSQLite3Database& db);

} // namespace yearwatch
