#pragma once
// Small modal dialog with one check box per year label.

#include "app/choixanneesdtx.h"
#include "foundation/dialogskeleton.h"

#include <vector>

class wxBoxSizer;
class wxButton;
class wxCheckBox;

enum ChoixAnneesIds
{
    ID_CHOIXANNEES = 10132,
    ID_CHECKBOX_FIRST_YEAR = 10133,
};

class ChoixAnnees : public DialogSkeleton<ChoixAnnees>
{
    DECLARE_DIALOG(ChoixAnnees, ID_CHOIXANNEES);
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    // OK keeps the ticked labels in SelectedYears.
    void OnOkClick(wxCommandEvent& event);

    ChoixAnneesDTX dtx;
    wxBoxSizer* sizerTop = nullptr;
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;
    std::vector<wxCheckBox*> yearBoxes; // in list order
};
