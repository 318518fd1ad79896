// The report and budget commands from the real main frame under Xvfb: the
// parameters dialog driven as a user does (group trees, a member clicked),
// the report window painted, its level toggled and its cells clicked by
// pixel; the budget commands with one or several accounts, both answers to
// their questions, and the editor opened on the right account.

#include "answer.h"
#include "../view/viewfixture.h"

#include "accounts/composites.h"
#include "accounts/group_edits.h"
#include "foundation/ordinal.h"
#include "budget/budget_edits.h"
#include "budget/budgetmanagement.h"
#include "reports/detaildesoperations.h"
#include "reports/report.h"
#include "reports/reportparameters.h"
#include "view/transactionlist.h"

#include <wx/utils.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/treectrl.h>

#include <functional>

using testsupport::AnswerMessage;
using testsupport::SeenMessage;

namespace
{

// SetValue changes the button without sending wxEVT_RADIOBUTTON, so the event a user's click would
// send is built by hand. It starts at the parent, so handlers bound on the radio button itself
// would not run.
void Choose(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetParent()->ProcessWindowEvent(event);
}

// Selects by exact, case-sensitive text and then sends the event that SetSelection leaves out. A
// missing item fails the test but returns only from this function, so the calling lambda carries
// on.
void Pick(wxListBox* list, const wxString& item)
{
    const int at = list->FindString(item, true);
    ASSERT_NE(at, wxNOT_FOUND) << item;
    list->SetSelection(at);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(at);
    list->GetParent()->ProcessWindowEvent(event);
}

// The item of a tree by its path of labels under the hidden root (a main
// category split from its sub-categories by the sort shows twice).
wxTreeItemId FindUnder(wxTreeCtrl* tree, const wxTreeItemId& item, const std::vector<wxString>& path, size_t depth)
{
    // Every label of the path has been matched, so the item reached is the answer. An empty path
    // would give back the starting item.
    if (depth == path.size())
        return item;
    // The cookie holds the place of this one walk over the children; each level of the recursion
    // has its own.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
         child = tree->GetNextChild(item, cookie))
        if (tree->GetItemText(child) == path[depth])
        {
            // A matching label is not enough: if the first Car has no Fuel under it, the search
            // comes back invalid and the loop goes on to the next Car beside it.
            const wxTreeItemId found = FindUnder(tree, child, path, depth + 1);
            if (found.IsOk())
                return found;
        }
    // An invalid id tells the caller one level up to try its next child, and tells the test that
    // the path does not exist.
    return wxTreeItemId();
}

// The search starts below the root, so the path leaves the root's label out. Sub-categories are
// named by their last part: {"Car", "Fuel"} stands for Car:Fuel.
wxTreeItemId Find(wxTreeCtrl* tree, std::initializer_list<const char*> path)
{
    return FindUnder(tree, tree->GetRootItem(), std::vector<wxString>(path.begin(), path.end()), 0);
}

// With REPORT_SHOTS set, the screen as a PNG in /tmp, to look at a window.
void Shot(const char* name)
{
    if (getenv("REPORT_SHOTS") == nullptr)
        return;
    // A condition that is never true keeps the event loop going for the whole limit, which gives
    // the windows time to paint before the capture.
    testsupport::RunEventLoopUntil([] { return false; }, 300);
    // The call waits for the capture to finish; otherwise the test could change or close the
    // window first.
    wxExecute(wxString("import -window root /tmp/") + name + ".png", wxEXEC_SYNC);
}

// Sends only the release of the left button, straight to the window, so the code under test has to
// act on wxEVT_LEFT_UP. The position is in the window's own coordinates and the real pointer does
// not move.
void Click(wxWindow* window, int x, int y)
{
    wxMouseEvent event(wxEVT_LEFT_UP);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// Reads the rows a details window lists, then closes it.
class ReadDetails : public wxExpectModalBase<DetailDesOperations, ReadDetails>
{
public:
    explicit ReadDetails(std::vector<wxString>* lines) : lines(lines) {}

protected:
    // Runs in place of the modal loop, so the window is not shown and the usual filling at opening
    // does not happen. The two calls below do it by hand before the list is read.
    int OnInvoked(DetailDesOperations* window) const override
    {
        window->TransferDataToWindow();
        window->FillList();
        // The transactions, not the totals lines.
        TransactionList* list = window->listCtrlMouvments;
        for (long row = 0; row < list->GetItemCount(); ++row)
        {
            // Rows without an ordinal stand for no transaction, so the counts the tests expect are
            // counts of transactions alone.
            if (list->RowOrdinal(row).empty())
                continue;
            wxString line;
            for (int c = 0; c < list->GetColumnCount(); ++c)
                line += (c ? "|" : "") + list->GetItemText(row, c);
            // Lines are appended to the caller's vector, so a test that reads two windows has to
            // clear it in between.
            lines->push_back(line);
        }
        return wxID_CANCEL;
    }

private:
    // Not owned. OnInvoked is const, so results can leave only through this pointer, which has to
    // outlive the expectation.
    std::vector<wxString>* lines;
};

// Checks the mode the groups editor is opened in, then closes it.
class CheckGroupsEditor : public wxExpectModalBase<Composites, CheckGroupsEditor>
{
public:
    explicit CheckGroupsEditor(const wxString& kind) : kind(kind) {}

protected:
    int OnInvoked(Composites* editor) const override
    {
        // The kind must be the one asked for and also one of the captions the editor offers,
        // letter case included. The null check comes first because Index is called through that
        // pointer.
        EXPECT_EQ(editor->dtx.GroupKind, kind);
        EXPECT_TRUE(editor->dtx.GroupCaptions != nullptr &&
                    editor->dtx.GroupCaptions->Index(kind, true) != wxNOT_FOUND);
        return wxID_OK;
    }

private:
    wxString kind;
};

// Answers the parameters dialog in budget mode with an account, noting the
// accounts it offered.
class PickBudgetAccount : public wxExpectModalBase<ReportParameters, PickBudgetAccount>
{
public:
    PickBudgetAccount(const wxString& account, wxArrayString* offered) : account(account), offered(offered) {}

protected:
    int OnInvoked(ReportParameters* dialog) const override
    {
        // The list box is filled from the dialog's data here, as the dialog is not shown; reading
        // its strings before this would not give the accounts offered.
        dialog->TransferDataToWindow();
        *offered = dialog->listBoxAccounts->GetStrings();
        EXPECT_TRUE(dialog->dtxReportParameters.BudgetMode);
        // The choice is written straight into the dialog's data, without a click in the list.
        // Nothing is transferred back from the controls afterwards that could overwrite it.
        dialog->dtxReportParameters.AccountSelection = account;
        return wxID_OK;
    }

private:
    wxString account;
    wxArrayString* offered;
};

// Gives each test a real main frame with two accounts and five transactions, and a way to run a
// report command from its parameters dialog to the painted window.
class ReportCommands : public viewtest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        AddAccount("Bank");
        AddAccount("Savings");
        // Amounts are in cents. Car has 50,00 of its own and Car:Fuel 30,00 and 12,00, so Car with
        // its sub-category comes to 92,00. Car Rental shares the first letters of Car without
        // belonging to it.
        AddRow("Bank", "2025-01-10", "Check", "D", 5000, "Garage", "Car");
        AddRow("Bank", "2025-01-15", "Card", "D", 3000, "Shell", "Car:Fuel");
        AddRow("Bank", "2025-02-15", "Card", "D", 1200, "Shell", "Car:Fuel");
        AddRow("Bank", "2025-02-03", "Card", "D", 10000, "Hertz", "Car Rental");
        AddRow("Savings", "2025-03-01", "Transfer", "C", 20000, "Acme", "Salary");
        wxArrayString members, existing;
        accounts::GroupLists lists;
        // The group has to exist before Shell can be made a member. Both are written straight to
        // the database, so the frame's tables are loaded again afterwards.
        accounts::AddGroup(frame->db, accounts::GroupThirdParties, "Gar", wxString(), lists);
        members.Add("Shell");
        accounts::AddMembers(frame->db, accounts::GroupThirdParties, "Gar", members, lists, &existing);
        frame->LoadTables(frame->db);
        // The categories as the category list holds them.
        frame->categoryNames = wxSplit("Car,Car:Fuel,Car Rental,Salary", ',');
        LoadLists();
        Show("Bank");
    }

    void TearDown() override
    {
        // Report windows are looked up by ID_REPORT, so one left open could be taken for the
        // report of a later test. They are closed while the frame and its database still exist.
        frame->CloseOpenReports();
        ViewTest::TearDown();
    }

    // Runs a command whose parameters dialog `drive` answers, then waits
    // for the report to be drawn.
    Report* RunReport(void (Accounts::*command)(wxCommandEvent&), std::function<void(ReportParameters*)> drive)
    {
        // Queued before the command starts, because the command blocks in the dialog's modal loop,
        // and it is that loop which runs this lambda. The function is captured by copy, so it
        // stays valid until then.
        frame->CallAfter([drive] {
            auto* dialog = dynamic_cast<ReportParameters*>(wxWindow::FindWindowById(ID_REPORTPARAMETERS));
            if (dialog == nullptr)
            {
                ADD_FAILURE() << "no parameters dialog";
                return;
            }
            // An ASSERT inside the function returns only from that function, so control comes back
            // here even when a step failed.
            drive(dialog);
            // A failed step leaves the dialog open: end it rather than hang.
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        wxCommandEvent event;
        (frame->*command)(event);
        Report* report = nullptr;
        // The window can exist before its scrolled part does, and the tests click inside that
        // part, so both are waited for. When no window appears in time the result stays null,
        // which callers check first.
        testsupport::RunEventLoopUntil([&] {
            report = dynamic_cast<Report*>(wxWindow::FindWindowById(ID_REPORT));
            return report != nullptr && report->subScrolledWindow != nullptr;
        });
        if (report != nullptr)
        {
            // Update paints at once what is waiting to be painted, and the pending events then
            // run, so the layout and cells are ready for clicks by pixel.
            report->Update();
            testsupport::RunPendingEvents();
        }
        return report;
    }
};

TEST_F(ReportCommands, ByCategoryOnOneSubCategoryOpensItsTransactionsByPixel)
{
    Report* report = RunReport(&Accounts::OnMENUITEMRapportParCategorieClick, [](ReportParameters* dialog) {
        testsupport::ExpectNothingCutOff(dialog);
        Choose(dialog->radioSelectedCategory);
        // Choosing one category without naming it is not a complete answer, so OK stays disabled
        // until the tree has a selection.
        EXPECT_FALSE(dialog->buttonOk->IsEnabled());
        const wxTreeItemId fuel = Find(dialog->treeCategories, {"Car", "Fuel"});
        ASSERT_TRUE(fuel.IsOk());
        dialog->treeCategories->SelectItem(fuel);
        EXPECT_TRUE(dialog->buttonOk->IsEnabled());
        testsupport::ExpectNothingCutOff(dialog);
        Shot("parameters-category");
        testsupport::ClickButton(dialog, wxID_OK);
    });
    ASSERT_NE(report, nullptr);
    Shot("report-category-one");
    EXPECT_EQ(report->GetTitle(), "Report by categories");
    EXPECT_EQ(report->data.rows, wxArrayString(1, "Car:Fuel"));
    // Index 0 is the whole year: 3000 + 1200 = 4200 cents, negative for expenditure. The 5000
    // booked on Car itself stays out, as only the sub-category was chosen.
    EXPECT_EQ(report->data.columnTotals[0], -4200);
    // The clicks depend on what the report has noted about its cells, so the test first waits for
    // this flag.
    EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return report->dataPresent[2][0] != 0; }));

    // The February cell: its one row, by its pixel.
    const ReportLayout& l = report->layout;
    // The canvas holds only months, January first. One column width plus 3 pixels therefore lands
    // just inside February, and half a row height lands in the first row.
    std::vector<wxString> lines;
    wxTEST_DIALOG(Click(report->subScrolledWindow->canvasPanel, l.dataColWidth + 3, l.rowHeight / 2),
                  ReadDetails(&lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].Contains("2025-02-15")) << lines[0];
    EXPECT_TRUE(lines[0].Contains("12,00")) << lines[0];

    // The row's total: both months.
    lines.clear();
    wxTEST_DIALOG(Click(report->subScrolledWindow->rowLabelPanel, l.cornerWidth - 5, l.rowHeight / 2),
                  ReadDetails(&lines));
    // The year's total is clicked at the right end of the label panel, 5 pixels inside
    // cornerWidth. It lists the January and the February row.
    EXPECT_EQ(lines.size(), 2u);

    // An empty cell (March) and the totals row open nothing.
    testsupport::FailOnAnyDialog noDialog;
    // Two column widths plus 3 is the third column, March, where Car:Fuel has nothing. The dialog
    // guard lives to the end of the test, so it covers both clicks.
    Click(report->subScrolledWindow->canvasPanel, 2 * l.dataColWidth + 3, l.rowHeight / 2);
    // The report has one row, so one and a half row heights down is the totals row below it.
    Click(report->subScrolledWindow->canvasPanel, 3, l.rowHeight + l.rowHeight / 2);
}

TEST_F(ReportCommands, LabelClickTogglesTheLevelOfDetail)
{
    Report* report = RunReport(&Accounts::OnMENUITEMRapportParCategorieClick,
                               [](ReportParameters* dialog) { testsupport::ClickButton(dialog, wxID_OK); });
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->DisplayRowCount(), 4); // Car, Car:Fuel, Car Rental, Salary
    Shot("report-category-all");
    SubRowLabels* labels = report->subScrolledWindow->rowLabelPanel;
    // The left part of the label panel toggles the level, while its right end opens the total's
    // transactions, so the x position decides what a click does.
    Click(labels, 10, 3);
    Shot("report-category-main");
    EXPECT_FALSE(report->displayAllCategories);
    // Car:Fuel is folded into Car, which leaves Car, Car Rental and Salary.
    EXPECT_EQ(report->DisplayRowCount(), 3);
    // Row 1 is now Car Rental: its total lists its own row only.
    std::vector<wxString> lines;
    wxTEST_DIALOG(Click(labels, report->layout.cornerWidth - 5, report->layout.rowHeight + 3),
                  ReadDetails(&lines));
    // Hertz alone shows two things: the click is matched to the rows as now displayed, where the
    // second one was Car:Fuel before, and Car Rental is kept apart from Car.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].Contains("Hertz"));
    Click(labels, 10, 3);
    EXPECT_TRUE(report->displayAllCategories);
}

TEST_F(ReportCommands, ByThirdPartyOnAGroupChosenAfterAMemberClick)
{
    testsupport::MessageCatcher member("Select top group item");
    Report* report = RunReport(&Accounts::OnMENUITEMRapportParTiersClick, [](ReportParameters* dialog) {
        Choose(dialog->radioSelectedAccount);
        EXPECT_FALSE(dialog->buttonOk->IsEnabled());
        Pick(dialog->listBoxAccounts, "Bank");
        Choose(dialog->radioGroupedTiers);
        const wxTreeItemId shell = Find(dialog->treeTierGroups, {"Gar", "Shell"});
        ASSERT_TRUE(shell.IsOk());
        // Only a whole group can be reported on. Selecting a member brings up the message that the
        // catcher counts, and OK stays disabled.
        dialog->treeTierGroups->SelectItem(shell);
        EXPECT_FALSE(dialog->buttonOk->IsEnabled());
        // The groups editor opens on the groups of third parties; its tree
        // comes back with nothing chosen.
        wxTEST_DIALOG(testsupport::ClickButton(dialog, ID_BITMAPBUTTON_GROUPED),
                      CheckGroupsEditor("Grouped third parties"));
        EXPECT_FALSE(dialog->buttonOk->IsEnabled());
        // Gar is looked up afresh, because an item found before the editor ran may no longer be
        // valid.
        dialog->treeTierGroups->SelectItem(Find(dialog->treeTierGroups, {"Gar"}));
        EXPECT_TRUE(dialog->buttonOk->IsEnabled());
        testsupport::ExpectNothingCutOff(dialog);
        testsupport::ClickButton(dialog, wxID_OK);
    });
    // Exactly one message: the click on Shell caused it, and selecting the group did not.
    EXPECT_EQ(member.caught, 1);
    ASSERT_NE(report, nullptr);
    Shot("report-tiers");
    EXPECT_EQ(report->data.rows, wxSplit("Shell,Totals", ','));
    EXPECT_EQ(report->request.accounts.name, "Bank");
    // Shell's two rows on Bank, 3000 + 1200. Expenditure is positive here, since debits and
    // credits have separate columns in this kind of report.
    EXPECT_EQ(report->data.totalDebits[0], 4200);
    // A label click in a report by third party changes nothing.
    Click(report->subScrolledWindow->rowLabelPanel, 10, 3);
    EXPECT_EQ(report->DisplayRowCount(), 2);
    std::vector<wxString> lines;
    // Pixel 3,3 is the first row in January, where Shell has its single row of the 15th.
    wxTEST_DIALOG(Click(report->subScrolledWindow->canvasPanel, 3, 3), ReadDetails(&lines));
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(ReportCommands, BudgetReportWithoutBudgetSaysSo)
{
    SeenMessage seen;
    wxCommandEvent event;
    // The message is the one dialog expected, so a parameters dialog opening after it would fail
    // the test.
    wxTEST_DIALOG(frame->OnMENUITEMRapportBudgetClick(event), AnswerMessage(wxOK, &seen));
    EXPECT_EQ(seen.text, "No budgets defined. Use Management/Budget menu to define");
    EXPECT_EQ(wxWindow::FindWindowById(ID_REPORT), nullptr);
}

TEST_F(ReportCommands, BudgetReportOnTheOnlyBudgetedAccount)
{
    ASSERT_TRUE(budget::AddLine(frame->db, "Bank", "Car:Fuel", -50));
    wxCommandEvent event;
    // With a single budgeted account there is nothing to choose, so the command goes straight to
    // the report and RunReport, which waits for a dialog, is not used.
    frame->OnMENUITEMRapportBudgetClick(event);
    Report* report = nullptr;
    ASSERT_TRUE(testsupport::RunEventLoopUntil([&] {
        report = dynamic_cast<Report*>(wxWindow::FindWindowById(ID_REPORT));
        return report != nullptr && report->subScrolledWindow != nullptr;
    }));
    Shot("report-budget");
    EXPECT_TRUE(report->GetTitle().StartsWith("Budget report on "));
    EXPECT_EQ(report->data.rows, wxSplit("Car,Car:Fuel", ','));
    // Margins are in whole units, booked minus budgeted. AddLine also gave the main category its
    // line of -50, so Car is -92 + 50 = -42 and Car:Fuel is -42 + 50 = 8.
    EXPECT_EQ(report->data.margin, (std::vector<long long>{-42, 8}));
}

// Adds a file for last year with one transaction of 123,99 on Car:Fuel, from which a budget can be
// generated.
class BudgetCommands : public ReportCommands
{
protected:
    void SetUp() override
    {
        ReportCommands::SetUp();
        lastYear = temp.File("Tallora2024.db");
        testsupport::MakeYearFile(lastYear);
        wxSQLite3Database last;
        last.Open(lastYear);
        last.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", GetNewOrdinal(frame->globalDb), "Bank",
                                              "2024-05-01", "2024-05-01", "Card", "Shell", "D", "12399", "Car:Fuel",
                                              wxString(), wxString(), "0", wxString(), wxString()));
        // The file is complete and closed before the frame is given its path.
        last.Close();
        frame->lastYearBaseFile = lastYear;
    }
    // One string per budget line with its columns joined by bars, such as Bank|Car|-123|D. The
    // sort makes the result comparable whatever the order of insertion.
    std::vector<std::string> Budget()
    {
        return testsupport::Rows(*frame->db, "SELECT Compte, Categorie, Montant, DebitCredit FROM Budget "
                                             "ORDER BY Compte, Categorie");
    }
    wxString lastYear;
};

TEST_F(BudgetCommands, FromLastYearOnOneOfSeveralAccounts)
{
    ASSERT_TRUE(budget::AddLine(frame->db, "Savings", "Salary", 100));
    // Both entries are disabled first, so finding them enabled later proves that the command did
    // it.
    frame->GetMenuBar()->Enable(ID_MENUITEM_GESTION_BUDGET_MODIFY, false);
    frame->GetMenuBar()->Enable(ID_MENUITEM_RAPPORT_BUDGET, false);
    wxArrayString offered;
    SeenMessage seen;
    wxCommandEvent event;
    // The dialogs are expected in this order: the choice of account, the question, then the
    // editor.
    wxTEST_DIALOG(frame->OnMENUITEMGestionBudgetCreateFromLastYearClick(event), PickBudgetAccount("Bank", &offered),
                  AnswerMessage(wxYES, &seen), CloseWith<BudgetManagement>(wxID_OK));
    EXPECT_EQ(offered, wxSplit("Bank,Savings", ','));
    EXPECT_EQ(seen.text, "Generate the budget for Bank?");
    // 12399 cents become -123: the fraction is dropped, where rounding would give -124. Car gets a
    // main line though last year had only Car:Fuel, and the line of Savings is left alone.
    EXPECT_EQ(Budget(), (std::vector<std::string>{"Bank|Car|-123|D", "Bank|Car:Fuel|-123|D",
                                                  "Savings|Salary|100|C"}));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_MENUITEM_GESTION_BUDGET_MODIFY));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_MENUITEM_RAPPORT_BUDGET));

    // Again: the question says it exists; No keeps everything.
    const std::vector<std::string> before = Budget();
    // After No the editor must not open. It is not in the list of expected dialogs, so it would
    // fail the test.
    wxTEST_DIALOG(frame->OnMENUITEMGestionBudgetCreateFromLastYearClick(event), PickBudgetAccount("Bank", &offered),
                  AnswerMessage(wxNO, &seen));
    EXPECT_EQ(seen.text, "A budget for Bank already exists. Replace it?");
    EXPECT_EQ(Budget(), before);
}

TEST_F(BudgetCommands, OneAccountAndNoBudgetTableAskNothing)
{
    frame->currentAccounts = wxArrayString(1, "Bank");
    // Without the table there can be no budget to replace, so no question is due, and the command
    // has to create the table itself.
    frame->db->ExecuteUpdate("DROP TABLE Budget");
    wxCommandEvent event;
    wxTEST_DIALOG(frame->OnMENUITEMGestionBudgetCreateFromScratchClick(event),
                  CloseWith<BudgetManagement>(wxID_OK));
    EXPECT_TRUE(frame->db->TableExists("Budget"));
    EXPECT_TRUE(Budget().empty());
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_MENUITEM_GESTION_BUDGET_MODIFY));
}

TEST_F(BudgetCommands, EmptyBudgetReplacesOnlyThatAccountsLines)
{
    frame->currentAccounts = wxArrayString(1, "Bank");
    ASSERT_TRUE(budget::AddLine(frame->db, "Bank", "Car", -10));
    ASSERT_TRUE(budget::AddLine(frame->db, "Savings", "Salary", 100));
    wxCommandEvent event;
    wxTEST_DIALOG(frame->OnMENUITEMGestionBudgetCreateFromScratchClick(event), AnswerMessage(wxNO));
    // No leaves both lines in place; the same command is then run again with Yes.
    EXPECT_EQ(Budget().size(), 2u);
    wxTEST_DIALOG(frame->OnMENUITEMGestionBudgetCreateFromScratchClick(event), AnswerMessage(wxYES),
                  CloseWith<BudgetManagement>(wxID_OK));
    EXPECT_EQ(Budget(), std::vector<std::string>{"Savings|Salary|100|C"});
}

TEST_F(BudgetCommands, ModifyOffersTheAccountsWithABudget)
{
    // Category senses only: rows with an empty Compte are no budget.
    frame->db->ExecuteUpdate("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Car', 0, 'D', '')");
    SeenMessage seen;
    wxCommandEvent event;
    wxTEST_DIALOG(frame->OnMENUITEMGestionBudgetModifyClick(event), AnswerMessage(wxOK, &seen));
    EXPECT_EQ(seen.text, "No budget defined");

    ASSERT_TRUE(budget::AddLine(frame->db, "Savings", "Salary", 100));
    // One account has a budget now, so the editor opens without asking which one.
    wxTEST_DIALOG(frame->OnMENUITEMGestionBudgetModifyClick(event), CloseWith<BudgetManagement>(wxID_OK));

    ASSERT_TRUE(budget::AddLine(frame->db, "Bank", "Car", -10));
    wxArrayString offered;
    wxTEST_DIALOG(frame->OnMENUITEMGestionBudgetModifyClick(event), PickBudgetAccount("Bank", &offered),
                  CloseWith<BudgetManagement>(wxID_OK));
    // The second budgeted account makes the choice necessary, and the empty account name of the
    // first row is not among those offered.
    EXPECT_EQ(offered, wxSplit("Bank,Savings", ','));
}

} // namespace
