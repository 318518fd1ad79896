#pragma once
// The modeless statement-matching window: the user picks an account, a
// fiscal year and a bank statement converted to text; "Process" lists the
// statement's transactions and ticks the matching ones in that year's file;
// closing appends the list to a ';'-separated results file.

#include "foundation/dialogskeleton.h"
#include "reconciliation/rapprochementdtx.h"
#include "reconciliation/statementmatch.h"

#include <wx/wxsqlite3.h>

#include <functional>
#include <vector>

class wxButton;
class wxChoice;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxGrid;
class wxGridEvent;
class wxStaticText;

enum RapprochementIds
{
    ID_RAPPROCHEMENT = 10088,
    ID_CHOICE_RAP_COMPTE = 10480,
    ID_FILECTRL_RAP_FILE_PICKER = 10481,
    ID_CHOICE_RAP_BANQUE = 10482,
    ID_BUTTON_RAP_PROCESS = 10483,
    ID_GRID_RAP = 10484,
    ID_BUTTON_RAP_CLOSE = 10485,
    ID_CHOICE_RAP_ANNEE = 10000,
};

class Rapprochement : public DialogSkeleton<Rapprochement>
{
    DECLARE_DIALOG(Rapprochement, ID_RAPPROCHEMENT);
    static wxSize DefaultSize() { return wxSize(700, 300); }
    static constexpr long DefaultStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP
                                      | wxTAB_TRAVERSAL;

    ~Rapprochement() override;

    bool TransferDataToWindow() override;

    void OnChoiceSelected(wxCommandEvent& event);
    void OnFILECTRLRapFilePickerChanged(wxFileDirPickerEvent& event);
    void OnCHOICE2AnneeSelected(wxCommandEvent& event);
    void OnBUTTONRapProcessClick(wxCommandEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnBUTTONRapCloseClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // Appends one row to the grid and gives its index.
    int AppendNewRow(wxGrid* grid);
    bool IsDate(const wxString& text);

    // The steps of the handlers, for the handlers and the tests.
    void SetStatementFile(const wxString& path);
    // Opens the year's file (never made when missing); false when it failed.
    bool ChooseYear(const wxString& label);
    // Reads the statement (refused over the size an import reads, with a
    // progress box that can cancel a long read), ticks the matched
    // transactions in one transaction and lists the lines; false when the
    // file was not read whole or the base failed.
    bool ProcessStatement();
    // Appends the grid to the results file; false when it cannot be written.
    bool WriteResults();
    void CloseYearDatabase();
    void ApplyEnablingRule();

    RapprochementDTX dtx;
    wxChoice* choiceCompte = nullptr;
    wxFilePickerCtrl* filePickerRap = nullptr;
    wxChoice* choiceBanque = nullptr;
    wxChoice* choiceAnnee = nullptr;
    wxButton* buttonRapProcess = nullptr;
    wxStaticText* labelWaiting = nullptr; // what Process waits for
    wxGrid* gridRap = nullptr;
    wxButton* buttonRapClose = nullptr;

    wxString accountName;
    wxString statementFile;
    wxString yearLabel;
    wxString yearBaseFile;
    wxSQLite3Database yearDb;
    int currentRow = 0;
    wxString currentInstrument;
    wxString resultFile;
    // The reading of a statement: its progress box shows after this long,
    // and is handed to duringRead at each step (tests press Cancel there).
    int readProgressDelayMs = 400;
    std::function<void(wxWindow* box)> duringRead;

private:
    void MoveToRightEdge();
    // The run's lines and the row being filled.
    StatementRun run;
};
