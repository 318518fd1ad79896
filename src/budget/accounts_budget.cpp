// The three commands of the "Budget" submenu: a budget from last year's
// results, an empty budget, and the editor opened on an existing budget.

#include "app/accounts.h"

#include "budget/budget_edits.h"
#include "budget/budgetmanagement.h"
#include "database/bound.h"
#include "database/transaction.h"
#include "foundation/dberror.h"
#include "reports/reportparameters.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <functional>

namespace
{

// The question before an account's budget is (re)made; false on No.
bool ConfirmBudget(wxWindow* parent, wxSQLite3Database* db, const wxString& account)
{
    // Without the table no account has a budget, so nothing can be lost and no question is asked.
    if (!budget::HasBudgetTable(db))
        return true;
    wxString question = HasBoundRow(*db, "SELECT 1 FROM Budget WHERE Compte = ? LIMIT 1", account)
                            ? _("A budget for * already exists. Replace it?")
                            : _("Generate the budget for *?");
    question.Replace("*", account);
    return wxMessageBox(question, _("Message"), wxYES_NO, parent) == wxYES;
}

// The lists are passed as pointers into the frame, so the parameters may be used only while the
// frame lives.
ReportParametersDTX BudgetParameters(Accounts& frame, bool checkingAccounts)
{
    ReportParametersDTX parameters;
    parameters.Database = frame.db;
    parameters.Title = _("Select account");
    parameters.Font = frame.applicationFont;
    parameters.AccountList = &frame.currentAccounts;
    parameters.CompositeAccountList = &frame.accountGroups;
    parameters.CategoryList = &frame.categoryNames;
    parameters.CompositeCategoryList = &frame.categoryGroups;
    parameters.GroupCaptions = &frame.groupCaptions;
    parameters.BudgetMode = true;
    parameters.ListCheckingAccounts = checkingAccounts;
    return parameters;
}

// Empty when the dialog is cancelled; callers take that as no account and stop. The selection
// comes back through the dialog's own copy of the parameters.
wxString AskAccount(Accounts& frame, bool checkingAccounts)
{
    ReportParameters dialog(&frame, ID_REPORTPARAMETERS, _("Report parameters"), wxDefaultPosition,
                            wxSize(100, 300),
                            wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.dtxReportParameters = BudgetParameters(frame, checkingAccounts);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.dtxReportParameters.AccountSelection;
}

// A budget made by make for an account the user chooses and confirms, then
// opened in the editor; a failure of the file shows failure (the usual
// message when empty) and opens nothing.
void MakeBudget(Accounts& frame, const wxString& failure, const std::function<void(const wxString&)>& make)
{
    const wxString account = frame.ChooseBudgetAccount();
    if (account.empty())
        return;
    bool confirmed = false;
    // Two results are kept apart: the guard's value tells whether the reading failed, confirmed
    // holds the user's answer. Both must be good before make may touch the file.
    if (!GuardDatabase(&frame, {frame.db}, [&] { confirmed = ConfirmBudget(&frame, frame.db, account); }))
        return;
    if (!confirmed)
        return;
    if (!GuardDatabase(&frame, {frame.db}, [&] { make(account); }, failure))
        return;
    // The editor is modal, so the two menu items are enabled once it is closed.
    frame.ShowBudgetEditor(account);
    frame.GetMenuBar()->Enable(ID_MENUITEM_RAPPORT_BUDGET, true);
    frame.GetMenuBar()->Enable(ID_MENUITEM_GESTION_BUDGET_MODIFY, true);
}

} // namespace

wxString Accounts::ChooseBudgetAccount()
{
    // With a single account there is nothing to choose, and CloseOpenReports is not called.
    if (currentAccounts.size() == 1)
        return currentAccounts[0];
    CloseOpenReports();
    return AskAccount(*this, true);
}

// The data must be in the editor before ShowModal, which fills the window from it. CategoryList
// remains a pointer to the frame's list.
void Accounts::ShowBudgetEditor(const wxString& account)
{
    BudgetManagement editor(this, ID_BUDGETMANAGEMENT, wxEmptyString);
    BudgetManagementDTX data;
    data.Database = db;
    data.Compte = account;
    data.Indent = blanks;
    data.MainRowColour = lightGreen;
    data.Font = applicationFont;
    data.CategoryList = &categoryNames;
    editor.dtxBudgetManagement = data;
    editor.ShowModal();
}

void Accounts::OnMENUITEMGestionBudgetCreateFromLastYearClick(wxCommandEvent&)
{
    // GenerateFromLastYear opens its own transaction, so none is made here.
    MakeBudget(*this, "Database Error. Nothing was changed",
               [&](const wxString& account) { budget::GenerateFromLastYear(db, lastYearBaseFile, account); });
}

void Accounts::OnMENUITEMGestionBudgetCreateFromScratchClick(wxCommandEvent&)
{
    GenerateEmptyBudget();
}

// ClearBudget has no transaction of its own, so removing the old lines, or making the missing
// table, is committed here. The editor then opens on an account without lines.
void Accounts::GenerateEmptyBudget()
{
    MakeBudget(*this, wxString(), [&](const wxString& account) {
        DbTransaction transaction(db);
        budget::ClearBudget(db, account);
        transaction.Commit();
    });
}

// Unlike the two commands that make a budget, this one starts from the accounts found in the
// Budget table: none gives a message, one is opened directly, and more lead to the selection
// dialog with ListCheckingAccounts off.
void Accounts::OnMENUITEMGestionBudgetModifyClick(wxCommandEvent&)
{
    wxArrayString accounts;
    if (!GuardDatabase(this, {}, [&] { accounts = budget::AccountsWithBudget(db); }))
        return;
    if (accounts.empty())
    {
        wxMessageBox("No budget defined", _("Message"), wxOK, this);
        return;
    }
    const wxString account = accounts.size() == 1 ? accounts[0] : AskAccount(*this, false);
    if (account.empty())
        return;
    ShowBudgetEditor(account);
}
