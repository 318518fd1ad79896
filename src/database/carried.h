#pragma once
// The opening balances carried from one year to the next.
//
// An opening balance marked carried (SoldeReel 'C') is the year before's
// closing balance: that year's opening balance plus the rows dated in it,
// wherever they sit (a valuation row setting the balance to its amount).
// It follows every change to the year before, and only this module writes
// it: a balance that any other writer sets becomes the user's ('Y', typed),
// which the watch decides at the commit (database/yearwatch.h). A typed
// balance stops the chain of carried years.

#include "database/yearwatch.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <memory>
#include <utility>
#include <vector>

namespace carried
{

// An account's closing balance of the year held by yearFile: its opening
// balance there (0 when the file does not hold it), plus the rows dated in
// that year in its file and in the files of the years beside it (both
// tables, composite elements left out since their bank line counts); a
// valuation row ("Update value", "Year-end value") sets the balance to its
// amount. In cents.
long long ClosingBalance(const wxString& yearFile, const wxString& account);

// Sets the opening balances of the year open in yearDb to their closing
// balances of the year before: with all, of every account the year before
// holds (securities accounts and consolidated views apart), which are then
// marked as carried; else of the accounts carried already. A carried
// account the year before no longer holds takes what that year's rows give
// it from 0. In a transaction of its own unless one is open. Gives the
// accounts set and their balances; nothing when the year before has no file.
std::vector<std::pair<wxString, long long>> CarryIntoYear(wxSQLite3Database& yearDb, bool all);

// Carries again the opening balances of every year from fromFile's year on
// (fromFile's own included), as far as the folder's years go, each worked
// out afresh from the rows. A file of a newer version is left as it is.
void FollowCarriedBalances(const wxString& fromFile);

// The table in which a year file records the carried balances that a write
// must still set in later files (or, from an older version of the program,
// the year from which every later year must be carried again), so that a
// stop before they are set is finished by the next start.
extern const char* const kFollowRecord;

// The same for every year file of the folder that records a follow a stop
// cut short; run at the start. The user is told of the years that still
// could not follow (the next start tries again).
void FinishCarriedBalances(const wxArrayString& yearFiles);

// What a write's commit leaves to do in the files that are not on its
// connection.
struct Follow
{
    struct Setting
    {
        wxString file, account;
        long long balance = 0;
    };
    std::vector<Setting> settings;
    wxString fromFile;           // every year from this file's on is carried again
    std::shared_ptr<void> files; // the connections that read them
};

// Inside the write's transaction on db, before its commit: carries what
// changed (yearwatch) into the opening balances carried from it, year after
// year, while they change: an account's closing balance moves by what its
// rows and its opening balance moved, unless a valuation row decides it
// (then it is worked out from the rows of that year). The change of a year
// whose file no longer holds the account (deleted) is carried too. A typed
// balance stops the chain. The files on the connection (main, attached) are
// written here; the others are recorded in the main file (kFollowRecord) and
// left to FinishFollow after the commit. A file of a newer version is never
// written: it is named to the user instead.
Follow FollowChanges(wxSQLite3Database& db, const yearwatch::Changes& changes);

// After the commit: sets what the follow recorded and clears the record.
// Gives the year files whose balances could not follow (a lock held by
// another program, a full disk): their record stays for the next start, and
// the user has been told which years wait for it.
wxArrayString FinishFollow(wxSQLite3Database& db, const Follow& follow);

// The files a follow could not write this run (made by a newer version).
wxArrayString UnfollowedFiles();

// The year files whose balances could not follow a write this run and were
// left to the next start (as told to the user).
wxArrayString DeferredFiles();

} // namespace carried
