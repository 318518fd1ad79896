#pragma once
// The transaction-details window: the rows behind a figure, listed like the
// main list. Five openers, five modes: a report's drill-down, one account
// after its opening balance (the global report), the pending list (whose
// right click changes pending rows), the card use, and one share over every
// year file. Shown first, filled by a one-shot timer.

#include "composite/compositeamountdtx.h"
#include "pending/pendingactions.h"
#include "reports/detaildesoperationsdtx.h"

#include <wx/dialog.h>
#include <wx/dynarray.h>
#include <wx/timer.h>

class TransactionList;
class wxGrid;
class wxListEvent;
class wxStaticText;

enum DetailDesOperationsIds
{
    ID_DETAILDESOPERATIONS = 10218,
    ID_GRID_ELEMENTS = 10219,
    ID_LISTCTRL_MOUVMENTS = 10220,
    ID_TIMER_DETAIL_START = 10222,
};

class DetailDesOperations : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(DetailDesOperations);
    wxDECLARE_EVENT_TABLE();

public:
    DetailDesOperations();
    DetailDesOperations(wxWindow* parent, wxWindowID id = ID_DETAILDESOPERATIONS,
                        const wxString& caption = _("List of transactions"), const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX);
    ~DetailDesOperations() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_DETAILDESOPERATIONS,
                const wxString& caption = _("List of transactions"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX);
    void Init();
    void CreateControls();

    bool TransferDataToWindow() override;

    void OnTimerStart(wxTimerEvent& event);
    void OnFirstPaint(wxPaintEvent& event);
    // Builds the list of the mode the DTX selects (what the timer does).
    void FillList();
    // (Re)fills the list from its query; false when the query found nothing
    // (the window then says so and closes).
    bool LaunchQuery(const wxString& thirdParty);
    void OnLISTCTRLColLeftClick(wxListEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // The pending list's actions.
    void OnLISTCTRLMouvmentsRightClick(wxListEvent& event);
    // A composite amount's bank line, double-clicked: its elements, to read.
    void OnLISTCTRLMouvmentsActivated(wxListEvent& event);
    // Reads the row's pending transaction into detailRow (found false when
    // the row shows none: a totals line).
    bool GetTransactionDataFromBase(long row);
    // Deletes the transaction (and, unless thisOnly, its later copies of
    // the same note) with each deleted copy's transfer counterpart; gives
    // the rows deleted.
    long DeleteTransaction(bool thisOnly, const PendingRow& row);

    bool PendingMode() const;
    bool CardMode() const;
    bool SecuritiesMode() const { return !dtx.Titre.empty(); }

    DetailDesOperationsDTX dtx;
    wxStaticText* headerLine;
    TransactionList* listCtrlMouvments;
    wxGrid* elementGrid;
    wxTimer timerStart;

    wxSQLite3Database* database;
    wxSQLite3ResultSet* cardResultSet;
    wxString detailQuery;
    wxArrayString queryValues; // bound to detailQuery and sortedQuery
    wxString sortedQuery;
    wxString columnOrder;
    int sortedColumn;
    int clickedColumn;
    int categoryColumnEnd;
    bool hasGroupedRows;
    bool sortable; // a pending or drill-down list

    long rightClickedRow;
    PendingRow detailRow;
    wxString detailOperation; // the row's instrument as shown
    wxString detailAmount;    // its amount text
    wxArrayInt modifiedRows;
    wxString counterpartMessage;

private:
    void Finish(int code);
    void ListAccount();
    void ListShare();
    // Fills the list from sql and queryValues; the rows read, -1 on a failure.
    int RunIntoList(const wxString& sql);
    // What the composite dialog gets of the clicked group.
    CompositeAmountDTX GroupData(const wxString& mode, const wxString& table) const;
    void ShowGroup(const wxString& table);
    // Opens the group's elements to change them, then writes what changed;
    // false when nothing was written.
    bool ModifyGroup();
};
