/*
 * Callers fill dtx before the dialog is shown and read SelectedAccount from it afterwards; the
 * list box handlers set that field.
 */
#pragma once
// Small modal dialog picking one account from a list the caller hands over.

#include "app/choixcomptedtx.h"
#include "foundation/dialogskeleton.h"

class wxButton;
class wxListBox;

enum ChoixCompteIds
{
    ID_CHOIXCOMPTE = 10134,
    ID_LISTBOX_COMPTES = 10135,
};

class ChoixCompte : public DialogSkeleton<ChoixCompte>
{
    DECLARE_DIALOG(ChoixCompte, ID_CHOIXCOMPTE);
    static wxSize DefaultSize() { return wxSize(400, 300); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnLISTBOXComptesSelected(wxCommandEvent& event);
    void OnLISTBOXComptesDoubleClicked(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    ChoixCompteDTX dtx;
    wxListBox* listBoxComptes = nullptr;
    // Disabled until an account is selected in the list.
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;
};
