// The transaction form's categories: the tree, its letters, a category added,
// and the membership fee's card number.

#include "entry/mouvementcc.h"

#include "categories/categories.h"
#include "categories/categoriesdtx.h"
#include "database/bound.h"
#include "database/sqltext.h"
#include "foundation/dberror.h"
#include "foundation/keepfocus.h"
#include "foundation/ownterms.h"
#include "foundation/tree.h"

#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

// Keeps the form's category text, the category tree and the Categories table in step. A selection
// in the tree is filtered first, since the root and main categories with children can't be chosen,
// and then goes to dtx.Categorie and the text field before CheckOk judges the form again. The
// handlers for typing and selecting return at once while settingFields is set, so the form can
// fill its own controls. categoryRoot must be renewed whenever the tree is generated again,
// because the selection handler compares items with it.
void MouvementCC::EnsureCategory(const wxString& category)
{
    // Created at once: the category stays even when the form is abandoned.
    GuardDatabase(this, {}, [&] {
        bool found = false;
        // The found flag decides, not the returned text, so a category already stored is not
        // inserted twice.
        FirstBound(*database, "SELECT Categorie FROM Categories WHERE Categorie = ?", category, &found);
        if (!found)
            ExecuteBound(*database, "INSERT INTO Categories (Categorie) VALUES (?)", {category});
    });
}

void MouvementCC::OnTEXTCTRLMVCategorieTextUpdated(wxCommandEvent&)
{
    if (settingFields)
        return;
    CheckOk();
}

// Only scrolls, selecting nothing. The path is split at its first colon: "Car:Fuel" looks for
// "Car" under the root, then "Fuel" under it. An unknown main category leaves the tree where it
// is.
void MouvementCC::PositionTreeItem(wxTreeCtrl* tree, wxString path)
{
    const wxTreeItemId root = tree->GetRootItem();
    if (!root.IsOk())
        return;
    const wxString main = path.BeforeFirst(':');
    const bool sub = path.Contains(":");
    const wxString child = path.AfterFirst(':');
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk(); item = tree->GetNextChild(root, cookie))
    {
        if (tree->GetItemText(item) != main)
            continue;
        if (!sub)
        {
            if (!tree->IsVisible(item))
                tree->ScrollTo(item);
            return;
        }
        wxTreeItemIdValue inner;
        for (wxTreeItemId leaf = tree->GetFirstChild(item, inner); leaf.IsOk(); leaf = tree->GetNextChild(item, inner))
            if (tree->GetItemText(leaf) == child)
            {
                tree->EnsureVisible(leaf);
                break;
            }
        // Reached also when no leaf matched, so an unknown subcategory still brings its main
        // category into view.
        if (!tree->IsVisible(item))
            tree->ScrollTo(item);
        return;
    }
}

void MouvementCC::OnTREECTRLCategoriesMvSelChanged(wxTreeEvent&)
{
    if (settingFields)
        return;
    categoryChanged = true;
    const wxTreeItemId item = treeCtrlCategoriesMv->GetSelection();
    if (!item.IsOk())
        return;
    if (item == categoryRoot)
    {
        treeCtrlCategoriesMv->UnselectAll();
        return;
    }
    const wxTreeItemId parent = treeCtrlCategoriesMv->GetItemParent(item);
    // A main category without children passes this test and can be chosen like a leaf.
    if (parent == categoryRoot && treeCtrlCategoriesMv->HasChildren(item))
    {
        textCtrlMVCategorie->Clear();
        treeCtrlCategoriesMv->UnselectAll();
        return;
    }
    dtx.Categorie = TreeItemName(treeCtrlCategoriesMv, item);
    if (IsStoredForm(dtx.Categorie, "Account to account transfer"))
    {
        // A transfer that doesn't end in wxID_OK leaves the text field as it was and skips
        // CheckOk.
        if (ProcessAccountToAccount() != wxID_OK)
            return;
    }
    else if (entry::IsMembershipFee(StoredTerm(dtx.Categorie), dtx.MembershipCategory))
    {
        // A fee: the member's card number, the next one proposed.
        textCtrlCCNumCarte->Enable(true);
        GuardDatabase(this, {}, [&] {
            const long next =
                entry::NextCardNumber(FirstValue(*database, "SELECT NCarte FROM Tiers ORDER BY NCarte DESC"));
            // A result of zero or less proposes nothing: the field is enabled but keeps its
            // content.
            if (next > 0)
                SetQuietly(textCtrlCCNumCarte, wxString::Format("%ld", next));
        });
    }
    SetQuietly(textCtrlMVCategorie, dtx.Categorie);
    CheckOk();
}

void MouvementCC::OnTREECTRLCategoriesMvItemRightClick(wxTreeEvent&)
{
    treeCtrlCategoriesMv->UnselectAll();
    textCtrlMVCategorie->Clear();
    dtx.Categorie.clear();
    bitmapButtonAddCategorie->Show();
    // The button has just been shown, so the sizers must place it.
    Layout();
}

void MouvementCC::OnBITMAPBUTTONLettresCategorieClick(wxCommandEvent&)
{
    const int letter = PickLetter(treeCtrlCategoriesMv);
    // Zero means that no letter was picked; the tree and the focus stay as they are.
    if (letter == 0)
        return;
    categoryRoot = treeCtrlCategoriesMv->GetRootItem();
    if (categoryRoot.IsOk())
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = treeCtrlCategoriesMv->GetFirstChild(categoryRoot, cookie); item.IsOk();
             item = treeCtrlCategoriesMv->GetNextChild(categoryRoot, cookie))
        {
            const wxString text = treeCtrlCategoriesMv->GetItemText(item);
            if (!text.empty() && static_cast<int>(text[0]) == letter)
            {
                // The last main category first, then the target: it stands on top.
                wxTreeItemIdValue last;
                wxTreeItemId end = treeCtrlCategoriesMv->GetFirstChild(categoryRoot, last);
                for (wxTreeItemId next = end; next.IsOk(); next = treeCtrlCategoriesMv->GetNextChild(categoryRoot, last))
                    end = next;
                if (end.IsOk())
                    treeCtrlCategoriesMv->ScrollTo(end);
                treeCtrlCategoriesMv->ScrollTo(item);
                break;
            }
        }
    }
    treeCtrlCategoriesMv->SetFocus();
    CheckOk();
}

void MouvementCC::OnBITMAPBUTTONAddCategorieClick(wxCommandEvent&)
{
    Categories dialog(this, ID_CATEGORIES, _("Categories"));
    CategoriesDTX data;
    data.Database = database;
    data.Font = dtx.Font;
    data.PickMode = true;
    data.ReturnSelection = false;
    // The dialog gets the pointer to the form's own list, which is why the tree can be generated
    // again from dtx.CategoryList afterwards.
    data.CategoryList = dtx.CategoryList;
    data.GlobalDatabase = globalDatabase;
    dialog.dtx = data;
    if (ShowModalKeepingFocus(dialog) != wxID_OK)
        return;
    data = dialog.dtx;
    SetQuietly(textCtrlMVCategorie, data.SelectedCategory);
    dtx.Categorie = textCtrlMVCategorie->GetValue();
    categoryChanged = true;
    if (dtx.CategoryList != nullptr)
        categoryRoot = GenerateTree(treeCtrlCategoriesMv, wxEmptyString, dtx.CategoryList);
    // Combined with the former value, so a rebuild already asked for is not lost when this dialog
    // changed nothing.
    dtx.RebuildList = dtx.RebuildList || data.CategoriesModified;
    CheckOk();
}
