#pragma once
// The steps of opening a data folder that work on files and bases only, kept
// apart from the main window so that they can be run and checked alone.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

// True when both name the same folder once links, "." and ".." are resolved
// (two missing folders compare by their written paths).
bool SameFolder(const wxString& first, const wxString& second);

// What a move of the data folder records of the files it copies: for each,
// its size, its modification time and its name ("size:seconds.nanoseconds:name",
// entries joined by "/", which no file name holds). The purge compares the
// originals with it before removing any.
wxString CopyRecordOf(const wxArrayString& files);

struct PurgeReport
{
    int removed = -1;            // -1: refused (no folder, or the folder in use)
    wxArrayString kept;          // names changed since the copy, or never copied
    wxArrayString copyShort;     // kept: the copy in use is shorter than the original
    wxArrayString copyUnsound;   // kept: the copy in use does not open as a sound database
    bool copiesMissing = false;  // the folder in use lacks a copy: nothing removed
};

// Removes the ".db" files lying directly in purgeFolder (plain files only, no
// hidden ones, no subfolders), the database files of a data folder the user
// has moved away from, but only those that copyRecord lists as they still
// are (same size and modification time) and only when folderInUse holds a
// file of each one's name. A file changed since the copy, or not copied, is
// kept; so is one whose copy is shorter than it (cut short by a power cut:
// a copy only grows with use) or fails SQLite's quick check. Refuses when
// purgeFolder is empty, is not a folder, or is the folder in use.
PurgeReport PurgeDatabaseFiles(const wxString& purgeFolder, const wxString& folderInUse,
                               const wxString& copyRecord);

// Keeps the transaction counter of the global base ahead of every number
// used in the year base (Mouvements, MouvementsEnAttente, MouvementsTitres).
// Gives the counter afterwards. The update runs in its own transaction and
// throws after rolling back.
long long ResyncOrdinalCounter(wxSQLite3Database& yearDb, wxSQLite3Database& globalDb);

// The stored terms of the year base: the English term and its translation in
// the column of the language, ordered by the translation. A language that has
// no column in DBTerms reads the English one.
void LoadStoredTerms(wxSQLite3Database& yearDb, const wxString& language, wxArrayString& english,
                     wxArrayString& translated);

// The account shown first (the lowest rank, 0 unless a file of an older
// version left a gap) and its type; false when there is none.
bool AccountRankedFirst(wxSQLite3Database& yearDb, wxString* account, wxString* type);

// The remembered defaults of the third parties (rows without a third party
// skipped), four parallel lists, each emptied first.
void LoadPrototypes(wxSQLite3Database& yearDb, wxArrayString& tiers, wxArrayString& instruments,
                    wxArrayString& categories, wxArrayString& banks);

// The bank names, emptied first; empty names skipped.
void LoadBanks(wxSQLite3Database& yearDb, wxArrayString& banks);

// What to do with the most-used third parties when a year is opened.
enum class ShortlistAction
{
    Reload,         // read MostUsedTiers as it is
    Rebuild,        // rebuild it without a word (the table is empty)
    RebuildAndTell, // rebuild it and say so (first opening of a new month)
};

// month: the month of the last rebuild (0 never); inMemory and tierCount:
// the names of the shortlist held now and the year's third parties.
ShortlistAction ChooseShortlistAction(bool tableEmpty, long recordedMonth, long currentMonth,
                                      size_t inMemory, size_t tierCount);

// The month of the last rebuild of the shortlist, 0 when none is recorded.
long ReadShortlistMonth(wxSQLite3Database& globalDb);

// The names of MostUsedTiers in table order.
wxArrayString ReadMostUsedTiers(wxSQLite3Database& yearDb);

// The room left around the transaction list, from the system's caption,
// menu bar, horizontal scroll bar and frame border heights (-1: unknown).
struct ListMargins
{
    int horizontal;
    int vertical;
};
ListMargins ListMarginsOf(int captionHeight, int menuBarHeight, int scrollBarHeight,
                          int frameBorderHeight);
