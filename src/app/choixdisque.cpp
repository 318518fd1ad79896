/*
 * Asks for a disk by its letter. TransferDataToWindow turns dtx.DiskLetters into list entries and
 * selects the first, and OnOkClick copies the selected entry to dtx.SelectedDisk. There is no
 * selection handler: the list box itself holds the choice until OK.
 */
#include "app/choixdisque.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(ChoixDisque, wxDialog);

wxBEGIN_EVENT_TABLE(ChoixDisque, wxDialog)
    EVT_BUTTON(wxID_OK, ChoixDisque::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, ChoixDisque::OnCancelClick)
wxEND_EVENT_TABLE()

void ChoixDisque::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    staticQuestion =
        new wxStaticText(this, ID_STATIC_CHOIX_DISQUE,
                         _("On which disk install the data\nbase of this application?"),
                         wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    sizer->Add(staticQuestion, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    listBoxDisques = new wxListBox(this, ID_LISTBOX_DISQUES, wxDefaultPosition, wxSize(80, 100), 0,
                                   nullptr, wxLB_SINGLE | wxLB_ALWAYS_SB);
    sizer->Add(listBoxDisques, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = AddOkCancel(this, sizer, _("&OK"), _("Cancel"));
    buttonOk = buttons->GetAffirmativeButton();
    buttonCancel = buttons->GetCancelButton();
}

bool ChoixDisque::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    // Emptied first so that filling the window again does not repeat the letters.
    listBoxDisques->Clear();
    // Each character becomes an entry of its own: "CD" gives "C" and "D".
    for (const wxUniChar letter : dtx.DiskLetters)
        listBoxDisques->Append(wxString(letter));
    if (listBoxDisques->GetCount() > 0)
    {
        listBoxDisques->SetFirstItem(0);
        // With a first entry selected, OK gives a disk even if the user never touches the list.
        listBoxDisques->SetSelection(0);
    }
    Fit();
    Layout();
    return wxDialog::TransferDataToWindow();
}

void ChoixDisque::OnOkClick(wxCommandEvent&)
{
    // With no letters to offer nothing is selected, and the result is an empty string.
    dtx.SelectedDisk = listBoxDisques->GetStringSelection();
    EndModal(wxID_OK);
}
