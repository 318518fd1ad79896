/*
 * Callers put the letters in dtx before the dialog is shown, and OnOkClick writes the chosen one
 * back to the same dtx.
 */
#pragma once
// Small modal dialog asking on which disk the databases are to be installed.

#include "app/choixdisquedtx.h"
#include "foundation/dialogskeleton.h"

class wxButton;
class wxListBox;
class wxStaticText;

enum ChoixDisqueIds
{
    ID_CHOIXDISQUE = 10138,
    ID_STATIC_CHOIX_DISQUE = 5105,
    ID_LISTBOX_DISQUES = 10139,
};

class ChoixDisque : public DialogSkeleton<ChoixDisque>
{
    DECLARE_DIALOG(ChoixDisque, ID_CHOIXDISQUE);
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnOkClick(wxCommandEvent& event);

    ChoixDisqueDTX dtx;
    wxStaticText* staticQuestion = nullptr;
    // Holds one entry per character of dtx.DiskLetters, in that order.
    wxListBox* listBoxDisques = nullptr;
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;
};
