#pragma once
// The chooser of third parties with similar names: one check box per name,
// the chosen one ticked; "All", "Selected" or "Cancel".

#include "foundation/dialogskeleton.h"
#include "query/similarthirdpartiesdtx.h"

#include <vector>

class wxBoxSizer;
class wxButton;
class wxCheckBox;

enum SimilarThirdPartiesIds
{
    ID_SIMILARTHIRDPARTIES = 10536,
    ID_BUTTON_SIMILAR_ALL = 10537,
    ID_BUTTON_SIMILAR_SELECTED = 10538,
    ID_BUTTON_SIMILAR_CANCEL = 10539,
    ID_CHECKBOX_SIMILAR_FIRST = 10540,
};

class SimilarThirdParties : public DialogSkeleton<SimilarThirdParties>
{
    DECLARE_DIALOG(SimilarThirdParties, ID_SIMILARTHIRDPARTIES);
    static wxSize DefaultSize() { return wxSize(400, 300); }
    static constexpr long DefaultStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX;

    bool TransferDataToWindow() override;

    void OnAllClick(wxCommandEvent& event);
    void OnSelectedClick(wxCommandEvent& event);
    // Puts the ticked names (every name when all is true, ticking them) into
    // the caller's list.
    void Collect(bool all);

    SimilarThirdPartiesDTX dtxSimilarThirdParties;
    wxBoxSizer* sizerCheckBoxes = nullptr;
    wxButton* buttonAll = nullptr;
    std::vector<wxCheckBox*> checkBoxes;
};
