/*
 * Declares the dialog, the ids that tie its controls to their handlers, and the query behind the
 * budget mode list. A caller fills dtxReportParameters, shows the dialog modally and, if it ends
 * with wxID_OK, finds the choices in the same structure. The control pointers are set when the
 * controls are created, and the tree items follow the trees as these are generated, so neither can
 * be used earlier.
 */
#pragma once
// The report parameters dialog: which accounts a report covers (all, one, or
// a group), and, as the caller asks, which third parties or categories.
// In budget mode it offers one list of accounts to pick one from.

#include "foundation/dialogskeleton.h"
#include "reports/reportparametersdtx.h"

#include <wx/treebase.h>

class wxBitmapButton;
class wxButton;
class wxListBox;
class wxRadioButton;
class wxTreeCtrl;
class wxTreeEvent;

// The event table tells controls apart by these values alone, so they have to stay distinct within
// the dialog.
enum ReportParametersIds
{
    ID_REPORTPARAMETERS = 10503,
    ID_RADIOBUTTON_ALL_ACCOUNTS = 10504,
    ID_RADIOBUTTON_SELECTED_ACCOUNT = 10505,
    ID_RADIOBUTTON_CONSOLIDATED_ACCOUNTS = 10506,
    ID_LISTBOX_REPORT_ACCOUNTS = 10507,
    ID_TREECTRL_CONSOLIDATED_ACCOUNTS = 10508,
    ID_BITMAPBUTTON_PLUS_ACCOUNTS = 10509,
    ID_BITMAPBUTTON_GROUPED = 10510,
    ID_RADIOBUTTON_ALL_TIERS = 10511,
    ID_RADIOBUTTON_SELECTED_TIER = 10512,
    ID_RADIOBUTTON_GROUPED_TIERS = 10513,
    ID_LISTBOX_RP_TIERS = 10514,
    ID_TREECTRL_GROUPED_TIERS = 10515,
    ID_RADIOBUTTON_ALL_CATEGORIES = 10516,
    ID_RADIOBUTTON_SELECTED_CATEGORY = 10517,
    ID_RADIOBUTTON_GROUPED_CATEGORIES = 10518,
    ID_TREECTRL_RP_CATEGORIES = 10519,
    ID_TREECTRL_GROUPED_CATEGORIES = 10520,
};

// The accounts budget mode offers: the checking accounts, or those with
// budget lines. Throws wxSQLite3Exception.
wxArrayString BudgetModeAccounts(wxSQLite3Database* db, bool checkingAccounts);

// Passes itself to DialogSkeleton as the template argument, which lets the base reach the static
// caption, size and icon settings below by name.
class ReportParameters : public DialogSkeleton<ReportParameters>
{
    // Also brings in the declaration of CreateControls, which the source file defines.
    DECLARE_DIALOG(ReportParameters, ID_REPORTPARAMETERS);
    static wxString DefaultCaption() { return _("Report parameters"); }
    static wxSize DefaultSize() { return wxSize(100, 300); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;
    // Hides the three account choices (a frame with one current account).
    void HideAccountChoices();

    void OnRADIOBUTTONAllAccountsSelected(wxCommandEvent& event);
    void OnRADIOBUTTONSelectedAccountSelected(wxCommandEvent& event);
    void OnRADIOBUTTONConsolidatedAccountsSelected(wxCommandEvent& event);
    void OnRADIOBUTTONAllTiersSelected(wxCommandEvent& event);
    void OnRADIOBUTTONSelectedTierSelected(wxCommandEvent& event);
    void OnRADIOBUTTONGroupedTiersSelected(wxCommandEvent& event);
    void OnRADIOBUTTONAllCategoriesSelected(wxCommandEvent& event);
    void OnRADIOBUTTONSelectedCategorieSelected(wxCommandEvent& event);
    void OnRADIOBUTTONGroupedCategoriesSelected(wxCommandEvent& event);
    void OnLISTBOXReportAccountsSelected(wxCommandEvent& event);
    void OnLISTBOXRPTiersSelected(wxCommandEvent& event);
    void OnTREECTRLConsolidatedAccountsSelChanged(wxTreeEvent& event);
    void OnTREECTRLGroupedTiersSelChanged(wxTreeEvent& event);
    void OnTREECTRLRPCategoriesSelChanged(wxTreeEvent& event);
    void OnTREECTRLGroupedCategoriesSelChanged(wxTreeEvent& event);
    void OnBITMAPBUTTONPlusConsolidatedAccountsClick(wxCommandEvent& event);
    void OnBITMAPBUTTONGroupedClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    void CheckOK();
    bool TiersShown() const;
    bool CategoriesShown() const;

    // Carries both input and result. Its lists are pointers to the caller's arrays, so those have
    // to outlive the dialog, and the group lists among them are handed on to the groups editor.
    ReportParametersDTX dtxReportParameters;
    // Copied from the dtx by TransferDataToWindow and null until then. The dialog uses the
    // connection but does not close it.
    wxSQLite3Database* database = nullptr;
    wxRadioButton* radioAllAccounts = nullptr;
    wxRadioButton* radioSelectedAccount = nullptr;
    wxRadioButton* radioConsolidatedAccounts = nullptr;
    wxListBox* listBoxAccounts = nullptr;
    wxTreeCtrl* treeAccountGroups = nullptr;
    wxBitmapButton* buttonPlusAccounts = nullptr;
    wxRadioButton* radioAllTiers = nullptr;
    wxRadioButton* radioSelectedTier = nullptr;
    wxRadioButton* radioGroupedTiers = nullptr;
    wxListBox* listBoxTiers = nullptr;
    wxTreeCtrl* treeTierGroups = nullptr;
    wxRadioButton* radioAllCategories = nullptr;
    wxRadioButton* radioSelectedCategory = nullptr;
    wxRadioButton* radioGroupedCategories = nullptr;
    wxTreeCtrl* treeCategories = nullptr;
    wxTreeCtrl* treeCategoryGroups = nullptr;
    wxBitmapButton* buttonGrouped = nullptr;
    wxButton* buttonOk = nullptr;
    // Hidden root of each tree, as returned by GenerateTree. They are replaced at every rebuild
    // and serve to tell top items from their children.
    wxTreeItemId rootAccountGroups, rootTierGroups, rootCategories, rootCategoryGroups;
    // An invalid id means nothing is chosen. CheckOK and OnOkClick test IsOk before using one.
    wxTreeItemId chosenAccountGroup, chosenTierGroup, chosenCategory, chosenCategoryGroup;

private:
    // A group tree's choice: a top item, or a message and no choice.
    void GroupCheck(wxTreeCtrl* tree, const wxTreeItemId& root, wxTreeItemId* chosen, const wxString& message);
    // True edits the account groups, false those of the section shown in column 1.
    void ShowGroupsEditor(bool accounts);
    void Relayout();
};
