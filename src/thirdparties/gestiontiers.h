#pragma once
// The third-party dialog: add, rename (in every year), change the
// additional info, delete an unused third party, jump by initial.

#include "foundation/dialogskeleton.h"
#include "thirdparties/gestiontiersdtx.h"

#include <map>

class TransactionList;
class wxBitmapButton;
class wxButton;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;

enum GestionTiersIds
{
    ID_GESTIONTIERS = 10247,
    ID_BUTTON_TIERS_LETTRES = 10248,
    ID_LISTCTRL_TIERS = 10249,
    ID_TEXTCTRL_TIERS_TR = 10250,
    ID_TEXTCTRL_INFO_TR = 10251,
    ID_BUTTON_ADD_TIERS = 10252,
    ID_BUTTON_MODIFY_TIERS = 10253,
    ID_BUTTON_DELETE_TIERS = 10254,
    ID_BUTTON_HARMONIZE = 10255,
};

class GestionTiers : public DialogSkeleton<GestionTiers>
{
    DECLARE_DIALOG(GestionTiers, ID_GESTIONTIERS);
    static wxString DefaultCaption() { return _("Third parties"); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnBUTTONTiersLettresClick(wxCommandEvent& event);
    void OnTEXTCTRLTiersTRTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLInfoTRTextUpdated(wxCommandEvent& event);
    void OnBUTTONAddTiersClick(wxCommandEvent& event);
    void OnBUTTONModifyTiersClick(wxCommandEvent& event);
    void OnBUTTONDeleteTiersClick(wxCommandEvent& event);
    void OnBUTTONHarmonizeClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnLISTCTRLTiersRightClick(wxListEvent& event);
    // The row the arrows, Enter or Space reach is chosen as a right click
    // chooses it (unless it is the chosen one already).
    void OnLISTCTRLTiersSelected(wxListEvent& event);

    // The rows shown again from ThirdPartyList and the infos read.
    void SetAlternatingColors();

    GestionTiersDTX dtx;

    wxSQLite3Database* database = nullptr;
    wxSQLite3Database* globalDatabase = nullptr;
    int selectedRow = -1;
    int lastClickedRow = -1;
    bool choosing = false; // a choice is being made: its own selection changes are no new choice
    wxString selectedName; // as stored
    wxString selectedInfo;
    bool nameChanged = false;
    bool infoChanged = false;

    TransactionList* listTiers = nullptr;
    wxTextCtrl* textTiers = nullptr;
    wxTextCtrl* textInfo = nullptr;
    wxButton* buttonAdd = nullptr;
    wxButton* buttonModify = nullptr;
    wxButton* buttonDelete = nullptr;
    wxButton* buttonHarmonize = nullptr;
    wxBitmapButton* buttonLettres = nullptr;
    wxStaticText* labelCount = nullptr;

private:
    void SetButtonsOnUpdate();
    void Unchoose();
    void FillRows();
    void ReadInfos();

    std::map<wxString, wxString> infos;
};
