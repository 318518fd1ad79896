#pragma once
// A small picker: a flat list of names shown as a tree, the one chosen
// handed back. The category manager's Move uses it to choose a main category.

#include "categories/selectcategorydtx.h"

#include <wx/dialog.h>
#include <wx/treectrl.h>

class wxButton;

enum SelectCategoryIds
{
    ID_SELECTCATEGORY = 10526,
    ID_TREECTRL_SELECTCATEGORY = 10527,
};

class SelectCategory : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(SelectCategory);
    wxDECLARE_EVENT_TABLE();

public:
    SelectCategory();
    SelectCategory(wxWindow* parent, wxWindowID id = ID_SELECTCATEGORY, const wxString& caption = _("Select category"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~SelectCategory() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_SELECTCATEGORY, const wxString& caption = _("Select category"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnTreectrl1SelChanged(wxTreeEvent& event);
    void OnTreeItemActivated(wxTreeEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    SelectCategoryDTX dtx;
    wxTreeCtrl* tree;
    wxButton* buttonOk;
};
