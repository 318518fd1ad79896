#pragma once
// The third-party dialog: add, rename (in every year), change the
// additional info, delete an unused third party, jump by initial.

#include "thirdparties/gestiontiersdtx.h"

#include <wx/dialog.h>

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

class GestionTiers : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(GestionTiers);
    wxDECLARE_EVENT_TABLE();

public:
    GestionTiers();
    GestionTiers(wxWindow* parent, wxWindowID id = ID_GESTIONTIERS, const wxString& caption = _("Third parties"),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~GestionTiers() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_GESTIONTIERS, const wxString& caption = _("Third parties"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnBUTTONTiersLettresClick(wxCommandEvent& event);
    void OnTEXTCTRLTiersTRTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLInfoTRTextUpdated(wxCommandEvent& event);
    void OnBUTTONAddTiersClick(wxCommandEvent& event);
    void OnBUTTONModifyTiersClick(wxCommandEvent& event);
    void OnBUTTONDeleteTiersClick(wxCommandEvent& event);
    void OnBUTTONHarmonizeClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnLISTCTRLTiersRightClick(wxListEvent& event);
    // The row the arrows, Enter or Space reach is chosen as a right click
    // chooses it (unless it is the chosen one already).
    void OnLISTCTRLTiersSelected(wxListEvent& event);

    // The rows shown again from ThirdPartyList and the infos read.
    void SetAlternatingColors();

    GestionTiersDTX dtx;

    wxSQLite3Database* database;
    wxSQLite3Database* globalDatabase;
    int selectedRow;
    int lastClickedRow;
    bool choosing = false; // a choice is being made: its own selection changes are no new choice
    wxString selectedName; // as stored
    wxString selectedInfo;
    bool nameChanged;
    bool infoChanged;

    TransactionList* listTiers;
    wxTextCtrl* textTiers;
    wxTextCtrl* textInfo;
    wxButton* buttonAdd;
    wxButton* buttonModify;
    wxButton* buttonDelete;
    wxButton* buttonHarmonize;
    wxBitmapButton* buttonLettres;
    wxStaticText* labelCount;

private:
    void SetButtonsOnUpdate();
    void Unchoose();
    void FillRows();
    void ReadInfos();

    std::map<wxString, wxString> infos;
};
