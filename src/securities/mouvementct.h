#pragma once
// The securities transaction form: one purchase, sale, dividend, free
// addition or withdrawal of shares, or a move of shares to another
// securities account; new, or a recorded one changed. The rules and the
// writes live in securities_recording.h; the form gathers the values.

#include "foundation/dialogskeleton.h"
#include "securities/mouvementctdtx.h"
#include "securities/securities_recording.h"

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/datetime.h>
#include <wx/timer.h>
#include <wx/treebase.h>

class wxBitmapButton;
class wxButton;
class wxListBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;
class wxSQLite3Database;

enum MouvementCTIds
{
    ID_MOUVEMENTCT = 10388,
    ID_TEXTCTRL_MT_DATE = 10389,
    ID_CALENDARCTRL_MT = 10390,
    ID_BUTTON_CT_ACCOUNT_TO_ACCOUNT = 10391,
    ID_BITMAPBUTTON_LETTRES_SHARE = 10392,
    ID_TEXTCTRL_MT_SHARE_NAME = 10393,
    ID_LISTBOX_MT_TITRES = 10394,
    ID_TEXTCTRL_MT_INSTRUMENT = 10395,
    ID_LISTBOX_MT_INSTRUMENT = 10396,
    ID_BITMAPBUTTON_CT_LETTRES_CATEGORIE = 10397,
    ID_TEXTCTRL_MT_CATEGORIE = 10398,
    ID_BUTTON_MV_ADD_CATEGORIE = 10399,
    ID_TREECTRL_CATEGORIES_MT = 10400,
    ID_TEXTCTRL_MT_NOMBRE = 10401,
    ID_TEXTCTRL_MT_SHARES_COST = 10402,
    ID_TEXTCTRL_FRAIS = 10403,
    ID_STATICBOX_MT_RECONCILED = 10404,
    ID_RADIOBUTTON_MT_NO = 10405,
    ID_RADIOBUTTON_MT_BANK_STATEMENT = 10406,
    ID_TEXTCTRL_MT_NOTE = 10407,
    ID_TIMER_MT_START = 10408,
};

class MouvementCT : public DialogSkeleton<MouvementCT>
{
    DECLARE_DIALOG(MouvementCT, ID_MOUVEMENTCT);
    static wxSize DefaultSize() { return wxSize(400, 300); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnTimerStart(wxTimerEvent& event);
    void OnTEXTCTRLMTDateTextUpdated(wxCommandEvent& event);
    void OnEmbeddedCalendarctrlSelChangedClicked(wxCalendarEvent& event);
    void OnEmbeddedCalendarctrlDoubleClicked(wxCalendarEvent& event);
    void OnCalendarctrlmtMonthChanged(wxCalendarEvent& event);
    void OnBUTTONCTAccountToAccountClick(wxCommandEvent& event);
    void OnBITMAPBUTTONLettresShareClick(wxCommandEvent& event);
    void OnLISTBOXMTTitresSelected(wxCommandEvent& event);
    void OnLISTBOXMTInstrumentSelected(wxCommandEvent& event);
    void OnBITMAPBUTTONCTLettresCategorieClick(wxCommandEvent& event);
    void OnBUTTONMVAddCategorieClick(wxCommandEvent& event);
    void OnTREECTRLCategoriesMTSelChanged(wxTreeEvent& event);
    void OnTREECTRLCategoriesMTItemRightClick(wxTreeEvent& event);
    void OnTEXTCTRLMTNombreTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLMTSharesCostTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLFraisTextUpdated(wxCommandEvent& event);
    void OnRADIOBUTTONMTBankStatementSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    // Enables OK when nothing is missing, else says what is.
    void CheckOk();
    // What keeps OK disabled, naming the field (translated), or an empty text.
    wxString MissingField() const;
    wxString ControlMontant(wxTextCtrl* field);
    // The values of the form as the recording takes them.
    SecuritiesEntry GatherEntry() const;
    int RecordNewTransaction();
    int RecordModifiedTransaction();

    MouvementCTDTX dtx;

    wxStaticText* staticTextMTDate = nullptr;
    wxTextCtrl* textCtrlMTDate = nullptr;
    wxGenericCalendarCtrl* calendarCtrlMT = nullptr;
    wxButton* buttonCTAccountToAccount = nullptr;
    wxStaticText* staticTextMTShareName = nullptr;
    wxBitmapButton* bitmapButtonLettresShare = nullptr;
    wxTextCtrl* textCtrlMTShareName = nullptr;
    wxListBox* listBoxMTTitres = nullptr;
    wxStaticText* staticTextMTInstrument = nullptr;
    wxTextCtrl* textCtrlMTInstrument = nullptr;
    wxListBox* listBoxMTInstrument = nullptr;
    wxStaticText* staticTextMTCategory = nullptr;
    wxBitmapButton* bitmapButtonCTLettresCategorie = nullptr;
    wxTextCtrl* textCtrlMTCategorie = nullptr;
    wxBitmapButton* buttonMVAddCategorie = nullptr;
    wxTreeCtrl* treeCtrlCategoriesMT = nullptr;
    wxStaticText* staticTextMTNombre = nullptr;
    wxTextCtrl* textCtrlMTNombre = nullptr;
    wxStaticText* staticTextMTSharesCost = nullptr;
    wxTextCtrl* textCtrlMTSharesCost = nullptr;
    wxStaticText* staticTextFrais = nullptr;
    wxTextCtrl* textCtrlFrais = nullptr;
    wxTextCtrl* textCtrlMTNote = nullptr;
    wxRadioButton* radioButtonMTNo = nullptr;
    wxRadioButton* radioButtonMTBankStatement = nullptr;
    wxStaticText* staticTextMTMissing = nullptr;
    wxButton* buttonMTOk = nullptr;
    wxButton* buttonMTCancel = nullptr;

    wxTimer timerMTStart;
    wxSQLite3Database* yearDatabase = nullptr;
    wxSQLite3Database* globalDatabase = nullptr;
    wxString messageText;
    wxDateTime referenceDate;
    wxTreeItemId categoryRoot;
    wxPoint categoryFieldPosition;
    wxSize categoryFieldSize;
    wxString chosenShare;
    bool amountFieldWasEmpty = true;
    wxString oldOperation;
    long oldNombre = 0;
    long oldCost = 0;
    wxString receivingAccount; // a move of shares: the other securities account

private:
    // Shows the captions and fields of the operation and empties the values
    // that belong to another one.
    void ShowFieldsOf(const wxString& operation, const wxString& previous);
    bool IsFreeOperation() const;
    void ChooseDate();
    bool FiscalYearKnown() const;
    wxString FirstDayOfFiscalYear() const; // "YYYY-MM-01"
};
