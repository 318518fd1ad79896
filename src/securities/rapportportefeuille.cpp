/*
 * Shows the share portfolio in a grid, gets quotes and exchange rates, then fills in values,
 * profits and totals. TransferDataToWindow writes one row per share and starts two requests, which
 * are handed the addresses of done flags, result lists and one shared message text. Three timers
 * poll these: two report a failure or stop when their request is done, the third moves the gauge,
 * ends a wait that lasts too long and calls ValueAndRecord once both flags are set. Row i stands
 * for share i throughout. StopWaiting must run before the dialog goes, since the requests were
 * given its members.
 */
#include "securities/rapportportefeuille.h"

#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "printing/printgrid.h"
#include "printing/printsetup.h"
#include "reports/detaildesoperations.h"
#include "securities/getexchangerate.h"
#include "securities/getsharequote.h"
#include "securities/quote_pages.h"
#include "securities/valeurbourse.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(RapportPortefeuille, wxDialog);

wxBEGIN_EVENT_TABLE(RapportPortefeuille, wxDialog)
    EVT_CHOICE(ID_CHOICE_EVOLUTION, RapportPortefeuille::OnCHOICEEvolutionSelected)
    EVT_BUTTON(ID_BITMAPBUTTON_PF_PRINT, RapportPortefeuille::OnBITMAPBUTTONPFPrintClick)
    EVT_GRID_CELL_LEFT_CLICK(RapportPortefeuille::OnCellLeftClick)
    EVT_TIMER(ID_TIMER_SHARES_QUOTES, RapportPortefeuille::OnTimerSharesQuotes)
    EVT_TIMER(ID_TIMER_FX_RATES, RapportPortefeuille::OnTimerFxRates)
    EVT_TIMER(ID_TIMER_COMBINED, RapportPortefeuille::OnTimerCombined)
    EVT_CLOSE(RapportPortefeuille::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace
{

const wxColour blue(0, 0, 255);
const wxColour red(255, 0, 0);

wxString Amount(double value, bool comma)
{
    return MontantToEurosToString(WithoutBinaryError(value), comma, 2);
}

} // namespace

std::vector<int> PortfolioColumnWidths(int displayWidth)
{
    // The base widths add up to 1990, or 2026 with the 36 pixels that sum starts from. A display
    // 1013 wide gives the factor 0.5, so 270 becomes 135; the cut to whole pixels keeps the total
    // from growing past the display.
    std::vector<int> widths{270, 240, 170, 170, 240, 120, 120, 180, 120, 120, 120, 120};
    int sum = 36;
    for (int width : widths)
        sum += width;
    if (displayWidth < sum)
        for (int& width : widths)
            width = static_cast<int>(width * (static_cast<double>(displayWidth) / sum));
    return widths;
}

RapportPortefeuille::~RapportPortefeuille()
{
    // The requests were handed addresses of members, so they are told to stop before those members
    // are destroyed.
    StopWaiting();
}

void RapportPortefeuille::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const QuoteSites& sites = CurrentQuoteSites();
    wxString hosts = HostOfAddress(sites.euronext);
    for (const wxString& address : {sites.international, sites.rates})
        if (!hosts.Contains(HostOfAddress(address)))
            hosts += _(" or ") + HostOfAddress(address);
    auto* source = new wxBoxSizer(wxVERTICAL);
    source->Add(new wxStaticText(this, wxID_STATIC, _("Share quotes are obtained from ") + hosts), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(source, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    gauge = new wxGauge(this, ID_GAUGE_PORTFOLIO, 100, wxDefaultPosition, wxSize(400, 10),
                        wxGA_HORIZONTAL | wxGA_SMOOTH);
    gauge->SetValue(1);
    // The space stays reserved because ValueAndRecord hides the gauge; the controls below would
    // otherwise move up.
    top->Add(gauge, 0, wxALIGN_CENTER_HORIZONTAL | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    const wxString periods[] = {_("Last 7 days"), _("Last 30 days"), _("Last 12 months"), _("Last 52 weeks")};
    choiceEvolution = new wxChoice(this, ID_CHOICE_EVOLUTION, wxDefaultPosition, wxDefaultSize, 4, periods);
    actions->Add(choiceEvolution, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    actions->Add(new wxStaticText(this, wxID_STATIC, _("Evolution")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bitmapButtonPFPrint = new wxBitmapButton(this, ID_BITMAPBUTTON_PF_PRINT, GetBitmapResource("printer_new.xpm"));
    bitmapButtonPFPrint->SetToolTip(_("Print"));
    bitmapButtonPFPrint->Enable(false);
    actions->Add(bitmapButtonPFPrint, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(actions, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    grid = new wxGrid(this, ID_GRID_PORTFOLIO, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    grid->SetDefaultColSize(50);
    grid->SetDefaultRowSize(25);
    grid->SetColLabelSize(25);
    grid->SetRowLabelSize(50);
    grid->CreateGrid(1, 12, wxGrid::wxGridSelectCells);
    grid->EnableEditing(false);
    top->Add(grid, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    top->Add(new wxStaticText(this, wxID_STATIC, _("* Weighted Average Unit Cost")), 0,
             wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

int RapportPortefeuille::AddRow(const wxColour& colour)
{
    grid->AppendRows(1);
    const int row = grid->GetNumberRows() - 1;
    for (int column = 0; column < 12; ++column)
    {
        int horizontal = wxALIGN_CENTRE;
        int vertical = wxALIGN_CENTRE;
        if (column == 0)
            horizontal = wxALIGN_LEFT;
        else if (column == 7)
        {
            horizontal = wxALIGN_LEFT;
            vertical = wxALIGN_TOP;
        }
        else if (column == 8)
            vertical = wxALIGN_TOP;
        else if (column >= 9)
            horizontal = wxALIGN_RIGHT;
        grid->SetCellAlignment(row, column, horizontal, vertical);
        grid->SetCellBackgroundColour(row, column, colour);
    }
    return row;
}

bool RapportPortefeuille::TransferDataToWindow()
{
    database = dtx.Database;
    globalDatabase = dtx.GlobalDatabase;
    // The fonts are set before any column is measured, because FitColumns sizes the columns from
    // their text in the current font.
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font);

    const std::vector<int> widths = PortfolioColumnWidths(wxDisplay(this).GetClientArea().GetWidth());
    gridWidth = 36;
    for (int width : widths)
        gridWidth += width;
    if (dtx.Font.IsOk())
    {
        grid->SetDefaultCellFont(dtx.Font);
        grid->SetLabelFont(dtx.Font);
    }
    grid->SetCellHighlightPenWidth(0);
    grid->SetRowLabelSize(0);
    grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    // The star is replaced by the currency, so EUR gives "Value (EUR)" in English; the star of
    // "WAUC*" stays, as it points to the note under the grid.
    wxString value = _("Value (*)");
    value.Replace("*", dtx.PrincipalCurrency);
    wxString profit = _("P/L (*)");
    profit.Replace("*", dtx.PrincipalCurrency);
    const wxString captions[12] = {_("Share"),        _("ISIN code"), _("Exchange code"), _("WAUC*"),
                                   _("Quantity"),     _("Exchange"),  _("Latest quote"),  _("Quote on"),
                                   _("Currency"),     _("Value"),     value,              profit};
    for (int column = 0; column < 12; ++column)
    {
        grid->SetColLabelValue(column, captions[column]);
        grid->SetColSize(column, widths[static_cast<size_t>(column)]);
    }
    grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    // The grid is emptied first so that share i lands on row i, the index at which ValueAndRecord
    // later writes its figures.
    grid->DeleteRows(0, grid->GetNumberRows());

    // The lists are separate arrays joined by index; a missing or shorter one gives empty cells.
    const auto entry = [](const wxArrayString* list, int i) {
        return list && static_cast<size_t>(i) < list->GetCount() ? (*list)[static_cast<size_t>(i)] : wxString();
    };
    nbShares = dtx.ShareNames ? static_cast<int>(dtx.ShareNames->GetCount()) : 0;
    for (int i = 0; i < nbShares; ++i)
    {
        const int row = AddRow(i % 2 == 0 ? dtx.EvenRowColour : dtx.OddRowColour);
        grid->SetCellValue(row, 0, entry(dtx.ShareNames, i));
        grid->SetCellValue(row, 5, entry(dtx.ShareExchanges, i));
        grid->SetCellValue(row, 1, entry(dtx.ShareIsinCodes, i));
        grid->SetCellValue(row, 2, entry(dtx.ShareExchangeCodes, i));
        grid->SetCellValue(row, 3, entry(dtx.SharePampTexts, i));
        if (dtx.ShareQuantities && static_cast<size_t>(i) < dtx.ShareQuantities->size())
            grid->SetCellValue(row, 4, wxString::Format("%lld", (*dtx.ShareQuantities)[static_cast<size_t>(i)]));
    }
    FitColumns();
    Centre(wxBOTH);

    // The valuation starts: quotes and rates are asked for together.
    distinctCurrencies = DistinctCurrencies(dtx.ShareCurrencies ? *dtx.ShareCurrencies : wxArrayString());
    messageText.clear();
    // The wait grows with the number of shares: 200 ticks of 200 ms, 40 seconds a share, so 3
    // shares give 600 ticks or 120 seconds.
    timeoutTicks = nbShares * 200;
    pollPeriod = 200;
    gauge->SetRange(std::max(timeoutTicks, 1));
    totalValue = 0;
    totalProfit = 0;
    exchangeRates.clear();
    // One slot per share is laid out before the request gets the address of the list; with no
    // share the list stays empty, which ValueAndRecord takes as no history to write.
    quoteInstants.assign(static_cast<size_t>(nbShares), wxString());
    if (nbShares == 0)
    {
        // Nothing to ask for: the totals row alone, and no history row.
        quotesDone = true;
        ratesDone = true;
    }
    else
    {
        quotesDone = false;
        ratesDone = false;
        // The request is given addresses to fill in later: the flag, the message and the lists
        // must stay where they are until it is done or abandoned.
        GetShareQuote* quotes = new GetShareQuote(this);
        quoteRequest = quotes;
        quotes->CheckShareQuote(dtx.ShareNames, dtx.ShareExchanges, dtx.ShareIsinCodes, dtx.ShareExchangeCodes,
                                &quotesDone, &messageText, dtx.ShareQuotes, dtx.ShareQuoteDates, &quoteInstants);
        GetExchangeRate* rates = new GetExchangeRate(this);
        rateRequest = rates;
        rates->CheckExchangeRate(&distinctCurrencies, dtx.PrincipalCurrency, &exchangeRates, &ratesDone,
                                 &messageText);
    }
    // The timers start last, once the flags, the range and the lists they look at are set for this
    // run.
    timerSharesQuotes.Start(pollPeriod);
    timerFxRates.Start(pollPeriod);
    timerCombined.Start(pollPeriod);
    return wxDialog::TransferDataToWindow();
}

void RapportPortefeuille::FitColumns()
{
    // Every text is shown whole: the widths shrunk to the display widen to
    // their texts while the grid still fits the display, else the texts alone
    // decide and the grid scrolls.
    const wxRect area = wxDisplay(this).GetClientArea();
    // On a display 2560 wide the room is 2500 and the floors add up to 1990, so short texts keep
    // the full base widths. On one 1013 wide the floors come to 995, over the room of 953, so the
    // texts decide.
    const std::vector<int> floors = PortfolioColumnWidths(area.GetWidth());
    std::vector<int> content(12);
    int withFloors = 0;
    int contentOnly = 0;
    for (int column = 0; column < 12; ++column)
    {
        // AutoSizeColumn overwrites the width, so the measured value is stored with 8 pixels to
        // spare and the final widths are set in a second pass, when both sums are known.
        grid->AutoSizeColumn(column, false);
        content[static_cast<size_t>(column)] = grid->GetColSize(column) + 8;
        withFloors += std::max(content[static_cast<size_t>(column)], floors[static_cast<size_t>(column)]);
        contentOnly += content[static_cast<size_t>(column)];
    }
    const int room = area.GetWidth() - 60;
    for (int column = 0; column < 12; ++column)
    {
        const size_t at = static_cast<size_t>(column);
        grid->SetColSize(column, withFloors <= room ? std::max(content[at], floors[at]) : content[at]);
    }
    grid->AutoSizeRows(false);
    const wxSize best = grid->GetBestSize();
    // The height of a horizontal scrollbar is added when the columns cannot fit, as it would
    // otherwise cover part of the rows.
    const bool scrolls = std::min(withFloors, contentOnly) > room;
    grid->SetMinSize(wxSize(std::min(best.GetWidth() + 4, room),
                            std::min(best.GetHeight() + 4 + (scrolls ? wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y) : 0),
                                     area.GetHeight() - 220)));
    Refit(this);
}

void RapportPortefeuille::ShowMessageOnce()
{
    // The timers stop before the box opens, because it runs its own event loop in which further
    // ticks would open more boxes. With timerCombined stopped, a valuation not yet made no longer
    // follows.
    timerSharesQuotes.Stop();
    timerFxRates.Stop();
    timerCombined.Stop();
    const wxString text = messageText;
    wxMessageBox(text, _("Message"), wxOK | wxCENTRE, this);
}

void RapportPortefeuille::OnTimerSharesQuotes(wxTimerEvent&)
{
    // The message comes before the flag, so a request that fails and also sets its flag is still
    // reported.
    if (!messageText.empty())
        ShowMessageOnce();
    else if (quotesDone)
        timerSharesQuotes.Stop();
}

void RapportPortefeuille::OnTimerFxRates(wxTimerEvent&)
{
    if (!messageText.empty())
        ShowMessageOnce();
    else if (ratesDone)
        timerFxRates.Stop();
}

void RapportPortefeuille::OnTimerCombined(wxTimerEvent&)
{
    if (!quotesDone || !ratesDone)
    {
        if (!messageText.empty())
        {
            // The two other timers show the message; stopping here keeps the timeout from
            // replacing its text.
            timerCombined.Stop();
            return;
        }
        ++tickCount;
        gauge->SetValue(std::min(tickCount, gauge->GetRange()));
        if (tickCount >= timeoutTicks)
        {
            // At least one flag is unset here, so its timer is still running and shows the message
            // at its next tick.
            timerCombined.Stop();
            messageText = _("Internet data not available");
        }
        return;
    }
    timerCombined.Stop();
    ValueAndRecord();
}

void RapportPortefeuille::ValueAndRecord()
{
    // A second run would append another totals row and record the total again.
    if (valued)
        return;
    valued = true;
    const wxArrayString none;
    const std::vector<long long> noQuantities;
    const wxArrayString& quotes = dtx.ShareQuotes ? *dtx.ShareQuotes : none;
    const PortfolioValuation valuation =
        ValuePortfolio(quotes, dtx.SharePampTexts ? *dtx.SharePampTexts : none,
                       dtx.ShareQuantities ? *dtx.ShareQuantities : noQuantities,
                       dtx.ShareCurrencies ? *dtx.ShareCurrencies : none, distinctCurrencies, exchangeRates);
    for (int i = 0; i < nbShares && static_cast<size_t>(i) < valuation.shares.size(); ++i)
    {
        const ShareValuation& share = valuation.shares[static_cast<size_t>(i)];
        // A share left unvalued keeps its quote, date, currency and amount cells blank. The quotes
        // and currencies below are indexed without further test, so valued must imply that both
        // exist at i.
        if (!share.valued)
            continue;
        grid->SetCellValue(i, 6, quotes[static_cast<size_t>(i)]);
        if (dtx.ShareQuoteDates && static_cast<size_t>(i) < dtx.ShareQuoteDates->GetCount())
            grid->SetCellValue(i, 7, (*dtx.ShareQuoteDates)[static_cast<size_t>(i)]);
        grid->SetCellValue(i, 8, (*dtx.ShareCurrencies)[static_cast<size_t>(i)]);
        grid->SetCellValue(i, 9, Amount(share.value, dtx.SeparatorComma));
        grid->SetCellValue(i, 10, Amount(share.converted, dtx.SeparatorComma));
        grid->SetCellValue(i, 11, Amount(share.profit, dtx.SeparatorComma));
        grid->SetCellTextColour(i, 11, share.profit >= 0 ? blue : red);
    }
    totalValue = valuation.totalValue;
    totalProfit = valuation.totalProfit;
    gauge->Hide();

    currentRow = AddRow(*wxWHITE);
    grid->SetCellValue(currentRow, 0, _("Totals"));
    grid->SetCellTextColour(currentRow, 0, blue);
    grid->SetCellValue(currentRow, 10, Amount(totalValue, dtx.SeparatorComma));
    grid->SetCellValue(currentRow, 11, Amount(totalProfit, dtx.SeparatorComma));
    grid->SetCellTextColour(currentRow, 11, totalProfit >= 0 ? blue : red);

    // The history keeps only whole valuations, dated by what the page said.
    if (valuation.complete && globalDatabase && !quoteInstants.IsEmpty())
        GuardDatabase(this, {globalDatabase}, [&] {
            // The total is dated by the instant of the last share in the list. An incomplete
            // valuation, a missing global base or an empty list writes nothing.
            historyWritten = RecordPortfolioHistory(globalDatabase, quoteInstants.Last(), totalValue);
        });

    // The widths are worked out again, as columns 6 to 11 and the totals row now hold text.
    FitColumns();
    Refresh();
    bitmapButtonPFPrint->Enable(true);
    Centre(wxBOTH);
}

void RapportPortefeuille::StopWaiting()
{
    // The timers stop first, so no tick can start the valuation once the requests are given up.
    // Closing and then destroying the dialog comes here twice.
    timerSharesQuotes.Stop();
    timerFxRates.Stop();
    timerCombined.Stop();
    if (quoteRequest)
        quoteRequest->Abandon();
    if (rateRequest)
        rateRequest->Abandon();
}

void RapportPortefeuille::OnCloseWindow(wxCloseEvent&)
{
    StopWaiting();
    // EndModal is valid only for a dialog shown with ShowModal; otherwise the window is hidden,
    // not destroyed.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void RapportPortefeuille::OnCellLeftClick(wxGridEvent& event)
{
    clickedShare = grid->GetCellValue(event.GetRow(), 0);
    DetailDesOperationsDTX detail;
    detail.Titre = clickedShare;
    detail.Database = dtx.Database;
    detail.AccountList = dtx.AccountList;
    detail.YearFiles = dtx.BaseFileList;
    detail.Font = dtx.Font;
    detail.ColourDarkGreen = dtx.DetailEvenRowColour;
    detail.ColourLightGreen = dtx.DetailOddRowColour;
    detail.SeparatorComma = dtx.SeparatorComma;
    detail.DateDisplayMode = dtx.DateDisplayMode;
    detail.DbTermsEnglish = dtx.DbTermsEnglish;
    detail.DbTermsLocal = dtx.DbTermsLocal;
    detail.Title = _("Transaction details for '*' (CD) during % ?");
    detail.ShareDetail = "TRUE";
    detail.TitleSubject = clickedShare;
    detail.ListKind = _("Detail of report element");
    DetailDesOperations window(this, ID_DETAILDESOPERATIONS, _("List of transactions"), wxDefaultPosition,
                               wxDefaultSize,
                               wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX);
    // The values go in before ShowModal, which is when wxWidgets calls TransferDataToWindow and a
    // dialog can read them.
    window.dtx = detail;
    window.ShowModal();
    // Not skipped: the grid's cursor and selection stay where they were.
}

void RapportPortefeuille::OnCHOICEEvolutionSelected(wxCommandEvent&)
{
    ValeursBourseDTX chart;
    chart.Font = dtx.Font;
    chart.GlobalDatabase = dtx.GlobalDatabase;
    // The period is passed on as the translated label, so its text depends on the interface
    // language.
    chart.Period = choiceEvolution->GetStringSelection();
    const wxRect area = wxDisplay(this).GetClientArea();
    ValeurBourse window(this, ID_RAPPORTPORTEFEUILLE, "Valeur Bourse", wxDefaultPosition,
                        wxSize(area.GetWidth() - 10, area.GetHeight() - 10),
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    window.dtx = chart;
    window.ShowModal();
}

void RapportPortefeuille::OnBITMAPBUTTONPFPrintClick(wxCommandEvent&)
{
    wxPrintData printData;
    wxPageSetupDialogData pageSetup;
    DefaultPaper(printData, pageSetup);
    // The size 8 holds until the stored one is read; when the database access fails nothing is
    // printed.
    int fontSize = 8;
    if (!GuardDatabase(this, {globalDatabase}, [&] {
            OfferPageSetup(this, globalDatabase, &dtx.DisplayPageSetupDialog, printData, pageSetup);
            fontSize = ReadPrintFontSize(globalDatabase);
        }))
        return;
    wxString title = _("Shares portfolio?Quotes of *");
    const wxString instant =
        dtx.ShareQuoteDates && !dtx.ShareQuoteDates->IsEmpty() ? dtx.ShareQuoteDates->Last() : wxString();
    title.Replace("*", instant);
    PrintGridLines(grid, title, dtx.SeparatorComma, &pageSetup, &printData, dtx.Font, fontSize);
}
