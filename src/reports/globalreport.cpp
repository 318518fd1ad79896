#include "reports/globalreport.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "reports/detaildesoperations.h"
#include "reports/global_values.h"

#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "doz32.xpm"

wxIMPLEMENT_DYNAMIC_CLASS(GlobalReport, wxDialog);

wxBEGIN_EVENT_TABLE(GlobalReport, wxDialog)
    EVT_GRID_CMD_CELL_LEFT_CLICK(ID_GRID_ACCOUNTS, GlobalReport::OnCellLeftClick)
    EVT_TIMER(ID_TIMER_GLOBAL_START, GlobalReport::OnTimerStart)
wxEND_EVENT_TABLE()

GlobalReport::GlobalReport()
{
    Init();
}

GlobalReport::GlobalReport(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void GlobalReport::Init()
{
    gridValuesOn = gridAccounts = nullptr;
    staticPrincipalCurrency = staticDetailsHint = nullptr;
    gaugeWait = nullptr;
    totalValueRow = -1;
    grandTotal = 0;
    unconverted = false;
}

bool GlobalReport::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style)
{
    BuildDialog(this, parent, id, caption, pos, size, style, [this] { CreateControls(); },
                GetIconResource("doz32.xpm"));
    timerStart.SetOwner(this, ID_TIMER_GLOBAL_START);
    return true;
}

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
    staticDetailsHint = new wxStaticText(this, wxID_STATIC, _("For details click line"));
    staticDetailsHint->Hide();
    body->Add(staticDetailsHint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    gridAccounts = new wxGrid(this, ID_GRID_ACCOUNTS, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER);
    gridAccounts->CreateGrid(0, 2);
    gridAccounts->SetRowLabelSize(0);
    gridAccounts->EnableEditing(false);
    gridAccounts->SetSelectionMode(wxGrid::wxGridSelectRows);
    gridAccounts->Hide();
    body->Add(gridAccounts, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

wxBitmap GlobalReport::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon GlobalReport::GetIconResource(const wxString& name)
{
    if (name == "doz32.xpm")
        return wxIcon(doz32_xpm);
    return wxNullIcon;
}

bool GlobalReport::ShowToolTips()
{
    return true;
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
    const wxDateTime now = wxDateTime::Now();
    reportTime = now.Format("%Y-%m-%dT%H:%M:%S");
    reportTimeText = ConvertFromYMD(reportTime.Left(10), 1) + now.Format(" %Hh%M");
    gridValuesOn->SetCellValue(0, 0, _("Values on"));
    gridValuesOn->SetCellValue(0, 1, reportTimeText);
    gridValuesOn->AutoSize();
    staticPrincipalCurrency->SetLabel(dtx.PrincipalCurrency);
    gridAccounts->SetColLabelValue(0, _("Accounts"));
    wxString values = _("Values (*)");
    values.Replace("*", dtx.PrincipalCurrency);
    gridAccounts->SetColLabelValue(1, values);
    gridAccounts->SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    Refit(this);
    Centre(wxBOTH);
    timerStart.StartOnce(100);
    return wxDialog::TransferDataToWindow();
}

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
    if (!currency.empty() && currency != principal)
    {
        label += " " + MontantToEurosToString(static_cast<long>(value.cents), true) + " (" + currency + ")";
        shown.clear();
        counted = 0;
        unconverted = true;
    }
    gridAccounts->SetCellValue(row, 0, label);
    gridAccounts->SetCellValue(row, 1, shown);
    gridAccounts->SetCellBackgroundColour(row, 0, dtxGlobalReport.ColourLightGrey);
    gridAccounts->SetCellBackgroundColour(row, 1, row % 2 == 1 ? dtxGlobalReport.ColourLightGreen : *wxWHITE);
    rowAccounts[static_cast<size_t>(row)] = value.transactions > 0 && !shown.empty() ? account : wxString();
    rowCents[static_cast<size_t>(row)] = counted;
    return counted;
}

long long GlobalReport::TotalizePrincipalCurrencyAccounts(int n)
{
    long long total = 0;
    for (int row = 0; row < n && row < static_cast<int>(rowCents.size()); ++row)
        total += rowCents[static_cast<size_t>(row)];
    return total;
}

void GlobalReport::OnTimerStart(wxTimerEvent&)
{
    const wxString principal = dtxGlobalReport.PrincipalCurrency;
    std::vector<globalreport::AccountValue> accounts;
    if (dtxGlobalReport.Database == nullptr ||
        !GuardDatabase(this, {}, [&] { accounts = globalreport::AccountValues(dtxGlobalReport.Database, reportTime); }))
        return;
    // Principal currency first, each group in rank order.
    std::stable_partition(accounts.begin(), accounts.end(), [&](const globalreport::AccountValue& value) {
        return value.currency.empty() || value.currency == principal;
    });
    const int rows = static_cast<int>(accounts.size());
    gridAccounts->AppendRows(rows + 1);
    rowAccounts.assign(static_cast<size_t>(rows + 1), wxString());
    rowCents.assign(static_cast<size_t>(rows + 1), 0);
    GuardDatabase(this, {}, [&] {
        for (int row = 0; row < rows; ++row)
        {
            const globalreport::AccountValue& value = accounts[static_cast<size_t>(row)];
            ProcessAccount(value.account, value.type, value.currency, principal, row);
        }
    });
    grandTotal = TotalizePrincipalCurrencyAccounts(rows);
    totalValueRow = rows;
    wxString label = _("Total value (*)");
    label.Replace("*", principal);
    gridAccounts->SetCellValue(totalValueRow, 0, label);
    gridAccounts->SetCellValue(totalValueRow, 1, MontantToEurosToString(static_cast<long>(grandTotal), true));
    for (int column = 0; column < 2; ++column)
    {
        gridAccounts->SetCellTextColour(totalValueRow, column, *wxBLUE);
        gridAccounts->SetCellBackgroundColour(totalValueRow, column, dtxGlobalReport.ColourLightBlue);
        if (dtxGlobalReport.Font.IsOk())
            gridAccounts->SetCellFont(totalValueRow, column, dtxGlobalReport.Font.Bold());
    }
    if (unconverted)
        staticDetailsHint->SetLabel(_("For details click line") + "\n" +
                                    _("Accounts in other currencies are not counted in the total"));
    gridAccounts->AutoSize();
    gridAccounts->SetColSize(0, std::max(gridAccounts->GetColSize(0), 400));
    gridAccounts->SetColSize(1, std::max(gridAccounts->GetColSize(1), 150));
    gridAccounts->Show();
    staticDetailsHint->Show();
    Refit(this);
    Centre(wxBOTH);
}

void GlobalReport::OnCellLeftClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (row < 0 || row >= static_cast<int>(rowAccounts.size()) || rowAccounts[static_cast<size_t>(row)].empty())
        return;
    const wxString account = rowAccounts[static_cast<size_t>(row)];
    wxSQLite3Statement statement;
    wxSQLite3ResultSet rows;
    if (!GuardDatabase(this, {}, [&] {
            statement = report::Prepare(dtxGlobalReport.Database, globalreport::ValueRows(account, reportTime));
            rows = statement.ExecuteQuery();
        }))
        return;
    DetailDesOperationsDTX dtx;
    dtx.Database = dtxGlobalReport.Database;
    dtx.Font = dtxGlobalReport.Font;
    dtx.Colour1 = dtxGlobalReport.ColourLightGreen;
    dtx.Colour2 = dtxGlobalReport.ColourDarkGreen;
    dtx.Title = _("Details of account ") + account;
    dtx.StartDate = "Start";
    dtx.EndDate = "End";
    dtx.Rows = &rows;
    dtx.TableName = "Mouvements";
    DetailDesOperations details(this, ID_DETAILDESOPERATIONS, _("List of transactions"), wxDefaultPosition,
                                wxDefaultSize,
                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX);
    details.dtx = dtx;
    details.ShowModal();
    gridAccounts->SetCellHighlightPenWidth(0);
}
