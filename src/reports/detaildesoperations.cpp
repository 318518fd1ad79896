/*
 * Shows a list of transactions in a dialog whose content depends on which fields of dtx are
 * filled. The opener sets dtx before TransferDataToWindow, which writes the heading and starts the
 * timer; FillList then chooses between ListShare, ListAccount and LaunchQuery. ListAccount and
 * LaunchQuery read through RunIntoList, except for the card list, which comes from a result set
 * the opener supplies. detailQuery keeps the unsorted query, and sortedQuery the one a column
 * click made from it. Closing goes through Finish, which gives the opener a return code.
 */
#include "reports/detaildesoperations.h"

#include "database/natures.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "foundation/keyboard.h"
#include "foundation/uihelpers.h"
#include "reports/detail_queries.h"
#include "reports/detail_securities.h"
#include "view/columnsets.h"
#include "view/filler.h"
#include "view/transactionlist.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "doz32.xpm"

wxIMPLEMENT_DYNAMIC_CLASS(DetailDesOperations, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(DetailDesOperations, wxDialog)
    EVT_CLOSE(DetailDesOperations::OnCloseWindow)
    EVT_TIMER(ID_TIMER_DETAIL_START, DetailDesOperations::OnTimerStart)
    EVT_LIST_ITEM_RIGHT_CLICK(ID_LISTCTRL_MOUVMENTS, DetailDesOperations::OnLISTCTRLMouvmentsRightClick)
    EVT_LIST_COL_CLICK(ID_LISTCTRL_MOUVMENTS, DetailDesOperations::OnLISTCTRLColLeftClick)
    EVT_LIST_ITEM_ACTIVATED(ID_LISTCTRL_MOUVMENTS, DetailDesOperations::OnLISTCTRLMouvmentsActivated)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{

// The balance column added after the note in the account mode.
constexpr int balanceColumn = colNote + 1;

} // namespace

// Only sets the members to a known state; Create must follow before the window can be used.
DetailDesOperations::DetailDesOperations()
{
    Init();
}

// Init has to run before Create: it nulls the control pointers that CreateControls then sets.
DetailDesOperations::DetailDesOperations(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

DetailDesOperations::~DetailDesOperations()
{
    timerStart.Stop();
}

bool DetailDesOperations::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    // Keeps command events of the controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    PrepareKeyboard(this);
    LayOutNeverBelowMinimum(this);
    SetIcon(wxIcon(doz32_xpm));
    // The whole screen: the lists are long and wide.
    SetSize(wxDisplay(this).GetClientArea());
    return true;
}

void DetailDesOperations::Init()
{
    headerLine = nullptr;
    listCtrlMouvments = nullptr;
    elementGrid = nullptr;
    timerStart.SetOwner(this, ID_TIMER_DETAIL_START);
    database = nullptr;
    cardResultSet = nullptr;
    // -1 means that no column has been sorted yet, so the first click on a column sorts it instead
    // of reversing it.
    sortedColumn = -1;
    clickedColumn = 0;
    categoryColumnEnd = 0;
    hasGroupedRows = false;
    sortable = false;
    rightClickedRow = -1;
}

void DetailDesOperations::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    headerLine = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    top->Add(headerLine, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const wxSize area = wxGetClientDisplayRect().GetSize();
    listCtrlMouvments = new TransactionList(this, ID_LISTCTRL_MOUVMENTS, wxDefaultPosition,
                                            wxSize(area.x - 20, area.y - 140), wxLC_REPORT | wxLC_VRULES);
    top->Add(listCtrlMouvments, 1, wxEXPAND | wxALL, 5);
    elementGrid = new wxGrid(this, ID_GRID_ELEMENTS);
    elementGrid->SetDefaultColSize(50);
    elementGrid->SetDefaultRowSize(25);
    elementGrid->SetColLabelSize(25);
    elementGrid->SetRowLabelSize(50);
    elementGrid->CreateGrid(1, 10, wxGrid::wxGridSelectCells);
    elementGrid->Hide();
    // Enter and Escape close the list as its close box does.
    auto* close = new wxButton(this, wxID_OK, _("Close"));
    // The handler does not skip the event, so the standard wxID_OK handling of wxDialog does not
    // run: the window ends through OnCloseWindow with 5100, not with wxID_OK.
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    top->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// The mode is recognised by translated text, so the opener must set ListKind from the same message
// in the same language.
bool DetailDesOperations::PendingMode() const
{
    return dtx.ListKind == _("Pending transactions");
}

bool DetailDesOperations::CardMode() const
{
    return dtx.ListKind == _("Card limit check");
}

// Copies the pointers from dtx without taking ownership: the database and the card result set must
// outlive their use here. The list itself is not filled yet.
bool DetailDesOperations::TransferDataToWindow()
{
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, false);
    database = dtx.Database;
    cardResultSet = dtx.CardResultSet;
    clickedColumn = 0;
    const wxString header = DetailHeaderLine(dtx);
    headerLine->SetLabel(header);
    if (CardMode())
        SetTitle(dtx.ListKind);
    else if (SecuritiesMode())
        SetTitle(header);
    Layout();
    // GTK gives the heading its new font only when it first draws the window, maybe
    // after the list was filled: it is measured again then.
    Unbind(wxEVT_PAINT, &DetailDesOperations::OnFirstPaint, this);
    // The handler was unbound just before, so a second call of this method still leaves a single
    // binding.
    Bind(wxEVT_PAINT, &DetailDesOperations::OnFirstPaint, this);
    // The short delay lets the window appear before a query that may take time; StartOnce also
    // restarts a timer that is already running.
    timerStart.StartOnce(200);
    return wxDialog::TransferDataToWindow();
}

void DetailDesOperations::OnFirstPaint(wxPaintEvent& event)
{
    // Skipping lets the normal painting go on.
    event.Skip();
    Unbind(wxEVT_PAINT, &DetailDesOperations::OnFirstPaint, this);
    // The layout is put off until the paint event is over, as it may move controls and ask for
    // more painting.
    CallAfter([this] {
        headerLine->InvalidateBestSize();
        Layout();
    });
}

void DetailDesOperations::OnTimerStart(wxTimerEvent&)
{
    FillList();
}

// The order of the tests matters: a share name wins over everything else, and an account query is
// used only when none of the list fields is set.
void DetailDesOperations::FillList()
{
    // When called directly before the timer has fired, this prevents a second filling.
    timerStart.Stop();
    // GTK measures a text in its new font only once drawn: the heading is
    // measured again now that the window has been shown.
    headerLine->InvalidateBestSize();
    Layout();
    if (SecuritiesMode())
    {
        ListShare();
        return;
    }
    // The pending and card lists pass this test too, so they need one of these fields set to reach
    // LaunchQuery.
    const bool listMode = !dtx.CategoryClause.empty() || !dtx.ThirdParty.empty() ||
                          !dtx.FutureTransactions.empty() || !dtx.StartDate.empty() || !dtx.ListQuery.empty();
    if (!listMode)
    {
        if (!dtx.AccountQuery.empty())
            ListAccount();
        return;
    }
    int categoryStart = 0;
    ListHeaderCC(listCtrlMouvments, true, false, nullptr, nullptr, &categoryStart, &categoryColumnEnd, nullptr,
                 nullptr, nullptr, nullptr);
    // A category clause takes priority: the third party is then passed as empty, which makes
    // DetailListQuery filter by category.
    LaunchQuery(dtx.CategoryClause.empty() ? dtx.ThirdParty : wxString());
}

// EndModal is valid only for a modal dialog. Otherwise the window is hidden, not destroyed, so it
// still exists afterwards.
void DetailDesOperations::Finish(int code)
{
    if (IsModal())
        EndModal(code);
    else
    {
        SetReturnCode(code);
        Hide();
    }
}

// Replaces the list's content with the result of sql. The marks in sql must match queryValues,
// which is why a sorted query can reuse the values of detailQuery: only its ORDER BY differs.
int DetailDesOperations::RunIntoList(const wxString& sql)
{
    int listed = 0;
    const bool ran = GuardDatabase(this, {}, [&] {
        report::Bound bound;
        bound.sql = sql;
        bound.values = queryValues;
        wxSQLite3Statement statement = report::Prepare(database, bound);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        // All rows are copied to memory first, so the statement is finished before the list is
        // filled.
        Movements movements = ReadMovements(rows);
        rows.Finalize();
        statement.Finalize();
        // Counts the rows read, not the lines shown. The nature is then blanked in memory only;
        // the database keeps it.
        listed = static_cast<int>(movements.size());
        // What a figure adds up includes composite elements: they are shown.
        for (Movement& movement : movements)
            if (movement.Is(Movement::nature, nature::kElement))
                movement.SetBytes(Movement::nature, std::string_view());
        FillRequest request;
        request.dateMode = dtx.DateDisplayMode;
        request.comma = dtx.SeparatorComma;
        request.futureColourA = dtx.ColourLightBlue;
        request.futureColourB = dtx.ColourDarkBlue;
        request.pastColourEven = dtx.ColourLightGreen;
        request.pastColourOdd = dtx.ColourDarkGreen;
        FillOutputs outputs;
        // Cleared before each filling, so that the flag does not keep the answer of the previous
        // list.
        hasGroupedRows = false;
        outputs.greyedShown = &hasGroupedRows;
        FillTransactionList(listCtrlMouvments, movements, request, outputs);
    });
    // A failure at any step gives -1, even if rows had been counted, so callers can tell it from
    // an empty result of 0.
    return ran ? listed : -1;
}

bool DetailDesOperations::LaunchQuery(const wxString& thirdParty)
{
    if (listCtrlMouvments->RowCount() > 0)
        listCtrlMouvments->ClearRows();
    if (CardMode())
    {
        // Without a result set the card list stays empty and still counts as done. Leaving here
        // also keeps sortable false, since there is no query text to reorder.
        if (cardResultSet != nullptr)
            GuardDatabase(this, {}, [&] {
                hasGroupedRows = false;
                PopulateCompteCourant(listCtrlMouvments, cardResultSet, wxString(), 0, true, dtx.DateDisplayMode,
                                      dtx.SeparatorComma, dtx.ColourLightBlue, dtx.ColourDarkBlue,
                                      dtx.ColourLightGreen, dtx.ColourDarkGreen, &hasGroupedRows, false, false,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, true,
                                      nullptr, false, false);
            });
        return true;
    }
    if (PendingMode())
    {
        // Read again in the order shown.
        if (detailQuery.empty())
            detailQuery = PendingListQuery();
    }
    else
    {
        // A new drill-down query drops the earlier sort, whose text was built on the old query.
        // The pending list keeps its sort when it is read again.
        const report::Bound bound = DetailListQuery(dtx, thirdParty);
        detailQuery = bound.sql;
        queryValues = bound.values;
        sortedQuery.clear();
        sortedColumn = -1;
    }
    sortable = true;
    const int listed = RunIntoList(sortedQuery.empty() ? detailQuery : sortedQuery);
    // Only an empty result closes the window, with 5101 to set it apart from an ordinary close. A
    // failed read (-1) leaves it open and returns false.
    if (listed == 0)
    {
        wxMessageBox(_("No data for this query"), _("Message"), wxOK | wxCENTRE, this);
        Finish(5101);
        return false;
    }
    if (PendingMode() && listCtrlMouvments->RowCount() > 0)
        listCtrlMouvments->EnsureVisible(0);
    Layout();
    return listed > 0;
}

void DetailDesOperations::OnLISTCTRLColLeftClick(wxListEvent& event)
{
    // Only the pending and drill-down lists can be re-sorted: the others
    // have no query, or a balance that follows the date order.
    if (!sortable || listCtrlMouvments->RowCount() < 2)
        return;
    const wxString order = DetailColumnOrder(event.GetColumn());
    if (order.empty())
        return; // a hidden column: the order stays
    clickedColumn = event.GetColumn();
    // A first click on Tier gives "Tier ASC, DateOperation ASC", a second turns both to DESC and a
    // third brings ASC back. Another column starts again from ASC.
    if (clickedColumn == sortedColumn && !sortedQuery.empty())
        sortedQuery = ReversedOrder(sortedQuery);
    else
    {
        columnOrder = order;
        sortedColumn = clickedColumn;
        // Starts from detailQuery, so the new order replaces the former one instead of adding to
        // it.
        sortedQuery = OrderedBy(detailQuery, columnOrder);
    }
    if (RunIntoList(sortedQuery) > 0 && listCtrlMouvments->RowCount() > 0)
        listCtrlMouvments->EnsureVisible(0);
}

// Stopping the timer first prevents a late filling of a window that is already closed. The event
// is not skipped, so the window is not destroyed here.
void DetailDesOperations::OnCloseWindow(wxCloseEvent&)
{
    timerStart.Stop();
    Finish(5100);
}

// Lists one account and adds a balance to each transaction. sortable is not set, so a click on a
// column leaves the order alone, on which the balances depend.
void DetailDesOperations::ListAccount()
{
    ListHeaderCC(listCtrlMouvments, false, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr);
    detailQuery = dtx.AccountQuery;
    queryValues = dtx.QueryValues;
    const int listed = RunIntoList(detailQuery);
    if (listed == 0)
    {
        wxMessageBox(_("No transactions recorded for the period\n\n "), _("Message"), wxOK | wxCENTRE, this);
        Finish(5100);
        return;
    }
    // After a failed read the window stays open without balances, as they would suggest an account
    // with no movement.
    if (listed < 0)
        return;
    // A running balance from the opening balance: the last one is the
    // account's value.
    const int noteWidth = listCtrlMouvments->GetColumnWidth(colNote);
    // The width is measured on a long sample amount, plus a margin, and taken from the note
    // column, which keeps at least 60. A note of 300 and a balance of 90 leave 210; a note of 120
    // would leave 30 and is held at 60.
    const int balanceWidth = listCtrlMouvments->GetTextExtent("-000000000,00").x + 12;
    listCtrlMouvments->SetColumnWidth(colNote, std::max(noteWidth - balanceWidth, 60));
    listCtrlMouvments->InsertColumn(balanceColumn, _("Balance"), wxLIST_FORMAT_RIGHT, balanceWidth);
    const bool comma = dtx.SeparatorComma;
    long balance = dtx.OpeningBalance;
    {
        // The braces end the batch before Layout runs.
        TransactionList::Batch batch(listCtrlMouvments);
        for (long row = 0; row < listCtrlMouvments->RowCount(); ++row)
        {
            // A line without an ordinal adds nothing and gets no balance.
            if (listCtrlMouvments->RowOrdinal(row).empty())
                continue;
            // Amounts are read back from the displayed cells. From an opening 1000, a credit of
            // 200 shows 1200, then a debit of 50 shows 1150.
            balance += EurosToLong(listCtrlMouvments->Cell(row, colCredit)) -
                       EurosToLong(listCtrlMouvments->Cell(row, colDebit));
            listCtrlMouvments->SetCell(row, balanceColumn, MontantToEurosToString(balance, comma));
        }
        // Inserted only after the loop, as it would shift the row numbers. Its cells must reach
        // balanceColumn, which lies beyond the note.
        TransactionRow start;
        start.cells.resize(balanceColumn + 1);
        start.cells[colDate] = _("Start of year:");
        start.cells[balanceColumn] = MontantToEurosToString(dtx.OpeningBalance, comma);
        listCtrlMouvments->InsertRow(0, std::move(start));
        // Repeats the last running balance, or the opening one if no row had an ordinal.
        TransactionRow end;
        end.cells.resize(balanceColumn + 1);
        end.cells[colDate] = _("Balance: ");
        end.cells[balanceColumn] = MontantToEurosToString(balance, comma);
        end.foreground = wxColour(0, 0, 255);
        listCtrlMouvments->AppendRow(std::move(end));
    }
    Layout();
}

void DetailDesOperations::ListShare()
{
    ListHeaderCT(listCtrlMouvments, true);
    const wxArrayString none;
    SecuritiesTotals totals;
    // A null YearFiles or AccountList is replaced by an empty array; either way no row is found,
    // and the list shows only the totals line.
    TransactionRows rows = PrepareSecuritiesDetailRows(
        dtx.YearFiles ? *dtx.YearFiles : none, _("Tallora"), dtx.Titre, dtx.AccountList ? *dtx.AccountList : none,
        true, dtx.DateDisplayMode, dtx.ColourDarkGreen, dtx.ColourLightGreen, dtx.DbTermsEnglish, dtx.DbTermsLocal,
        &totals);
    // Take hands the rows over as a plain vector, so that a cell can be put in front of each.
    std::vector<TransactionRow> lines = rows.Take();
    // The securities column set starts with the hidden number.
    for (TransactionRow& line : lines)
        line.cells.insert(line.cells.begin(), line.ordinal);
    TransactionRow total;
    // Twelve prepared cells plus the number in front make 13, so each index is one higher than in
    // the prepared row: quantity moves from 3 to 4, cost from 6 to 7, fees from 7 to 8 and
    // dividends from 10 to 11.
    total.cells.resize(13);
    total.cells[1] = _("Totals");
    total.cells[4] = wxString::Format("%lld", totals.quantity);
    total.cells[7] = MontantToEurosToString(static_cast<long>(totals.cost), true);
    total.cells[8] = MontantToEurosToString(static_cast<long>(totals.fees), true);
    total.cells[11] = MontantToEurosToString(static_cast<long>(totals.dividends), true);
    total.foreground = wxColour(0, 0, 255);
    lines.push_back(std::move(total));
    // The lines go in together, totals last, replacing any content the list had.
    listCtrlMouvments->SetRows(TransactionRows(std::move(lines)));
    Layout();
}
