// The report commands of the main frame: the parameters asked, then the
// report window opened on them.

#include "app/accounts.h"

#include "budget/budget_edits.h"
#include "foundation/dberror.h"
#include "foundation/gtkcalls.h"
#include "reports/globalreport.h"
#include "reports/report.h"
#include "reports/reportparameters.h"

#include <wx/msgdlg.h>

namespace
{

// The frame's look and fiscal year, common to the three reports.
void FillCommon(Accounts& frame, ReportDTX& dtx)
{
    // Kept ahead of the copies below, so that whatever it updates on the frame is what the report
    // receives.
    frame.MeasureListTexts();
    dtx.Database = frame.db;
    // The account list and the two term lists are passed as addresses of the frame's own members,
    // not as copies: they must stay alive as long as the report uses them.
    dtx.AccountList = &frame.currentAccounts;
    dtx.RowHeight = frame.paintValue2;
    dtx.ColumnWidth = frame.paintValue1;
    dtx.Font = frame.applicationFont;
    dtx.LightBlue = frame.lightBlue;
    dtx.DarkBlue = frame.darkBlue;
    dtx.LightGreen = frame.lightGreen;
    dtx.DarkGreen = frame.darkGreen;
    dtx.SeparatorComma = frame.separatorComma;
    dtx.DateDisplayMode = frame.dateYYYYMMDD;
    dtx.DbTermsEnglish = &frame.dbTermsEnglish;
    dtx.DbTermsLocal = &frame.dbTermsTranslated;
    dtx.ExerciseStartMonth = frame.exerciseStartMonth;
    dtx.ExerciseEndMonth = frame.exerciseEndMonth;
    dtx.ExerciseStartYear = frame.exerciseStartYear;
    dtx.ExerciseEndYear = frame.exerciseEndYear;
}

// Expects the earlier report window to be gone already: each command calls CloseOpenReports before
// it gets here, and windowReport is simply overwritten.
void OpenReport(Accounts& frame, const ReportDTX& dtx)
{
    delete frame.dtxReport;
    // The caller's dtx is a local that ends with the command, while the window stays open after
    // it. The frame therefore keeps its own copy, replacing the one of the previous report.
    frame.dtxReport = new ReportDTX(dtx);
    frame.windowReport = new Report(&frame, ID_REPORT, _("Report"), wxDefaultPosition, wxDefaultSize,
                                    wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                        wxFULL_REPAINT_ON_RESIZE);
    // The window must have its data before TransferDataToWindow runs, and both come before it is
    // shown.
    frame.windowReport->dtxReport = *frame.dtxReport;
    frame.windowReport->TransferDataToWindow();
    gtk::TakeKeysWhenShown(frame.windowReport);
    // Show returns at once, unlike the modal global report, so the user can go on working in the
    // frame.
    frame.windowReport->Show();
}

// Shows the parameters dialog; false when the user gave up.
bool AskParameters(Accounts& frame, ReportParametersDTX& parameters, bool hideAccounts)
{
    ReportParameters dialog(&frame, ID_REPORTPARAMETERS, _("Report parameters"), wxDefaultPosition,
                            wxSize(100, 300),
                            wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    if (hideAccounts)
        dialog.HideAccountChoices();
    // The dialog works on its own copy, written back only after OK; a cancelled dialog leaves the
    // caller's parameters as they were.
    dialog.dtxReportParameters = parameters;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    parameters = dialog.dtxReportParameters;
    return true;
}

// What every report's parameters dialog gets from the frame.
ReportParametersDTX FrameParameters(Accounts& frame)
{
    ReportParametersDTX parameters;
    parameters.Database = frame.db;
    parameters.Font = frame.applicationFont;
    parameters.AccountList = &frame.currentAccounts;
    parameters.CompositeAccountList = &frame.accountGroups;
    parameters.GroupCaptions = &frame.groupCaptions;
    return parameters;
}

} // namespace

void Accounts::OnMENUITEMRapportParCategorieClick(wxCommandEvent&)
{
    // Comes before the dialog, so open reports are closed even when the user then cancels.
    CloseOpenReports();
    ReportParametersDTX parameters = FrameParameters(*this);
    parameters.CategoryList = &categoryNames;
    parameters.CompositeCategoryList = &categoryGroups;
    parameters.ShowCategories = true;
    // With a single account there is nothing to choose, and the account choices are hidden; with
    // none or several they stay.
    if (!AskParameters(*this, parameters, currentAccounts.size() == 1))
        return;
    // Set only after OK, so giving up keeps the earlier title. The budget report stores its title
    // in the same member.
    budgetReportTitle = parameters.AccountGroupName;

    ReportDTX dtx;
    FillCommon(*this, dtx);
    dtx.AccountSelection = parameters.AccountSelection;
    dtx.AccountChoice = parameters.AccountChoice;
    dtx.CategorySelection = parameters.CategorySelection;
    dtx.CategoryChoice = parameters.CategoryChoice;
    dtx.Title = budgetReportTitle;
    dtx.LabelIndent = blanks;
    dtx.ByCategory = true;
    // The label column is one paintValue1 wider here than in the budget report, which is also laid
    // out by category.
    dtx.RowLabelWidth = paintTextWidth + paintValue1;
    OpenReport(*this, dtx);
}

void Accounts::OnMENUITEMRapportParTiersClick(wxCommandEvent&)
{
    CloseOpenReports();
    ReportParametersDTX parameters = FrameParameters(*this);
    parameters.CompositeTierList = &tierGroups;
    parameters.ThirdPartyList = &tiers;
    parameters.ShowThirdParties = true;
    if (!AskParameters(*this, parameters, false))
        return;

    // No title and no label indent are set for third parties, so these two keep whatever a new
    // ReportDTX holds.
    ReportDTX dtx;
    FillCommon(*this, dtx);
    dtx.AccountSelection = parameters.AccountSelection;
    dtx.AccountChoice = parameters.AccountChoice;
    dtx.ThirdPartySelection = parameters.ThirdPartySelection;
    dtx.ThirdPartyChoice = parameters.ThirdPartyChoice;
    dtx.ByThirdParty = true;
    dtx.RowLabelWidth = paintTextWidth2;
    OpenReport(*this, dtx);
}

void Accounts::OnMENUITEMRapportBudgetClick(wxCommandEvent&)
{
    CloseOpenReports();
    wxArrayString budgets;
    // The query runs under GuardDatabase, and a false result ends the command before budgets is
    // looked at; an empty list would otherwise be mistaken for an account without budgets.
    if (!GuardDatabase(this, {}, [&] { budgets = budget::AccountsWithBudget(db); }))
        return;
    if (budgets.empty())
    {
        wxMessageBox(_("No budgets defined. Use Management/Budget menu to define"), _("Message"), wxOK | wxCENTRE,
                     this);
        return;
    }
    wxString account;
    // No question is asked when there is at most one account or exactly one budget. A sole budget
    // wins whatever account is shown. Otherwise the shown account is used if it has a budget, and
    // the first budget if not: with budgets for A and B and account C shown, the report is on A.
    if (currentAccounts.size() <= 1 || budgets.size() == 1)
        account = budgets.size() == 1 ? budgets[0]
                  : budgets.Index(currentAccounts.empty() ? wxString() : currentAccounts[0]) != wxNOT_FOUND
                      ? currentAccounts[0]
                      : budgets[0];
    else
    {
        ReportParametersDTX parameters = FrameParameters(*this);
        parameters.Title = _("Select account");
        parameters.CategoryList = &categoryNames;
        parameters.CompositeCategoryList = &categoryGroups;
        parameters.BudgetMode = true;
        if (!AskParameters(*this, parameters, false))
            return;
        // The dialog serves here to pick one account: its selection decides which budget is
        // reported, and its group name becomes the title.
        account = parameters.AccountSelection;
        budgetReportTitle = parameters.AccountGroupName;
    }

    ReportDTX dtx;
    FillCommon(*this, dtx);
    // A budget kept for all accounts reports on all of them.
    dtx.AccountSelection = account;
    // For the all-accounts name, AccountChoice is left as constructed; a real account narrows the
    // choice to that one name.
    if (account != "__AllAccounts__")
    {
        dtx.AccountChoice.mode = report::Choice::One;
        dtx.AccountChoice.name = account;
    }
    dtx.Title = budgetReportTitle;
    dtx.LabelIndent = blanks;
    dtx.ByCategory = true;
    dtx.BudgetReport = true;
    dtx.RowLabelWidth = paintTextWidth;
    OpenReport(*this, dtx);
}

void Accounts::OnMENUITEMRapportGlobalClick(wxCommandEvent&)
{
    // Stays false unless the query finds a row, and is read only after GuardDatabase has reported
    // success.
    bool incomplete = false;
    if (!GuardDatabase(this, {}, [&] {
            // Looks at the whole Titres table, not just the shares listed in the frame: a single
            // row without currency or exchange blocks the report. One row is enough to know, hence
            // the limit.
            wxSQLite3ResultSet rows = globalDb->ExecuteQuery(
                "SELECT 1 FROM Titres WHERE Devise = '' OR Devise IS NULL OR Bourse = '' OR Bourse IS NULL LIMIT 1");
            incomplete = rows.NextRow();
        }))
        return;
    if (incomplete)
    {
        wxMessageBox(_("Before using this function, please update the shares to include the currency, the "
                       "exchange,\nthe Isin code for shares traded on Euronext, or the Bloomberg-type codes for the "
                       "other shares"),
                     _("Message"), wxOK, this);
        return;
    }
    // Done after the check, unlike in the other commands, so a refused request leaves the open
    // reports in place.
    CloseOpenReports();
    // No quote of an earlier fetch is shown.
    activeShareText1.SetCount(activeShareNames.size());
    activeShareText2.SetCount(activeShareNames.size());
    // Resizing alone would keep the texts already there, so each entry is emptied. Both arrays run
    // parallel to activeShareNames: index i is the same share in all of them.
    for (size_t i = 0; i < activeShareNames.size(); ++i)
    {
        activeShareText1[i].clear();
        activeShareText2[i].clear();
    }
    GlobalReportDTX data;
    data.Database = db;
    data.GlobalDatabase = globalDb;
    data.Font = listFont;
    data.PrincipalCurrency = principalCurrency;
    // The share lists and the two quote arrays are handed over by address, so the report works on
    // the frame's own arrays. They must keep their matching sizes while it is open.
    data.ShareNames = &activeShareNames;
    data.ShareQuantities = &activeShareQuantities;
    data.ShareExchanges = &activeShareExchanges;
    data.ShareExchangeCodes = &activeShareExchCodes;
    data.ShareIsinCodes = &activeShareIsin;
    data.ShareCurrencies = &activeShareCurrencies;
    data.LatestQuotes = &activeShareText1;
    data.QuoteDates = &activeShareText2;
    data.ColourLightBlue = lightBlue;
    data.ColourLightGreen = lightGreen;
    data.ColourDarkGreen = darkGreen;
    data.ColourLightGrey = lightGrey;
    // A local object is enough because ShowModal returns only once the window is closed; the data
    // must be set before that call.
    GlobalReport report(this, ID_GLOBALREPORT, _("Global report"), wxDefaultPosition, wxSize(600, -1),
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    report.dtxGlobalReport = data;
    report.ShowModal();
}
