// The category tree builder.

#include "foundation/tree.h"

#include <wx/treectrl.h>

// Fills a tree control from sorted "Parent:Child" names and reads an item's name back from its
// labels. Names split at the first colon, so "A:B:C" becomes "B:C" under "A", and joining the two
// labels restores it. Building keeps the latest top-level item with its label and adds another
// when the next parent differs.
wxTreeItemId GenerateTree(wxTreeCtrl* tree, wxString rootText, wxArrayString* names)
{
    names->Sort();
    tree->DeleteAllItems();
    const wxTreeItemId root = tree->AddRoot(rootText);

    wxString parentLabel;
    wxTreeItemId parent;
    for (const wxString& name : *names)
    {
        // A colon in first place names no parent, so ":x" becomes a top-level item with its whole
        // text.
        const size_t colon = name.find(':');
        if (colon == wxString::npos || colon == 0)
        {
            parent = tree->AppendItem(root, name);
            parentLabel = name;
            continue;
        }
        const wxString parentName = name.substr(0, colon);
        // Names are sorted, so a parent's children follow it; a parent that
        // is missing, or that a top-level name has split from its children,
        // gets an item here.
        if (!parent.IsOk() || parentName != parentLabel)
        {
            parent = tree->AppendItem(root, parentName);
            parentLabel = parentName;
        }
        tree->AppendItem(parent, name.substr(colon + 1));
    }

    tree->Refresh();
    tree->ExpandAll();
    if (rootText.empty())
    {
        wxTreeItemIdValue cookie;
        const wxTreeItemId first = tree->GetFirstChild(root, cookie);
        if (first.IsOk())
            tree->EnsureVisible(first);
    }
    else if (!tree->HasFlag(wxTR_HIDE_ROOT))
        tree->EnsureVisible(root);
    tree->Enable();
    return root;
}

// Looking one level up is enough, since GenerateTree places nothing deeper. An invalid item gives
// an empty text too.
wxString TreeItemName(const wxTreeCtrl* tree, const wxTreeItemId& item)
{
    const wxTreeItemId root = tree->GetRootItem();
    if (!item.IsOk() || item == root)
        return wxString();
    const wxTreeItemId parent = tree->GetItemParent(item);
    if (!parent.IsOk() || parent == root)
        return tree->GetItemText(item);
    return tree->GetItemText(parent) + ":" + tree->GetItemText(item);
}
