#pragma once
// A rename of a category or a third party applied to every fiscal year.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <functional>

enum class RenameOutcome
{
    Done,
    NameExists, // the new category exists in a year: nothing changed
    Failed,     // a statement failed in a year: nothing changed
    Deferred,   // a commit failed after others: the rest is finished at the next start
    AtNextStart, // no year took it, and its record could not be removed: the
                 // next start makes it in every year
};

// Applies the change to every year file of the list (files named after the
// program with a year label; the global file and any other ".db" file are
// left alone).
//   table "Categories", column "Categorie", mode "Rename" or "Move": the
//   category row, and every reference to it in Mouvements, MouvementsType,
//   MouvementsEnAttente, MouvementsTitres, Budget and the group members of
//   CompositeCategories. A main category renamed to a main category takes
//   its sub-categories with it ("Car:Fuel" becomes "Auto:Fuel") everywhere.
//   Refused when the new category exists in any year.
//   table "Tiers", column "Tier", mode empty: the third party's row, or,
//   when the new name exists in that year, a merge into it (the old row goes);
//   then Mouvements, MouvementsType, MouvementsEnAttente, the group
//   members of CompositeTiers and the shortlist MostUsedTiers (in a merge
//   the counts of both names add).
//   table "Tiers", column "InfoDivers", old name "Tier", mode the third
//   party's name: its additional info becomes newName, nothing else changes.
//   table kAccountsRename ("Accounts"), column "Compte": an account's name
//   wherever a year names it (the account tables, its rows, the other side
//   of its transfers, its securities rows, the accounts associated with it,
//   budgets, cards, statement layouts and groups). Mode empty for a current
//   account; for a securities account the categories of its cash rows
//   (shares bought, sold, dividends) joined by tabs, the rows whose third
//   party follows.
//   Refused when an account of the new name exists in any year.
// Every year file gets a connection and a transaction of its own, held until
// every year has taken the change, then all commit: there is no limit on
// the number of years and nothing is ever attached. Before the first commit
// the rename is recorded in the global file of the list (table
// UnfinishedRenames, with the fee category of the preferences that follows
// it) and the record is cleared after the last, so that a stop between two
// commits is finished by FinishUnfinishedRenames at the next start. When the
// first commit fails, the record goes and the preference is put back
// (Failed), or, when that cannot be written, both stay (AtNextStart). Files are locked while the change runs; the caller must hold no open
// statement on any of them. Equal names change nothing.
// *failedFile, when given, names the file a failure came from.
extern const char* const kAccountsRename;

RenameOutcome RenameInEveryYear(const wxArrayString& files, const wxString& table,
                                const wxString& column, const wxString& oldName,
                                const wxString& newName, const wxString& mode,
                                wxString* failedFile = nullptr);

// Finishes every rename recorded as unfinished in the global file of the
// list, in every year (a year that has it already is left as it is), and
// clears its record. False when one could not be finished: its record stays
// for the next try.
bool FinishUnfinishedRenames(const wxArrayString& files);

// The ".db" files of the folder that holds file (year files and the global
// file: the list the renames take), sorted.
wxArrayString FilesOfFolderOf(const wxString& file);

// For tests: called before each year's commit with the number of years
// committed so far; a wxSQLite3Exception it throws fails that commit (an
// empty function removes it).
void SetRenameCommitObserver(std::function<void(int)> observer);

// The same, with its messages: "Value already exists. Modification not
// possible", "Operation failed. Nothing was changed" with the file that
// failed, or, when some years committed, what was changed and that the rest
// follows at the next start, or, when none did and the record stays, that
// the next start makes the change. True when the change was made (in every year,
// or in some with the rest recorded). The connection (the global base's, by custom) is not
// used: nothing is attached to it.
bool UpdateAllDataBases(wxSQLite3Database* db, wxArrayString* files, wxString table, wxString column,
                        wxString oldName, wxString newName, wxString mode);

// Rewrites a category in the rows of the year file that db holds as alias
// ("main" for its own file): Mouvements, MouvementsType, MouvementsEnAttente,
// MouvementsTitres, Budget, then the group members of CompositeCategories.
// On a failure rolls db's transaction back and gives false.
bool processOtherDataBases(wxSQLite3Database* db, wxString alias, wxString table, wxString column,
                           wxString oldName, wxString newName);
