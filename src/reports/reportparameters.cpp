/*
 * Builds a modal dialog that narrows a report to some accounts and, if the caller asks, to some
 * third parties or categories. CreateControls makes all the controls at once, TransferDataToWindow
 * fills them from dtxReportParameters and shows what applies, and the event handlers swap the
 * visible list and finish in CheckOK, which enables or disables OK. The root and chosen tree items
 * are state shared by the handlers, CheckOK and OnOkClick, and they have to follow each rebuild of
 * a tree. OnOkClick turns that state into Choice values and selection strings, stored in
 * dtxReportParameters before the dialog closes.
 */
#include "reports/reportparameters.h"

#include "accounts/composites.h"
#include "accounts/group_rows.h"
#include "budget/budget_edits.h"
#include "foundation/dberror.h"
#include "foundation/tree.h"
#include "foundation/uihelpers.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(ReportParameters, wxDialog);

// Handlers are bound by control id, so an id here has to match the one given to the control in
// CreateControls. The entry for wxID_OK takes the place of the wxDialog default, since OnOkClick
// does not skip the event: the usual validation and TransferDataFromWindow are not run, and
// OnOkClick has to store the results and end the modal loop itself.
wxBEGIN_EVENT_TABLE(ReportParameters, wxDialog)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_ALL_ACCOUNTS, ReportParameters::OnRADIOBUTTONAllAccountsSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_SELECTED_ACCOUNT, ReportParameters::OnRADIOBUTTONSelectedAccountSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_CONSOLIDATED_ACCOUNTS, ReportParameters::OnRADIOBUTTONConsolidatedAccountsSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_ALL_TIERS, ReportParameters::OnRADIOBUTTONAllTiersSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_SELECTED_TIER, ReportParameters::OnRADIOBUTTONSelectedTierSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_GROUPED_TIERS, ReportParameters::OnRADIOBUTTONGroupedTiersSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_ALL_CATEGORIES, ReportParameters::OnRADIOBUTTONAllCategoriesSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_SELECTED_CATEGORY, ReportParameters::OnRADIOBUTTONSelectedCategorieSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_GROUPED_CATEGORIES, ReportParameters::OnRADIOBUTTONGroupedCategoriesSelected)
    EVT_LISTBOX(ID_LISTBOX_REPORT_ACCOUNTS, ReportParameters::OnLISTBOXReportAccountsSelected)
    EVT_LISTBOX(ID_LISTBOX_RP_TIERS, ReportParameters::OnLISTBOXRPTiersSelected)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_CONSOLIDATED_ACCOUNTS, ReportParameters::OnTREECTRLConsolidatedAccountsSelChanged)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_GROUPED_TIERS, ReportParameters::OnTREECTRLGroupedTiersSelChanged)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_RP_CATEGORIES, ReportParameters::OnTREECTRLRPCategoriesSelChanged)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_GROUPED_CATEGORIES, ReportParameters::OnTREECTRLGroupedCategoriesSelChanged)
    EVT_BUTTON(ID_BITMAPBUTTON_PLUS_ACCOUNTS, ReportParameters::OnBITMAPBUTTONPlusConsolidatedAccountsClick)
    EVT_BUTTON(ID_BITMAPBUTTON_GROUPED, ReportParameters::OnBITMAPBUTTONGroupedClick)
    EVT_BUTTON(wxID_OK, ReportParameters::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, ReportParameters::OnCancelClick)
wxEND_EVENT_TABLE()

wxArrayString BudgetModeAccounts(wxSQLite3Database* db, bool checkingAccounts)
{
    if (!checkingAccounts)
        return budget::AccountsWithBudget(db);
    wxArrayString accounts;
    wxSQLite3ResultSet rows =
        db->ExecuteQuery("SELECT Compte FROM ComptesCourants WHERE Type = 'Checking' ORDER BY Compte");
    // Rows with an empty name are dropped, so the list never offers a blank line that could be
    // picked as an account.
    while (rows.NextRow())
        if (!rows.GetAsString(0).empty())
            accounts.Add(rows.GetAsString(0));
    return accounts;
}

void ReportParameters::CreateControls()
{
    // Set before any child exists, because wxWidgets hands the parent's font to children as they
    // are created.
    SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma"));
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    SetSizer(grid);

    // Column 0: the accounts.
    auto* accountChoices = new wxBoxSizer(wxVERTICAL);
    grid->Add(accountChoices, wxGBPosition(0, 0), wxDefaultSpan, wxALL, 5);
    // wxRB_GROUP opens a new set of exclusive buttons, and the radio buttons created after it join
    // that set until the next wxRB_GROUP. The creation order therefore defines the groups: a
    // button moved past another group's first button would change sets.
    radioAllAccounts = new wxRadioButton(this, ID_RADIOBUTTON_ALL_ACCOUNTS, _("All accounts"), wxDefaultPosition,
                                         wxDefaultSize, wxRB_GROUP);
    radioAllAccounts->SetValue(true);
    accountChoices->Add(radioAllAccounts, 0, wxALL, 5);
    radioSelectedAccount = new wxRadioButton(this, ID_RADIOBUTTON_SELECTED_ACCOUNT, _("Selected account"));
    accountChoices->Add(radioSelectedAccount, 0, wxALL, 5);
    radioConsolidatedAccounts =
        new wxRadioButton(this, ID_RADIOBUTTON_CONSOLIDATED_ACCOUNTS, _("Consolidated accounts"));
    accountChoices->Add(radioConsolidatedAccounts, 0, wxALL, 5);

    // The list and the tree share one cell. A sizer gives hidden windows no room, so whichever of
    // the two is visible takes the whole width. The lists of column 1 work the same way.
    auto* accountLists = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(accountLists, wxGBPosition(1, 0), wxDefaultSpan, wxALL | wxEXPAND, 5);
    listBoxAccounts = new wxListBox(this, ID_LISTBOX_REPORT_ACCOUNTS, wxDefaultPosition, wxSize(300, 200), 0,
                                    nullptr, wxLB_SINGLE);
    accountLists->Add(listBoxAccounts, 1, wxALL | wxEXPAND, 5);
    listBoxAccounts->Hide();
    treeAccountGroups = new wxTreeCtrl(this, ID_TREECTRL_CONSOLIDATED_ACCOUNTS, wxDefaultPosition, wxSize(300, 200),
                                       wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_LINES_AT_ROOT);
    accountLists->Add(treeAccountGroups, 1, wxALL | wxEXPAND, 5);
    treeAccountGroups->Hide();
    buttonPlusAccounts = new wxBitmapButton(this, ID_BITMAPBUTTON_PLUS_ACCOUNTS, GetBitmapResource("plus.xpm"));
    buttonPlusAccounts->SetToolTip(_("Create or change groups of accounts"));
    grid->Add(buttonPlusAccounts, wxGBPosition(2, 0), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonPlusAccounts->Hide();

    // Column 1: third parties or categories, whichever the caller asks for.
    auto* sectionChoices = new wxBoxSizer(wxVERTICAL);
    grid->Add(sectionChoices, wxGBPosition(0, 1), wxDefaultSpan, wxALL, 5);
    auto* sectionLists = new wxBoxSizer(wxHORIZONTAL);
    radioAllTiers = new wxRadioButton(this, ID_RADIOBUTTON_ALL_TIERS, _("All third parties"), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
    radioAllTiers->SetValue(true);
    sectionChoices->Add(radioAllTiers, 0, wxALL, 5);
    radioSelectedTier = new wxRadioButton(this, ID_RADIOBUTTON_SELECTED_TIER, _("Selected third party"));
    sectionChoices->Add(radioSelectedTier, 0, wxALL, 5);
    radioGroupedTiers = new wxRadioButton(this, ID_RADIOBUTTON_GROUPED_TIERS, _("Grouped third parties"));
    sectionChoices->Add(radioGroupedTiers, 0, wxALL, 5);
    // The categories need a group of their own. In the third parties' group, checking this button
    // would uncheck radioAllTiers, and CheckOK would then find no third party choice set.
    radioAllCategories = new wxRadioButton(this, ID_RADIOBUTTON_ALL_CATEGORIES, _("All categories"),
                                           wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    radioAllCategories->SetValue(true);
    sectionChoices->Add(radioAllCategories, 0, wxALL, 5);
    radioSelectedCategory = new wxRadioButton(this, ID_RADIOBUTTON_SELECTED_CATEGORY, _("Selected category"));
    sectionChoices->Add(radioSelectedCategory, 0, wxALL, 5);
    radioGroupedCategories = new wxRadioButton(this, ID_RADIOBUTTON_GROUPED_CATEGORIES, _("Grouped categories"));
    sectionChoices->Add(radioGroupedCategories, 0, wxALL, 5);

    grid->Add(sectionLists, wxGBPosition(1, 1), wxDefaultSpan, wxALL | wxEXPAND, 5);
    listBoxTiers =
        new wxListBox(this, ID_LISTBOX_RP_TIERS, wxDefaultPosition, wxSize(300, 200), 0, nullptr, wxLB_SINGLE);
    sectionLists->Add(listBoxTiers, 1, wxALL | wxEXPAND, 5);
    const long treeStyle = wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_LINES_AT_ROOT;
    treeTierGroups =
        new wxTreeCtrl(this, ID_TREECTRL_GROUPED_TIERS, wxDefaultPosition, wxSize(300, 200), treeStyle);
    sectionLists->Add(treeTierGroups, 1, wxALL | wxEXPAND, 5);
    treeCategories = new wxTreeCtrl(this, ID_TREECTRL_RP_CATEGORIES, wxDefaultPosition, wxSize(300, 200), treeStyle);
    sectionLists->Add(treeCategories, 1, wxALL | wxEXPAND, 5);
    treeCategoryGroups =
        new wxTreeCtrl(this, ID_TREECTRL_GROUPED_CATEGORIES, wxDefaultPosition, wxSize(300, 200), treeStyle);
    sectionLists->Add(treeCategoryGroups, 1, wxALL | wxEXPAND, 5);
    // The whole section starts hidden, and TransferDataToWindow later shows the three radio
    // buttons of one kind, or none, which leaves only the accounts column. The element type is
    // spelled out because the braces mix pointers to different control classes.
    for (wxWindow* hidden : std::initializer_list<wxWindow*>{radioAllTiers, radioSelectedTier, radioGroupedTiers,
                                                             radioAllCategories, radioSelectedCategory,
                                                             radioGroupedCategories, listBoxTiers, treeTierGroups,
                                                             treeCategories, treeCategoryGroups})
        hidden->Hide();
    buttonGrouped = new wxBitmapButton(this, ID_BITMAPBUTTON_GROUPED, GetBitmapResource("plus.xpm"));
    buttonGrouped->SetToolTip(_("Create or change groups"));
    grid->Add(buttonGrouped, wxGBPosition(2, 1), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonGrouped->Hide();

    auto* buttons = OkCancelRow(this, _("&OK"), _("Cancel"));
    grid->Add(buttons, wxGBPosition(3, 0), wxGBSpan(1, 2), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Kept so that CheckOK can enable and disable it.
    buttonOk = buttons->GetAffirmativeButton();
}

// Needs both the flag and a list, so code that runs under a true result may dereference
// ThirdPartyList without a check of its own. It is worked out from the dtx at each call, so the
// dtx flags and lists should not change kind while the dialog is open.
bool ReportParameters::TiersShown() const
{
    return dtxReportParameters.ShowThirdParties && dtxReportParameters.ThirdPartyList != nullptr;
}

// Third parties win when the caller asks for both, so at most one of the two sections is in use. A
// true result also guarantees a non-null CategoryList.
bool ReportParameters::CategoriesShown() const
{
    return !TiersShown() && dtxReportParameters.ShowCategories && dtxReportParameters.CategoryList != nullptr;
}

// Only the visibility changes. The radio values stay, so with the default of all accounts the
// account part of CheckOK still passes and OnOkClick reports all accounts.
void ReportParameters::HideAccountChoices()
{
    radioAllAccounts->Hide();
    radioSelectedAccount->Hide();
    radioConsolidatedAccounts->Hide();
    Relayout();
}

// Called after controls are shown or hidden, so that the window takes the size its visible
// controls need. Centring comes last because it depends on the new size.
void ReportParameters::Relayout()
{
    Refit(this);
    Centre(wxBOTH);
}

// wxWidgets calls this while the dialog initialises, just before it appears, so the caller has to
// fill dtxReportParameters before ShowModal. The controls must already exist by then.
bool ReportParameters::TransferDataToWindow()
{
    ReportParametersDTX& dtx = dtxReportParameters;
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font);
    database = dtx.Database;
    if (!dtx.Title.empty())
        SetTitle(dtx.Title);

    listBoxAccounts->Clear();
    // With a single account there is nothing to choose, so the buttons are greyed out. Outside
    // budget mode the default stays checked, and OK then yields "__AllAccounts__" and not the name
    // of that account.
    if (dtx.AccountList != nullptr && dtx.AccountList->size() == 1)
    {
        radioSelectedAccount->Disable();
        radioConsolidatedAccounts->Disable();
        radioAllAccounts->Disable();
    }
    if (dtx.BudgetMode)
    {
        radioAllAccounts->Hide();
        radioSelectedAccount->Hide();
        radioConsolidatedAccounts->Hide();
        // Forces the "one account" choice, so CheckOK demands a selected line and OnOkClick
        // reports that account. SetValue sends no event, which is why the list is shown explicitly
        // below and not by the radio handler.
        radioSelectedAccount->SetValue(true);
        wxArrayString accounts;
        // False when there is no database or the guarded query did not succeed; accounts is then
        // left for the cancelling branch below.
        const bool read = database != nullptr && GuardDatabase(this, {}, [&] {
                              accounts = BudgetModeAccounts(database, dtx.ListCheckingAccounts);
                          });
        // An empty list cancels the dialog only when accounts with budgets were asked for. With no
        // checking accounts the dialog stays open, but OK remains disabled because nothing can be
        // selected. A failed read cancels too, without the message about budgets.
        if (!read || (accounts.empty() && !dtx.ListCheckingAccounts))
        {
            // The modal loop has not started yet: end it once it has.
            CallAfter([this, read] {
                if (read)
                    wxMessageBox(_("No budgets defined. Use Management/Budget menu to define"), _("Message"),
                                 wxOK | wxCENTRE, this);
                EndModal(wxID_CANCEL);
            });
        }
        listBoxAccounts->Append(accounts);
        listBoxAccounts->Show();
    }
    else
    {
        // Budget mode skips this branch, so there the account group tree is not generated and
        // rootAccountGroups stays invalid.
        if (dtx.AccountList != nullptr)
            listBoxAccounts->Append(*dtx.AccountList);
        wxArrayString none;
        rootAccountGroups = GenerateTree(
            treeAccountGroups, wxEmptyString,
            dtx.CompositeAccountList != nullptr ? dtx.CompositeAccountList : &none);
    }

    if (TiersShown())
    {
        for (wxWindow* shown : std::initializer_list<wxWindow*>{radioAllTiers, radioSelectedTier, radioGroupedTiers})
        {
            shown->Show();
            if (dtx.Font.IsOk())
                shown->SetFont(dtx.Font);
        }
        // TiersShown has already ruled out a null ThirdPartyList. The list of groups may still be
        // null, and an empty array then takes its place so that the tree is generated with no
        // groups.
        listBoxTiers->Append(*dtx.ThirdPartyList);
        wxArrayString none;
        rootTierGroups = GenerateTree(treeTierGroups, wxEmptyString,
                                      dtx.CompositeTierList != nullptr ? dtx.CompositeTierList : &none);
    }
    else if (CategoriesShown())
    {
        for (wxWindow* shown :
             std::initializer_list<wxWindow*>{radioAllCategories, radioSelectedCategory, radioGroupedCategories})
        {
            shown->Show();
            if (dtx.Font.IsOk())
                shown->SetFont(dtx.Font);
        }
        // Passed without a fallback because CategoriesShown has checked it for null, unlike the
        // list of groups below.
        rootCategories = GenerateTree(treeCategories, wxEmptyString, dtx.CategoryList);
        wxArrayString none;
        rootCategoryGroups = GenerateTree(treeCategoryGroups, wxEmptyString,
                                          dtx.CompositeCategoryList != nullptr ? dtx.CompositeCategoryList : &none);
    }
    // The section's lists as well, hidden when the font was given.
    if (dtx.Font.IsOk())
        for (wxWindow* control : std::initializer_list<wxWindow*>{listBoxAccounts, treeAccountGroups, listBoxTiers,
                                                                  treeTierGroups, treeCategories, treeCategoryGroups})
            control->SetFont(dtx.Font);
    // GenerateTree leaves the trees shown.
    treeAccountGroups->Hide();
    treeTierGroups->Hide();
    treeCategories->Hide();
    treeCategoryGroups->Hide();
    Relayout();
    // Sets the first state of OK: enabled with the default "all" choices, disabled in budget mode
    // until an account is picked.
    CheckOK();
    return wxDialog::TransferDataToWindow();
}

// Each column in use needs a complete choice: "all" is enough by itself, "one" needs a selected
// item, and a group needs a valid chosen item. For example, "Selected account" with no line
// selected disables OK even if "All third parties" is checked. Handlers must update the chosen
// items before calling this.
void ReportParameters::CheckOK()
{
    bool ok = radioAllAccounts->GetValue() ||
              (radioSelectedAccount->GetValue() && listBoxAccounts->GetSelection() != wxNOT_FOUND) ||
              (radioConsolidatedAccounts->GetValue() && chosenAccountGroup.IsOk());
    // Only the section in use is tested. With neither shown, the result for the accounts stands
    // alone.
    if (TiersShown())
        ok = ok && (radioAllTiers->GetValue() ||
                    (radioSelectedTier->GetValue() && listBoxTiers->GetSelection() != wxNOT_FOUND) ||
                    (radioGroupedTiers->GetValue() && chosenTierGroup.IsOk()));
    else if (CategoriesShown())
        ok = ok && (radioAllCategories->GetValue() || (radioSelectedCategory->GetValue() && chosenCategory.IsOk()) ||
                    (radioGroupedCategories->GetValue() && chosenCategoryGroup.IsOk()));
    buttonOk->Enable(ok);
}

// Earlier picks in the list or tree are not cleared here. CheckOK and OnOkClick look at them only
// under their own radio button, so they have no effect while "All accounts" is checked.
void ReportParameters::OnRADIOBUTTONAllAccountsSelected(wxCommandEvent&)
{
    listBoxAccounts->Hide();
    treeAccountGroups->Hide();
    buttonPlusAccounts->Hide();
    Relayout();
    CheckOK();
}

void ReportParameters::OnRADIOBUTTONSelectedAccountSelected(wxCommandEvent&)
{
    listBoxAccounts->Show();
    treeAccountGroups->Hide();
    buttonPlusAccounts->Hide();
    Relayout();
    CheckOK();
}

void ReportParameters::OnRADIOBUTTONConsolidatedAccountsSelected(wxCommandEvent&)
{
    listBoxAccounts->Hide();
    treeAccountGroups->Show();
    // The button edits the groups of this tree, so it appears and disappears with it.
    buttonPlusAccounts->Show();
    Relayout();
    CheckOK();
}

void ReportParameters::OnRADIOBUTTONAllTiersSelected(wxCommandEvent&)
{
    listBoxTiers->Hide();
    treeTierGroups->Hide();
    buttonGrouped->Hide();
    Relayout();
    CheckOK();
}

void ReportParameters::OnRADIOBUTTONSelectedTierSelected(wxCommandEvent&)
{
    listBoxTiers->Show();
    treeTierGroups->Hide();
    buttonGrouped->Hide();
    Relayout();
    CheckOK();
}

void ReportParameters::OnRADIOBUTTONGroupedTiersSelected(wxCommandEvent&)
{
    listBoxTiers->Hide();
    treeTierGroups->Show();
    buttonGrouped->Show();
    Relayout();
    CheckOK();
}

void ReportParameters::OnRADIOBUTTONAllCategoriesSelected(wxCommandEvent&)
{
    treeCategories->Hide();
    treeCategoryGroups->Hide();
    buttonGrouped->Hide();
    Relayout();
    CheckOK();
}

void ReportParameters::OnRADIOBUTTONSelectedCategorieSelected(wxCommandEvent&)
{
    treeCategories->Show();
    treeCategoryGroups->Hide();
    buttonGrouped->Hide();
    // Coming back to "Selected category" forgets the earlier pick, unlike the third party list, so
    // OK stays disabled until a category is picked again. The highlight has to go as well:
    // clicking an item that is already selected need not send a change event, and chosenCategory
    // would then stay invalid.
    chosenCategory = wxTreeItemId();
    treeCategories->UnselectAll();
    Relayout();
    CheckOK();
}

void ReportParameters::OnRADIOBUTTONGroupedCategoriesSelected(wxCommandEvent&)
{
    treeCategories->Hide();
    treeCategoryGroups->Show();
    buttonGrouped->Show();
    Relayout();
    CheckOK();
}

void ReportParameters::OnLISTBOXReportAccountsSelected(wxCommandEvent&)
{
    // Picking a single account drops any group picked before. The id is reset directly as well, so
    // the result does not depend on UnselectAll sending a change event.
    treeAccountGroups->UnselectAll();
    chosenAccountGroup = wxTreeItemId();
    CheckOK();
}

void ReportParameters::OnLISTBOXRPTiersSelected(wxCommandEvent&)
{
    // No item is stored for this list: CheckOK and OnOkClick read its selection directly.
    CheckOK();
}

// An item counts as a group only if its parent is the tree's hidden root. With a group "Home"
// holding "Cash", clicking "Home" stores it, while clicking "Cash" clears the choice and shows the
// message. The root passed in has to be the one from the latest GenerateTree call, or no item
// would match.
void ReportParameters::GroupCheck(wxTreeCtrl* tree, const wxTreeItemId& root, wxTreeItemId* chosen,
                                  const wxString& message)
{
    const wxTreeItemId item = tree->GetSelection();
    *chosen = wxTreeItemId();
    if (item.IsOk() && tree->GetItemParent(item) == root)
        *chosen = item;
    else if (item.IsOk())
    {
        // Clearing the selection can bring this method in again through the change event. The
        // nested call finds no valid item, so it only runs CheckOK and does not show a second
        // message.
        tree->UnselectAll();
        CheckOK();
        wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
    }
    CheckOK();
}

void ReportParameters::OnTREECTRLConsolidatedAccountsSelChanged(wxTreeEvent&)
{
    GroupCheck(treeAccountGroups, rootAccountGroups, &chosenAccountGroup, _("Please select the group name"));
}

void ReportParameters::OnTREECTRLGroupedTiersSelChanged(wxTreeEvent&)
{
    GroupCheck(treeTierGroups, rootTierGroups, &chosenTierGroup, _("Select top group item, not a child item"));
}

void ReportParameters::OnTREECTRLRPCategoriesSelChanged(wxTreeEvent&)
{
    const wxTreeItemId item = treeCategories->GetSelection();
    // Categories are accepted at any depth, parents and children alike, whereas GroupCheck takes
    // top items only. The root is not a choice.
    chosenCategory = item.IsOk() && item != rootCategories ? item : wxTreeItemId();
    CheckOK();
}

void ReportParameters::OnTREECTRLGroupedCategoriesSelChanged(wxTreeEvent&)
{
    GroupCheck(treeCategoryGroups, rootCategoryGroups, &chosenCategoryGroup,
               _("Select top group item, not a child item"));
}

// Serves both plus buttons. It points list, tree and root at the kind being edited, runs the
// Composites dialog on that list, then rebuilds the tree from it. The matching chosen item is
// reset because its id belongs to the tree as it was before the rebuild, so the user has to pick a
// group again and CheckOK disables OK until then.
void ReportParameters::ShowGroupsEditor(bool accounts)
{
    ReportParametersDTX& dtx = dtxReportParameters;
    wxArrayString captions;
    captions.Add(_("Grouped categories"));
    captions.Add(_("Grouped third parties"));
    captions.Add(_("Grouped accounts"));
    captions.Add(_("Consolidated accounts"));
    CompositesDTX data;
    data.Database = database;
    data.Font = dtx.Font;
    // The caller's captions take precedence over the translated defaults. Only a pointer is passed
    // on, so captions has to live at function scope, longer than the editor.
    data.GroupCaptions = dtx.GroupCaptions != nullptr ? dtx.GroupCaptions : &captions;
    wxArrayString none;
    // Points at the dtx member itself and not at the array, so that a null member can be replaced
    // for the duration of the edit and put back afterwards.
    wxArrayString** list;
    wxTreeCtrl* tree;
    wxTreeItemId* root;
    if (accounts)
    {
        data.GroupKind = _("Grouped accounts");
        data.MembersCaption = _("Accounts");
        data.GroupsCaption = _("Grouped accounts");
        data.MemberList = dtx.AccountList != nullptr ? dtx.AccountList : &none;
        list = &dtx.CompositeAccountList;
        tree = treeAccountGroups;
        root = &rootAccountGroups;
        chosenAccountGroup = wxTreeItemId();
    }
    else if (TiersShown())
    {
        data.GroupKind = _("Grouped third parties");
        data.MembersCaption = _("Third parties");
        data.GroupsCaption = _("Grouped third parties");
        data.MemberList = dtx.ThirdPartyList;
        list = &dtx.CompositeTierList;
        tree = treeTierGroups;
        root = &rootTierGroups;
        chosenTierGroup = wxTreeItemId();
    }
    else
    {
        data.GroupKind = _("Grouped categories");
        data.MembersCaption = _("Categories");
        data.GroupsCaption = _("Grouped categories");
        data.NameCaption = _("Group name");
        data.MemberList = dtx.CategoryList;
        list = &dtx.CompositeCategoryList;
        tree = treeCategoryGroups;
        root = &rootCategoryGroups;
        chosenCategoryGroup = wxTreeItemId();
    }
    // Gives the editor an array to work on when the caller supplied none. It has to outlive both
    // the editor and the GenerateTree call that follows.
    wxArrayString local;
    if (*list == nullptr)
        *list = &local;
    data.GroupList = *list;
    {
        // The inner block destroys the editor, which holds pointers to the local arrays, before
        // the tree is rebuilt.
        Composites editor(this, 10177, _("Composites"), wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        editor.dtx = data;
        // The return value is not looked at: the tree is rebuilt from whatever the list holds
        // afterwards, however the editor was closed.
        editor.ShowModal();
    }
    *root = GenerateTree(tree, wxEmptyString, *list);
    // The local array ends with this method, so the dtx must not keep pointing at it. This has to
    // come after the tree is built, which still reads through the pointer.
    if (*list == &local)
        *list = nullptr;
    Relayout();
    CheckOK();
}

void ReportParameters::OnBITMAPBUTTONPlusConsolidatedAccountsClick(wxCommandEvent&)
{
    ShowGroupsEditor(true);
}

void ReportParameters::OnBITMAPBUTTONGroupedClick(wxCommandEvent&)
{
    // One button serves third parties and categories; ShowGroupsEditor tells them apart with
    // TiersShown.
    ShowGroupsEditor(false);
}

// Translates the controls into the dtx, column by column. Each choice is tested with the same
// conditions as in CheckOK, and a Choice that meets none of them keeps its default state. The
// fields of a section that is not in use are left as the caller set them.
void ReportParameters::OnOkClick(wxCommandEvent&)
{
    ReportParametersDTX& dtx = dtxReportParameters;
    wxArrayString none;
    report::Choice accounts;
    if (radioSelectedAccount->GetValue() && listBoxAccounts->GetSelection() != wxNOT_FOUND)
    {
        accounts.mode = report::Choice::One;
        accounts.name = listBoxAccounts->GetStringSelection();
    }
    else if (radioConsolidatedAccounts->GetValue() && chosenAccountGroup.IsOk())
    {
        accounts.mode = report::Choice::Group;
        accounts.name = treeAccountGroups->GetItemText(chosenAccountGroup);
        accounts.members = accounts::GroupMembers(
            dtx.CompositeAccountList != nullptr ? *dtx.CompositeAccountList : none, accounts.name);
        // Written for a group only; with another choice the field keeps its earlier value.
        dtx.AccountGroupName = accounts.name;
    }
    dtx.AccountChoice = accounts;
    // All accounts give "__AllAccounts__", while one account "Cash" or a group "Home" gives the
    // bare name. A group gets no "%" here, unlike the other two kinds, so AccountChoice.mode is
    // what tells it from a single account.
    dtx.AccountSelection = accounts.mode == report::Choice::All ? wxString("__AllAccounts__") : accounts.name;

    if (TiersShown())
    {
        report::Choice tiers;
        if (radioSelectedTier->GetValue() && listBoxTiers->GetSelection() != wxNOT_FOUND)
        {
            tiers.mode = report::Choice::One;
            tiers.name = listBoxTiers->GetStringSelection();
        }
        else if (radioGroupedTiers->GetValue() && chosenTierGroup.IsOk())
        {
            tiers.mode = report::Choice::Group;
            tiers.name = treeTierGroups->GetItemText(chosenTierGroup);
            tiers.members = accounts::GroupMembers(
                dtx.CompositeTierList != nullptr ? *dtx.CompositeTierList : none, tiers.name);
        }
        dtx.ThirdPartyChoice = tiers;
        // A single third party "Baker" gives "Baker", and a group "Shops" gives "Shops%".
        dtx.ThirdPartySelection = tiers.mode == report::Choice::All ? wxString("__AllTiers__")
                                  : tiers.mode == report::Choice::One ? tiers.name
                                                                      : tiers.name + "%";
    }
    else if (CategoriesShown())
    {
        report::Choice categories;
        if (radioSelectedCategory->GetValue() && chosenCategory.IsOk())
        {
            categories.mode = report::Choice::One;
            // The item may lie at any depth, so its name comes from TreeItemName and not from its
            // own label. Groups are top items, and their label is used directly.
            categories.name = TreeItemName(treeCategories, chosenCategory);
        }
        else if (radioGroupedCategories->GetValue() && chosenCategoryGroup.IsOk())
        {
            categories.mode = report::Choice::Group;
            categories.name = treeCategoryGroups->GetItemText(chosenCategoryGroup);
            // The lookup also receives the full category list, which the account and third party
            // lookups do without.
            categories.members = accounts::GroupMembers(
                dtx.CompositeCategoryList != nullptr ? *dtx.CompositeCategoryList : none, categories.name,
                dtx.CategoryList != nullptr ? dtx.CategoryList : &none);
        }
        dtx.CategoryChoice = categories;
        dtx.CategorySelection = categories.mode == report::Choice::All ? wxString("__AllCategories__")
                                : categories.mode == report::Choice::One ? categories.name
                                                                         : categories.name + "%";
    }
    // Comes last because it lets the caller's ShowModal return, and the dtx has to be complete by
    // then.
    EndModal(wxID_OK);
}
