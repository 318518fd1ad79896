/*
 * Declares a dialog that works on databases and name lists reached through the pointers in dtx.
 * TransferDataToWindow takes the database from there and fills the list box; after that, Delete
 * acts on the chosen row and Regenerate on the whole list.
 */
#pragma once
// The shortlist of the most used third parties: remove entries, rebuild it.

#include "foundation/dialogskeleton.h"
#include "thirdparties/mostfrequentthirdpartiesdtx.h"

class wxButton;
class wxListBox;

enum MostFrequentThirdPartiesIds
{
    ID_MOSTFREQUENTTHIRDPARTIES = 10356,
    ID_LISTBOX_MF_TIERS = 10357,
    ID_BUTTON_MFT_DELETE = 10358,
    ID_BUTTON_MFT_REGENERATE = 10359,
    ID_BUTTON_MFT_END = 10360,
};

class MostFrequentThirdParties : public DialogSkeleton<MostFrequentThirdParties>
{
    DECLARE_DIALOG(MostFrequentThirdParties, ID_MOSTFREQUENTTHIRDPARTIES);
    static wxString DefaultCaption() { return _("Most frequent third parties"); }
    static wxSize DefaultSize() { return wxSize(280, 300); }

    bool TransferDataToWindow() override;

    void OnLISTBOXMFTiersSelected(wxCommandEvent& event);
    void OnBUTTONMFTDeleteClick(wxCommandEvent& event);
    void OnBUTTONMFTRegenerateClick(wxCommandEvent& event);
    void OnBUTTONMFTEndClick(wxCommandEvent& event);

    // Must be filled before the dialog is shown, as the first display already reads Shortlist and
    // Font.
    MostFrequentThirdPartiesDTX dtx;
    wxSQLite3Database* database = nullptr;
    // Row chosen in the list box, -1 for none; reset when rows are removed or refilled.
    int selectedIndex = -1;

    wxListBox* listBoxMFTiers = nullptr;
    wxButton* buttonMFTDelete = nullptr;
    wxButton* buttonMFTRegenerate = nullptr;
    wxButton* buttonMFTEnd = nullptr;

private:
    void ShowShortlist();
};
