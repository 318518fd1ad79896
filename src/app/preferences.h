#pragma once
// The preferences dialog: edits the settings of the Preferences row, the
// currency list and the data folder. OK writes the row; the frame's handler
// applies the rest.

#include "app/preferencesdtx.h"

#include <wx/dialog.h>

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

class Preferences : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(Preferences);
    wxDECLARE_EVENT_TABLE();

public:
    Preferences();
    Preferences(wxWindow* parent, wxWindowID id = ID_PREFERENCES,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                             | wxTAB_TRAVERSAL);
    ~Preferences() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_PREFERENCES,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                             | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnDIRPICKERCTRLDefaultDirPickerChanged(wxFileDirPickerEvent& event);
    void OnRADIOBUTTONMaintainSelected(wxCommandEvent& event);
    void OnRADIOBUTTONRemoveSelected(wxCommandEvent& event);
    void OnTEXTCTRLPRDaysTextUpdated(wxCommandEvent& event);
    void OnCHECKBOXEndOfMonthClick(wxCommandEvent& event);
    void OnBITMAPBUTTONMinusClick(wxCommandEvent& event);
    void OnBITMAPBUTTONPlusClick(wxCommandEvent& event);
    void OnBITMAPBUTTONPrefPlusClick(wxCommandEvent& event);
    void OnBITMAPBUTTONPrefMinusClick(wxCommandEvent& event);
    void OnSPINCTRLPrefUpdated(wxSpinEvent& event);
    void OnCHECKBOXDisplayFutureTransactiondateClick(wxCommandEvent& event);
    void OnCOMBOBOXPrefCurrencyUpdated(wxCommandEvent& event);
    void OnTREECTRLAssocCategoriesSelChanged(wxTreeEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    // What OK does before the dialog ends: writes the Preferences row and the
    // settings file and fills dtx with the results. False when the row could
    // not be written (the user has been told).
    bool SaveSettings();

    PreferencesDTX dtx;

    // Controls
    wxRadioButton* radioComma;
    wxRadioButton* radioPoint;
    wxRadioButton* radioYYYYMMDD;
    wxRadioButton* radioDDMMYYYY;
    wxRadioButton* radioMMDDYYYY;
    wxStaticText* staticFolderPrompt;
    wxStaticText* staticFolderHint;
    wxStaticText* staticCurrentFolder;
    wxDirPickerCtrl* dirPickerDefaultDir;
    wxStaticText* staticOriginalFiles;
    wxRadioButton* radioMaintain;
    wxRadioButton* radioRemove;
    wxTextCtrl* textCtrlDays;
    wxCheckBox* checkBoxEndOfMonth;
    wxCheckBox* checkBoxPageSetup;
    wxBitmapButton* bitmapButtonMinus;
    wxStaticText* staticPrintFontSize;
    wxBitmapButton* bitmapButtonPlus;
    wxStaticBox* staticBoxFontSize;
    wxTextCtrl* textCtrlFontSize;
    wxBitmapButton* bitmapButtonPrefPlus;
    wxBitmapButton* bitmapButtonPrefMinus;
    wxSpinCtrl* spinCtrlPref;
    wxCheckBox* checkBoxAntiVirus;
    wxCheckBox* checkBoxFutureDateWarning;
    wxCheckBox* checkBoxTotalsToDate;
    wxTextCtrl* textCtrlPrincipalCurrency;
    wxComboBox* comboBoxCurrency;
    wxTextCtrl* textCtrlCardPaymentSystem;
    wxStaticBox* staticBoxAssociationFee;
    wxTreeCtrl* treeCtrlAssocCategories;
    wxTextCtrl* textCtrlFeeCategory;
    wxButton* buttonOk;
    wxButton* buttonCancel;

    // State kept while the dialog is open
    wxString openingDataFolder;
    int listFontSize;
    int printFontSize;
    wxSQLite3Database* globalDb;

private:
    void FillCurrencies();
};
