#pragma once
// Fills a tree control from two-level names ("Parent:Child", or a top-level
// name): categories and the members of groups.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/treebase.h>

class wxTreeCtrl;

// Rebuilds the whole tree under a root labelled rootText and gives the
// root's id. names is sorted in place (by character code); a child whose
// parent is not in the list gets a parent item of its own.
wxTreeItemId GenerateTree(wxTreeCtrl* tree, wxString rootText, wxArrayString* names);

// The name a tree item stands for, as GenerateTree read it: "Parent:Child"
// for an item under a parent, the item's own label under the root, and an
// empty text for the root itself.
wxString TreeItemName(const wxTreeCtrl* tree, const wxTreeItemId& item);
