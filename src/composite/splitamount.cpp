/*
 * Lets the user tick names and hands the ticked ones back through the array they came from. The
 * list is filled from dtx.Persons when data is transferred to the window, so dtx must be set
 * before then. Each toggle recounts the ticks to switch OK, which rewrites that same array.
 */
#include "composite/splitamount.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(SplitAmount, wxDialog);

wxBEGIN_EVENT_TABLE(SplitAmount, wxDialog)
    EVT_CHECKLISTBOX(ID_CHECKLISTBOX_PERSONS, SplitAmount::OnCHECKLISTBOXPersonsToggled)
    EVT_BUTTON(wxID_OK, SplitAmount::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, SplitAmount::OnCancelClick)
wxEND_EVENT_TABLE()

void SplitAmount::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    listPersons = new wxCheckListBox(this, ID_CHECKLISTBOX_PERSONS, wxDefaultPosition, wxSize(250, 150), 0,
                                     nullptr, wxLB_SINGLE);
    top->Add(listPersons, 1, wxGROW | wxALL, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Check two boxes")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = AddOkCancel(this, top);
    buttonOk = buttons->GetAffirmativeButton();
    // Nothing is ticked yet; the toggle handler enables it.
    buttonOk->Enable(false);
}

bool SplitAmount::TransferDataToWindow()
{
    if (dtx.Persons != nullptr)
        listPersons->Append(*dtx.Persons);
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

void SplitAmount::OnCHECKLISTBOXPersonsToggled(wxCommandEvent&)
{
    // Rebuilt from the list at each toggle, so an unticked name drops out without a separate
    // removal.
    checkedPositions.clear();
    for (unsigned i = 0; i < listPersons->GetCount(); ++i)
        if (listPersons->IsChecked(i))
            checkedPositions.Add(static_cast<int>(i));
    buttonOk->Enable(checkedPositions.size() == 2);
}

void SplitAmount::OnOkClick(wxCommandEvent&)
{
    if (dtx.Persons != nullptr)
    {
        // The list control holds its own copies of the names, so the array can be emptied before
        // they are read back.
        dtx.Persons->clear();
        for (unsigned i = 0; i < listPersons->GetCount(); ++i)
            if (listPersons->IsChecked(i))
                dtx.Persons->Add(listPersons->GetString(i));
    }
    EndModal(wxID_OK);
}
