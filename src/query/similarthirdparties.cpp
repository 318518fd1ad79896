/*
 * Turns the caller's list of names into check boxes and writes the kept names back into that same
 * list. TransferDataToWindow empties the list once the boxes exist, so from then on the boxes hold
 * the names, and Collect, run by the two accepting buttons before the dialog ends, is what fills
 * it again.
 */
#include "query/similarthirdparties.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(SimilarThirdParties, wxDialog);

wxBEGIN_EVENT_TABLE(SimilarThirdParties, wxDialog)
    EVT_BUTTON(ID_BUTTON_SIMILAR_ALL, SimilarThirdParties::OnAllClick)
    EVT_BUTTON(ID_BUTTON_SIMILAR_SELECTED, SimilarThirdParties::OnSelectedClick)
    EVT_BUTTON(ID_BUTTON_SIMILAR_CANCEL, SimilarThirdParties::OnCancelClick)
wxEND_EVENT_TABLE()

void SimilarThirdParties::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Stays empty here, as the names are known only when TransferDataToWindow runs.
    sizerCheckBoxes = new wxBoxSizer(wxVERTICAL);
    top->Add(sizerCheckBoxes, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonAll = new wxButton(this, ID_BUTTON_SIMILAR_ALL, _("All"));
    row->Add(buttonAll, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxButton(this, ID_BUTTON_SIMILAR_SELECTED, _("Selected")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxButton(this, ID_BUTTON_SIMILAR_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    SetEscapeId(ID_BUTTON_SIMILAR_CANCEL);
}

bool SimilarThirdParties::TransferDataToWindow()
{
    // Boxes of an earlier transfer go first, and the vector is cleared so that Collect never meets
    // a destroyed one.
    for (wxCheckBox* box : checkBoxes)
        box->Destroy();
    checkBoxes.clear();
    wxArrayString* list = dtxSimilarThirdParties.TierList;
    if (list != nullptr)
    {
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            // "&" in a name is shown, not taken for a mnemonic.
            wxString label = (*list)[i];
            label.Replace("&", "&&");
            auto* box = new wxCheckBox(this, ID_CHECKBOX_SIMILAR_FIRST + static_cast<int>(i), label);
            // An index of -1 equals no position, so no box starts ticked.
            box->SetValue(static_cast<int>(i) == dtxSimilarThirdParties.PreselectedIndex);
            sizerCheckBoxes->Add(box, 0, wxALL, 5);
            checkBoxes.push_back(box);
        }
        list->Clear();
    }
    // Font and size come after the boxes, which must take part in both.
    if (dtxSimilarThirdParties.Font.IsOk())
        SetFontAll(this, dtxSimilarThirdParties.Font, false);
    Refit(this);
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

void SimilarThirdParties::Collect(bool all)
{
    for (wxCheckBox* box : checkBoxes)
    {
        if (all)
            box->SetValue(true);
        // GetLabelText turns the doubled ampersand back into one: "Bread && Wine" returns as
        // "Bread & Wine".
        if (box->GetValue() && dtxSimilarThirdParties.TierList)
            dtxSimilarThirdParties.TierList->Add(box->GetLabelText());
    }
}

void SimilarThirdParties::OnSelectedClick(wxCommandEvent&)
{
    Collect(false);
    EndModal(wxID_OK);
}

void SimilarThirdParties::OnAllClick(wxCommandEvent&)
{
    Collect(true);
    EndModal(wxID_OK);
}
