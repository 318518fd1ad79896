/*
 * Offers one check box per year label and returns the ticked ones. CreateControls makes only the
 * buttons; TransferDataToWindow adds the boxes above them from dtx.YearList, and OnOkClick reads
 * them back into dtx.SelectedYears. Both rely on yearBoxes being in list order.
 */
#include "app/choixannees.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ChoixAnnees, wxDialog);

wxBEGIN_EVENT_TABLE(ChoixAnnees, wxDialog)
    EVT_BUTTON(wxID_OK, ChoixAnnees::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, ChoixAnnees::OnCancelClick)
wxEND_EVENT_TABLE()

void ChoixAnnees::CreateControls()
{
    sizerTop = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizerTop);

    auto* buttons = new wxStdDialogButtonSizer;
    sizerTop->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Made in the order the sizer shows them, which Tab follows.
    buttonCancel = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->AddButton(buttonCancel);
    buttonOk = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(buttonOk);
    // AddButton only notes each button's role; Realize places them in the sizer.
    buttons->Realize();
}

bool ChoixAnnees::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);

    // Filled again from the list whenever the window is filled.
    for (wxCheckBox* box : yearBoxes)
        box->Destroy();
    // The destroyed boxes leave dangling pointers, which must go before the tab order below looks
    // at yearBoxes.
    yearBoxes.clear();

    if (dtx.YearList != nullptr)
    {
        const int count = static_cast<int>(dtx.YearList->size());
        // Runs backwards because each box goes in at the top. With 2021, 2022, 2023, the box for
        // 2023 is made first and alone is ticked, and 2021 ends up uppermost. An empty list starts
        // at -1 and makes no box.
        for (int i = count - 1; i >= 0; --i)
        {
            auto* box = new wxCheckBox(this, ID_CHECKBOX_FIRST_YEAR + i, (*dtx.YearList)[i]);
            if (dtx.Font.IsOk())
                box->SetFont(dtx.Font);
            box->SetValue(i == count - 1);
            sizerTop->Insert(0, box, 0, wxALIGN_LEFT | wxALL, 5);
            // Made after the buttons, shown above them.
            box->MoveBeforeInTabOrder(yearBoxes.empty() ? static_cast<wxWindow*>(buttonCancel) : yearBoxes.front());
            yearBoxes.insert(yearBoxes.begin(), box);
        }
    }
    Fit();
    return wxDialog::TransferDataToWindow();
}

void ChoixAnnees::OnOkClick(wxCommandEvent&)
{
    // Cleared first so that labels from an earlier OK do not pile up.
    dtx.SelectedYears.clear();
    for (wxCheckBox* box : yearBoxes)
        if (box->GetValue())
            dtx.SelectedYears.push_back(box->GetLabelText());
    EndModal(wxID_OK);
}
