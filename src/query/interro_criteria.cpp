// The query window's criteria: accounts, third parties, instruments and
// categories, alone or by group, the amount and the reconciliation mark.

#include "query/interro.h"

#include "accounts/composites.h"
#include "accounts/compositesdtx.h"
#include "accounts/group_rows.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "foundation/lettres.h"
#include "foundation/tree.h"
#include "query/similarthirdparties.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

// The values double as indexes into GroupCaptions, so their order must match that array. Where a
// kind is tested, whatever is neither categories nor third parties is taken as accounts.
enum GroupKind
{
    kindCategories = 0,
    kindTiers = 1,
    kindAccounts = 2,
};

} // namespace

// Assigning a fresh object empties all the lists at once, while lists and its members keep their
// addresses.
void Interro::ClearTables()
{
    lists = query::CriteriaLists();
}

void Interro::DisplayCollectedElements()
{
    // Filling a tree can send selection events, which would otherwise reach the handlers and
    // overwrite the criteria with half-built contents.
    loading = true;
    listBoxTiers->Set(lists.tiers);
    listBoxInstruments->Set(lists.instruments);
    // The extra row goes into a copy: lists.accounts must hold real accounts only, since the
    // groups manager offers it as the possible members.
    wxArrayString accounts = lists.accounts;
    accounts.Insert(_("All accounts"), 0);
    listBoxAccounts->Set(accounts);
    // A list box sends no event for a selection made by code, so selectedAccounts does not change
    // here. Row 0 corresponds to an empty selectedAccounts.
    listBoxAccounts->SetSelection(0);
    // GenerateTree takes a pointer to an array it may modify, so it gets a copy and
    // lists.categories stays as loaded.
    wxArrayString names = lists.categories;
    categoriesRoot = GenerateTree(treeCtrlCategories, wxEmptyString, &names);
    // The check box, not the filling, decides which of the two category trees is seen.
    // RebuildGroupTree applies the opposite rule to the group trees.
    treeCtrlCategories->Show(!checkBoxGroupedCategories->IsChecked());
    for (int kind : {kindCategories, kindTiers, kindAccounts})
        RebuildGroupTree(kind);
    loading = false;
    Layout();
}

// Picks rows, tree, check box and root by kind, then refills that tree. Kind 1, for example, takes
// tierGroups, treeCtrlGroupedTiers and checkBoxGroupedTiers, and stores the new root in
// groupedTiersRoot.
void Interro::RebuildGroupTree(int kind)
{
    wxArrayString rows = kind == kindCategories ? lists.categoryGroups
                         : kind == kindTiers    ? lists.tierGroups
                                                : lists.accountGroups;
    wxTreeCtrl* tree = kind == kindCategories ? treeCtrlGroupedCategories
                       : kind == kindTiers    ? treeCtrlGroupedTiers
                                              : treeCtrlGroupedAccounts;
    wxCheckBox* box = kind == kindCategories ? checkBoxGroupedCategories
                      : kind == kindTiers    ? checkBoxGroupedTiers
                                             : checkBoxGroupedAccounts;
    // The earlier value is put back rather than false: DisplayCollectedElements calls this three
    // times with loading already true, and a plain reset would end the muting after the first
    // tree.
    const bool wasLoading = loading;
    loading = true;
    const wxTreeItemId root = GenerateTree(tree, wxEmptyString, &rows);
    loading = wasLoading;
    (kind == kindCategories ? groupedCategoriesRoot : kind == kindTiers ? groupedTiersRoot : groupedAccountsRoot) = root;
    tree->Show(box->IsChecked());
}

// Returns the three grouped criteria to their plain controls. Setting a check box from code sends
// no click event, so the Process methods are called by hand; each one clears its selection and
// calls CheckOk.
void Interro::InitializeSelections()
{
    checkBoxGroupedAccounts->SetValue(false);
    checkBoxGroupedTiers->SetValue(false);
    checkBoxGroupedCategories->SetValue(false);
    ProcessGroupedAccountsClick(false);
    ProcessGroupedTiersClick(false);
    ProcessGroupedCategoriesClick(false);
    staticItemCount->SetLabel(wxEmptyString);
    sizerDialog->Show(staticGreyedHint, false);
}

void Interro::OnLISTBOXAccountsSelected(wxCommandEvent&)
{
    const int at = listBoxAccounts->GetSelection();
    selectedAccounts.Clear();
    // Both no selection (-1) and the "All accounts" row (0) leave selectedAccounts empty. From row
    // 1 on, the row holds one real account.
    if (at > 0)
    {
        const wxString account = listBoxAccounts->GetString(at);
        selectedAccounts.Add(account);
        // The account is already stored at this point, so the criterion does not depend on the
        // reads of the year files that follow.
        GuardDatabase(this, {}, [&] {
            const wxArrayString files = PeriodFiles();
            instrumentsAccountType = query::AccountType(files, account);
            const wxArrayString instruments = query::InstrumentsOfType(files, instrumentsAccountType);
            // When the files give no instrument for this account type, the list keeps its present
            // rows instead of becoming empty.
            if (!instruments.empty())
                listBoxInstruments->Set(instruments);
        });
    }
    CheckOk();
}

void Interro::OnLISTBOXITInstrumentsSelected(wxCommandEvent&)
{
    EmptyResults();
    const int at = listBoxInstruments->GetSelection();
    selectedInstrument.clear();
    if (at != wxNOT_FOUND)
    {
        const wxString shown = listBoxInstruments->GetString(at);
        selectedInstrument = shown;
        // Both term tables are needed, as they are matched by position. A label at index 4 of the
        // local table becomes entry 4 of the English one; if that has only four entries, or the
        // label is not found, the label is kept as shown.
        if (dtxInterro.DbTermsLocal && dtxInterro.DbTermsEnglish)
        {
            const int found = dtxInterro.DbTermsLocal->Index(shown, true);
            if (found != wxNOT_FOUND && found < static_cast<int>(dtxInterro.DbTermsEnglish->size()))
                selectedInstrument = (*dtxInterro.DbTermsEnglish)[found];
        }
    }
    CheckOk();
}

// Picks a third party along with the names that resemble it. A single match is taken as it is;
// with several, the user settles the choice in a modal chooser, and cancelling it leaves nothing
// selected in the list.
void Interro::OnLISTBOXITTiersSelected(wxCommandEvent&)
{
    selectedTiers.Clear();
    staticItemCount->SetLabel(wxEmptyString);
    EmptyResults();
    const int at = listBoxTiers->GetSelection();
    if (at == wxNOT_FOUND)
    {
        CheckOk();
        return;
    }
    selectedTier = listBoxTiers->GetString(at);
    int chosenAt = -1;
    selectedTiers = query::SimilarNames(listBoxTiers->GetStrings(), selectedTier, &chosenAt);
    if (selectedTiers.size() > 1)
    {
        SimilarThirdParties chooser(this, ID_SIMILARTHIRDPARTIES, _("Similar Third Parties"));
        SimilarThirdPartiesDTX data;
        data.Font = dtxInterro.Font;
        data.PreselectedIndex = chosenAt;
        // The chooser works on the member itself, not on a copy, which is why the size is tested
        // again after OK before the count is shown.
        data.TierList = &selectedTiers;
        chooser.dtxSimilarThirdParties = data;
        if (chooser.ShowModal() == wxID_OK)
        {
            if (selectedTiers.size() > 1)
            {
                staticItemCount->SetLabel(wxString::Format(_("%d items"), static_cast<int>(selectedTiers.size())));
                Layout();
            }
        }
        else
        {
            // Cancel takes the highlight away together with the names, so the list does not show a
            // choice that selectedTiers no longer holds.
            listBoxTiers->SetSelection(wxNOT_FOUND);
            selectedTiers.Clear();
        }
    }
    CheckOk();
}

void Interro::OnTREECTRLInterroCategoriesSelChanged(wxTreeEvent&)
{
    if (loading)
        return;
    const wxTreeItemId item = treeCtrlCategories->GetSelection();
    if (!item.IsOk())
        return;
    EmptyResults();
    selectedCategories.Clear();
    const wxString text = treeCtrlCategories->GetItemText(item);
    // A category with children stands for all of them: picking Car, with Fuel and Tax below it,
    // stores Car:Fuel and Car:Tax, but not Car itself. Only direct children are read.
    if (treeCtrlCategories->ItemHasChildren(item))
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = treeCtrlCategories->GetFirstChild(item, cookie); child.IsOk();
             child = treeCtrlCategories->GetNextChild(item, cookie))
            selectedCategories.Add(text + ":" + treeCtrlCategories->GetItemText(child));
    }
    else
        selectedCategories.Add(TreeItemName(treeCtrlCategories, item));
    CheckOk();
}

void Interro::OnTREECTRLInterroCategoriesRightClick(wxTreeEvent&)
{
    // UnselectAll can raise the selection event; muting it leaves the clearing to the lines below.
    loading = true;
    treeCtrlCategories->UnselectAll();
    loading = false;
    selectedCategories.Clear();
    EmptyResults();
    CheckOk();
}

namespace
{

// The group of the selected item, or empty when it is a member or a group
// without members.
wxString SelectedGroup(wxTreeCtrl* tree, const wxTreeItemId& root)
{
    const wxTreeItemId item = tree->GetSelection();
    // The validity test has to come first, since the other two calls need a real item. Groups are
    // the direct children of the root, so a parent other than the root marks a member.
    if (!item.IsOk() || !tree->ItemHasChildren(item) || tree->GetItemParent(item) != root)
        return wxString();
    return tree->GetItemText(item);
}

} // namespace

// Only a whole group can be chosen here. A click on a member, or on a group without members,
// removes the highlight and leaves the criterion empty.
void Interro::OnTREECTRLInterroGroupedAccountSelChanged(wxTreeEvent&)
{
    if (loading)
        return;
    const wxString group = SelectedGroup(treeCtrlGroupedAccounts, groupedAccountsRoot);
    selectedAccounts.Clear();
    if (group.empty())
    {
        // Unselecting may call this same handler again; with loading set, that nested call returns
        // at once.
        loading = true;
        treeCtrlGroupedAccounts->UnselectAll();
        loading = false;
    }
    else
    {
        EmptyResults();
        selectedAccounts = accounts::GroupMembers(lists.accountGroups, group);
    }
    CheckOk();
}

void Interro::OnTREECTRLInterroGroupedTiersSelChanged(wxTreeEvent&)
{
    if (loading)
        return;
    selectedTiers.Clear();
    const wxString group = SelectedGroup(treeCtrlGroupedTiers, groupedTiersRoot);
    if (group.empty())
    {
        // No group means no third party criterion at all, so the single name goes along with the
        // list.
        selectedTier.clear();
        loading = true;
        treeCtrlGroupedTiers->UnselectAll();
        loading = false;
    }
    else
    {
        EmptyResults();
        selectedTiers = accounts::GroupMembers(lists.tierGroups, group);
    }
    CheckOk();
}

void Interro::OnTREECTRLInterroGroupedCategoriesSelChanged(wxTreeEvent&)
{
    if (loading)
        return;
    const wxString group = SelectedGroup(treeCtrlGroupedCategories, groupedCategoriesRoot);
    selectedCategories.Clear();
    if (group.empty())
    {
        loading = true;
        treeCtrlGroupedCategories->UnselectAll();
        loading = false;
    }
    else
    {
        EmptyResults();
        // Unlike accounts and third parties, categories also pass their full list to GroupMembers.
        selectedCategories = accounts::GroupMembers(lists.categoryGroups, group, &lists.categories);
    }
    CheckOk();
}

void Interro::OnTREECTRLInterroGroupedAccountItemRightClick(wxTreeEvent& event)
{
    loading = true;
    treeCtrlGroupedAccounts->UnselectAll();
    loading = false;
    selectedAccounts.Clear();
    EmptyResults();
    CheckOk();
    // Skipping lets other handlers of this right click run as well.
    event.Skip();
}

void Interro::OnTREECTRLInterroGroupedTiersItemRightClick(wxTreeEvent&)
{
    loading = true;
    treeCtrlGroupedTiers->UnselectAll();
    loading = false;
    selectedTier.clear();
    selectedTiers.Clear();
    EmptyResults();
    CheckOk();
}

void Interro::OnTREECTRLInterroGroupedCategoriesItemRightClick(wxTreeEvent& event)
{
    loading = true;
    treeCtrlGroupedCategories->UnselectAll();
    loading = false;
    selectedCategories.Clear();
    EmptyResults();
    CheckOk();
    event.Skip();
}

// What was picked in one view does not carry over to the other, so the selection is dropped first.
// The plus button works only in the grouped view, and Layout shares out the room of the controls
// just hidden.
void Interro::ProcessGroupedAccountsClick(bool ticked)
{
    selectedAccounts.Clear();
    bitmapButtonPlusAccounts->Enable(ticked);
    staticGroupedAccounts->Show(ticked);
    treeCtrlGroupedAccounts->Show(ticked);
    staticAccount->Show(!ticked);
    listBoxAccounts->Show(!ticked);
    Layout();
    CheckOk();
}

void Interro::ProcessGroupedTiersClick(bool ticked)
{
    // Both forms of the criterion go, the clicked name and the list made from it, so that neither
    // outlives the view it came from.
    selectedTier.clear();
    selectedTiers.Clear();
    bitmapButtonPlusTiers->Enable(ticked);
    staticGroupedTiers->Show(ticked);
    treeCtrlGroupedTiers->Show(ticked);
    staticTiers->Show(!ticked);
    listBoxTiers->Show(!ticked);
    // A letter finds no group: the button gives its room to the longer caption.
    bitmapButtonTiersLetter->Show(!ticked);
    Layout();
    CheckOk();
}

void Interro::ProcessGroupedCategoriesClick(bool ticked)
{
    selectedCategories.Clear();
    bitmapButtonPlusCategories->Enable(ticked);
    staticGroupedCategories->Show(ticked);
    treeCtrlGroupedCategories->Show(ticked);
    staticCategory->Show(!ticked);
    treeCtrlCategories->Show(!ticked);
    bitmapButtonCategoriesLetter->Show(!ticked);
    Layout();
    CheckOk();
}

void Interro::OnCHECKBOXInterroGroupedAccountsClick(wxCommandEvent&)
{
    ProcessGroupedAccountsClick(checkBoxGroupedAccounts->IsChecked());
}

void Interro::OnCHECKBOXInterroGroupedTiersClick(wxCommandEvent&)
{
    // The count describes a choice made in the plain list, which the switch of view discards.
    staticItemCount->SetLabel(wxEmptyString);
    ProcessGroupedTiersClick(checkBoxGroupedTiers->IsChecked());
}

void Interro::OnCHECKBOXInterroGroupedCategoriesClick(wxCommandEvent&)
{
    ProcessGroupedCategoriesClick(checkBoxGroupedCategories->IsChecked());
}

void Interro::ShowGroupsManager(int kind)
{
    // Requiring three captions makes the lookup by kind below valid for each of the values 0, 1
    // and 2.
    if (dtxInterro.Database == nullptr || dtxInterro.GroupCaptions == nullptr ||
        dtxInterro.GroupCaptions->size() < 3)
        return;
    // A pointer into lists, not a copy: the manager's changes land in the very rows from which
    // RebuildGroupTree refills the tree.
    wxArrayString* rows = kind == kindCategories ? &lists.categoryGroups
                          : kind == kindTiers    ? &lists.tierGroups
                                                 : &lists.accountGroups;
    // Declared before the manager, so this copy is still alive when the manager is destroyed. It
    // is handed over only for the accounts kind.
    wxArrayString accounts = lists.accounts;
    CompositesDTX data;
    data.Database = dtxInterro.Database;
    data.Font = dtxInterro.Font;
    data.GroupCaptions = dtxInterro.GroupCaptions;
    data.GroupKind = (*dtxInterro.GroupCaptions)[kind];
    data.GroupList = rows;
    if (kind == kindCategories)
    {
        data.MembersCaption = _("Categories");
        data.GroupsCaption = _("Grouped categories");
        data.NameCaption = _("Group name");
        data.MemberList = &lists.categories;
    }
    else if (kind == kindTiers)
    {
        data.MembersCaption = _("Third parties");
        data.GroupsCaption = _("Grouped third parties");
        data.MemberList = &lists.tiers;
    }
    else
    {
        data.MembersCaption = _("Accounts");
        data.GroupsCaption = _("Grouped accounts");
        data.MemberList = &accounts;
    }
    Composites manager(this, wxID_ANY, _("Groups"));
    manager.dtx = data;
    const bool ok = manager.ShowModal() == wxID_OK;
    // The manager keeps the rows in step with what it wrote, whatever its end.
    RebuildGroupTree(kind);
    // The tree has been refreshed whatever the answer; only OK also enables the check box that
    // leads to it.
    if (ok)
    {
        (kind == kindCategories ? checkBoxGroupedCategories
         : kind == kindTiers    ? checkBoxGroupedTiers
                                : checkBoxGroupedAccounts)
            ->Enable();
        Layout();
    }
}

void Interro::OnBITMAPBUTTONInterroPlusAccountsClick(wxCommandEvent&)
{
    ShowGroupsManager(kindAccounts);
}

void Interro::OnBITMAPBUTTONInterroPlusTiersClick(wxCommandEvent&)
{
    ShowGroupsManager(kindTiers);
}

void Interro::OnBITMAPBUTTONInterroPlusCategoriesClick(wxCommandEvent&)
{
    ShowGroupsManager(kindCategories);
}

void Interro::OnBITMAPBUTTONIOnterroTiersClick(wxCommandEvent&)
{
    const wxPoint at = GetPosition() + listBoxTiers->GetPosition();
    Lettres picker(this, wxID_ANY, wxEmptyString, wxPoint(at.x, GetPosition().y));
    // The modal result is used as a character code, so 68 means D. Zero or less means no letter,
    // and the list stays where it is.
    const int letter = picker.ShowModal();
    if (letter <= 0)
        return;
    for (unsigned int i = 0; i < listBoxTiers->GetCount(); ++i)
    {
        const wxString name = listBoxTiers->GetString(i);
        // An empty name is ruled out before its first character is read. That character is
        // upper-cased, so 68 finds "dentist" as well as "Dentist".
        if (!name.empty() && wxString(name[0]).Upper()[0] == wxUniChar(letter))
        {
            // Only scrolls to the first match. Nothing is selected, so the third party criterion
            // does not change.
            listBoxTiers->SetFirstItem(static_cast<int>(i));
            break;
        }
    }
    listBoxTiers->SetFocus();
}

void Interro::OnBITMAPBUTTONInterroCatClick(wxCommandEvent&)
{
    const wxPoint at = GetPosition() + treeCtrlCategories->GetPosition();
    Lettres picker(this, wxID_ANY, wxEmptyString, wxPoint(at.x, GetPosition().y));
    const int letter = picker.ShowModal();
    if (letter <= 0)
        return;
    wxTreeItemIdValue cookie;
    // Walks only the top-level categories, the direct children of the root stored by
    // DisplayCollectedElements, and scrolls to the first match without selecting it.
    for (wxTreeItemId item = treeCtrlCategories->GetFirstChild(categoriesRoot, cookie); item.IsOk();
         item = treeCtrlCategories->GetNextChild(categoriesRoot, cookie))
    {
        const wxString text = treeCtrlCategories->GetItemText(item);
        if (!text.empty() && text[0] == wxUniChar(letter))
        {
            treeCtrlCategories->ScrollTo(item);
            break;
        }
    }
    treeCtrlCategories->SetFocus();
}

void Interro::OnTEXTCTRLMontantTextUpdated(wxCommandEvent&)
{
    // Without an amount there is nothing to compare, so the three choices are disabled and Equal
    // is made the default for the next amount.
    if (textCtrlMontant->IsEmpty())
    {
        for (wxRadioButton* r : {radioButtonEqual, radioButtonLessThan, radioButtonMoreThan})
            r->Disable();
        radioButtonEqual->SetValue(true);
        CheckOk();
        return;
    }
    EmptyResults();
    // An amount is looked for by its size, debits and credits alike: no sign.
    wxString typed = textCtrlMontant->GetValue();
    if (typed.Contains("-") || typed.Contains("+"))
    {
        const long caret = textCtrlMontant->GetInsertionPoint();
        // The two replacements remove different characters, so their order does not affect the
        // sum. With "-45" and the caret at 3, one character goes and the caret moves to 2, still
        // at the end of "45"; the lower bound of 0 keeps it inside the text.
        const size_t removed = typed.Replace("-", wxString()) + typed.Replace("+", wxString());
        // ChangeValue, unlike SetValue, sends no text event, so this handler is not entered again
        // from within itself.
        textCtrlMontant->ChangeValue(typed);
        textCtrlMontant->SetInsertionPoint(std::max(0L, caret - static_cast<long>(removed)));
    }
    ValidateMontant(textCtrlMontant, dtxInterro.SeparatorComma, false);
    // Asked again because the text may have changed since the first test: signs have been removed,
    // and ValidateMontant was given the control itself.
    const bool some = !textCtrlMontant->IsEmpty();
    for (wxRadioButton* r : {radioButtonEqual, radioButtonLessThan, radioButtonMoreThan})
        r->Enable(some);
    CheckOk();
}

void Interro::OnCriterionOption(wxCommandEvent&)
{
    CheckOk();
}

void Interro::OnMonthRightDown(wxMouseEvent&)
{
    listBoxMonthsOrYears->SetSelection(wxNOT_FOUND);
    // Selecting nothing from code sends no event, so the field is reset here along with the list.
    selectedMonth = -1;
    EmptyResults();
    CheckOk();
}

void Interro::OnLISTBOXAccountsRightDown(wxMouseEvent&)
{
    listBoxAccounts->SetSelection(wxNOT_FOUND);
    // Leaves the same empty criterion as the "All accounts" row, though no row is highlighted.
    selectedAccounts.Clear();
    CheckOk();
}

void Interro::OnLISTBOXITTiersRightDown(wxMouseEvent&)
{
    listBoxTiers->SetSelection(wxNOT_FOUND);
    // The name, the list of similar names and their count describe one choice and are cleared
    // together.
    selectedTier.clear();
    selectedTiers.Clear();
    staticItemCount->SetLabel(wxEmptyString);
    EmptyResults();
    CheckOk();
}

void Interro::OnInstrumentRightDown(wxMouseEvent&)
{
    listBoxInstruments->SetSelection(wxNOT_FOUND);
    selectedInstrument.clear();
    EmptyResults();
    CheckOk();
}

void Interro::OnTEXTCTRLMontantRightDown(wxMouseEvent&)
{
    // No text event follows from ChangeValue, hence the direct calls to EmptyResults and CheckOk.
    textCtrlMontant->ChangeValue(wxEmptyString);
    EmptyResults();
    CheckOk();
}
