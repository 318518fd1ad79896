#pragma once
// The VAT class of each category of a year: a grid of the paths with their
// class and its rate. A main category's class goes to its sub-categories.

#include "categories/vatofcategoriesdtx.h"
#include "foundation/dialogskeleton.h"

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

class VatOfCategories : public DialogSkeleton<VatOfCategories>
{
    DECLARE_DIALOG(VatOfCategories, ID_VATOFCATEGORIES);
    static wxString DefaultCaption() { return _("VAT class of each category"); }

    bool TransferDataToWindow() override;

    void OnGRIDVatOfCategoriesCellChanged(wxGridEvent& event);
    void OnOkClick(wxCommandEvent& event);

    VatOfCategoriesDTX dtx;
    std::vector<wxTextCtrl*> legendFields;
    wxGrid* grid = nullptr;
    wxButton* buttonOk = nullptr;
    std::vector<int> changedRows; // in the order of the changes, repeats included

private:
    wxString RateOf(int vatClass) const;
    void SetRow(int row, int vatClass);
    std::vector<wxString> shownClasses; // the class each row holds, to go back to
};
