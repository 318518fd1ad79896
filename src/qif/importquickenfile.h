#pragma once
// The QIF import dialog: the user picks a bank's QIF file, the year (proposed
// from the file's first transaction) and the destination account; "Import"
// records the file's transactions in that account of that year, all or none.

#include "foundation/dialogskeleton.h"
#include "qif/importquickenfiledtx.h"
#include "qif/qifimport.h"
#include "qif/qifreader.h"

#include <functional>

class wxButton;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

enum ImportQuickenFileIds
{
    ID_IMPORTQUICKENFILE = 10282,
    ID_BUTTON_BROWSE_QIF = 10283,
    ID_TEXTCTRL_QIF_FILE = 10284,
    ID_STATIC_QIF_YEAR = 10285,
    ID_TEXTCTRL_QIF_YEAR = 10286,
    ID_TEXTCTRL_QUICKEN_ACCOUNT_NAME = 10287,
    ID_STATIC_NAME_IN_TALLORA = 10288,
    ID_CHOICE_QIF_ACCOUNT = 10289,
    ID_STATIC_PROCESSED = 10290,
    ID_TEXTCTRL_PROCESSED = 10291,
};

class ImportQuickenFile : public DialogSkeleton<ImportQuickenFile>
{
    DECLARE_DIALOG(ImportQuickenFile, ID_IMPORTQUICKENFILE);
    static wxString DefaultCaption() { return _("Import Quicken QIF file"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnBUTTONBrowseQifClick(wxCommandEvent& event);
    void OnTEXTCTRLQifFileTextUpdated(wxCommandEvent& event);
    void OnTEXTCTRLQifYearTextUpdated(wxCommandEvent& event);
    void OnCHOICEQifAccountSelected(wxCommandEvent& event);
    void OnProcessClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // Records the transactions read, in one transaction of database, showing
    // the count as it goes.
    QifImportOutcome RecordTransaction(wxSQLite3Database* database, const QifImportPlan& plan);

    ImportQuickenFileDTX dtx;

    wxButton* buttonBrowse = nullptr;
    wxTextCtrl* textCtrlQifFile = nullptr;
    wxStaticText* staticQifYear = nullptr;
    wxTextCtrl* textCtrlQifYear = nullptr;
    wxTextCtrl* textCtrlQuickenAccountName = nullptr;
    wxChoice* choiceQifAccount = nullptr;
    wxStaticText* staticProcessed = nullptr;
    wxTextCtrl* textCtrlProcessed = nullptr;
    wxButton* buttonProcess = nullptr;
    wxButton* buttonQuit = nullptr;

    // The calendar year dates of two digits are placed by (today's unless set).
    long todayYear = wxDateTime::Today().GetYear();
    // Called between rows while a run writes (tests use it to act mid-run).
    std::function<void()> duringRun;
    // The reading of a chosen file: its progress box shows after this long,
    // and is handed to duringRead at each step (tests press Cancel there).
    int readProgressDelayMs = 400;
    std::function<void(wxWindow* box)> duringRead;
    bool IsRunning() const { return running; }

private:
    void ClearFile();
    void ReadyForAnotherFile();
    bool IsYearLabelOfFolder(const wxString& label) const;
    wxString OpenBaseFile() const;
    // Next year's base when it exists, else the open year's.
    wxSQLite3Database* OpenReference(wxSQLite3Database& own);
    // The base of the chosen year, made when missing; null when refused.
    wxSQLite3Database* OpenImportBase(const wxString& label, wxSQLite3Database& own);
    void Run();

    wxSQLite3Database* mainDb = nullptr;
    wxSQLite3Database* globalDbQif = nullptr;
    QifFile file;
    wxString destinationAccount;
    bool fileLoaded = false;
    bool yearReady = false;
    bool running = false;
    long exerciseStartMonth = 1;
    long exerciseEndMonth = 12;
    QifAccountInfo accountInfo;
    QifReader reader;
};
