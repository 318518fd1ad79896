#pragma once
// The VAT class of each category of a year: a grid of the paths with their
// class and its rate. A main category's class goes to its sub-categories.

#include "categories/vatofcategoriesdtx.h"

#include <wx/dialog.h>
#include <wx/grid.h>

#include <vector>

class wxButton;
class wxTextCtrl;

enum VatOfCategoriesIds
{
    ID_VATOFCATEGORIES = 10552,
    ID_TEXTCTRL_VAT_LEGEND0 = 10553, // 10553 to 10557, one per class
    ID_GRID_VAT_OF_CATEGORIES = 10558,
};

class VatOfCategories : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(VatOfCategories);
    wxDECLARE_EVENT_TABLE();

public:
    VatOfCategories();
    VatOfCategories(wxWindow* parent, wxWindowID id = ID_VATOFCATEGORIES,
                    const wxString& caption = _("VAT class of each category"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize,
                    long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~VatOfCategories() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_VATOFCATEGORIES,
                const wxString& caption = _("VAT class of each category"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnGRIDVatOfCategoriesCellChanged(wxGridEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    VatOfCategoriesDTX dtx;
    std::vector<wxTextCtrl*> legendFields;
    wxGrid* grid;
    wxButton* buttonOk;
    std::vector<int> changedRows; // in the order of the changes, repeats included

private:
    wxString RateOf(int vatClass) const;
    void SetRow(int row, int vatClass);
    std::vector<wxString> shownClasses; // the class each row holds, to go back to
};
