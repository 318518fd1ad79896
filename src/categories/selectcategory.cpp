/*
 * Offers a list of names in a tree and hands back the label of the one chosen.
 * TransferDataToWindow fills the tree from dtx.CategoryList, the selection handler enables OK, and
 * both OK and activating an item end in OnOkClick, which stores dtx.SelectedCategory before
 * closing.
 */
#include "categories/selectcategory.h"

#include "foundation/tree.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(SelectCategory, wxDialog);

wxBEGIN_EVENT_TABLE(SelectCategory, wxDialog)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_SELECTCATEGORY, SelectCategory::OnTreectrl1SelChanged)
    EVT_TREE_ITEM_ACTIVATED(ID_TREECTRL_SELECTCATEGORY, SelectCategory::OnTreeItemActivated)
    EVT_BUTTON(wxID_OK, SelectCategory::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, SelectCategory::OnCancelClick)
wxEND_EVENT_TABLE()

void SelectCategory::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    tree = new wxTreeCtrl(this, ID_TREECTRL_SELECTCATEGORY, wxDefaultPosition, wxSize(200, 200),
                          wxTR_HIDE_ROOT | wxTR_NO_BUTTONS | wxTR_SINGLE);
    top->Add(tree, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = AddOkCancel(this, top);
    buttonOk = buttons->GetAffirmativeButton();
    // Nothing is selected yet; OnTreectrl1SelChanged enables the button.
    buttonOk->Enable(false);
}

bool SelectCategory::TransferDataToWindow()
{
    if (!dtx.Font.IsOk())
        dtx.Font = GetFont();
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    if (!dtx.Title.empty())
        SetTitle(dtx.Title);
    // Only the left edge is the caller's choice; the vertical position is kept.
    if (dtx.PositionX != -1)
        Move(dtx.PositionX, GetPosition().y);
    // Stands in for a null CategoryList, so GenerateTree gets a list in either case.
    wxArrayString empty;
    GenerateTree(tree, wxEmptyString, dtx.CategoryList != nullptr ? dtx.CategoryList : &empty);
    tree->SetFocus();
    return wxDialog::TransferDataToWindow();
}

void SelectCategory::OnTreectrl1SelChanged(wxTreeEvent&)
{
    // The root is hidden and is no name to choose, so it counts as no selection.
    buttonOk->Enable(tree->GetSelection().IsOk() && tree->GetSelection() != tree->GetRootItem());
}

// Enter or a double click on a name chooses it.
void SelectCategory::OnTreeItemActivated(wxTreeEvent& event)
{
    if (event.GetItem().IsOk() && event.GetItem() != tree->GetRootItem())
    {
        // OnOkClick reads the tree's selection and not the event, so the activated item must be
        // selected first.
        tree->SelectItem(event.GetItem());
        wxCommandEvent ok;
        OnOkClick(ok);
    }
}

void SelectCategory::OnOkClick(wxCommandEvent&)
{
    const wxTreeItemId item = tree->GetSelection();
    if (!item.IsOk() || item == tree->GetRootItem())
        return;
    dtx.SelectedCategory = tree->GetItemText(item);
    EndModal(wxID_OK);
}
