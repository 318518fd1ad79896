#pragma once
// The shares list: every share of the global base in a grid; add one (after
// checking that its quote page can be read), change or delete the one
// clicked, and add a currency code.

#include "securities/gestiontitresdtx.h"
#include "securities/share_list.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <vector>

class wxButton;
class wxComboBox;
class wxGauge;
class wxGrid;
class wxGridEvent;
class wxStaticText;
class wxTextCtrl;
class wxSQLite3Database;

enum GestionTitresIds
{
    ID_GESTIONTITRES = 10256,
    ID_GRID_GT = 10257,
    ID_TEXTCTRL_GT_TITRE = 10258,
    ID_COMBOBOX_GT_EXCHANGE = 10259,
    ID_TEXTCTRL_GT_ISIN = 10260,
    ID_TEXTCTRL_GT_CODE_EXCH = 10261,
    ID_COMBOBOX_CURRENCY = 10262,
    ID_GAUGE_GT = 10263,
    ID_BUTTON_GT_ADD = 10264,
    ID_BUTTON_GT_MODIFY = 10265,
    ID_BUTTON_GT_DELETE = 10266,
    ID_BUTTON_GT_TERMINE = 10267,
    ID_TIMER_GT_SHARE_QUOTES = 10268,
};

class GestionTitres : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(GestionTitres);
    wxDECLARE_EVENT_TABLE();

public:
    GestionTitres();
    GestionTitres(wxWindow* parent, wxWindowID id = ID_GESTIONTITRES, const wxString& caption = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~GestionTitres() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_GESTIONTITRES, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void FillGrid();
    void CheckOk();

    void OnCellLeftClick(wxGridEvent& event);
    void OnTEXTCTRLGTTitreTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLGTExchangeUpdated(wxCommandEvent& event);
    void OnTEXTCTRLGTIsinTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLGTCodeExchTextUpdated(wxCommandEvent& event);
    void OnCOMBOBOXCurrencyTextUpdated(wxCommandEvent& event);
    void OnBUTTONGTAddClick(wxCommandEvent& event);
    void OnBUTTONGTModifyClick(wxCommandEvent& event);
    void OnBUTTONGTDeleteClick(wxCommandEvent& event);
    void OnBUTTONGTTermineClick(wxCommandEvent& event);
    void OnTimerShareQuotes(wxTimerEvent& event);

    GestionTitresDTX dtx;

    wxGrid* grid;
    wxStaticText* staticTextHint;
    wxTextCtrl* textCtrlGTTitre;
    wxComboBox* comboBoxGTExchange;
    wxStaticText* staticTextIsin;
    wxTextCtrl* textCtrlGTIsin;
    wxStaticText* staticTextCodeExch;
    wxTextCtrl* textCtrlGTCodeExch;
    wxComboBox* comboBoxCurrency;
    wxGauge* gauge;
    wxButton* buttonGTAdd;
    wxButton* buttonGTModify;
    wxButton* buttonGTDelete;
    wxButton* buttonGTTermine;

    wxSQLite3Database* globalDatabase;
    wxTimer timerShareQuotes;
    bool quotesDone;
    int selectedRow;
    wxString messageText;
    wxArrayString requestNames;
    wxArrayString requestQuotes;
    wxArrayString requestIsins;
    wxArrayString requestExchCodes;
    wxArrayString requestExchanges;
    int tickCount;
    int timeoutTicks;
    wxString selectedRowid;
    bool modifyMode;

private:
    // Records the share the check was asked about, the form's currency and
    // exchange as they stand now.
    void RecordCheckedShare();
    void StartQuoteCheck();
    void EmptyForm();
    wxString GlobalName() const;
    std::vector<ListedShare> shares;
};
