/*
 * Declares the dialog that edits the global shares list, along with its control ids, its form
 * state and the data its quote check needs. That check does not answer at once: a GetShareQuote
 * window works through pointers while the event loop runs, so what it reads and writes has to be
 * held by the dialog and not by the function that starts it. The dtx member carries in what the
 * caller supplies, and the rest of the state belongs to the open dialog.
 */
#pragma once
// The shares list: every share of the global base in a grid; add one (after
// checking that its quote page can be read), change or delete the one
// clicked, and add a currency code.

#include "foundation/dialogskeleton.h"
#include "securities/gestiontitresdtx.h"
#include "securities/getsharequote.h"
#include "securities/share_list.h"

#include <wx/timer.h>
#include <wx/weakref.h>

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
    // The ids run without a gap from 10256 to 10268; 10269 and 10270 belong to the two hidden
    // page-reading windows, so an id added here needs a number beyond those.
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

class GestionTitres : public DialogSkeleton<GestionTitres>
{
    DECLARE_DIALOG(GestionTitres, ID_GESTIONTITRES);
    static constexpr bool WithIcon = true;

    ~GestionTitres() override;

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

    wxGrid* grid = nullptr;
    wxStaticText* staticTextHint = nullptr;
    wxTextCtrl* textCtrlGTTitre = nullptr;
    wxComboBox* comboBoxGTExchange = nullptr;
    wxStaticText* staticTextIsin = nullptr;
    wxTextCtrl* textCtrlGTIsin = nullptr;
    wxStaticText* staticTextCodeExch = nullptr;
    wxTextCtrl* textCtrlGTCodeExch = nullptr;
    wxComboBox* comboBoxCurrency = nullptr;
    wxGauge* gauge = nullptr;
    wxButton* buttonGTAdd = nullptr;
    wxButton* buttonGTModify = nullptr;
    wxButton* buttonGTDelete = nullptr;
    wxButton* buttonGTTermine = nullptr;

    wxSQLite3Database* globalDatabase = nullptr;
    wxTimer timerShareQuotes;
    // GetShareQuote turns such a flag true only on success; after a failure it stays false and the
    // message tells the outcome.
    bool quotesDone = false;
    // The fetcher destroys itself when its request ends; a weak reference then becomes null, where
    // a plain pointer would dangle.
    wxWeakRef<GetShareQuote> quoteFetcher;
    // Rows count from 0, so -1 stands for no row.
    int selectedRow = -1;
    wxString messageText;
    // These five lists are parallel, one entry per share asked about. GetShareQuote keeps pointers
    // to the lists it is given and reads them by position, so they must not shrink while a request
    // runs.
    wxArrayString requestNames;
    wxArrayString requestQuotes;
    wxArrayString requestIsins;
    wxArrayString requestExchCodes;
    wxArrayString requestExchanges;
    int tickCount = 0;
    int timeoutTicks = 200;
    wxString selectedRowid;
    bool modifyMode = false;

private:
    // Records the share the check was asked about, with the form's currency
    // and exchange as they stand when the check ends.
    void RecordCheckedShare();
    void StartQuoteCheck();
    void EmptyForm();
    wxString GlobalName() const;
    std::vector<ListedShare> shares;
};
