/*
 * Declares a single dialog class whose handlers share its controls, the criteria picked in them
 * and the rows found. The choices on offer arrive in lists; DisplayCollectedElements puts them in
 * the controls, a handler turns a click into one of the selected fields, and CheckOk follows.
 * Accounts, third parties and categories each have a plain control and a tree of groups feeding
 * the same field, and a check box decides which of the two is visible. The loading flag mutes the
 * tree selection handlers while code rebuilds or unselects a tree.
 */
#pragma once
// The query dialog: transactions found by period, account, third party,
// instrument, category, amount, reconciliation and note, in one year or
// all, totalled, sorted and exported. It reads the year files through
// read-only connections of its own (query/query_engine.h) and writes
// nothing to the books; only the groups managers of its plus buttons and
// the export the user names write.

#include "foundation/dialogskeleton.h"
#include "query/datedtx.h"
#include "query/interrodtx.h"
#include "query/query_engine.h"

#include <wx/timer.h>
#include <wx/treectrl.h>

#include <functional>
#include <vector>

class Date;
class TransactionList;
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxListEvent;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxBoxSizer;

// Each value is written out, so a new id put between two others shifts none of them. The numbers
// must stay distinct, because events of the dialog's children are told apart by them.
enum InterroIds
{
    ID_INTERRO = 10303,
    ID_RADIOBUTTON_CURRENT_YEAR = 10304,
    ID_RADIOBUTTON_SELECTED_YEAR = 10305,
    ID_RADIOBUTTON_ALL_YEARS = 10306,
    ID_BITMAPBUTTON_PERIOD_START = 10307,
    ID_TEXTCTRL_PERIOD_START = 10308,
    ID_BITMAPBUTTON_PERIOD_END = 10309,
    ID_TEXTCTRL_PERIOD_END = 10310,
    ID_BITMAPBUTTON_CLEAR_PERIOD = 10311,
    ID_BITMAPBUTTON_INTERRO_EXCEL = 10312,
    ID_LISTBOX_MONTHS_OR_YEARS = 10313,
    ID_LISTBOX_ACCOUNTS = 10314,
    ID_TREECTRL_GROUPED_ACCOUNTS = 10315,
    ID_CHECKBOX_GROUPED_ACCOUNTS = 10316,
    ID_BITMAPBUTTON_PLUS_ACCOUNTS = 10317,
    ID_BITMAPBUTTON_TIERS_LETTER = 10318,
    ID_LISTBOX_TIERS = 10319,
    ID_TREECTRL_GROUPED_TIERS = 10320,
    ID_CHECKBOX_GROUPED_TIERS = 10321,
    ID_BITMAPBUTTON_PLUS_TIERS = 10322,
    ID_LISTBOX_INSTRUMENTS = 10323,
    ID_BITMAPBUTTON_CATEGORIES_LETTER = 10324,
    ID_TREECTRL_CATEGORIES = 10325,
    ID_TREECTRL_GROUPED_CATEGORIES = 10326,
    ID_CHECKBOX_GROUPED_CATEGORIES = 10327,
    ID_BITMAPBUTTON_PLUS_CATEGORIES = 10328,
    ID_TEXTCTRL_MONTANT = 10329,
    ID_RADIOBUTTON_EQUAL = 10330,
    ID_RADIOBUTTON_LESS_THAN = 10331,
    ID_RADIOBUTTON_MORE_THAN = 10332,
    ID_RADIOBUTTON_RECONCILED = 10333,
    ID_RADIOBUTTON_NOT_RECONCILED = 10334,
    ID_RADIOBUTTON_RECONCILED_ALL = 10335,
    ID_TEXTCTRL_QUERY_NOTE = 10336,
    ID_LISTCTRL_RESULTS = 10337,
    ID_TIMER_INTERRO_START = 10338,
    ID_MENU_TOTALIZE = 10339,
};

// The control pointers start as null and the criteria handlers use them without a test, so the
// controls have to exist before any handler, InitializeSelections or DisplayCollectedElements
// runs.
class Interro : public DialogSkeleton<Interro>
{
    DECLARE_DIALOG(Interro, ID_INTERRO);
    static constexpr long DefaultStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX
                                      | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
    static constexpr bool WithIcon = true;

    ~Interro() override;

    bool TransferDataToWindow() override;

    // Set-up, Cancel, close, clear.
    void OnTimerStart(wxTimerEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnBITMAPBUTTONClearPeriodClick(wxCommandEvent& event);

    // Periods.
    void OnRADIO_BUTTONCurrentYearSelected(wxCommandEvent& event);
    void OnRADIO_BUTTONSelectedYearSelected(wxCommandEvent& event);
    void OnRADIO_BUTTONAllYearsSelected(wxCommandEvent& event);
    void OnLISTBOXMonthsOrYearsSelected(wxCommandEvent& event);
    void OnBITMAPBUTTONPeriodStartClick(wxCommandEvent& event);
    void OnBITMAPBUTTONPeriodEndClick(wxCommandEvent& event);
    void CurrentExerciseSetting();
    void LoadParameterTables();

    // Query.
    void CheckOk();
    void OnOkClick(wxCommandEvent& event);
    void LaunchQuery();

    // Criteria.
    void OnLISTBOXAccountsSelected(wxCommandEvent& event);
    void OnTREECTRLInterroGroupedAccountSelChanged(wxTreeEvent& event);
    void OnTREECTRLInterroGroupedAccountItemRightClick(wxTreeEvent& event);
    void OnCHECKBOXInterroGroupedAccountsClick(wxCommandEvent& event);
    void OnBITMAPBUTTONInterroPlusAccountsClick(wxCommandEvent& event);
    void OnBITMAPBUTTONIOnterroTiersClick(wxCommandEvent& event);
    void OnLISTBOXITTiersSelected(wxCommandEvent& event);
    void OnTREECTRLInterroGroupedTiersSelChanged(wxTreeEvent& event);
    void OnTREECTRLInterroGroupedTiersItemRightClick(wxTreeEvent& event);
    void OnCHECKBOXInterroGroupedTiersClick(wxCommandEvent& event);
    void OnBITMAPBUTTONInterroPlusTiersClick(wxCommandEvent& event);
    void OnLISTBOXITInstrumentsSelected(wxCommandEvent& event);
    void OnBITMAPBUTTONInterroCatClick(wxCommandEvent& event);
    void OnTREECTRLInterroCategoriesSelChanged(wxTreeEvent& event);
    void OnTREECTRLInterroCategoriesRightClick(wxTreeEvent& event);
    void OnTREECTRLInterroGroupedCategoriesSelChanged(wxTreeEvent& event);
    void OnTREECTRLInterroGroupedCategoriesItemRightClick(wxTreeEvent& event);
    void OnCHECKBOXInterroGroupedCategoriesClick(wxCommandEvent& event);
    void OnBITMAPBUTTONInterroPlusCategoriesClick(wxCommandEvent& event);
    void OnTEXTCTRLMontantTextUpdated(wxCommandEvent& event);
    void OnCriterionOption(wxCommandEvent& event);
    void OnMonthRightDown(wxMouseEvent& event);
    void OnLISTBOXAccountsRightDown(wxMouseEvent& event);
    void OnLISTBOXITTiersRightDown(wxMouseEvent& event);
    void OnInstrumentRightDown(wxMouseEvent& event);
    void OnTEXTCTRLMontantRightDown(wxMouseEvent& event);
    // Delete (without modifiers) in a criterion's list or tree runs deselect.
    static void OnDeleteKey(wxWindow* criterion, std::function<void()> deselect);
    // Needs lists to be filled first. It also sets the four tree roots, which the group handlers
    // and the category letter search depend on.
    void DisplayCollectedElements();
    void InitializeSelections();
    // Empties only lists; the controls go on showing their old rows until DisplayCollectedElements
    // runs again.
    void ClearTables();
    // This and its two siblings swap a plain control for its tree of groups and drop what was
    // selected. They take the state as an argument, so InitializeSelections can call them without
    // a click.
    void ProcessGroupedAccountsClick(bool ticked);
    void ProcessGroupedTiersClick(bool ticked);
    void ProcessGroupedCategoriesClick(bool ticked);

    // Results.
    void OnLISTCTRLMouvmentsRightClick(wxListEvent& event);
    void OnLISTCTRLTotalize(wxCommandEvent& event);
    void OnLISTCTRLColClick(wxListEvent& event);
    void OnBITMAPBUTTONInterroExcelClick(wxCommandEvent& event);
    void TotalizeSelectedRows(long* debits, long* credits);

    // The year files the shown period needs (none: "Select" without a year).
    wxArrayString PeriodFiles() const;
    // The bounds of the shown period.
    query::Period QueryPeriod() const;

    // Input of the dialog. The group managers and the translation of instruments test its pointers
    // for null first, and do without that feature when one is unset.
    InterroDTX dtxInterro;

    // Period.
    wxStaticBox* staticBoxPeriod = nullptr;
    wxRadioButton* radioButtonCurrentYear = nullptr;
    wxRadioButton* radioButtonSelectedYear = nullptr;
    wxRadioButton* radioButtonAllYears = nullptr;
    wxBitmapButton* bitmapButtonPeriodStart = nullptr;
    wxTextCtrl* textCtrlPeriodStart = nullptr;
    wxBitmapButton* bitmapButtonPeriodEnd = nullptr;
    wxTextCtrl* textCtrlPeriodEnd = nullptr;
    wxBitmapButton* bitmapButtonClearPeriod = nullptr;
    wxBitmapButton* bitmapButtonExcel = nullptr;
    wxStaticText* staticMonthOrYear = nullptr;
    wxListBox* listBoxMonthsOrYears = nullptr;
    // Criteria.
    wxStaticText* staticAccount = nullptr;
    wxStaticText* staticGroupedAccounts = nullptr;
    wxListBox* listBoxAccounts = nullptr;
    wxTreeCtrl* treeCtrlGroupedAccounts = nullptr;
    wxCheckBox* checkBoxGroupedAccounts = nullptr;
    wxBitmapButton* bitmapButtonPlusAccounts = nullptr;
    wxStaticText* staticTiers = nullptr;
    wxStaticText* staticGroupedTiers = nullptr;
    wxBitmapButton* bitmapButtonTiersLetter = nullptr;
    wxListBox* listBoxTiers = nullptr;
    wxTreeCtrl* treeCtrlGroupedTiers = nullptr;
    wxCheckBox* checkBoxGroupedTiers = nullptr;
    wxBitmapButton* bitmapButtonPlusTiers = nullptr;
    // Number of third parties kept from the chooser of similar names, shown only when more than
    // one is left; otherwise blank.
    wxStaticText* staticItemCount = nullptr;
    wxStaticText* staticInstrument = nullptr;
    wxListBox* listBoxInstruments = nullptr;
    wxStaticText* staticCategory = nullptr;
    wxStaticText* staticGroupedCategories = nullptr;
    wxBitmapButton* bitmapButtonCategoriesLetter = nullptr;
    wxTreeCtrl* treeCtrlCategories = nullptr;
    wxTreeCtrl* treeCtrlGroupedCategories = nullptr;
    wxCheckBox* checkBoxGroupedCategories = nullptr;
    wxBitmapButton* bitmapButtonPlusCategories = nullptr;
    wxTextCtrl* textCtrlMontant = nullptr;
    // The default of the three comparisons, set again when the amount is emptied. All three are
    // disabled while there is no amount to compare with.
    wxRadioButton* radioButtonEqual = nullptr;
    wxRadioButton* radioButtonLessThan = nullptr;
    wxRadioButton* radioButtonMoreThan = nullptr;
    wxRadioButton* radioButtonReconciled = nullptr;
    wxRadioButton* radioButtonNotReconciled = nullptr;
    wxRadioButton* radioButtonReconciledAll = nullptr;
    wxTextCtrl* textCtrlQueryNote = nullptr;
    wxStaticText* staticGreyedHint = nullptr;
    wxStaticText* staticDeselectHint = nullptr;
    wxButton* buttonOk = nullptr;
    // Kept so that a hint can be shown or hidden through the sizer that lays it out.
    wxBoxSizer* sizerDialog = nullptr;
    TransactionList* listCtrlResults = nullptr;

    // Years and period.
    wxString baseFilePrefix;
    wxArrayString yearFiles; // the year files of the data folder, sorted
    wxArrayString yearLabels;
    bool twoYearExercise = false;
    wxString currentExerciseLabel;
    wxString queryExerciseLabel;
    int periodMode = 0;
    // Minus one stands for no month chosen, as after a right click in the list.
    int selectedMonth = -1;
    wxDateTime rangeStart, rangeEnd;
    wxString periodStartIso, periodEndIso;
    Date* dialogDateStart = nullptr;
    Date* dialogDateEnd = nullptr;
    DateDTX dtxDate;

    // Criteria collected.
    wxArrayString selectedAccounts;
    // The one name clicked in the plain list. It is cleared when the view switches between names
    // and groups.
    wxString selectedTier;
    // The names chosen: those similar to selectedTier, or the members of the selected group.
    wxArrayString selectedTiers;
    // The English term when the label shown is found in the table of local terms, otherwise the
    // label itself; empty when no instrument is selected.
    wxString selectedInstrument;
    // Full names in the form parent:child. A parent picked in the plain tree is replaced here by
    // its children.
    wxArrayString selectedCategories;
    // Type of the account last picked in the plain list; the instruments offered are read by it.
    wxString instrumentsAccountType;
    // The groups manager receives pointers into this member and changes the group rows in place,
    // so it must not be replaced while that manager is open.
    query::CriteriaLists lists;
    // Ids belong to one filling of a tree. Each has to be stored anew after GenerateTree, or
    // comparisons with an item's parent would use a stale id.
    wxTreeItemId categoriesRoot, groupedCategoriesRoot, groupedTiersRoot, groupedAccountsRoot;

    // Results.
    Movements results;
    wxString sortColumn;
    wxString sortDirection;
    bool greyedRowsShown = false;
    bool lastQueryOrdered = true;

    // Owned by the dialog, which receives its events under this id; destroying the member stops
    // the timer.
    wxTimer timerStart{this, ID_TIMER_INTERRO_START};

private:
    void EmptyResults();
    void ShowResults(const std::vector<std::size_t>* order);
    void SetRange(const wxDateTime& start, const wxDateTime& end);
    wxString CurrentFile() const;
    void FillMonths();
    // The kind is an int because its enum is local to the criteria source: 0 for categories, 1 for
    // third parties, 2 for accounts.
    void ShowGroupsManager(int kind);
    void RebuildGroupTree(int kind);
    // True while code, not the user, changes a tree. The tree selection handlers then return at
    // once and leave the criteria alone.
    bool loading = false;
};
