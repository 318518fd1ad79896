#pragma once
// A small picker: a flat list of names shown as a tree, the one chosen
// handed back. The category manager's Move uses it to choose a main category.

#include "categories/selectcategorydtx.h"
#include "foundation/dialogskeleton.h"

#include <wx/treectrl.h>

class wxButton;

enum SelectCategoryIds
{
    ID_SELECTCATEGORY = 10526,
    ID_TREECTRL_SELECTCATEGORY = 10527,
};

class SelectCategory : public DialogSkeleton<SelectCategory>
{
    DECLARE_DIALOG(SelectCategory, ID_SELECTCATEGORY);
    static wxString DefaultCaption() { return _("Select category"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnTreectrl1SelChanged(wxTreeEvent& event);
    void OnTreeItemActivated(wxTreeEvent& event);
    void OnOkClick(wxCommandEvent& event);

    SelectCategoryDTX dtx;
    wxTreeCtrl* tree = nullptr;
    wxButton* buttonOk = nullptr;
};
