#pragma once
// The rules behind the category manager: paths of at most two levels, the
// addition with its leaf rule, the usage test and deletion, the list kept in
// memory after a rename or a move, and the batch rewrite of the table. The
// dialogs only show what these decide.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

namespace categories
{

// The main name of a path: the text before its first ":" (the whole path
// when it holds none, or when ":" is its first character).
wxString MainOf(const wxString& path);
// A sub-category's path: a ":" after at least one character.
bool IsSubCategory(const wxString& path);
// The stored form of a new name: first character upper case, the rest lower case.
wxString NewNameForm(const wxString& typed);
// A name the user may give a category: not empty once trimmed, no ":".
bool ValidName(const wxString& name);

// When a new main category's name begins with an existing main category's
// name (ignoring case) and goes on with more than blanks, that category and
// the rest, in its stored form.
bool SuggestAttachment(const wxArrayString& list, const wxString& typed, wxString* main, wxString* rest);

enum class AddOutcome
{
    Added,
    Exists,  // the path is listed or stored already: nothing written
    BadName, // empty or holding ":"
};

struct AddResult
{
    AddOutcome outcome = AddOutcome::BadName;
    wxString path;         // the new path, in its stored form
    bool leafRule = false; // the main category's first sub-category: Main:Main made and rows re-filed
};

// Adds typed (in its stored form) as a main category (main empty) or as a
// sub-category of main, with its sense row in Budget, in one transaction.
// The first sub-category of a main category also makes Main:Main and
// re-files the year's Mouvements and MouvementsType rows of Main under it.
// list is only read. Throws on a database error, nothing written.
AddResult AddCategory(wxSQLite3Database* db, const wxString& main, const wxString& typed, const wxArrayString& list);

// Transactions of the year filed under the category, ignoring case: a main
// category counts every path that begins with its name.
bool CategoryInUse(wxSQLite3Database* db, const wxString& path);

// The paths listed under a main category.
wxArrayString ChildrenOf(const wxArrayString& list, const wxString& main);

// Deletes the category (and, for a main category, the children given) from
// Categories, Budget and MouvementsType in one transaction; gives the paths
// deleted. Throws on a database error, nothing written.
wxArrayString DeleteCategory(wxSQLite3Database* db, const wxString& path, const wxArrayString& children);

// The list after oldPath became newPath; a main category takes its
// sub-categories along. Sorted.
void RenameInList(wxArrayString& list, const wxString& oldPath, const wxString& newPath);

// The main categories a sub-category of currentMain may move to, each once,
// in list order: neither its own nor the transfer category (in any of its
// stored forms).
wxArrayString MoveTargets(const wxArrayString& list, const wxString& currentMain);

// Brings Categories and currentList in line with newList (sorted in place):
// new paths inserted, paths gone deleted, in one transaction. A main
// category keeps its row while it has sub-categories. On a database error
// throws, with the table and currentList as they were.
void ProcessCategoriesUpdate(wxSQLite3Database* db, wxArrayString& newList, wxArrayString& currentList);

} // namespace categories
