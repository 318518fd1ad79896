#pragma once
// The main frame: the one window of the program and everything the running
// program knows outside its databases. Its command handlers are member
// functions defined in the folder of their subsystem (accounts_*.cpp files).

#include <wx/dynarray.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/textfile.h>
#include <wx/timer.h>
#include <wx/wxsqlite3.h>

#include <functional>
#include <vector>

#include "app/accounts_ids.h"
#include "listactions/deletion.h"
#include "view/filler.h"
#include "view/transactionlist.h"

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxDC;
class wxGridSizer;
class wxHtmlHelpController;
class wxLocale;
class wxMenu;
class wxMenuBar;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;

class MouvementCC;
class MouvementCCDTX;
class MouvementCT;
class MouvementCTDTX;
class GestionComptes;
class GestionComptesDTX;
class Categories;
class CategoriesDTX;
class GestionTiers;
class GestionTiersDTX;
class Instruments;
class InstrumentsDTX;
class Report;
class ReportDTX;
class Information;
class Rapprochement;
class RapprochementDTX;
class NewVersion;
class VersionCheck;

class Accounts : public wxFrame
{
    wxDECLARE_CLASS(Accounts);
    wxDECLARE_EVENT_TABLE();

public:
    // Copy of one transaction row, for the one-level Undo.
    struct mouvementSave
    {
        wxString ordinal;
        wxString compte;
        wxString dateComptabilisation;
        wxString dateOperation;
        wxString instrument;
        wxString tier;
        wxString debitCredit;
        wxString montant;
        long montantCents = 0;
        wxString categorie;
        wxString rapprochement;
        wxString note;
    };

    Accounts();
    Accounts(wxWindow* parent, wxWindowID id = ID_ACCOUNTS, const wxString& caption = wxEmptyString,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 500),
             long style = wxDEFAULT_FRAME_STYLE);
    ~Accounts() override;

    // ---- Application shell: construction, menus, command zone, start-up, close
    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_ACCOUNTS, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 500),
                long style = wxDEFAULT_FRAME_STYLE);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();
    void EnableControls();
    // Today's date and the texts derived from it (Init takes the clock).
    void SetToday(const wxDateTime& today);
    // The widths and heights that reports and the transaction form take
    // from the reference lists, measured in dc's font.
    void MeasureListTexts(wxDC& dc);
    // The same in the frame's own text measure, for a report about to use
    // them.
    void MeasureListTexts();
    // Only the height of a line of text (paintValue2).
    int MeasureLineHeight(wxDC& dc);
    int MeasureLineHeight();

    void TimerStart();
    void CheckMenus(wxSQLite3Database* yearDb);
    void CloseApplication();
    // The end of the close sequence without its question: frees the
    // connections, the locale and the notice window.
    void ReleaseResources();
    // Ends the statements the frame's own result sets hold; never throws.
    void FinalizeResultSets();
    void CloseOpenReports();
    wxString GetEnv(const wxString& name);
    // The frame has been destroyed and waits for the toolkit to delete it.
    bool IsClosing() const;

    void OnCloseWindow(wxCloseEvent& event);
    void OnPAINT(wxPaintEvent& event);
    void OnTIMERStart(wxTimerEvent& event);
    void OnMENUITEMAideClick(wxCommandEvent& event);

    // ---- Shell dialogs and preferences
    void OnMENUITEMAProposClick(wxCommandEvent& event);
    void OnMENUITEMGestionPreferencesClick(wxCommandEvent& event);

    // ---- Databases and fiscal years
    bool InitDB(const wxString& yearFile, wxSQLite3Database* connection);
    bool InitGlobalDB(const wxString& globalFile);
    bool GetBasicDataFromGlobalDB();
    bool StartDataBase(wxString folder);
    void LoadTables(wxSQLite3Database* yearDb);
    bool ProcessExercise(wxString label, wxString file, wxString account);
    // Steps of StartDataBase: the list and the window's layout, the first
    // display of the year, the prompt for a first account, the most-used
    // third parties.
    void CreateTransactionList();
    void ShowYearAtStart();
    void AskForFirstAccount();
    void RefreshMostUsedTiers();
    bool SynchronizeBases(wxSQLite3Database* yearDb, wxString nextFile, wxString nextLabel,
                          wxString* report);
    wxString CheckAccountReconciliation(wxSQLite3Database* database, wxString accountName);
    int UpdateVersion(const wxString& versionText);
    bool CreateBaseForNextExercise(wxString newFile, wxString sourceFile, wxString newLabel,
                                   wxString sourceLabel, bool ask);
    void RemoveNextYearTransactionsFromLcMouvements();
    void RecordSoldeReleveInNextExercise(wxString account, wxString date, wxString balance);
    void CreateNextYearBudget(wxString account);
    wxString GetDrive(wxString path);

    // The "Year" menu opening: the year chooser once the menu is closed.
    void OnMENUChoixAnneeUpdate(wxUpdateUIEvent& event);
    // The year chooser, then the year chosen opened.
    void ChooseYear();
    bool choosingYear = false;
    void OnMENUITEMGestionNouvelleAnneePullPrecedingYearBalancesClick(wxCommandEvent& event);
    void OnMENUITEMGestionNouvelleAnneeCreationBaseClick(wxCommandEvent& event);
    void OnMENUITEMGestionNouvelleAnneeUpdateBaseClick(wxCommandEvent& event);
    void OnMENUITEMCloseBooksClick(wxCommandEvent& event);
    void OnMENUITEMGestionAutreBaseClick(wxCommandEvent& event);
    void OnMENUITEMGestionCreateNewBaseClick(wxCommandEvent& event);
    void OnMENUITEMGestionImportBaseClick(wxCommandEvent& event);
    void OnMENUITEMDBLocationClick(wxCommandEvent& event);

    // ---- Accounts and account groups
    long CalculEncoursCarte(wxSQLite3ResultSet& rows);
    long UpdateEncoursCarte(wxButton* button, wxString sense, long amount);

    void OnMENUITEMGestionComptesClick(wxCommandEvent& event);
    void OnMENUITEMCreditcardsClick(wxCommandEvent& event);
    void OnMENUITEMGestionAccountsGroupsClick(wxCommandEvent& event);
    void OnMENUITEMGestionThirdPartiesGroupsClick(wxCommandEvent& event);
    void OnMENUITEMGestionComptesChequesConsolidesClick(wxCommandEvent& event);
    void OnMENUITEMUpdateLoanLimitClick(wxCommandEvent& event);
    void OnBUTTONEncoursCarteClick(wxCommandEvent& event);

    // ---- Account view
    wxString LoadCompteCourant(wxString account, wxString baseFileName);
    wxString LoadComptePret(wxString account, wxString baseFileName);
    wxString LoadCompteTitres(wxString account);
    void LoadCompteConsolidation(wxString account);
    void BuildCommandZone(wxString account, wxString type);
    void SetHeaderFont(wxSizer* sizer, const wxFont& font);
    // Gives the four command buttons the screen's width, or their caption's
    // in their font, and the search box room for its text; fits again once
    // GTK has drawn the window with its new fonts.
    void FitCommandButtons();
    void FitCommandButtonsAfterPaint(wxPaintEvent& event);
    void LearnButtonChrome();
    // After a larger frame font: back to the size before it when the command
    // zone is wider than the screen.
    void CheckCommandZoneFits();
    void ShowStatusText(const wxString& text);
    // The display horizon and the settings of a current account (for a
    // securities account, its type, bank and associated account).
    void GetAccountData(wxString account, wxString label, wxString horizon, bool securities);
    // Lists the account slot's rows up to latestDate in the order orderBy
    // points to; false when there was none (the list is then emptied and the
    // balances show the opening balance).
    bool SortAndDisplayTransactionsCC(wxString accountSlot, wxString accountType, long openingBalance,
                                      bool showTotalsToDate, wxString* orderBy, wxString latestDate,
                                      bool fillFlag, wxString query);
    // Re-lists the shown account after a change inside the list.
    void RefreshDisplay(wxString accountText, wxString horizon, bool presentationFlag, bool showTotalsToDate);
    void SetSoldes(wxString accountType, long toDate, long projected, long reconciled);
    void AdjustColour(long row, bool future);
    void SortAndDisplayTransactionsCT(wxString orderBy);
    void Search(wxString text);
    // The horizon a view of this type takes: today + daysInAdvance for
    // checking accounts and consolidated views of the current year, else none.
    wxString HorizonFor(const wxString& type) const;
    // The open fiscal year's last day (day 31 of its last month, which sorts
    // after each of its days); "9999-99-99" while the months are unknown.
    wxString LastDayOfYear() const;
    // The list again from the rows read last, sorted by sortOrder, without a
    // query; false when there are none to re-sort.
    bool ResortListedMovements();
    // Starts the refresh timer for a shown "Checking Pro" account when the
    // refresh folder exists, stops it otherwise.
    void UpdateRefreshTimer();

    void OnBUTTONOrdonnerClick(wxCommandEvent& event);
    void OnBUTTONComptesClick(wxCommandEvent& event);
    void OnComboBoxSearchSelected(wxCommandEvent& event);
    void OnComboBoxSearchTextUpdated(wxCommandEvent& event);
    void OnComboBoxSearchSearchEnter(wxCommandEvent& event);
    void OnBUTTONSearchClick(wxCommandEvent& event);
    void OnBITMAPBUTTONApplicationMinusClick(wxCommandEvent& event);
    void OnBITMAPBUTTONApplicationPlusClick(wxCommandEvent& event);
    void OnBITMAPBUTTONTransctionsMinusClick(wxCommandEvent& event);
    void OnBITMAPBUTTONTransactionsPlusClick(wxCommandEvent& event);
    void OnLISTCTRLColClick(wxListEvent& event);
    void OnCCAssocieLeftUp(wxMouseEvent& event);
    void OnSoldeEngageLeftUp(wxMouseEvent& event);
    void OnComboSearchEnterWindow(wxMouseEvent& event);
    void OnTEXTCTRLSearchSetFocus(wxFocusEvent& event);

    // ---- Transaction entry
    void OnBITMAPBUTTONNouveauMouvementClick(wxCommandEvent& event);

    // ---- Transaction list actions
    void OnBUTTONUndoClick(wxCommandEvent& event);
    void OnLISTCTRLMouvmentsRightClick(wxListEvent& event);
    // The list from the keyboard: the Menu key and Shift+F10 open the
    // selected row's menu, Delete deletes it, Ctrl+Z undoes a deletion.
    void OnListKeyDown(wxKeyEvent& event);
    void OnListContextMenu(wxContextMenuEvent& event);
    void OpenRowMenuFromKeyboard();
    void OnLISTCTRLModifyRepeat(wxCommandEvent& event);
    void OnLISTCTRLMoveDelete(wxCommandEvent& event);
    void OnLISTCTRLDeleteUngroup(wxCommandEvent& event);
    void OnLISTCTRLTotalize(wxCommandEvent& event);
    // Sums the Debit and the Credit cells of the selected transaction rows
    // (summary lines left out), in cents.
    void TotalizeSelectedRows(long* debits, long* credits);
    // After the list row at row was removed: the "Totals" and "Net" lines
    // and the stripes below it; amount is the removed row's signed cents and
    // deletedMouvement.debitCredit its sense.
    void LineRemovalPostProcessing(int row, long amount);

    // ---- Third parties, payment instruments and banks
    void LoadInstruments(wxString accountType);
    // After a reference-list dialog: the shown account, and the remembered
    // defaults of the third parties, read again.
    void RedisplayAccount();
    void ReloadPrototypes();

    void OnMENUITEMGestionTiersClick(wxCommandEvent& event);
    void OnMENUITEMMostFrequentThirdPartiesClick(wxCommandEvent& event);
    void OnMENUITEMGestionPrototypesClick(wxCommandEvent& event);
    void OnMENUITEMGestionInstrumentsClick(wxCommandEvent& event);
    void OnMENUITEMGestionBanksClick(wxCommandEvent& event);

    // ---- Categories and VAT classes
    void OnMENUITEMGestionCategoriesClick(wxCommandEvent& event);
    void OnMENUITEMCategoriesGroupsClick(wxCommandEvent& event);

    // ---- Pending and recurring transactions
    void ProcessMouvementsEnAttente();
    // Moves transactions between the booked and the pending table after the
    // latest date shown changed (ISO dates).
    void SyncMouvementsEnAttente(wxString oldCutoff, wxString newCutoff);

    void OnMENUITEMGestionTransactionsFuturesClick(wxCommandEvent& event);

    // ---- Securities and portfolio
    void UpdateActiveShares();
    void UpdateSharesPositions();
    // The securities form for the shown securities account: a new operation,
    // or the operation of the list row clickedRow (modify or repeat).
    void NewSecuritiesTransaction();
    void ModifySecuritiesTransaction(bool repeat);
    // Every share list of the frame read again from Titres, in name order.
    void ReloadShareLists();

    void OnMENUITEMGestionTitresClick(wxCommandEvent& event);
    void OnMENUITEMRapportHistoriqueCompteTitresClick(wxCommandEvent& event);
    void OnMENUITEMRapportPortefeuilleTitresClick(wxCommandEvent& event);

    // ---- Bank reconciliation
    void OnMENUITEMGestionReconcileClick(wxCommandEvent& event);
    void OnCHECKBOXPresentationReleveClick(wxCommandEvent& event);
    void OnTimerRap(wxTimerEvent& event);
    void OnLISTCTRLMouvmentsMiddleClick(wxListEvent& event);
    void OnLISTCTRLReconcile(wxCommandEvent& event);
    void OnLISTCTRLInsert_r(wxCommandEvent& event);
    void OnBUTTONValiderSoldeLeftDown(wxMouseEvent& event);
    void OnBUTTONValiderSoldeRightUp(wxMouseEvent& event);
    // The button pressed from the keyboard: validation after a question.
    void OnBUTTONValiderSoldeKey(wxCommandEvent& event);
    // The statement date of the shown account and the caption of its check box.
    void SetReleveBancaireCutoff(long statementDay, bool modifiable);
    // Whether the account has rows dated before limit that are not validated.
    bool CheckUnmatchedPrecedingMonthTransactions(wxSQLite3Database* database, wxString account,
                                                  wxString limit);
    // Ticks or unticks one row of the list (a composite's bank line with its
    // elements).
    void ProcessReconcileClick(long row, int column);
    // The statement presentation: the shown account's rows up to the end of
    // last month still to be ticked, by instrument.
    void DisplayReleveBancaire();

    // ---- Query
    void OnBUTTONInterroClick(wxCommandEvent& event);

    // ---- Reports
    void OnMENUITEMRapportParCategorieClick(wxCommandEvent& event);
    void OnMENUITEMRapportParTiersClick(wxCommandEvent& event);
    void OnMENUITEMRapportBudgetClick(wxCommandEvent& event);
    void OnMENUITEMReleveDeCompteClick(wxCommandEvent& event);
    void OnMENUITEMRapportGlobalClick(wxCommandEvent& event);

    // ---- Budgets
    void OnMENUITEMGestionBudgetModifyClick(wxCommandEvent& event);
    void OnMENUITEMGestionBudgetCreateFromScratchClick(wxCommandEvent& event);
    void OnMENUITEMGestionBudgetCreateFromLastYearClick(wxCommandEvent& event);
    // The empty budget of the command "Create with manual entry of amounts".
    void GenerateEmptyBudget();
    // The account a budget command works on: the only current account, or
    // one picked among the checking accounts; empty when the user gave up.
    wxString ChooseBudgetAccount();
    // Opens the budget editor on the account.
    void ShowBudgetEditor(const wxString& account);

    // ---- Printing and export
    void OnMENUITEMGestionExportExcelClick(wxCommandEvent& event);
    void OnBITMAPBUTTONImprimerClick(wxCommandEvent& event);
    void OnBITMAPBUTTONExcelClick(wxCommandEvent& event);

    // ---- QIF import
    void OnMENUITEMGestionImportQifClick(wxCommandEvent& event);

    // ---- Association ledger and members
    void OnMENUITEMAssociationGeneralLedgerClick(wxCommandEvent& event);
    void OnMENUITEMAssociationMembershipClick(wxCommandEvent& event);
    // The association's fee category as the preferences hold it now (a
    // rename in the category manager changes it), kept in
    // categorieCotisation; on a failure to read, the last one known.
    wxString FeeCategory();

    // ---- Update check and version migration
    // Ends the check running, if any, and starts a new one polled by the
    // new-version timer every periodMs.
    void StartVersionCheck(int periodMs);
    // After a completed download: recounts the shares, migrates the global
    // base, upgrades every year file, records the version, closes the frame.
    void InstallNewVersion();
    // Migrates the global base, reporting a failure; false when it failed.
    bool MigrateGlobalDB();
    void OnTimerNewVersion(wxTimerEvent& event);
    void OnMENUITEMCheckUpdateClick(wxCommandEvent& event);

    // ======================================================================
    // Members. Pointers to windows are destroyed by the toolkit or by the
    // member function that made them, never by the destructor.

    // Controls of the window (CreateControls sets them)
    wxMenu* menuAnnee;
    wxMenu* menuGestion;
    wxMenu* menuRapports;
    wxMenu* menuAssociation;
    wxMenu* menuAPropos;
    wxMenu* menuAide;
    wxBoxSizer* sizerFrame;
    wxGridBagSizer* sizerCommandZone;
    wxBoxSizer* sizerHeaderRow;
    wxBoxSizer* sizerHeaderLine;
    wxStaticText* staticAccountName;
    wxStaticText* staticHeader2;
    wxStaticText* staticHeader3;
    wxStaticText* staticHeader4;
    wxStaticText* staticCCAssocie;
    wxStaticBox* staticBoxOptions;
    wxStaticText* staticInfo;
    wxCheckBox* checkBoxPreviousMonth;
    wxGridSizer* sizerButtons;
    wxButton* buttonInterro;
    wxButton* buttonOrdonner;
    wxButton* buttonUndo;
    wxButton* buttonComptes;
    wxBoxSizer* sizerEntry;
    wxCheckBox* checkBoxPresentationReleve;
    wxGridSizer* sizerEntryGrid;
    wxBitmapButton* bitmapButtonNouveauMouvement;
    wxButton* buttonValiderSolde;
    wxBoxSizer* sizerBalances;
    wxStaticBox* staticBoxBalances;
    wxStaticBoxSizer* sizerBalancesBox;
    wxGridBagSizer* sizerBalancesGrid;
    wxStaticText* staticSoldeEngage;
    wxStaticText* staticCaptionToCome;
    wxStaticText* staticCaptionProjected;
    wxStaticText* staticCaptionReconciled;
    wxStaticText* staticSoldeToDate;
    wxStaticText* staticSoldeToCome;
    wxStaticText* staticSoldeProjected;
    wxStaticText* staticSoldeReconciled;
    wxBoxSizer* sizerCardUse;
    wxStaticText* staticEncoursCarte;
    wxButton* buttonEncoursCarte;
    wxBoxSizer* sizerStatus;
    wxStaticText* staticStatus;
    wxStaticBox* staticBoxSearch;
    wxComboBox* comboBoxSearch;
    wxStaticText* staticSearchHelp;
    wxButton* buttonSearch;
    wxBitmapButton* bitmapButtonImprimer;
    wxBitmapButton* bitmapButtonExcel;
    wxStaticBox* staticBoxFontSize;
    wxStaticBox* staticBoxGeneral;
    wxStaticBoxSizer* sizerGeneral;
    wxBitmapButton* bitmapButtonApplicationMinus;
    wxBitmapButton* bitmapButtonApplicationPlus;
    wxStaticBox* staticBoxTransactions;
    wxStaticBoxSizer* sizerTransactions;
    wxBitmapButton* bitmapButtonTransactionsMinus;
    wxBitmapButton* bitmapButtonTransactionsPlus;
    wxStaticText* staticListTitle;
    wxBoxSizer* sizerList;
    wxMenuBar* menuBar;
    // The transactions list: fill and edit it through its rows (view/transactionlist.h).
    TransactionList* listCtrlMouvements;

    // Databases and result sets
    wxSQLite3Database* db;
    wxSQLite3Database* globalDb;
    wxSQLite3Database* lastYearDb;
    wxSQLite3ResultSet resultSetStart;
    wxSQLite3ResultSet resultSet;
    wxSQLite3ResultSet resultSetCompte;
    wxString sqlQuery;
    wxString baseQuery;
    wxString sqlQuery2;

    // Dialogs and windows held by the frame
    MouvementCC* dialogMouvementCC;
    MouvementCCDTX* dtxMouvementCC;
    MouvementCT* dialogMouvementCT;
    MouvementCTDTX* dtxMouvementCT;
    GestionComptes* dialogGestionComptes;
    GestionComptesDTX* dtxGestionComptes;
    Categories* dialogCategories;
    CategoriesDTX* dtxCategories;
    GestionTiers* dialogGestionTiers;
    GestionTiersDTX* dtxGestionTiers;
    Instruments* dialogInstruments;
    InstrumentsDTX* dtxInstruments;
    Report* windowReport;
    ReportDTX* dtxReport;
    Information* windowInformation;
    Rapprochement* dialogRapprochement;
    RapprochementDTX* dtxRapprochement;
    wxLocale* locale;
    wxHtmlHelpController* helpController;
    // The help book of the interface language, found by the start-up; the
    // controller reads it when Help is first opened.
    wxString helpBookFile;
    // The update check of this start, and the window of a download it led to
    // (made only when the user asks for the download).
    VersionCheck* versionCheck = nullptr;
    NewVersion* newVersion;
    wxWindow* newVersionWindow;

    // Program, folders and files
    wxString dataFolder;
    wxString appName;
    int appNameLength;
    wxString exerciseBaseFile;
    wxString lastYearBaseFile;
    wxString globalBaseFile;
    wxString catalogFolder;
    wxString programFolder;
    wxArrayString baseFiles;
    int nbBaseFiles;
    wxString desktopFolder;
    wxString excelDir;
    wxString baseFile;
    wxFileName fileName;
    wxString nextBaseFile;
    wxString precedingBaseFile;
    wxArrayString qifFiles;
    wxArrayString currentExerciseLabelList;
    wxString baseFileForQuery;
    wxArrayString attachedDbNames;
    wxArrayString attachedDbFiles;
    wxString languageFolder;
    wxString iniFile;
    wxString defaultDataFolder;
    wxString purgeFolder;
    wxTextFile iniTextFile;
    bool purgeAllowed;
    // The folder opened by "Open a different base": the start-up run again
    // after the preferences keeps it (it is never recorded in the settings).
    wxString otherBaseFolder;
    wxString selectFolderMessage;
    wxString createFolderMessage;

    // Dates and the fiscal year
    wxString currentYearText;
    long currentYear;
    long currentMonth;
    long exerciseStartMonth;
    long exerciseEndMonth;
    long exerciseStartYear;
    long exerciseEndYear;
    long lastExerciseStartYear;
    bool calendarExercise;
    wxString todayIso;
    wxDateTime todayDateTime;
    int yearPosInBaseFile;
    wxString exerciseLabel;
    wxString exerciseLabelCurrent;
    long baseIndex;
    wxString nextExerciseLabel;
    long nbExercises;
    wxString followingExerciseLabel;
    wxString cutoffDate;
    bool associationView;
    wxString thirtyDaysBack;

    // The displayed account and its balances
    wxString accountCurrency;
    wxString messageOtherYear;
    wxString dashes;
    int nbRapprochesNonValides;
    int nbMouvementsListed;
    int nbNonRapproches;
    long soldeToDate;
    long soldeProjected;
    long soldeReconciled;
    long soldeInitial;
    bool presentationReleve;
    long encoursCarte;
    wxString cardDebitDay;
    wxString cardCutoffDay;
    wxString etablissement;
    bool accountModifiable;
    bool soldeReel;
    wxArrayString consolidatedMembers;
    bool stocksAccountShown;
    bool currentAccountShown;
    wxString compteAssocie;
    wxString compte;
    wxString compteType;
    long jourReleve;
    wxString releveStartDate;
    wxString releveCheckBoxLabel;
    int answer;
    bool releveShown;
    // The year file the statement presentation read its rows from when it is
    // not the open one (last year's in January): their marks go there.
    wxString releveFile;
    bool accountNCarte;
    bool accountNumGL;
    wxString premierJourReleve;
    wxString dernierJourReleve;
    long reconciledDebits;
    long reconciledCredits;
    wxString encoursCarteQuery;
    wxSQLite3ResultSet encoursCarteRows; // the card-use rows of encoursCarteQuery

    // The transactions list, its columns, clicks, sorting and search
    wxSize listCtrlSize;
    bool firstPaint;
    bool displayAccountingDate;
    bool displayAccountColumn;
    int clickColumnRec;
    int clickColumnCategory;
    int clickX;
    int clickY;
    long listRowCount;
    wxString clickedOrdinal;
    int dateColumnStart;
    int dateColumnEnd;
    int categoryColumnStart;
    int categoryColumnEnd;
    int recColumnStart;
    int recColumnEnd;
    int tierColumnStart;
    int tierColumnEnd;
    int searchRow;
    wxString sortOrder;
    int clickedRow;
    wxRect itemRect;
    int listRowHeight;
    int listItemCount;
    int listVisibleRows;
    int textWidth;
    wxArrayString listColumnsCaption;
    wxArrayString listColumnsTranslated;
    wxArrayString listColumnsSql;
    wxString sortDirection;
    bool listFilled;
    int paintValue1;
    int paintValue2;
    int paintTextWidth;
    int paintTextWidth2;
    long totalsToDateOrdinal;
    wxString sortColumn;
    wxString sortText3;
    bool hasGroupedRows;
    wxString totalsToDateText;
    wxString searchText;

    // Reference lists
    wxArrayString instrumentsDisplayed;
    wxArrayString instruments;
    wxArrayString instrumentsSens;
    wxArrayString banks;
    wxArrayString prototypeTiers;
    wxArrayString prototypeInstruments;
    wxArrayString prototypeCategories;
    wxArrayString prototypeBanks;
    wxArrayString allAccounts;
    wxArrayString allAccountsTypes;
    wxArrayString stockAccounts;
    wxArrayString accountChoices; // offered by the "Shares history" command
    wxArrayString currentAccounts;
    wxArrayString accountGroups;
    wxArrayString categoryNames;
    wxArrayString categoryGroups;
    wxArrayString mainCategoryNames;
    wxArrayString tiers;
    wxArrayString tierGroups;
    int nbAccounts;
    wxArrayString monthLabels;
    wxArrayString dbTermsEnglish;
    wxArrayString dbTermsTranslated;
    wxArrayString currencies;
    wxArrayString exchanges;
    wxArrayString consolidatedAccounts;
    wxArrayString groupCaptions;
    wxArrayString numGrandLivreList;
    wxArrayString yearList;
    wxArrayString ordinalsToMove;
    wxArrayString mostUsedTiers;

    // Shares
    wxArrayString activeShareNames;
    wxArrayString activeShareExchanges;
    wxArrayString activeShareIsin;
    wxArrayString activeShareExchCodes;
    wxArrayString activeShareText1;
    wxArrayString activeShareCurrencies;
    wxArrayString activeShareText2;
    std::vector<long long> activeShareQuantities;
    wxArrayString activeSharePamp;
    std::vector<long long> shareNombrePamp;
    wxArrayDouble sharePampValues;
    wxArrayString shareNames;
    std::vector<long long> shareQuantities;
    wxArrayString sharePamp;
    int nbActiveShares;
    long long nbSharesHeld;

    // Preferences
    int baseFontSize;
    int listControlFontSize;
    int printFontSize;
    // Month of the year's latest transaction, set by the print command and
    // the displayed-list export before they offer the months.
    long latestTransactionMonth = 0;
    int applicationFontSize;
    int maxApplicationFontSize;
    bool separatorComma;
    int dateYYYYMMDD;
    wxString daysInAdvanceText;
    long daysInAdvance;
    bool displayAntiVirusMessage;
    bool displayPageSetupDialog;
    wxString principalCurrency;
    bool displayTotalsToDate;
    wxString cardPaymentSystem;
    wxString categorieCotisation;

    // Fonts and colours
    wxColour lightBlue;
    wxColour darkBlue;
    wxColour lightGreen;
    wxColour darkGreen;
    wxColour lightGrey;
    wxColour lightRed;
    wxColour buttonColour;
    wxFont applicationFont;
    wxFont searchFont;
    wxFont listFont;
    wxFont headerFont;
    wxFont headerFontLarge;

    // Start-up, translation, update and timers
    wxTimer timerStart;
    wxTimer timerRap;
    wxString version;
    wxString storedVersion;
    wxString buildDate;
    bool catalogLoaded;
    wxSize displaySize;
    int catalogSize;
    int dialogValue24;
    int buttonWidth;
    // What GTK draws around a command button's caption and around the search
    // box's text, learnt once GTK has drawn them.
    wxSize buttonChrome;
    wxSize searchChrome;
    // A larger frame font waits for GTK's measure to be checked against the
    // screen; further fits after painting while the sizes still move.
    bool fontFitPending = false;
    int fitPassesLeft = 0;
    wxString language;
    wxString blanks;
    wxString archiveSuffix;
    wxString localeShortName;
    bool firstRun;
    wxString driveLetters;
    wxString upgradeLog;
    wxTimer timerNewVersion;
    wxString newVersionTitle;
    // The start-up sequence is running (the update question waits for it).
    bool startUpRunning;

    // Undo records
    mouvementSave deletedMouvement;
    mouvementSave deletedCounterpart;
    // Everything the last undoable deletion took, for Undo.
    DeletionRecord lastDeletion;

    // Working fields of the command handlers
    wxSQLite3ResultSet resultSetDelete;
    wxString currencyText;
    wxString currencySuffix;
    long authorizedLimit;
    bool startFlag2792;
    int startDataBaseCount;
    long budgetYear;
    wxString modifyRowText01, modifyRowText02, modifyRowText03, modifyRowText04, modifyRowText05,
        modifyRowText06, modifyRowText07, modifyRowText08, modifyRowText09, modifyRowText10,
        modifyRowText11, modifyRowText12, modifyRowText13, modifyRowText14, modifyRowText15,
        modifyRowText16, modifyRowText17;
    long soldeConsolidation;
    bool consolidationFlag;
    wxString undoText;
    wxString shareName;
    wxArrayString gestionComptesList1;
    wxArrayString gestionComptesList2;
    wxArrayLong gestionComptesNumbers;
    int searchCount;
    bool searchFound;
    wxArrayString portfolioList;
    wxArrayString stockRowTexts;
    wxArrayInt stockRowNumbers;
    wxString stockRowText1;
    wxString stockRowText2;
    wxString stockRowText3;
    wxString exerciseText1;
    wxString exerciseText2;
    wxString exerciseText3;
    wxString syncText;
    bool syncFlag1;
    bool syncFlag2;
    bool syncError;
    wxString popupText;
    int migrationCounter;
    wxString migrationText;
    wxString migrationText2;
    wxArrayString migrationVatClasses;
    wxArrayDouble migrationVatRates;
    long printMonth;
    wxString sortQueryText;
    wxString sortQueryText2;
    wxString budgetReportTitle;
    wxString excelText;
    int commandZoneWidth;
    int commandZoneHeight;
    wxArrayString globalReportList;
    long moveDeleteNumber2;
    wxString popupText2;
    int excelCounter0;
    int excelCounter1;
    wxString releveQuery;
    wxString moveDeleteText01, moveDeleteText02, moveDeleteText03, moveDeleteText04,
        moveDeleteText05, moveDeleteText06, moveDeleteText07, moveDeleteText08, moveDeleteText09,
        moveDeleteText10, moveDeleteText11, moveDeleteText12, moveDeleteText13, moveDeleteText14;
    wxString validateText;

    // Account view
    enum class ViewKind
    {
        none,
        current,
        loan,
        consolidated,
        securities,
    };
    ViewKind viewKind = ViewKind::none;
    wxArrayString enteredOrdinals;
    wxArrayString memberCardNumbers;
    int searchFirstRow = -1;
    bool searchMatched = false;
    wxString listHelpText;
    long consolidatedOpeningBalance = 0;
    bool remeasurePending = false;
    bool populateFlag2 = false;
    wxString currencyLabel;
    wxString validationMark;
    int nbRowsChanged = 0;
    // The rows of the last list query, kept so that a column click re-sorts
    // them without reading them again.
    Movements listedMovements;
    std::vector<std::size_t> listedOrder; // the lines' order, as indexes into listedMovements
    std::vector<std::size_t> listedDateOrder; // their date order, kept for re-sorts
    bool listedValid = false;
    long listedOpening = 0;
    wxString listedType;
    // Set by the choice of an account: its load says when the period has no
    // transaction. Reloads of the shown account (after a dialog, at start,
    // from the refresh timer) stay silent.
    bool announceEmpty = false;
    // Reconciliation refresh: the folder of the settings file, the year
    // file's change counter at the last look and the connection's data
    // version at the last fill.
    wxString refreshFolder;
    long refreshFileCounter = -1;
    long refreshDataVersion = -1;

    // Application shell: the folder that holds the users' home folders
    // ("/home/"; tests point it at a temporary folder), and the database
    // opening that the start-up runs (StartDataBase unless a test replaces it).
    wxString homeRoot;
    std::function<bool(const wxString&)> startDataBaseHook;
};
