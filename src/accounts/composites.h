/*
 * Declares a dialog in which groups are made by moving candidates into a tree of groups. The
 * caller fills dtx, runs ShowModal and reads dtx back, since a newly created consolidated account
 * is returned there. The handlers work through the shared selection fields, so what is selected on
 * each side has to be known before a transfer.
 */
#pragma once
// The groups manager: groups of categories, of third parties, of accounts,
// and consolidated checking accounts.

#include "accounts/compositesdtx.h"
#include "foundation/dialogskeleton.h"

#include <wx/treectrl.h>

class wxBitmapButton;
class wxButton;
class wxChoice;
class wxListBox;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

enum CompositesIds
{
    ID_COMPOSITES = 10177,
    ID_CHOICE_COMPOSITES_CURRENCY = 10178,
    ID_TREECTRL_BASE = 10179,
    ID_LISTBOX_BASE = 10180,
    ID_BITMAPBUTTON_COMPOSITES_TRANSFER = 10181,
    ID_TREECTRL_COMPOSITE = 10182,
    ID_TEXTCTRL_COMPO = 10183,
    ID_BUTTON_COMPOSITES_ADD = 10184,
    ID_BUTTON_COMPOSITES_DELETE = 10185,
};

class Composites : public DialogSkeleton<Composites>
{
    DECLARE_DIALOG(Composites, ID_COMPOSITES);
    static wxString DefaultCaption() { return _("Composites"); }
    static constexpr long DefaultStyle = wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    static constexpr bool WithIcon = true;

    // wxWidgets calls this while the dialog is being initialised, which ShowModal triggers, so dtx
    // has to be complete before then.
    bool TransferDataToWindow() override;

    // Loads the checking accounts of a currency as the candidates.
    void SelectAccounts(const wxString& currency);
    // Shows the candidates and the groups again after a currency was chosen.
    void Prepare();

    void OnCHOICECompositesCurrencySelected(wxCommandEvent& event);
    void OnTREECTRLBaseSelChanged(wxTreeEvent& event);
    void OnLISTBOXBaseSelected(wxCommandEvent& event);
    void OnBITMAPBUTTONCompositesTransferClick(wxCommandEvent& event);
    void OnTREECTRLCompositeSelChanged(wxTreeEvent& event);
    void OnTEXTCTRLCompoTextUpdated(wxCommandEvent& event);
    void OnBUTTONCompositesAddClick(wxCommandEvent& event);
    void OnBUTTONCompositesDeleteClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    // Held by value, but its pointers still refer to the caller's arrays and database, which must
    // outlive the dialog.
    CompositesDTX dtx;

    wxSQLite3Database* database = nullptr;
    int groupMode = -1;
    // Tree item ids hold good only while their items exist; emptying a tree makes the ids kept
    // here stale.
    wxTreeItemId groupRoot;
    wxTreeItemId baseRoot;
    wxTreeItemId selectedGroupItem;
    wxTreeItemId selectedBaseItem;
    // -1 is also wxNOT_FOUND, the list box's answer when nothing is selected.
    int selectedListIndex = -1;
    bool memberSelected = false;
    wxString selectedGroupName;
    wxString selectedMemberName;
    wxArrayString candidateAccounts;
    wxString consolidatedCurrency;
    wxArrayString pickedCategories;

private:
    void FillGroupTree();
    void FillCandidates();
    void UpdateTransferButton();
    bool GroupSelected() const;
    void Refit();

    // The consolidated account the dialog was opened on; empty for all groups.
    wxString openedOn;

    // The controls are child windows, destroyed by wxWidgets with the dialog and never deleted by
    // hand.
    wxStaticText* labelCurrency = nullptr;
    wxChoice* choiceCurrency = nullptr;
    wxStaticText* labelMembers = nullptr;
    wxTreeCtrl* treeMembers = nullptr;
    wxListBox* listMembers = nullptr;
    wxBitmapButton* buttonTransfer = nullptr;
    wxStaticText* labelGroups = nullptr;
    wxTreeCtrl* treeGroups = nullptr;
    wxStaticBox* staticBoxName = nullptr;
    wxTextCtrl* textName = nullptr;
    wxButton* buttonAdd = nullptr;
    wxButton* buttonDelete = nullptr;
};
