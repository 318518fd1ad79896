/*
 * Lets the user pick one account name from a list. TransferDataToWindow fills the list box from
 * dtx and takes out the excluded account. Selecting an entry stores its name in
 * dtx.SelectedAccount at once and enables OK, so OnOkClick has only to close the dialog; a double
 * click does both in one go.
 */
#include "app/choixcompte.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ChoixCompte, wxDialog);

wxBEGIN_EVENT_TABLE(ChoixCompte, wxDialog)
    EVT_LISTBOX(ID_LISTBOX_COMPTES, ChoixCompte::OnLISTBOXComptesSelected)
    EVT_LISTBOX_DCLICK(ID_LISTBOX_COMPTES, ChoixCompte::OnLISTBOXComptesDoubleClicked)
    EVT_BUTTON(wxID_OK, ChoixCompte::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, ChoixCompte::OnCancelClick)
wxEND_EVENT_TABLE()

void ChoixCompte::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    listBoxComptes = new wxListBox(this, ID_LISTBOX_COMPTES, wxDefaultPosition, wxSize(200, 400),
                                   0, nullptr, wxLB_SINGLE);
    sizer->Add(listBoxComptes, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = AddOkCancel(this, sizer, _("&OK"), _("Cancel"));
    buttonOk = buttons->GetAffirmativeButton();
    buttonCancel = buttons->GetCancelButton();
    // Nothing is selected yet, and OnOkClick does not check for a selection;
    // OnLISTBOXComptesSelected enables the button.
    buttonOk->Enable(false);
}

bool ChoixCompte::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);

    // An explicit title wins over the subject; with neither, the title stays as it is.
    if (!dtx.Title.empty())
        SetTitle(dtx.Title);
    else if (!dtx.TitleSubject.empty())
    {
        // The subject goes in after translation, so a translated text must keep the "*". With the
        // subject "Visa" the English title reads "Selection of account (Visa)".
        wxString title = _("Selection of account (*)");
        title.Replace("*", dtx.TitleSubject);
        SetTitle(title);
    }

    listBoxComptes->Clear();
    if (dtx.AccountList != nullptr && !dtx.AccountList->empty())
        listBoxComptes->Append(*dtx.AccountList);

    if (!dtx.ExcludedAccount.empty())
    {
        for (unsigned int i = 0; i < listBoxComptes->GetCount(); ++i)
        {
            // exact: "Bank" and "bank" can be two accounts
            if (listBoxComptes->GetString(i) == dtx.ExcludedAccount)
            {
                // Deleting moves the later entries up and shortens the list, so the loop stops
                // here; a second entry with the same name would stay.
                listBoxComptes->Delete(i);
                break;
            }
        }
    }

    if (listBoxComptes->GetCount() > 0)
        listBoxComptes->SetFirstItem(0);
    Fit();
    Layout();
    return wxDialog::TransferDataToWindow();
}

void ChoixCompte::OnLISTBOXComptesSelected(wxCommandEvent&)
{
    // The list can report an event with no entry selected, and GetString needs a valid index.
    const int selection = listBoxComptes->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    dtx.SelectedAccount = listBoxComptes->GetString(selection);
    buttonOk->Enable(true);
}

void ChoixCompte::OnLISTBOXComptesDoubleClicked(wxCommandEvent&)
{
    const int selection = listBoxComptes->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // Stored here too, so that closing does not depend on the selection handler having run before.
    dtx.SelectedAccount = listBoxComptes->GetString(selection);
    EndModal(wxID_OK);
}

void ChoixCompte::OnOkClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
