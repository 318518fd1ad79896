#pragma once
// The transaction form of a current account: a day from the calendar, a
// third party typed ahead or picked, an amount, a payment instrument and a
// category, recorded in one transaction by OK. Opened by the "New
// transaction" button and by the list's modify action.

#include "entry/entry_recording.h"
#include "entry/entry_rules.h"
#include "entry/mouvementccdtx.h"
#include "foundation/dialogskeleton.h"
#include "foundation/typeahead.h"
#include "pending/repetition.h"

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/datetime.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include <memory>
#include <vector>

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxGrid;
class wxGridBagSizer;
class wxListBox;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class ChoixCompte;
class ChoixCompteDTX;

enum MouvementCCIds
{
    ID_MOUVEMENTCC = 10361,
    ID_TEXTCTRL_MV_DATE = 10362,
    ID_CALENDARCTRL = 10363,
    ID_BUTTON_ACCOUNT_TO_ACCOUNT = 10364,
    ID_BITMAPBUTTON_LETTRES_TIERS = 10365,
    ID_TEXTCTRL_MV_TIERS = 10366,
    ID_LISTBOX_MV_TIERS = 10367,
    ID_TEXTCTRL_MV_MONTANT = 10368,
    ID_BUTTON_COMPOSITE_AMOUNT = 10369,
    ID_STATICBOX_ASSOCIATION = 10375,
    ID_TEXTCTRL_CC_NUM_GL = 10376,
    ID_TEXTCTRL_CC_NUM_CARTE = 10377,
    ID_TEXTCTRL_MV_CC_NOTE = 10000,
    ID_BUTTON_MV_CC_REPETITION = 10001,
    ID_TEXTCTRL_MV_INSTRUMENT = 10378,
    ID_LISTBOX_MV_INSTRUMENT = 10379,
    ID_BITMAPBUTTON_LETTRES_CATEGORIE = 10380,
    ID_TEXTCTRL_MV_CATEGORIE = 10381,
    ID_BITMAPBUTTON_ADD_CATEGORIE = 10382,
    ID_TREECTRL_CATEGORIES_MV = 10383,
    ID_TEXTCTRL_MV_BANK = 10384,
    ID_LISTBOX_MV_BANKS = 10385,
    ID_GRID_COMPOSITE_ITEMS = 10386,
    ID_TIMER_MV_START = 10387,
};

class MouvementCC : public DialogSkeleton<MouvementCC>
{
    DECLARE_DIALOG(MouvementCC, ID_MOUVEMENTCC);
    static constexpr bool WithIcon = true;
    ~MouvementCC() override;

    // mouvementcc.cpp: controls, set-up, the day, the OK rule, OK (Cancel is
    // the skeleton's).
    bool TransferDataToWindow() override;
    // Set-up 100 ms after the form shows: lists, tree, placement.
    void OnTimerStart(wxTimerEvent& event);
    void OnCalendarctrlDoubleClicked(wxCalendarEvent& event);
    void OnCalendarctrlDayChanged(wxCalendarEvent& event);
    void OnCalendarctrlMonthChanged(wxCalendarEvent& event);
    // The "Future transaction" warning for the day chosen, at OK.
    void WarnOfFutureDate();
    void OnCalendarctrlYearChanged(wxCalendarEvent& event);
    static bool IsDateInExercise(wxString date, long startYear, long startMonth, long endYear, long endMonth);
    void CheckOk();
    void OnBUTTONOkClick(wxCommandEvent& event);

    // mouvementcc_thirdparty.cpp: third party, instrument, client cheque bank.
    void OnTEXTCTRLMVTiersTextUpdated(wxCommandEvent& event);
    // The third party to record: the known name typed (in its own written
    // form), else the text as typed.
    wxString TierText() const;
    void OnLISTBOXMVTiersSelected(wxCommandEvent& event);
    void OnLbTiersRightUp(wxMouseEvent& event);
    void OnBITMAPBUTTONLettresTiersClick(wxCommandEvent& event);
    bool CheckTiers();
    void OnLISTBOXMVInstrumentSelected(wxCommandEvent& event);
    void OnTEXTCTRLMVInstrumentTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLMVBankTextUpdated(wxCommandEvent& event);
    void OnLISTBOXMVBanksSelected(wxCommandEvent& event);

    // mouvementcc_categories.cpp
    void OnTEXTCTRLMVCategorieTextUpdated(wxCommandEvent& event);
    void OnTREECTRLCategoriesMvSelChanged(wxTreeEvent& event);
    void OnTREECTRLCategoriesMvItemRightClick(wxTreeEvent& event);
    void OnBITMAPBUTTONLettresCategorieClick(wxCommandEvent& event);
    void OnBITMAPBUTTONAddCategorieClick(wxCommandEvent& event);
    static void PositionTreeItem(wxTreeCtrl* tree, wxString path);

    // mouvementcc_amounts.cpp: amount, ledger and card numbers, note,
    // transfers, composite amounts.
    void OnTEXTCTRLMVMontantTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLCCNumGLTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLCCNumCarteTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLMVCCNoteTextUpdated(wxCommandEvent& event);
    void OnBUTTONAccountToAccountClick(wxCommandEvent& event);
    int ProcessAccountToAccount();
    void OnBUTTONCompositeAmountClick(wxCommandEvent& event);
    // One element of gridCompositeItems written inside the caller's
    // transaction: inserted under the next reserved number, or updated.
    int RecordAddedDetailItem(int row);
    void RecordModifiedDetailItem(int row);

    // mouvementcc_recording.cpp: the glue to entry's recording functions,
    // card debit dates, the repetition's copies.
    int RecordCreation();
    int RecordModificationOfGlobalRecord();
    wxString GetCardDebitDate(wxString date, wxString account);
    int TraitementOperationCarte(wxString ordinal, long cutoff);
    void OnBUTTONMVCCRepetitionClick(wxCommandEvent& event);
    // The transaction as the repetition repeats it, from the fields.
    RepeatedTransaction RepetitionSource();
    // Writes the copies chosen in the repetition dialog, once the
    // transaction itself is recorded.
    void RecordRepetitionChosen();
    PendingRepetition chosenRepetition;
    wxString repetitionBaseDate; // the form's date when they were chosen

    // Controls
    wxStaticText* staticTextDate = nullptr;
    wxTextCtrl* textCtrlMVDate = nullptr;
    wxStaticText* staticTextMVOtherYear = nullptr;
    wxGenericCalendarCtrl* calendarCtrl = nullptr;
    wxButton* buttonAccountToAccount = nullptr;
    wxStaticText* staticTextTiers = nullptr;
    wxBitmapButton* bitmapButtonLettresTiers = nullptr;
    wxTextCtrl* textCtrlMVTiers = nullptr;
    wxListBox* listBoxMVTiers = nullptr;
    wxStaticText* staticTextMontant = nullptr;
    wxTextCtrl* textCtrlMVMontant = nullptr;
    wxButton* buttonCompositeAmount = nullptr;
    wxStaticBox* staticBoxAssociation = nullptr;
    wxStaticText* staticTextNumGL = nullptr;
    wxTextCtrl* textCtrlCCNumGL = nullptr;
    wxStaticText* staticTextNumCarte = nullptr;
    wxTextCtrl* textCtrlCCNumCarte = nullptr;
    wxTextCtrl* textCtrlMVCCNote = nullptr;
    wxButton* buttonMVCCRepetition = nullptr;
    wxStaticText* staticTextInstrument = nullptr;
    wxTextCtrl* textCtrlMVInstrument = nullptr;
    wxListBox* listBoxMVInstrument = nullptr;
    wxStaticText* staticTextCategorie = nullptr;
    wxBitmapButton* bitmapButtonLettresCategorie = nullptr;
    wxTextCtrl* textCtrlMVCategorie = nullptr;
    wxBitmapButton* bitmapButtonAddCategorie = nullptr;
    wxTreeCtrl* treeCtrlCategoriesMv = nullptr;
    wxStaticText* staticTextBank = nullptr;
    wxTextCtrl* textCtrlMVBank = nullptr;
    wxListBox* listBoxMVBanks = nullptr;
    wxGrid* gridCompositeItems = nullptr;
    wxButton* buttonOk = nullptr;
    wxButton* buttonCancel = nullptr;
    wxGridBagSizer* sizerColumns = nullptr;
    wxBoxSizer* sizerDate = nullptr;
    wxBoxSizer* sizerTiers = nullptr;
    wxBoxSizer* sizerTiersEntry = nullptr;
    wxBoxSizer* sizerMontant = nullptr;
    wxBoxSizer* sizerNote = nullptr;
    wxBoxSizer* sizerInstrument = nullptr;
    wxBoxSizer* sizerCategorie = nullptr;
    wxBoxSizer* sizerCategorieEntry = nullptr;
    wxBoxSizer* sizerBank = nullptr;
    wxStaticBoxSizer* sizerAssociation = nullptr;

    MouvementCCDTX dtx;

    // State
    wxSQLite3Database* database = nullptr;
    wxSQLite3Database* nextYearDatabase = nullptr;
    wxSQLite3Database* globalDatabase = nullptr;
    wxTimer timerStart;
    ChoixCompte* dialogChoixCompte = nullptr;
    ChoixCompteDTX* dtxChoixCompte = nullptr;
    std::unique_ptr<NameCompletion> tierCompletion;
    wxArrayString tierNames;     // what the third party field completes
    wxString prototypeShownFor;  // the known third party whose defaults the fields show
    wxTreeItemId categoryRoot;
    wxArrayString instrumentNames;
    wxArrayString instrumentSenses;
    wxArrayString otherAccounts;
    wxString initialDateOperation, initialInstrument, initialCompte, initialTier, initialMontant,
        initialCategorie, initialNote, initialCardNumber;
    wxString accountType;
    long bankInsertionPoint = 0;
    bool newThirdParty = false;
    int prototypeIndex = -1;
    wxRect categoryFieldRect;
    bool amountEmpty = true;
    bool amountValid = true;
    entry::TwinRow twin;
    bool isTransfer = false;
    bool transferRow = false; // the row opened is a stored side of a transfer (its other side found)
    bool modifying = false;
    wxDateTime formDate;
    wxString todayIso;
    bool tierFromList = false;
    wxString newOrdinal;
    wxString transferAccount;
    wxString groupInitialNote, groupInitialMontant;
    bool futureWarning = false;
    bool futureWarned = false; // the future-date warning came in this form
    bool dateChanged = false, tierChanged = false, amountChanged = false, instrumentChanged = false,
         categoryChanged = false, noteChanged = false, ledgerNumberChanged = false, cardNumberChanged = false;
    bool pendingCopiesExist = false;
    bool groupChanged = false;
    bool groupRow = false;
    wxString prototypeCategory;
    long dateYear = 0, dateMonth = 0, dateDay = 0;
    bool ledgerNumberValid = true;
    // The elements of a composite while the form holds it: grid rows edited
    // and added, Ordinals removed, since they were last written.
    wxArrayInt modifiedElements, addedElements;
    wxString globalOrdinal;  // the bank line of the composite held
    bool elementsChanged = false;
    wxString newTier;        // a third party met first in the element dialog
    long nextElementOrdinal = 0;
    wxArrayString deletedElements;
    int thirdPartyCount = 0;
    wxString separatorLine = "--------------------";
    int clickedTierRow = -1;
    int mostUsedShown = 0; // rows of the most-used block above the separator
    long lastCardNumber = 0;
    wxString tierCardNumber;
    // Writes of the form fields without their change handlers running.
    bool settingFields = false;

private:
    void SetQuietly(wxTextCtrl* field, const wxString& text);
    // The accounting date the chosen day and instrument give.
    wxString AccountingDateNow();
    // The ledger number to add to the frame's list once recorded.
    wxString pendingLedgerNumber;
    void EnableOk(bool enable);
    wxString StoredTerm(const wxString& shown) const;
    entry::Exercise ExerciseOf() const;
    // What the elements of the form's composite take from it.
    composite::GroupContext GroupContextOf(const wxString& reference) const;
    std::vector<composite::Element> ElementsAt(const wxArrayInt& rows) const;
    // Writes the changes of one opening of the composite dialog on a stored
    // row, bank line and elements together; false after a failure (shown).
    bool WriteStoredComposite(const wxString& reference, const wxString& instrument);
    int SeparatorRow() const;
    void ApplyPrototype(const wxString& name, bool fromPick);
    void ApplyLists(const entry::CreationResult& result, const entry::NewTransaction& t);
    void FillTiersList();
    // Every account of the year but the form's own, into otherAccounts.
    void ReadOtherAccounts();
    // Adds the category to the year's Categories when it is missing.
    void EnsureCategory(const wxString& category);
    // The field emptied and red, OK off: no day is chosen.
    void WithdrawDate();
    // The account a transfer credits, from the account chooser; false when
    // the chooser is cancelled.
    bool ChooseAccountToCredit(wxString* account);
    // The form becomes a transfer to the account: its twin row credits it.
    void TransferTo(const wxString& account);
    bool IsLifeInsurance(const wxString& account);
    // What the credit of a life insurance account is, asked: its investment
    // category, created when missing; false when the question is cancelled.
    bool AskInvestmentCategory(wxString* category);
    // The character chosen in the letter picker opened above a column of the
    // form, 0 for none.
    int PickLetter(const wxWindow* column);
    // A number field refusing the key typed: "Digits only", the field back to
    // the text kept.
    void RefuseKey(wxTextCtrl* field, const wxString& kept);
    // The OK rule run again: false while the fields are not recordable.
    bool Recordable();
};
