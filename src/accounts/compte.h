/*
 * Declares a dialog whose input and output pass through its public dtx member. The caller fills
 * dtx after building the form and before showing it, since wxWidgets calls TransferDataToWindow as
 * the dialog opens; GestionComptes does this for both adding and modifying. The event handlers,
 * the typed state and the control pointers all live in the one object, so a handler can read what
 * another has left there. After a modal result of wxID_OK, GestionComptes reads dtx.Compte back
 * and compares it with the name it sent to learn of a rename.
 */
#pragma once
// The account form: creates an account or edits one, its name included.

#include "accounts/account_rules.h"
#include "accounts/comptedtx.h"
#include "foundation/dialogskeleton.h"

class wxBoxSizer;
class wxCheckBox;
class wxComboBox;
class wxRadioButton;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

// The values run without a gap from 10186 to 10209, and the next number, 10210, is already
// ID_CREDITCARDS. A new control therefore needs a number from outside this run. The enumerators
// are unscoped, so their names must also be unique among the headers included together.
enum CompteIds
{
    ID_COMPTE = 10186,
    ID_COMBOBOX_TYPES = 10187,
    ID_TEXTCTRL_NAME = 10188,
    ID_COMBOBOX_ACCOUNT_CURRENCY = 10189,
    ID_CHECKBOX_GENERAL_LEDGER = 10190,
    ID_CHECKBOX_MEMBER_CARDS = 10191,
    ID_TEXTCTRL_MONTH_START = 10192,
    ID_TEXTCTRL_MONTH_END = 10193,
    ID_TEXTCTRL_SOLDE = 10194,
    ID_TEXTCTRL_AUTHORIZED_LIMIT = 10195,
    ID_TEXTCTRL_DATE_LIMITE_CARTES = 10196,
    ID_STATIC_COMPTE_ASSOCIE = 10197,
    ID_COMBOBOX_COMPTE_ASSOCIE = 10198,
    ID_TEXTCTRL_DATE_COMPTA_CARTES = 10199,
    ID_CHECKBOX_DEBIT_MONTH_END = 10200,
    ID_TEXTCTRL_JOUR_RELEVE = 10201,
    ID_CHECKBOX_RELEVE_MONTH_END = 10202,
    ID_TEXTCTRL_RANK_INSTRUMENT = 10203,
    ID_TEXTCTRL_RANK_DATE_OPERATION = 10204,
    ID_TEXTCTRL_RANK_MONTANT = 10205,
    ID_TEXTCTRL_ETABLISSEMENT = 10206,
    ID_RADIOBUTTON_COMPTE_ACTIVE = 10207,
    ID_RADIOBUTTON_COMPTE_INACTIVE = 10208,
    ID_TEXTCTRL_NUMERO_DE_COMPTE = 10209,
};

// Result of a recording that failed and was rolled back.
constexpr int ID_RECORDING_FAILED = 5117;

class Compte : public DialogSkeleton<Compte>
{
    DECLARE_DIALOG(Compte, ID_COMPTE);
    // A function rather than a constant, so that the caption is translated when it is asked for,
    // once a locale can be in place, and not during static initialisation.
    static wxString DefaultCaption() { return _("Account"); }
    static constexpr bool WithIcon = true;

    // Runs from wxWidgets' handling of the init-dialog event, so a dtx filled after ShowModal has
    // begun comes too late.
    bool TransferDataToWindow() override;
    // In wxWidgets' default handling of OK, a false result keeps the dialog open.
    bool TransferDataFromWindow() override;

    // Evaluates the OK rule and enables or disables OK.
    void CheckOk();
    // Names the field OK waits for beside it (nothing when OK is enabled).
    void ShowWhatOkWaitsFor(accounts::OkBlock block);
    // The sort-order check; shows its message when it fails.
    bool CheckCoherenceReleve();
    wxString GetAccountType(const wxString& name);

    void OnCOMBOBOXTypesSelected(wxCommandEvent& event);
    // A handler bound to the text event also runs when code calls SetValue on the field, not just
    // when the user types; ChangeValue sets the text without the event.
    void OnTEXTCTRLNameTextUpdated(wxCommandEvent& event);
    void OnCOMBOBOXAccountCurrencyUpdated(wxCommandEvent& event);
    void OnTEXTCTRLMonthStartOfExerciseTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLMonthEndOfExerciseTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLSoldeTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLAuthorizedLimitTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLDateLimiteCartesTextUpdated(wxCommandEvent& event);
    void OnCOMBOBOXCompteAssocieSelected(wxCommandEvent& event);
    void OnTEXTCTRLDateComptaCartesTextUpdated(wxCommandEvent& event);
    void OnCHECKBOXDebitMonthEndClick(wxCommandEvent& event);
    void OnTEXTCTRLJourReleveTextUpdated(wxCommandEvent& event);
    void OnCHECKBOXReleveMonthEndClick(wxCommandEvent& event);
    void OnTEXTCTRLRankInstrumentTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLRankDateOperationTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLRankMontantTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLEtablissementTextUpdated(wxCommandEvent& event);
    void OnRADIOBUTTONCompteActiveSelected(wxCommandEvent& event);
    void OnRADIOBUTTONCompteInactiveSelected(wxCommandEvent& event);
    // The modal result matters to the caller: on Modify, GestionComptes looks at dtx.Compte for
    // wxID_OK and leaves its list alone for other results.
    void OnOkClick(wxCommandEvent& event);

    // Held by value, so it must be read while the form still exists. The database pointers that
    // GestionComptes puts in it are its own, so both dialogs work on the same connections.
    CompteDTX dtx;

    // State of the form (see the load and the field rules)
    wxArrayString accountTypeNames;
    bool capitalizeName = true;
    bool activeChanged = false;
    wxString storedModifiable;
    // Zero is no calendar month, yet the two valid flags below start as true: an untouched flag
    // does not prove that a month was entered.
    long monthStart = 0;
    long monthEnd = 0;
    bool monthStartValid = true;
    bool monthEndValid = true;

private:
    void LoadExisting();
    void ShowFieldsOfType(const wxString& type);
    void ResetFieldsHiddenBy(const wxString& type);
    void ShowAll(bool show);
    void FillCurrencies();
    void Relayout();
    void OpenConsolidation();
    void CheckRank(wxTextCtrl* field);
    void DayTyped(accounts::DayCheck check, wxCheckBox* monthEnd);
    void MonthEndClicked(wxCheckBox* monthEnd, wxTextCtrl* day);
    accounts::AccountForm ReadForm() const;

    wxSQLite3Database* database = nullptr;
    wxSQLite3Database* globalDatabase = nullptr;
    accounts::StoredAccount stored;
    // -1 equals wxNOT_FOUND, which leaves 0 free for the first entry of a list.
    int typeIndex = -1;
    bool fillingCurrencies = false;

    // These pointers are null until the controls are created. The windows belong to their
    // wxWidgets parent, which destroys them with itself, so they must not be deleted here.
    wxStaticBox* staticBoxRequired = nullptr;
    wxStaticBox* staticBoxOptional = nullptr;
    wxStaticBox* staticBoxExercise = nullptr;
    wxStaticBox* staticBoxDebit = nullptr;
    wxStaticText* labelType = nullptr;
    wxComboBox* comboTypes = nullptr;
    wxStaticText* labelTypeShown = nullptr;
    wxStaticText* labelName = nullptr;
    wxTextCtrl* textName = nullptr;
    wxStaticText* labelCompteAssocie = nullptr;
    wxComboBox* comboCompteAssocie = nullptr;
    wxStaticText* labelCurrency = nullptr;
    wxComboBox* comboCurrency = nullptr;
    wxStaticText* labelAssociation = nullptr;
    wxCheckBox* checkGeneralLedger = nullptr;
    wxCheckBox* checkMemberCards = nullptr;
    wxStaticText* labelMonthStart = nullptr;
    wxTextCtrl* textMonthStart = nullptr;
    wxStaticText* labelMonthEnd = nullptr;
    wxTextCtrl* textMonthEnd = nullptr;
    wxStaticText* labelSolde = nullptr;
    wxTextCtrl* textSolde = nullptr;
    wxStaticText* labelAuthorizedLimit = nullptr;
    wxTextCtrl* textAuthorizedLimit = nullptr;
    wxStaticText* labelCardCutoff = nullptr;
    wxTextCtrl* textCardCutoff = nullptr;
    wxStaticText* labelCardDebit = nullptr;
    wxTextCtrl* textCardDebit = nullptr;
    wxCheckBox* checkDebitMonthEnd = nullptr;
    wxStaticText* labelJourReleve = nullptr;
    wxTextCtrl* textJourReleve = nullptr;
    wxCheckBox* checkReleveMonthEnd = nullptr;
    wxStaticText* labelSortOrder = nullptr;
    wxStaticText* labelRankInstrument = nullptr;
    wxTextCtrl* textRankInstrument = nullptr;
    wxStaticText* labelRankDateOperation = nullptr;
    wxTextCtrl* textRankDateOperation = nullptr;
    wxStaticText* labelRankMontant = nullptr;
    wxTextCtrl* textRankMontant = nullptr;
    wxStaticText* labelEtablissement = nullptr;
    wxTextCtrl* textEtablissement = nullptr;
    wxStaticText* labelActive = nullptr;
    wxRadioButton* radioActive = nullptr;
    wxRadioButton* radioInactive = nullptr;
    wxStaticText* labelNumeroDeCompte = nullptr;
    wxStaticText* labelWaiting = nullptr;
    wxTextCtrl* textNumeroDeCompte = nullptr;
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;
};
