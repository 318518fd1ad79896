/*
 * Fills and runs the global report dialog in two passes. The first, started by a short timer once
 * the window is set up, reads the accounts, lays out the rows, totals the principal currency and
 * starts the web requests. A second timer then polls the done flags and the message those requests
 * were given, until both are done or the wait is given up. ExecuteCombinedEvents then adds the
 * converted accounts and the shares and writes the totals. Per-row vectors, parallel to the grid's
 * rows, link the passes and tell OpenRow what a line opens.
 */
#include "reports/globalreport.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "reports/detaildesoperations.h"
#include "reports/global_values.h"
#include "securities/getexchangerate.h"
#include "securities/getsharequote.h"
#include "securities/sharesinstantreport.h"
#include "securities/valuation.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

// The event table ties the two timers to the two passes by their ids; the ids given to the timers
// in the class must stay the same as these.
wxIMPLEMENT_DYNAMIC_CLASS(GlobalReport, wxDialog);

wxBEGIN_EVENT_TABLE(GlobalReport, wxDialog)
    EVT_GRID_CMD_CELL_LEFT_CLICK(ID_GRID_ACCOUNTS, GlobalReport::OnCellLeftClick)
    EVT_TIMER(ID_TIMER_GLOBAL_START, GlobalReport::OnTimerStart)
    EVT_TIMER(ID_TIMER_GLOBAL_WAIT, GlobalReport::OnTimerCombined)
wxEND_EVENT_TABLE()

void GlobalReport::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    gridValuesOn = new wxGrid(this, ID_GRID_VALUES_ON, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    gridValuesOn->CreateGrid(1, 2);
    gridValuesOn->SetRowLabelSize(0);
    gridValuesOn->SetColLabelSize(0);
    gridValuesOn->EnableGridLines(false);
    gridValuesOn->EnableEditing(false);
    gridValuesOn->SetCellHighlightPenWidth(0);
    top->Add(gridValuesOn, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* currency = new wxBoxSizer(wxHORIZONTAL);
    top->Add(currency, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    currency->Add(new wxStaticText(this, wxID_STATIC, _("Principal currency:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    staticPrincipalCurrency = new wxStaticText(this, wxID_STATIC, "   ");
    currency->Add(staticPrincipalCurrency, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    gaugeWait = new wxGauge(this, ID_GAUGE_WAIT, 100, wxDefaultPosition, wxSize(300, 20), wxGA_HORIZONTAL);
    gaugeWait->Hide();
    body->Add(gaugeWait, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticDetailsHint = new wxStaticText(this, wxID_STATIC, DetailsHint());
    staticDetailsHint->Hide();
    body->Add(staticDetailsHint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    gridAccounts = new wxGrid(this, ID_GRID_ACCOUNTS, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER);
    // Created without rows: OnTimerStart appends them once it knows the accounts and share
    // currencies. The grid, the gauge and the hint start hidden and are shown as the passes reach
    // them.
    gridAccounts->CreateGrid(0, 2);
    gridAccounts->SetRowLabelSize(0);
    gridAccounts->EnableEditing(false);
    gridAccounts->SetSelectionMode(wxGrid::wxGridSelectRows);
    gridAccounts->Hide();
    // Bound on the grid itself, because key events do not travel up to the parent window as
    // command events do.
    gridAccounts->Bind(wxEVT_KEY_DOWN, &GlobalReport::OnGridKey, this);
    body->Add(gridAccounts, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Escape closes the report, and so does Enter away from its lines.
    top->Add(new wxButton(this, wxID_OK, _("Close")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool GlobalReport::TransferDataToWindow()
{
    const GlobalReportDTX& dtx = dtxGlobalReport;
    if (dtx.Font.IsOk())
    {
        SetFontAll(this, dtx.Font);
        gridValuesOn->SetDefaultCellFont(dtx.Font);
        gridAccounts->SetDefaultCellFont(dtx.Font);
        gridAccounts->SetLabelFont(dtx.Font);
    }
    // The clock is read once. Every account query and every later drill-down uses reportTime, so a
    // list opened minutes afterwards still stops at the moment the displayed value was computed
    // for.
    const wxDateTime now = wxDateTime::Now();
    reportTime = now.Format("%Y-%m-%dT%H:%M:%S");
    reportTimeText = ConvertFromYMD(reportTime.Left(10), 1) + now.Format(" %Hh%M");
    gridValuesOn->SetCellValue(0, 0, _("Values on"));
    gridValuesOn->SetCellValue(0, 1, reportTimeText);
    gridValuesOn->AutoSize();
    staticPrincipalCurrency->SetLabel(dtx.PrincipalCurrency);
    gridAccounts->SetColLabelValue(0, _("Accounts"));
    wxString values = _("Values (*)");
    // The currency replaces the "*" after translation, so each language can place it where it
    // likes.
    values.Replace("*", dtx.PrincipalCurrency);
    gridAccounts->SetColLabelValue(1, values);
    gridAccounts->SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    Refit(this);
    Centre(wxBOTH);
    // The database work waits for a timer event, which lets the dialog appear before the accounts
    // are read.
    timerStart.StartOnce(100);
    return wxDialog::TransferDataToWindow();
}

// Works on a row already appended to the grid and already given its place in the per-row vectors.
// A consolidation returns before anything is written, so its line stays blank, counts 0 and opens
// nothing.
long long GlobalReport::ProcessAccount(const wxString& account, const wxString& type, const wxString& currency,
                                       const wxString& principal, int row)
{
    const globalreport::AccountValue value =
        globalreport::ValueOf(dtxGlobalReport.Database, account, type, currency, reportTime);
    if (type == "Consolidation")
        return 0;
    wxString label = account;
    wxString shown = MontantToEurosToString(static_cast<long>(value.cents), true);
    long long counted = value.cents;
    // An empty currency means the principal one. For a foreign account the own-currency amount
    // moves into the label, the value cell stays empty and the row counts 0, while foreignCents
    // and foreignCurrency keep what the conversion needs.
    if (!currency.empty() && currency != principal)
    {
        // Converted by the second pass, once the rate is in.
        label += " " + MontantToEurosToString(static_cast<long>(value.cents), true) + " (" + currency + ")";
        shown.clear();
        counted = 0;
        foreignCents[static_cast<size_t>(row)] = value.cents;
        foreignCurrency[static_cast<size_t>(row)] = currency;
    }
    gridAccounts->SetCellValue(row, 0, label);
    gridAccounts->SetCellValue(row, 1, shown);
    gridAccounts->SetCellBackgroundColour(row, 0, dtxGlobalReport.ColourLightGrey);
    gridAccounts->SetCellBackgroundColour(row, 1, row % 2 == 1 ? dtxGlobalReport.ColourLightGreen : *wxWHITE);
    // A row opens only when its value counted at least one transaction. The cell of a foreign
    // account is still empty here, so the test just below gives it its account all the same.
    rowAccounts[static_cast<size_t>(row)] = value.transactions > 0 && !shown.empty() ? account : wxString();
    if (!foreignCurrency[static_cast<size_t>(row)].empty() && value.transactions > 0)
        rowAccounts[static_cast<size_t>(row)] = account;
    rowCents[static_cast<size_t>(row)] = counted;
    return counted;
}

long long GlobalReport::TotalizePrincipalCurrencyAccounts(int n)
{
    long long total = 0;
    // The limit on rowCents.size() keeps an n larger than the number of rows from reading past the
    // end.
    for (int row = 0; row < n && row < static_cast<int>(rowCents.size()); ++row)
        total += rowCents[static_cast<size_t>(row)];
    return total;
}

GlobalReport::~GlobalReport()
{
    // The fetch windows outlive nothing they write into.
    if (quoteRequest)
        quoteRequest->Abandon();
    if (rateRequest)
        rateRequest->Abandon();
}

namespace
{

// Gives 0 as soon as one of the eight lists is absent, which switches the whole share part off.
// Otherwise the shortest of names, quantities and currencies sets the count: lengths 5, 5 and 4
// give 4, so an index below the result is valid in those three.
size_t HeldShares(const GlobalReportDTX& dtx)
{
    if (dtx.ShareNames == nullptr || dtx.ShareQuantities == nullptr || dtx.ShareCurrencies == nullptr ||
        dtx.LatestQuotes == nullptr || dtx.QuoteDates == nullptr || dtx.ShareExchanges == nullptr ||
        dtx.ShareExchangeCodes == nullptr || dtx.ShareIsinCodes == nullptr)
        return 0;
    return std::min({dtx.ShareNames->size(), dtx.ShareQuantities->size(), dtx.ShareCurrencies->size()});
}

} // namespace

void GlobalReport::OnTimerStart(wxTimerEvent&)
{
    const wxString principal = dtxGlobalReport.PrincipalCurrency;
    std::vector<globalreport::AccountValue> accounts;
    // Without a database, or when reading the accounts fails, the pass ends here: the grid stays
    // hidden and no request is started.
    if (dtxGlobalReport.Database == nullptr ||
        !GuardDatabase(this, {}, [&] { accounts = globalreport::AccountValues(dtxGlobalReport.Database, reportTime); }))
        return;
    // Principal currency first, each group in rank order.
    const auto isPrincipal = [&](const globalreport::AccountValue& value) {
        return value.currency.empty() || value.currency == principal;
    };
    // The partition must be stable to keep the rank order inside each group. Having the principal
    // rows in front is what lets their total be taken as the sum of the first principalRows rows.
    const auto firstForeign = std::stable_partition(accounts.begin(), accounts.end(), isPrincipal);
    const int principalRows = static_cast<int>(firstForeign - accounts.begin());
    const int accountRows = static_cast<int>(accounts.size());

    // The principal currency must come first, since rates is parallel to this list. Consolidations
    // are left out because their value is never converted, so their currency needs no rate. Index
    // compares with case.
    currencyList.clear();
    currencyList.Add(principal);
    for (auto it = firstForeign; it != accounts.end(); ++it)
        if (it->type != "Consolidation" && currencyList.Index(it->currency, true) == wxNOT_FOUND)
            currencyList.Add(it->currency);
    const size_t shares = HeldShares(dtxGlobalReport);
    // shareCurrencyList decides the share rows and their order; currencyList also takes these
    // currencies so that their rates are requested.
    shareCurrencyList.clear();
    for (size_t i = 0; i < shares; ++i)
    {
        const wxString& currency = (*dtxGlobalReport.ShareCurrencies)[i];
        if (shareCurrencyList.Index(currency, true) == wxNOT_FOUND)
            shareCurrencyList.Add(currency);
        if (currencyList.Index(currency, true) == wxNOT_FOUND)
            currencyList.Add(currency);
    }

    // The rows: accounts, then with shares the liquidity, one row a share
    // currency and the shares' total; the total value last.
    int rows = accountRows;
    // With 4 accounts and 2 share currencies the liquidity goes to row 4, the currencies to 5 and
    // 6, the shares' total to 7 and the total value to 8, nine rows in all. Without shares the
    // three share-related indexes stay -1, and later code tests for that.
    if (shares > 0)
    {
        liquidityRow = rows++;
        firstShareRow = rows;
        rows += static_cast<int>(shareCurrencyList.size());
        sharesTotalRow = rows++;
    }
    totalValueRow = rows++;
    gridAccounts->AppendRows(rows);
    // Sized before the accounts are processed, because ProcessAccount writes to these vectors by
    // row index without growing them.
    rowAccounts.assign(static_cast<size_t>(rows), wxString());
    rowCents.assign(static_cast<size_t>(rows), 0);
    foreignCents.assign(static_cast<size_t>(rows), 0);
    foreignCurrency.assign(static_cast<size_t>(rows), wxString());
    GuardDatabase(this, {}, [&] {
        for (int row = 0; row < accountRows; ++row)
        {
            const globalreport::AccountValue& value = accounts[static_cast<size_t>(row)];
            ProcessAccount(value.account, value.type, value.currency, principal, row);
        }
    });
    // Only principal currency rows are summed; ExecuteCombinedEvents adds the foreign accounts to
    // grandTotal as it converts them.
    grandTotal = TotalizePrincipalCurrencyAccounts(principalRows);

    const auto totalRow = [&](int row, const wxString& caption) {
        wxString label = caption;
        label.Replace("*", principal);
        gridAccounts->SetCellValue(row, 0, label);
        for (int column = 0; column < 2; ++column)
        {
            gridAccounts->SetCellTextColour(row, column, *wxBLUE);
            gridAccounts->SetCellBackgroundColour(row, column, dtxGlobalReport.ColourLightBlue);
        }
    };
    if (liquidityRow >= 0)
        totalRow(liquidityRow, _("Total liquidity (*)"));
    if (sharesTotalRow >= 0)
        totalRow(sharesTotalRow, _("Total shares (*)"));
    totalRow(totalValueRow, _("Total value (*)"));
    if (dtxGlobalReport.Font.IsOk())
        for (int column = 0; column < 2; ++column)
            gridAccounts->SetCellFont(totalValueRow, column, dtxGlobalReport.Font.Bold());

    // What the web must give: the quotes of the held shares, the rates of
    // the other currencies.
    waitMessage.clear();
    // Both flags are settled before any request starts, since the requests receive their
    // addresses. No shares means no quotes to wait for; a currency list holding only the principal
    // one means no rates.
    quotesDone = shares == 0;
    ratesDone = currencyList.size() == 1;
    rates.clear();
    // With no rate request the list still needs its one entry, 1.0 for the principal currency, as
    // the shares are valued through it too.
    if (ratesDone)
        rates.push_back(1.0);
    // A value set beforehand is kept. Otherwise the limit grows with the work: 3 shares and 2
    // currencies give 500 polls, or 100 seconds at 200 ms a poll.
    if (giveUpTicks <= 0)
        giveUpTicks = static_cast<int>(shares + currencyList.size()) * 100;
    if (!quotesDone)
    {
        GetShareQuote* quotes = new GetShareQuote(this);
        quoteRequest = quotes;
        quotes->CheckShareQuote(dtxGlobalReport.ShareNames, dtxGlobalReport.ShareExchanges,
                                dtxGlobalReport.ShareIsinCodes, dtxGlobalReport.ShareExchangeCodes, &quotesDone,
                                &waitMessage, dtxGlobalReport.LatestQuotes, dtxGlobalReport.QuoteDates);
    }
    if (!ratesDone)
    {
        GetExchangeRate* fetch = new GetExchangeRate(this);
        rateRequest = fetch;
        fetch->CheckExchangeRate(&currencyList, principal, &rates, &ratesDone, &waitMessage);
    }
    // With nothing to fetch the second pass runs at once, and neither the gauge nor the polling
    // timer is started.
    if (quotesDone && ratesDone)
        ExecuteCombinedEvents();
    else
    {
        gaugeWait->SetRange(std::max(giveUpTicks, 1));
        gaugeWait->SetValue(0);
        gaugeWait->Show();
        tickCount = 0;
        timerCombined.Start(pollInterval);
        gridAccounts->SetCellValue(totalValueRow, 1, wxString());
    }
    gridAccounts->AutoSize();
    // AutoSize fits the columns to their present text; the minimum widths of 400 and 150 leave
    // room for amounts that arrive later. The second pass sizes them the same way.
    gridAccounts->SetColSize(0, std::max(gridAccounts->GetColSize(0), 400));
    gridAccounts->SetColSize(1, std::max(gridAccounts->GetColSize(1), 150));
    gridAccounts->Show();
    Refit(this);
    Centre(wxBOTH);
}

void GlobalReport::OnTimerCombined(wxTimerEvent&)
{
    // Completion is tested before the message and the limit, so data that is all in on the last
    // poll is used rather than given up.
    if (quotesDone && ratesDone)
    {
        timerCombined.Stop();
        ExecuteCombinedEvents();
        return;
    }
    ++tickCount;
    // The gauge shows polls elapsed against the limit, not data received. It is capped at its
    // range.
    gaugeWait->SetValue(std::min(tickCount, gaugeWait->GetRange()));
    // A message ends the wait at once, even when few polls have passed; otherwise the wait goes on
    // until the limit. An empty message after this point therefore means the time ran out, and
    // gets the general text below.
    if (waitMessage.empty() && tickCount < giveUpTicks)
        return;
    // A failed or silent page: what did come in is shown, the rest stays
    // unvalued; the message once.
    timerCombined.Stop();
    if (quoteRequest)
        quoteRequest->Abandon();
    if (rateRequest)
        rateRequest->Abandon();
    if (waitMessage.empty())
        waitMessage = _("Internet data not available");
    // The grid is completed before the modal message box opens, so the available values already
    // stand behind it.
    ExecuteCombinedEvents();
    wxMessageBox(waitMessage, _("Message"), wxOK | wxCENTRE, this);
}

void GlobalReport::ExecuteCombinedEvents()
{
    // The pass must run only once: it adds to grandTotal, and a second run would count every
    // converted account twice.
    if (combined)
        return;
    combined = true;
    // Every rate that came in counts, also when another page failed: a
    // currency whose rate is missing has no entry, or NaN.
    const std::vector<double>& usable = rates;
    // The accounts in other currencies.
    for (size_t row = 0; row < foreignCurrency.size(); ++row)
    {
        if (foreignCurrency[row].empty())
            continue;
        const double rate = RateOf(foreignCurrency[row], currencyList, usable);
        // Without a rate the value cell stays empty and the row counts nothing. The completeness
        // test further down recognises the account by that empty cell.
        if (std::isnan(rate))
            continue;
        const long long converted = globalreport::Convert(foreignCents[row], rate);
        rowCents[row] = converted;
        grandTotal += converted;
        gridAccounts->SetCellValue(static_cast<int>(row), 1, MontantToEurosToString(static_cast<long>(converted), true));
    }
    // At this point grandTotal holds the accounts alone, which is the liquidity. The shares are
    // summed apart and join it only in the last total.
    if (liquidityRow >= 0)
        gridAccounts->SetCellValue(liquidityRow, 1, MontantToEurosToString(static_cast<long>(grandTotal), true));

    // The shares, by currency.
    long long sharesTotal = 0;
    bool sharesComplete = true;
    const size_t shares = HeldShares(dtxGlobalReport);
    if (shares > 0)
    {
        // The value alone: no cost, so no profit, is asked for.
        wxArrayString noCosts;
        noCosts.Add("0", shares);
        // Unfinished quotes give an empty valuation. Each held share then lies beyond
        // valuation.shares.size() and counts as unvalued, although LatestQuotes may hold some
        // quotes.
        const PortfolioValuation valuation =
            quotesDone ? ValuePortfolio(*dtxGlobalReport.LatestQuotes, noCosts,
                                        *dtxGlobalReport.ShareQuantities, *dtxGlobalReport.ShareCurrencies,
                                        currencyList, usable)
                       : PortfolioValuation();
        // One slot for each share currency, in the order of its rows. Every currency starts as
        // valued and loses that mark at its first share without a value.
        std::vector<double> native(shareCurrencyList.size(), 0), converted(shareCurrencyList.size(), 0);
        std::vector<char> valued(shareCurrencyList.size(), 1);
        for (size_t i = 0; i < shares; ++i)
        {
            const int c = shareCurrencyList.Index((*dtxGlobalReport.ShareCurrencies)[i], true);
            if (c == wxNOT_FOUND)
                continue;
            // One unvalued share withdraws its whole currency: the row shows "?" and no converted
            // amount, rather than a partial sum that looks complete. Other currencies are not
            // affected.
            if (i >= valuation.shares.size() || !valuation.shares[i].valued)
            {
                valued[static_cast<size_t>(c)] = 0;
                sharesComplete = false;
                continue;
            }
            native[static_cast<size_t>(c)] += valuation.shares[i].value;
            converted[static_cast<size_t>(c)] += valuation.shares[i].converted;
        }
        for (size_t c = 0; c < shareCurrencyList.size(); ++c)
        {
            const int row = firstShareRow + static_cast<int>(c);
            wxString label = _("Share values M*ontant (D*evise)");
            // Both marks belong to the translated label and are replaced after the lookup. The
            // amount in the label is in the share currency, the value column in the principal one.
            label.Replace("M*ontant", valued[c] ? MontantToEurosToString(CutToCents(native[c]), true) : wxString("?"));
            label.Replace("D*evise", shareCurrencyList[c]);
            gridAccounts->SetCellValue(row, 0, label);
            gridAccounts->SetCellBackgroundColour(row, 0, dtxGlobalReport.ColourLightGrey);
            gridAccounts->SetCellBackgroundColour(row, 1, row % 2 == 1 ? dtxGlobalReport.ColourLightGreen : *wxWHITE);
            if (valued[c])
            {
                // Each currency is brought to whole cents before it is added, so the shares' total
                // equals the sum of the amounts displayed above it.
                const long cents = CutToCents(converted[c]);
                sharesTotal += cents;
                gridAccounts->SetCellValue(row, 1, MontantToEurosToString(cents, true));
            }
        }
        gridAccounts->SetCellValue(sharesTotalRow, 1, MontantToEurosToString(static_cast<long>(sharesTotal), true));
    }
    bool liquidityComplete = true;
    // An empty cell with a nonzero own-currency amount marks a value left out. An account at 0
    // does not, as it would be worth 0 at any rate.
    for (size_t row = 0; row < foreignCurrency.size(); ++row)
        if (!foreignCurrency[row].empty() && gridAccounts->GetCellValue(static_cast<int>(row), 1).empty() &&
            foreignCents[row] != 0)
            liquidityComplete = false;
    unconverted = !sharesComplete || !liquidityComplete;
    // Accounts and shares are added in cents and only then formatted. With foreign accounts or
    // shares left out this is the sum of what could be valued, which the caption below then says.
    gridAccounts->SetCellValue(totalValueRow, 1,
                               MontantToEurosToString(static_cast<long>(grandTotal + sharesTotal), true));
    // A total that leaves a value out says so.
    const auto incomplete = [&](int row, const wxString& caption, bool complete) {
        // A row of -1 means the report has no shares and so no such line; a complete total keeps
        // the caption it got in the first pass.
        if (row < 0 || complete)
            return;
        wxString label = caption;
        label.Replace("*", dtxGlobalReport.PrincipalCurrency);
        gridAccounts->SetCellValue(row, 0, label + ", " + _("without the values not available"));
    };
    incomplete(liquidityRow, _("Total liquidity (*)"), liquidityComplete);
    incomplete(sharesTotalRow, _("Total shares (*)"), sharesComplete);
    incomplete(totalValueRow, _("Total value (*)"), !unconverted);
    gaugeWait->Hide();
    staticDetailsHint->SetLabel(unconverted ? DetailsHint() + "\n" +
                                                  _("Values not available are not counted in the totals")
                                            : DetailsHint());
    staticDetailsHint->Show();
    gridAccounts->AutoSize();
    gridAccounts->SetColSize(0, std::max(gridAccounts->GetColSize(0), 400));
    gridAccounts->SetColSize(1, std::max(gridAccounts->GetColSize(1), 150));
    Refit(this);
    Centre(wxBOTH);
}

wxString GlobalReport::DetailsHint()
{
    return _("Enter, Space or a click on a line: its details");
}

// The event is not skipped, so the grid's own handling of the click, such as moving its cursor,
// does not follow.
void GlobalReport::OnCellLeftClick(wxGridEvent& event)
{
    OpenRow(event.GetRow());
}

// The keys a user tries first on a line open what a click opens.
void GlobalReport::OnGridKey(wxKeyEvent& event)
{
    // Return would otherwise move the grid cursor to the next row. Keys with a modifier, and all
    // other keys, are skipped on to the grid so that moving with the arrows still works.
    const int code = event.GetKeyCode();
    if (!event.HasAnyModifiers() && (code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_SPACE))
        OpenRow(gridAccounts->GetGridCursorRow());
    else
        event.Skip();
}

void GlobalReport::OpenRow(int row)
{
    // The range holds the share currency rows alone, without the liquidity before it and the
    // shares' total after it. Whichever of them is chosen, the window gets the full share lists,
    // not just that currency.
    if (firstShareRow >= 0 && row >= firstShareRow && row < sharesTotalRow)
    {
        SharesInstantReportDTX data;
        data.TitleSubject = dtxGlobalReport.PrincipalCurrency;
        data.Font = dtxGlobalReport.Font;
        data.HighlightColour = dtxGlobalReport.ColourLightBlue;
        // The window is given pointers to this report's own lists. ShowModal returns only when it
        // is closed, and the report, with its lists, is still there until then.
        data.ExchangeCurrencies = &currencyList;
        data.ExchangeRates = &rates;
        data.ShareNames = dtxGlobalReport.ShareNames;
        data.Exchanges = dtxGlobalReport.ShareExchanges;
        data.Quantities = dtxGlobalReport.ShareQuantities;
        data.LatestQuotes = dtxGlobalReport.LatestQuotes;
        data.QuoteDates = dtxGlobalReport.QuoteDates;
        data.Currencies = dtxGlobalReport.ShareCurrencies;
        SharesInstantReport shares(this, ID_SHARESINSTANTREPORT, _("Shares Instant Report"));
        shares.dtx = data;
        shares.ShowModal();
        return;
    }
    // Also covers a grid cursor of -1, when no cell is current. Totals, consolidations and
    // accounts without counted transactions have an empty entry here and open nothing.
    if (row < 0 || row >= static_cast<int>(rowAccounts.size()) || rowAccounts[static_cast<size_t>(row)].empty())
        return;
    const wxString account = rowAccounts[static_cast<size_t>(row)];
    DetailDesOperationsDTX dtx;
    if (!GuardDatabase(this, {}, [&] { dtx.OpeningBalance = static_cast<long>(globalreport::OpeningBalance(dtxGlobalReport.Database, account)); }))
        return;
    // The rows the value counts, after the opening balance: the list ends on
    // the value (in the account's own currency).
    const report::Bound rows = globalreport::ValueRows(account, reportTime);
    dtx.TitleSubject = account;
    dtx.AccountQuery = rows.sql;
    // The values must keep the order in which ValueRows added them, account then moment, because
    // they are bound by position to the "?" of its query.
    dtx.QueryValues = rows.values;
    dtx.Title = _("Details of account ") + account;
    dtx.Database = dtxGlobalReport.Database;
    dtx.Font = dtxGlobalReport.Font;
    dtx.SeparatorComma = true;
    dtx.ColourLightGreen = dtxGlobalReport.ColourLightGreen;
    dtx.ColourDarkGreen = dtxGlobalReport.ColourDarkGreen;
    dtx.TableName = "Mouvements";
    DetailDesOperations details(this, ID_DETAILDESOPERATIONS, _("List of transactions"), wxDefaultPosition,
                                wxDefaultSize,
                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX);
    details.dtx = dtx;
    details.ShowModal();
    // Removes the frame around the current cell once the details are closed.
    gridAccounts->SetCellHighlightPenWidth(0);
}
