/*
 * Declares the dialog and the data it shares with its caller through dtx. The caller fills dtx,
 * shows the dialog modally and reads dtx back after OK. In between, TransferDataToWindow spreads
 * the data over the controls, the handlers react to them, and SaveSettings gathers the results.
 * The control pointers are null until CreateControls has run.
 */
#pragma once
// The preferences dialog: edits the settings of the Preferences row, the
// currency list and the data folder. OK writes the row; the frame's handler
// applies the rest.

#include "app/preferencesdtx.h"
#include "foundation/dialogskeleton.h"

// Pointers and references need no more than these names, so the full wx headers are included in
// the .cpp alone.
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

// The event table finds controls by these numbers, so no two controls of the dialog may share one.
// The values are written out, and an entry added in the middle shifts no other. OK and Cancel use
// the ids of wx instead.
enum PreferencesIds
{
    ID_DIRPICKERCTRL_DEFAULT_DIR = 10000,
    ID_RADIOBUTTON_MAINTAIN = 10001,
    ID_RADIOBUTTON_REMOVE = 10002,
    ID_PREFERENCES = 10422,
    ID_RADIOBUTTON_COMMA = 10423,
    ID_RADIOBUTTON_POINT = 10424,
    ID_RADIOBUTTON_YYYYMMDD = 10425,
    ID_RADIOBUTTON_DDMMYYYY = 10426,
    ID_RADIOBUTTON_MMDDYYYY = 10427,
    ID_TEXTCTRL_PR_DAYS = 10428,
    ID_CHECKBOX_END_OF_MONTH = 10429,
    ID_CHECKBOX_PAGE_SETUP = 10430,
    ID_BITMAPBUTTON_MINUS = 10431,
    ID_BITMAPBUTTON_PLUS = 10432,
    ID_TEXTCTRL_PREF_FONT_SIZE = 10433,
    ID_BITMAPBUTTON_PREF_PLUS = 10434,
    ID_BITMAPBUTTON_PREF_MINUS = 10435,
    ID_SPINCTRL_PREF = 10436,
    ID_CHECKBOX_ANTIVIRUS = 10437,
    ID_CHECKBOX_FUTURE_DATE_WARNING = 10438,
    ID_CHECKBOX_TOTALS_TO_DATE = 10439,
    ID_TEXTCTRL_PRINCIPAL_CURRENCY = 10440,
    ID_COMBOBOX_PREF_CURRENCY = 10441,
    ID_TEXTCTRL_CARD_PAYMENT_SYSTEM = 10442,
    ID_STATICBOX_ASSOCIATION_FEE = 10443,
    ID_TREECTRL_ASSOC_CATEGORIES = 10444,
    ID_TEXTCTRL_FEE_CATEGORY = 10445,
};

// Must be shown modally, since OK ends it with EndModal.
class Preferences : public DialogSkeleton<Preferences>
{
    DECLARE_DIALOG(Preferences, ID_PREFERENCES);
    static wxSize DefaultSize() { return wxSize(400, 300); }
    static constexpr bool WithIcon = true;

    // Fills the controls; sets globalDb before anything touches the database.
    bool TransferDataToWindow() override;

    void OnDIRPICKERCTRLDefaultDirPickerChanged(wxFileDirPickerEvent& event);
    void OnRADIOBUTTONMaintainSelected(wxCommandEvent& event);
    void OnRADIOBUTTONRemoveSelected(wxCommandEvent& event);
    // Keeps the OK button in step with the days text, so that SaveSettings does not meet an
    // invalid one.
    void OnTEXTCTRLPRDaysTextUpdated(wxCommandEvent& event);
    void OnCHECKBOXEndOfMonthClick(wxCommandEvent& event);
    void OnBITMAPBUTTONMinusClick(wxCommandEvent& event);
    void OnBITMAPBUTTONPlusClick(wxCommandEvent& event);
    void OnBITMAPBUTTONPrefPlusClick(wxCommandEvent& event);
    void OnBITMAPBUTTONPrefMinusClick(wxCommandEvent& event);
    void OnSPINCTRLPrefUpdated(wxSpinEvent& event);
    void OnCHECKBOXDisplayFutureTransactiondateClick(wxCommandEvent& event);
    // Handles a choice from the list as well as typed text.
    void OnCOMBOBOXPrefCurrencyUpdated(wxCommandEvent& event);
    void OnTREECTRLAssocCategoriesSelChanged(wxTreeEvent& event);
    void OnOkClick(wxCommandEvent& event);

    // What OK does before the dialog ends: writes the Preferences row and the
    // settings file and fills dtx with the results. False when the row could
    // not be written (the user has been told).
    bool SaveSettings();

    // Input and output in one. After a Cancel it may already hold changes, since several handlers
    // write to it directly; the caller should use it only after OK.
    PreferencesDTX dtx;

    // Controls
    wxRadioButton* radioComma = nullptr;
    wxRadioButton* radioPoint = nullptr;
    wxRadioButton* radioYYYYMMDD = nullptr;
    wxRadioButton* radioDDMMYYYY = nullptr;
    wxRadioButton* radioMMDDYYYY = nullptr;
    wxStaticText* staticFolderPrompt = nullptr;
    wxStaticText* staticFolderHint = nullptr;
    wxStaticText* staticCurrentFolder = nullptr;
    wxDirPickerCtrl* dirPickerDefaultDir = nullptr;
    wxStaticText* staticOriginalFiles = nullptr;
    wxRadioButton* radioMaintain = nullptr;
    wxRadioButton* radioRemove = nullptr;
    // Change it with ChangeValue when the tick beside it has to stay, as SetValue also runs the
    // text handler.
    wxTextCtrl* textCtrlDays = nullptr;
    wxCheckBox* checkBoxEndOfMonth = nullptr;
    wxCheckBox* checkBoxPageSetup = nullptr;
    wxBitmapButton* bitmapButtonMinus = nullptr;
    wxStaticText* staticPrintFontSize = nullptr;
    wxBitmapButton* bitmapButtonPlus = nullptr;
    // This box and the four controls after it are hidden but in use: the list font size passes
    // through spinCtrlPref.
    wxStaticBox* staticBoxFontSize = nullptr;
    wxTextCtrl* textCtrlFontSize = nullptr;
    wxBitmapButton* bitmapButtonPrefPlus = nullptr;
    wxBitmapButton* bitmapButtonPrefMinus = nullptr;
    wxSpinCtrl* spinCtrlPref = nullptr;
    // Hidden as well; it carries its setting unchanged from dtx to the row.
    wxCheckBox* checkBoxAntiVirus = nullptr;
    wxCheckBox* checkBoxFutureDateWarning = nullptr;
    wxCheckBox* checkBoxTotalsToDate = nullptr;
    wxTextCtrl* textCtrlPrincipalCurrency = nullptr;
    wxComboBox* comboBoxCurrency = nullptr;
    wxTextCtrl* textCtrlCardPaymentSystem = nullptr;
    wxStaticBox* staticBoxAssociationFee = nullptr;
    wxTreeCtrl* treeCtrlAssocCategories = nullptr;
    wxTextCtrl* textCtrlFeeCategory = nullptr;
    // Enabled and disabled by the two handlers of the display horizon.
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;

    // State kept while the dialog is open
    wxString openingDataFolder;
    // List font size last read from the row or set by the hidden controls; 0 when the row gives
    // none.
    int listFontSize = 0;
    // Printer font size in points, of which staticPrintFontSize only shows a copy. The minus
    // button does not take it below 1.
    int printFontSize = 8;
    // Taken from dtx.GlobalDatabase in TransferDataToWindow and null before that. The dialog does
    // not delete it.
    wxSQLite3Database* globalDb = nullptr;

private:
    // Reloads the combo box from the database, at opening and after a currency is added.
    void FillCurrencies();
};
