/*
 * Shows the shortlist of third parties and lets the user remove a name or have the list rebuilt.
 * ShowShortlist copies the names from dtx.Shortlist into the list box, when the dialog opens and
 * again after a rebuild. Delete calls RemoveFromShortlist and then drops the one row, while
 * Regenerate calls Frequency with both databases. Each runs under GuardDatabase, and the display
 * changes only after it reports success.
 */
#include "thirdparties/mostfrequentthirdparties.h"

#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "thirdparties/shortlist.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(MostFrequentThirdParties, wxDialog);

wxBEGIN_EVENT_TABLE(MostFrequentThirdParties, wxDialog)
    EVT_LISTBOX(ID_LISTBOX_MF_TIERS, MostFrequentThirdParties::OnLISTBOXMFTiersSelected)
    EVT_BUTTON(ID_BUTTON_MFT_DELETE, MostFrequentThirdParties::OnBUTTONMFTDeleteClick)
    EVT_BUTTON(ID_BUTTON_MFT_REGENERATE, MostFrequentThirdParties::OnBUTTONMFTRegenerateClick)
    EVT_BUTTON(ID_BUTTON_MFT_END, MostFrequentThirdParties::OnBUTTONMFTEndClick)
wxEND_EVENT_TABLE()

void MostFrequentThirdParties::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    listBoxMFTiers = new wxListBox(this, ID_LISTBOX_MF_TIERS, wxDefaultPosition, wxSize(200, 300), wxArrayString(),
                                   wxLB_SINGLE);
    top->Add(listBoxMFTiers, 1, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    buttonMFTDelete = new wxButton(this, ID_BUTTON_MFT_DELETE, _("Delete"));
    buttonMFTDelete->Enable(false);
    buttonMFTRegenerate = new wxButton(this, ID_BUTTON_MFT_REGENERATE, _("Regenerate"));
    buttonMFTEnd = new wxButton(this, ID_BUTTON_MFT_END, _("End"));
    for (wxButton* button : {buttonMFTDelete, buttonMFTRegenerate, buttonMFTEnd})
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool MostFrequentThirdParties::TransferDataToWindow()
{
    database = dtx.Database;
    ShowShortlist();
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    return wxDialog::TransferDataToWindow();
}

void MostFrequentThirdParties::ShowShortlist()
{
    listBoxMFTiers->Clear();
    // A null or empty shortlist leaves the box empty.
    if (dtx.Shortlist != nullptr && !dtx.Shortlist->empty())
        listBoxMFTiers->Append(*dtx.Shortlist);
    // A refilled list has no selection, whatever was chosen before.
    listBoxMFTiers->SetSelection(wxNOT_FOUND);
    selectedIndex = -1;
    buttonMFTDelete->Enable(false);
}

void MostFrequentThirdParties::OnLISTBOXMFTiersSelected(wxCommandEvent&)
{
    // wxNOT_FOUND is -1, the same value that the other methods store for no choice.
    selectedIndex = listBoxMFTiers->GetSelection();
    buttonMFTDelete->Enable(selectedIndex != wxNOT_FOUND);
}

void MostFrequentThirdParties::OnBUTTONMFTDeleteClick(wxCommandEvent&)
{
    const int index = listBoxMFTiers->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    const wxString name = listBoxMFTiers->GetString(index);
    // The entry is identified by its name and not by its row.
    if (!GuardDatabase(this, {database}, [&] { RemoveFromShortlist(*database, name, dtx.ShortlistToTrim); }))
        return;
    // Reached only when the removal succeeded, so after a failure the row stays in view. The
    // deleted row was the chosen one, so no choice remains.
    listBoxMFTiers->Delete(index);
    selectedIndex = -1;
    buttonMFTDelete->Enable(false);
}

void MostFrequentThirdParties::OnBUTTONMFTRegenerateClick(wxCommandEvent&)
{
    const bool done = GuardDatabase(this, {database, dtx.GlobalDatabase}, [&] {
        Frequency(database, dtx.GlobalDatabase, dtx.ExerciseBaseFile, dtx.Shortlist, dtx.CurrentMonth,
                  dtx.CurrentYear);
    });
    if (!done)
        return;
    // The box holds its own copies of the names, so it must be loaded again from dtx.Shortlist;
    // this also drops the choice and disables Delete.
    ShowShortlist();
    wxMessageBox(_("The list of most used third party was regenerated"), _("Message"), wxOK | wxCENTRE, this);
}

// Has nothing to save, since Delete and Regenerate did their work when clicked.
void MostFrequentThirdParties::OnBUTTONMFTEndClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
