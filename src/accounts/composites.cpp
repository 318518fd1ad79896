/*
 * Runs the dialog that edits groups of categories, third parties or accounts, and consolidated
 * accounts. TransferDataToWindow turns the caption it was given into groupMode, and that mode then
 * decides which controls are shown, which candidates are offered and which rows are edited. The
 * selection handlers record the picked candidate and the picked group, and the buttons are enabled
 * and act from that record. Add, transfer and delete write to the database at once, handing on the
 * caller's lists, so OK only closes the window.
 */
#include "accounts/composites.h"

#include "accounts/group_edits.h"
#include "accounts/group_rows.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "foundation/tree.h"
#include "foundation/keyboard.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(Composites, wxDialog);

wxBEGIN_EVENT_TABLE(Composites, wxDialog)
    EVT_CHOICE(ID_CHOICE_COMPOSITES_CURRENCY, Composites::OnCHOICECompositesCurrencySelected)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_BASE, Composites::OnTREECTRLBaseSelChanged)
    EVT_LISTBOX(ID_LISTBOX_BASE, Composites::OnLISTBOXBaseSelected)
    EVT_BUTTON(ID_BITMAPBUTTON_COMPOSITES_TRANSFER, Composites::OnBITMAPBUTTONCompositesTransferClick)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_COMPOSITE, Composites::OnTREECTRLCompositeSelChanged)
    EVT_TEXT(ID_TEXTCTRL_COMPO, Composites::OnTEXTCTRLCompoTextUpdated)
    EVT_BUTTON(ID_BUTTON_COMPOSITES_ADD, Composites::OnBUTTONCompositesAddClick)
    EVT_BUTTON(ID_BUTTON_COMPOSITES_DELETE, Composites::OnBUTTONCompositesDeleteClick)
    EVT_BUTTON(wxID_OK, Composites::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, Composites::OnCancelClick)
wxEND_EVENT_TABLE()

namespace
{

void Message(const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK | wxCENTRE);
}

// The group rows as a tree: one item per group, its members under it. A group
// appears once whether or not it has a bare row ("Home" and "Home 2" stay apart).
wxTreeItemId BuildGroupTree(wxTreeCtrl* tree, const wxArrayString& rows)
{
    tree->DeleteAllItems();
    const wxTreeItemId root = tree->AddRoot(wxEmptyString);
    // Looks a group up by its exact text and adds it when absent, so the rows "Home" and
    // "Home:Rent" end in one item.
    auto groupItem = [&](const wxString& name) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk();
             child = tree->GetNextChild(root, cookie))
            if (tree->GetItemText(child) == name)
                return child;
        return tree->AppendItem(root, name);
    };
    for (const wxString& row : rows)
    {
        const wxTreeItemId group = groupItem(accounts::GroupOfRow(row));
        // A bare row, without a colon, stands for the group alone and adds no member.
        if (row.Contains(":"))
            tree->AppendItem(group, accounts::MemberOfRow(row));
    }
    // SortChildren sorts a single level, so the groups are sorted here and the members of each
    // group in the loop that follows.
    tree->SortChildren(root);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk(); child = tree->GetNextChild(root, cookie))
        tree->SortChildren(child);
    tree->ExpandAll();
    return root;
}

} // namespace

// Builds the controls once, with placeholder labels; TransferDataToWindow sets the real ones,
// which depend on the mode. The member tree and the member list share one column, and
// FillCandidates shows one of them at a time.
void Composites::CreateControls()
{
    auto* top = new wxGridBagSizer(0, 0);
    top->SetEmptyCellSize(wxSize(10, 20));
    SetSizer(top);
    const int cell = wxALIGN_CENTER | wxALL;

    auto* currencyRow = new wxBoxSizer(wxHORIZONTAL);
    labelCurrency = new wxStaticText(this, wxID_STATIC, _("Currency"));
    choiceCurrency = new wxChoice(this, ID_CHOICE_COMPOSITES_CURRENCY);
    currencyRow->Add(labelCurrency, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    currencyRow->Add(choiceCurrency, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(currencyRow, wxGBPosition(0, 0), wxGBSpan(1, 3), cell, 5);

    auto* membersColumn = new wxBoxSizer(wxVERTICAL);
    labelMembers = new wxStaticText(this, wxID_STATIC, _("Static text"));
    treeMembers = new wxTreeCtrl(this, ID_TREECTRL_BASE, wxDefaultPosition, wxSize(300, 300),
                                 wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_LINES_AT_ROOT);
    listMembers = new wxListBox(this, ID_LISTBOX_BASE, wxDefaultPosition, wxSize(300, 300), wxArrayString(),
                                wxLB_SINGLE);
    listMembers->Show(false);
    membersColumn->Add(labelMembers, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    membersColumn->Add(treeMembers, 1, wxEXPAND | wxALL, 5);
    membersColumn->Add(listMembers, 1, wxEXPAND | wxALL, 5);
    top->Add(membersColumn, wxGBPosition(1, 0), wxGBSpan(1, 1), cell, 5);

    buttonTransfer = new wxBitmapButton(this, ID_BITMAPBUTTON_COMPOSITES_TRANSFER, GetBitmapResource("right.xpm"));
    buttonTransfer->SetBitmapDisabled(GetBitmapResource("rightUnselected.xpm"));
    // Stays disabled until both a candidate and a group are picked, see UpdateTransferButton.
    buttonTransfer->Enable(false);
    top->Add(buttonTransfer, wxGBPosition(1, 1), wxGBSpan(1, 1), cell, 5);

    auto* groupsColumn = new wxBoxSizer(wxVERTICAL);
    labelGroups = new wxStaticText(this, wxID_STATIC, _("Static text"));
    treeGroups = new wxTreeCtrl(this, ID_TREECTRL_COMPOSITE, wxDefaultPosition, wxSize(300, 300),
                                wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_LINES_AT_ROOT);
    groupsColumn->Add(labelGroups, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    groupsColumn->Add(treeGroups, 1, wxEXPAND | wxALL, 5);
    top->Add(groupsColumn, wxGBPosition(1, 2), wxGBSpan(1, 1), cell, 5);

    staticBoxName = new wxStaticBox(this, wxID_ANY, _("Group name"));
    auto* nameBox = new wxStaticBoxSizer(staticBoxName, wxVERTICAL);
    textName = new wxTextCtrl(staticBoxName, ID_TEXTCTRL_COMPO, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    nameBox->Add(textName, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* nameButtons = new wxBoxSizer(wxHORIZONTAL);
    buttonAdd = new wxButton(staticBoxName, ID_BUTTON_COMPOSITES_ADD, _("Add"));
    buttonAdd->Enable(false);
    buttonDelete = new wxButton(staticBoxName, ID_BUTTON_COMPOSITES_DELETE, _("Delete"));
    buttonDelete->Enable(false);
    nameButtons->Add(buttonAdd, 0, wxALL, 5);
    nameButtons->Add(buttonDelete, 0, wxALL, 5);
    nameBox->Add(nameButtons, 0, wxALIGN_CENTER_HORIZONTAL);
    top->Add(nameBox, wxGBPosition(2, 0), wxGBSpan(1, 3), cell, 5);

    // Comes after the buttons are made, as it needs both the field and the Add button.
    EnterPresses(textName, {buttonAdd});

    auto* buttons = OkCancelRow(this, _("&OK"), _("Cancel"));
    top->Add(buttons, wxGBPosition(3, 0), wxGBSpan(1, 3), cell, 5);
}

// To be called after a label changes or a control is shown or hidden, since the window does not
// take its new best size by itself.
void Composites::Refit()
{
    Layout();
    GetSizer()->Fit(this);
    Centre(wxBOTH);
    Layout();
    GetSizer()->Fit(this);
}

// Sets the dialog up from dtx, which must therefore be filled before ShowModal. The mode is
// settled first, because the labels, the currency choice, the group tree and the candidates all
// depend on it.
bool Composites::TransferDataToWindow()
{
    database = dtx.Database;
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);

    // The same value as wxNOT_FOUND, so a missing caption list and a caption that is not in the
    // list both lead to the fallback below.
    groupMode = -1;
    if (dtx.GroupCaptions != nullptr)
        groupMode = dtx.GroupCaptions->Index(dtx.GroupKind, true);
    if (groupMode == wxNOT_FOUND)
    {
        // The position in this array becomes groupMode, so the order has to follow the numbering
        // of the group modes.
        const wxString known[] = {_("Grouped categories"), _("Grouped third parties"), _("Grouped accounts"),
                                  _("Consolidated accounts")};
        for (int i = 0; i < 4; ++i)
            if (known[i] == dtx.GroupKind)
                groupMode = i;
    }
    // Without a known mode there is no table to edit.
    textName->Enable(groupMode >= 0);

    SetTitle(dtx.GroupKind);
    labelGroups->SetLabel(dtx.GroupsCaption);
    labelMembers->SetLabel(dtx.MembersCaption);
    staticBoxName->SetLabel(dtx.NameCaption);

    const bool accountsMode = groupMode == accounts::GroupAccounts || groupMode == accounts::GroupConsolidated;
    labelCurrency->Show(accountsMode);
    choiceCurrency->Show(accountsMode);

    // The account to open on is kept apart and the dtx field emptied. From here on the field holds
    // only a name added in this dialog, and is emptied again if that group is deleted.
    openedOn = groupMode == accounts::GroupConsolidated ? dtx.ConsolidatedAccount : wxString();
    dtx.ConsolidatedAccount.clear();
    candidateAccounts.Clear();
    listMembers->Clear();
    treeMembers->DeleteAllItems();
    choiceCurrency->Clear();

    GuardDatabase(this, {}, [&] {
        if (accountsMode)
        {
            wxArrayString currencies;
            if (dtx.CurrencyList != nullptr)
                currencies = *dtx.CurrencyList;
            // A caller that gives no currencies, or an empty list, gets those read from the
            // database.
            if (currencies.empty())
                currencies = accounts::CheckingCurrencies(database);
            for (const wxString& code : currencies)
                choiceCurrency->Append(code);
        }
        FillGroupTree();

        consolidatedCurrency.clear();
        if (!openedOn.empty())
            consolidatedCurrency = accounts::ConsolidatedCurrency(database, openedOn);
        if (!consolidatedCurrency.empty())
        {
            // Added when missing, because SetStringSelection can only pick an entry that exists.
            if (choiceCurrency->FindString(consolidatedCurrency, true) == wxNOT_FOUND)
                choiceCurrency->Append(consolidatedCurrency);
            choiceCurrency->SetStringSelection(consolidatedCurrency);
            // Selecting from code sends no choice event, so the work of the currency handler is
            // done here by hand: first the accounts, then the display.
            SelectAccounts(consolidatedCurrency);
            Prepare();
        }
        else if (accountsMode && choiceCurrency->GetCount() == 1)
        {
            // With one currency there is nothing to choose, so it is picked for the user and its
            // accounts are listed at once. With several, an account mode starts with no candidates
            // until a currency is chosen.
            choiceCurrency->Enable(false);
            choiceCurrency->SetSelection(0);
            SelectAccounts(choiceCurrency->GetString(0));
            Prepare();
        }
        else
            FillCandidates();
    });

    Refit();
    return true;
}

// Rebuilds the group tree from the database and drops the selection with it. An unknown mode gives
// an empty tree.
void Composites::FillGroupTree()
{
    wxArrayString rows;
    if (groupMode >= 0)
        rows = accounts::LoadGroupRows(database, groupMode, openedOn);
    groupRoot = BuildGroupTree(treeGroups, rows);
    // The old item ids died with the old tree, so they must not be used again.
    selectedGroupItem = wxTreeItemId();
    memberSelected = false;
    buttonDelete->Enable(false);
}

// Empties both member controls and forgets both selections before filling the one that suits the
// mode: the tree for categories, which have two levels, and the list for the rest. Third parties
// come from the caller's list, accounts from candidateAccounts.
void Composites::FillCandidates()
{
    listMembers->Clear();
    treeMembers->DeleteAllItems();
    selectedBaseItem = wxTreeItemId();
    selectedListIndex = -1;
    if (groupMode == accounts::GroupCategories)
    {
        listMembers->Show(false);
        wxArrayString categories;
        if (dtx.MemberList != nullptr)
            categories = *dtx.MemberList;
        baseRoot = GenerateTree(treeMembers, wxEmptyString, &categories);
        treeMembers->Show(true);
        // Leaves no category highlighted, in step with selectedBaseItem, which was reset above.
        treeMembers->UnselectAll();
    }
    else
    {
        treeMembers->Show(false);
        if (groupMode == accounts::GroupThirdParties)
        {
            if (dtx.MemberList != nullptr)
                for (const wxString& member : *dtx.MemberList)
                    listMembers->Append(member);
        }
        else
            for (const wxString& account : candidateAccounts)
                listMembers->Append(account);
        listMembers->Show(true);
    }
    UpdateTransferButton();
}

// Adds to candidateAccounts without emptying it. Callers clear it first, otherwise the accounts of
// the previous currency would stay on offer.
void Composites::SelectAccounts(const wxString& currency)
{
    for (const wxString& account : accounts::CheckingAccountsOfCurrency(database, currency))
        candidateAccounts.Add(account);
}

// Shows what candidateAccounts holds by now, so SelectAccounts has to run before it.
void Composites::Prepare()
{
    labelMembers->SetLabel(dtx.MembersCaption);
    staticBoxName->SetLabel(dtx.NameCaption);
    FillCandidates();
    Refit();
}

void Composites::OnCHOICECompositesCurrencySelected(wxCommandEvent&)
{
    if (groupMode != accounts::GroupAccounts && groupMode != accounts::GroupConsolidated)
        return;
    candidateAccounts.Clear();
    // The display is refreshed even if this read fails, so that accounts of the former currency do
    // not stay listed under the new one.
    GuardDatabase(this, {}, [&] { SelectAccounts(choiceCurrency->GetStringSelection()); });
    Prepare();
}

// True only for an item right under the hidden root. A member has a group as its parent and gives
// false. IsOk is tested first because an invalid item has no parent to ask for.
bool Composites::GroupSelected() const
{
    return selectedGroupItem.IsOk() && treeGroups->GetItemParent(selectedGroupItem) == groupRoot;
}

// Needs one pick on each side: a candidate from the tree or the list, and a group, not one of its
// members.
void Composites::UpdateTransferButton()
{
    const bool candidate = selectedBaseItem.IsOk() || selectedListIndex >= 0;
    buttonTransfer->Enable(candidate && GroupSelected());
}

void Composites::OnTREECTRLBaseSelChanged(wxTreeEvent& event)
{
    // Tree and list picks exclude each other: setting one resets the other, so a stale pick can't
    // keep the transfer button enabled.
    selectedBaseItem = event.GetItem();
    selectedListIndex = -1;
    UpdateTransferButton();
}

void Composites::OnLISTBOXBaseSelected(wxCommandEvent&)
{
    // Gives -1 when nothing is selected, which the test for >= 0 in UpdateTransferButton takes as
    // no candidate.
    selectedListIndex = listMembers->GetSelection();
    selectedBaseItem = wxTreeItemId();
    UpdateTransferButton();
}

// Splits the picked item into group name and member name for the delete handler. Picking "Rent"
// under "Home" gives the group "Home", the member "Rent" and memberSelected true; picking "Home"
// gives the group alone.
void Composites::OnTREECTRLCompositeSelChanged(wxTreeEvent& event)
{
    selectedGroupItem = event.GetItem();
    // The event may carry no valid item, for instance when a selection is removed, and is then
    // treated as no group picked.
    if (!selectedGroupItem.IsOk() || selectedGroupItem == groupRoot)
    {
        selectedGroupItem = wxTreeItemId();
        UpdateTransferButton();
        return;
    }
    const wxTreeItemId parent = treeGroups->GetItemParent(selectedGroupItem);
    // The parent test is what lets a group without members count as a group; by its children alone
    // it would look like a member.
    if (treeGroups->ItemHasChildren(selectedGroupItem) || parent == groupRoot)
    {
        selectedGroupName = treeGroups->GetItemText(selectedGroupItem);
        selectedMemberName.clear();
        memberSelected = false;
    }
    else
    {
        selectedGroupName = treeGroups->GetItemText(parent);
        selectedMemberName = treeGroups->GetItemText(selectedGroupItem);
        memberSelected = true;
    }
    buttonDelete->Enable(true);
    UpdateTransferButton();
}

void Composites::OnTEXTCTRLCompoTextUpdated(wxCommandEvent&)
{
    // Also runs when code calls SetValue, so emptying the field after an add disables the button
    // too. ChangeValue sends no such event.
    buttonAdd->Enable(!textName->GetValue().empty());
}

namespace
{

// Collects the caller's lists for the group functions. The account lists go along only for
// consolidated accounts, as those groups are accounts too.
accounts::GroupLists ListsOf(CompositesDTX& dtx, int mode)
{
    accounts::GroupLists lists;
    lists.groups = dtx.GroupList;
    if (mode == accounts::GroupConsolidated)
    {
        lists.all = dtx.AllAccountList;
        lists.types = dtx.AccountTypeList;
        lists.accountGroups = dtx.AccountGroupList;
    }
    return lists;
}

// Puts names into a translated message after translation, so the text looked up stays constant.
// "'*' already exists in group '?'" with Rent and Home becomes "'Rent' already exists in group
// 'Home'".
wxString Filled(wxString text, const wxString& star, const wxString& question = wxString())
{
    text.Replace("*", star);
    text.Replace("?", question);
    return text;
}

} // namespace

// Writes the new group to the database first and touches the tree only if it was added, so the
// tree shows no group that was refused.
void Composites::OnBUTTONCompositesAddClick(wxCommandEvent&)
{
    treeGroups->UnselectAll();
    selectedGroupItem = wxTreeItemId();
    const wxString name = accounts::GroupNameForm(textName->GetValue());
    // Shows the user the name in the form that will be stored. ChangeValue is used because it
    // sends no text event.
    textName->ChangeValue(name);
    if (groupMode < 0)
        return;

    // Only a consolidated account has a currency of its own; the other modes pass an empty one.
    const wxString currency =
        groupMode == accounts::GroupConsolidated ? choiceCurrency->GetStringSelection() : wxString();
    accounts::AddGroupOutcome outcome = accounts::AddGroupOutcome::BadName;
    if (!GuardDatabase(this, {database}, [&] {
            outcome = accounts::AddGroup(database, groupMode, name, currency, ListsOf(dtx, groupMode));
        }))
        return;

    switch (outcome)
    {
    case accounts::AddGroupOutcome::GroupExists:
        Message(Filled(_("Group '*' already exists"), name));
        textName->SetValue(wxString());
        return;
    case accounts::AddGroupOutcome::AccountExists:
        Message(_("Account already exists"));
        textName->SetValue(wxString());
        return;
    case accounts::AddGroupOutcome::BadName:
        // The typed text is left in the field, so the user can correct it; the two cases above
        // empty it.
        Message(_("A name may not hold the character ':'"));
        return;
    case accounts::AddGroupOutcome::Added:
        break;
    }

    // Lets whoever reads dtx afterwards know the last consolidated account added.
    if (groupMode == accounts::GroupConsolidated)
        dtx.ConsolidatedAccount = name;
    const wxTreeItemId item = treeGroups->AppendItem(groupRoot, name);
    treeGroups->SortChildren(groupRoot);
    // Selecting the item sends a selection event, and its handler records the new group as the
    // picked one. Members can thus be transferred to it straight away.
    treeGroups->SelectItem(item);
    textName->SetValue(wxString());
    buttonDelete->Enable(true);
}

// Puts the picked candidate into the picked group. The members are gathered first, then checked
// and written in one guarded step, and the tree is given only what was really written.
void Composites::OnBITMAPBUTTONCompositesTransferClick(wxCommandEvent&)
{
    if (!GroupSelected() || groupMode < 0)
        return;
    const wxTreeItemId groupItem = selectedGroupItem;
    const wxString group = treeGroups->GetItemText(groupItem);

    // The members to put into the group, as they are written after "group:".
    wxArrayString members;
    pickedCategories.Clear();
    if (groupMode == accounts::GroupCategories)
    {
        if (!selectedBaseItem.IsOk())
            return;
        const wxTreeItemId parent = treeMembers->GetItemParent(selectedBaseItem);
        const wxString text = treeMembers->GetItemText(selectedBaseItem);
        // A top category brings its subcategories along: "Food" with "Fruit" and "Meat" gives
        // "Food", "Food:Fruit" and "Food:Meat". Picking "Fruit" alone gives "Food:Fruit".
        if (parent == baseRoot)
        {
            pickedCategories.Add(text);
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = treeMembers->GetFirstChild(selectedBaseItem, cookie); child.IsOk();
                 child = treeMembers->GetNextChild(selectedBaseItem, cookie))
                pickedCategories.Add(text + ":" + treeMembers->GetItemText(child));
        }
        else
            pickedCategories.Add(treeMembers->GetItemText(parent) + ":" + text);
        // Written as they are: a point in a name stays a point.
        for (const wxString& path : pickedCategories)
            members.Add(path);
    }
    else
    {
        if (selectedListIndex < 0)
            return;
        members.Add(listMembers->GetString(selectedListIndex));
    }

    wxArrayString existing;
    wxArrayString written;
    // A return inside the lambda leaves only the lambda, so this flag tells the code after it that
    // nothing was written.
    bool refused = false;
    if (!GuardDatabase(this, {database}, [&] {
            if (groupMode == accounts::GroupConsolidated)
            {
                // A consolidated account stands for accounts of one currency.
                const wxString groupCurrency = accounts::ConsolidatedCurrency(database, group);
                const wxString memberCurrency = accounts::AccountCurrency(database, members[0]);
                // A group with no known currency takes any account; otherwise the two must be
                // equal, so a USD account is refused by a EUR group.
                if (!groupCurrency.empty() && groupCurrency != memberCurrency)
                {
                    refused = true;
                    return;
                }
            }
            written = accounts::AddMembers(database, groupMode, group, members, ListsOf(dtx, groupMode), &existing);
        }))
        return;
    if (refused)
    {
        Message(Filled(_("'*' is not in the currency of '?'"), members[0], group));
        return;
    }
    for (const wxString& member : existing)
        Message(Filled(_("'*' already exists in group '?'"), member, group));
    // With nothing new written, the other modes stop here and keep the pick. Categories go on, so
    // that their selection is cleared in any case.
    if (written.empty() && groupMode != accounts::GroupCategories)
        return;

    for (const wxString& member : written)
        treeGroups->AppendItem(groupItem, member);
    treeGroups->SortChildren(groupItem);
    treeGroups->Expand(groupItem);
    treeGroups->Refresh();
    pickedCategories.Clear();
    if (groupMode == accounts::GroupCategories)
        treeMembers->UnselectAll();
    else
        listMembers->SetSelection(wxNOT_FOUND);
    // Reset by hand, since clearing the list selection from code sends no event.
    selectedBaseItem = wxTreeItemId();
    selectedListIndex = -1;
    buttonTransfer->Enable(false);
}

// Deletes the picked member's row or, for a group, the row of each member and then the bare group
// row. "Home" with "Rent" and "Power" gives three rows to delete.
void Composites::OnBUTTONCompositesDeleteClick(wxCommandEvent&)
{
    if (!selectedGroupItem.IsOk() || groupMode < 0)
        return;
    wxArrayString rows;
    if (memberSelected)
        rows.Add(accounts::MembershipRow(selectedGroupName, selectedMemberName));
    else
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = treeGroups->GetFirstChild(selectedGroupItem, cookie); child.IsOk();
             child = treeGroups->GetNextChild(selectedGroupItem, cookie))
            rows.Add(accounts::MembershipRow(selectedGroupName, treeGroups->GetItemText(child)));
        // Without the bare row in the list, a group stored with one would come back, empty, when
        // the tree is rebuilt.
        rows.Add(selectedGroupName);
    }

    if (!GuardDatabase(this, {database},
                       [&] { accounts::DeleteGroupRows(database, groupMode, rows, ListsOf(dtx, groupMode)); }))
        return;

    // The name must not be reported as added once its group is gone; removing only a member leaves
    // it.
    if (!memberSelected && dtx.ConsolidatedAccount == selectedGroupName)
        dtx.ConsolidatedAccount.clear();
    // The tree is rebuilt from the base, so that a group left without rows goes too.
    selectedGroupItem = wxTreeItemId();
    GuardDatabase(this, {}, [&] { FillGroupTree(); });
    // Repeated here because the rebuild above may fail before it reaches its own reset of the
    // button.
    buttonDelete->Enable(false);
    buttonTransfer->Enable(false);
}

void Composites::OnOkClick(wxCommandEvent&)
{
    // Nothing is left to save, as each edit was stored when it was made.
    EndModal(wxID_OK);
}
