// The account chooser with its validation question, the refresh timer, the
// column sort on the frame and the search box.

#include "viewfixture.h"

#include "app/choixcompte.h"
#include "foundation/ordinal.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using testsupport::AnswerMessage;
using testsupport::SeenMessage;
using viewtest::ViewTest;

namespace
{

// Answers the account chooser without showing it: picks `account`
// (Cancel when empty) and notes the account it was told to leave out.
class ChooseAccount : public wxExpectModalBase<ChoixCompte, ChooseAccount>
{
public:
    ChooseAccount(const wxString& account, wxString* excluded = nullptr) : account(account), excluded(excluded) {}

protected:
    // The expectation's result stands in for ShowModal's, so the code under test goes on as if a
    // user had closed the dialog. The method is const, so what it learns leaves through the
    // pointer, whose target stays writable.
    int OnInvoked(ChoixCompte* dialog) const override
    {
        if (excluded)
            *excluded = dialog->dtx.ExcludedAccount;
        if (account.empty())
            return wxID_CANCEL;
        dialog->dtx.SelectedAccount = account;
        return wxID_OK;
    }

private:
    wxString account;
    wxString* excluded;
};

// Counts the statements prepared on a connection.
class CountStatements : public wxSQLite3Authorizer
{
public:
    // SQLite calls the authorizer while it compiles a statement, often several times for one
    // statement, so `count` is reliable for telling none from some. The tests compare it with 0.
    // SQLITE_OK lets the statement go on.
    wxAuthorizationResult Authorize(wxAuthorizationCode, const wxString&, const wxString&, const wxString&,
                                    const wxString&, const wxString&) override
    {
        ++count;
        return SQLITE_OK;
    }
    int count = 0;
};

// The accounts cover three cases: an active one with two ticked rows and one unmarked row, one of
// the type that runs the refresh timer, and an inactive one. Amounts are in cents.
class ChooserTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        AddAccount("Current", "Checking", 100000);
        AddAccount("Pro", "Checking Pro", 0);
        AddAccount("Dormant", "Checking", 0, "15", false);
        AddRow("Current", "2025-02-01", "Check", "D", 1000, "Shop", "Food", "r");
        AddRow("Current", "2025-02-02", "Check", "D", 2000, "Shop", "Food", "r");
        AddRow("Current", "2025-02-03", "Check", "D", 3000);
        AddRow("Pro", "2025-02-01", "Check", "D", 1000);
        AddRow("Dormant", "2025-02-01", "Check", "D", 1000);
        LoadLists();
        frame->daysInAdvance = 60;
    }
    void Choose()
    {
        // The handler is called directly with an empty event. The dialogs it opens are answered by
        // the wxTEST_DIALOG around the call, in the order they are listed there.
        wxCommandEvent click;
        frame->OnBUTTONComptesClick(click);
    }
    // Outlives the connection, which keeps a pointer to it.
    CountStatements statements;

    // A comma follows each mark, an empty one too, so two ticked rows and an unmarked one read
    // `r,r,,`. Sorting by ordinal keeps the positions fixed.
    wxString Marks(const wxString& account)
    {
        wxString marks;
        for (const std::string& row : testsupport::Rows(*frame->db, "SELECT Rapprochement FROM Mouvements WHERE "
                                                                    "Compte='" + account + "' ORDER BY Ordinal"))
            marks += wxString::FromUTF8(row) + ",";
        return marks;
    }
};

TEST_F(ChooserTest, TickedMarksValidatedAsAnswered)
{
    // Cancel stops before the chooser and keeps the account. No switches and leaves the marks. Yes
    // turns each `r` into `R-` with the month before today: March gives 02, and January wraps
    // round to 12.
    const struct
    {
        const char* today;
        int answer;
        const char* marks;
        const char* shown;
    } cases[] = {
        {"2025-03-12", wxCANCEL, "r,r,,", "Current"},
        {"2025-03-12", wxNO, "r,r,,", "Pro"},
        {"2025-03-12", wxYES, "R-02,R-02,,", "Pro"},
        {"2025-01-12", wxYES, "R-12,R-12,,", "Pro"},
    };
    for (const auto& c : cases)
    {
        // A Yes in one case leaves `R-02` behind, so each case first puts the two rows back to
        // `r`. The condition on Montant keeps the 3000 row unmarked.
        frame->db->ExecuteUpdate("UPDATE Mouvements SET Rapprochement='r' WHERE Compte='Current' AND Montant<3000");
        SetToday(c.today);
        // Loading the account after the update recounts the ticked rows, and the question depends
        // on that count.
        Show("Current");
        ASSERT_EQ(frame->nbRapprochesNonValides, 2);
        if (c.answer == wxCANCEL)
        {
            // No chooser is listed here: one that opened after Cancel would be unexpected and fail
            // the test.
            wxTEST_DIALOG(Choose(), AnswerMessage(wxCANCEL));
        }
        else
        {
            wxTEST_DIALOG(Choose(), AnswerMessage(c.answer), ChooseAccount("Pro"));
        }
        EXPECT_EQ(Marks("Current"), c.marks) << c.today << " " << c.answer;
        EXPECT_EQ(frame->compte, c.shown);
    }
}

TEST_F(ChooserTest, ChoosingShowsTheAccountAndLeavesTheShownOneOut)
{
    Show("Dormant");
    EXPECT_EQ(frame->staticHeader3->GetLabel(), "Dormant (Inactive)");
    wxString excluded;
    wxTEST_DIALOG(Choose(), ChooseAccount("Current", &excluded));
    EXPECT_EQ(excluded, "Dormant");
    EXPECT_EQ(frame->compte, "Current");
    EXPECT_EQ(frame->compteType, "Checking");
    EXPECT_EQ(frame->staticHeader3->GetLabel(), "Current");
    EXPECT_EQ(frame->soldeProjected, 100000 - 6000);

    // Cancel keeps the account.
    frame->nbRapprochesNonValides = 0;
    // Current has two ticked rows. With the count cleared, their question does not come ahead of
    // the chooser.
    wxTEST_DIALOG(Choose(), ChooseAccount(wxString()));
    EXPECT_EQ(frame->compte, "Current");
}

TEST_F(ChooserTest, RefreshTimerOnlyForCheckingProAndOnlyOnOthersWrites)
{
    // The timer needs both a folder and an account of type Checking Pro; the end of the test takes
    // each away in turn.
    frame->refreshFolder = temp.File("refresh");
    ASSERT_TRUE(wxFileName::Mkdir(frame->refreshFolder));
    frame->nbRapprochesNonValides = 0;
    wxTEST_DIALOG(Choose(), ChooseAccount("Pro"));
    ASSERT_TRUE(frame->timerRap.IsRunning());
    frame->timerRap.Stop(); // ticks are fired by hand below

    // Attached after the account is loaded, so that the loading itself is not counted.
    frame->db->SetAuthorizer(statements);
    wxTimerEvent tick(frame->timerRap);
    frame->OnTimerRap(tick);
    EXPECT_EQ(statements.count, 0) << "an idle tick runs no query";

    // The program's own write reloads nothing.
    frame->db->ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", "7001", "Pro", "2025-02-05", "2025-02-05",
                                                "Check", "Own", "D", "100", "Food", "", "", "0", "", ""));
    const long before = frame->listCtrlMouvements->RowCount();
    frame->OnTimerRap(tick);
    EXPECT_EQ(frame->listCtrlMouvements->RowCount(), before);

    // Another connection's write reloads the list, without a message.
    testsupport::Exec(yearFile, CreateSQLMouvement(false, "Mouvements", "7002", "Pro", "2025-02-06", "2025-02-06",
                                                   "Check", "Elsewhere", "D", "100", "Food", "", "", "0", "", ""));
    frame->OnTimerRap(tick);
    EXPECT_NE(frame->listCtrlMouvements->FindOrdinal("7002"), -1);
    // The reload reads the program's own row too, which the tick before had left out of the list.
    EXPECT_NE(frame->listCtrlMouvements->FindOrdinal("7001"), -1);
    // The tick after a reload must be idle again, or one outside write would reload the list at
    // each tick.
    statements.count = 0;
    frame->OnTimerRap(tick);
    EXPECT_EQ(statements.count, 0);

    // Another kind of account stops the timer.
    frame->timerRap.Start(2000);
    // The timer was stopped by hand above, so it is started again first; otherwise IsRunning would
    // be false whatever the switch did.
    wxTEST_DIALOG(Choose(), ChooseAccount("Current"));
    EXPECT_FALSE(frame->timerRap.IsRunning());
    // No folder: no timer.
    frame->refreshFolder.clear();
    // The two ticked rows of Current bring up the question again; No leaves them and goes on to
    // the chooser.
    wxTEST_DIALOG(Choose(), AnswerMessage(wxNO), ChooseAccount("Pro"));
    EXPECT_FALSE(frame->timerRap.IsRunning());
}

TEST_F(ChooserTest, ColumnSortReordersLinesOnly)
{
    AddRow("Current", "2025-02-04", "Update value", "C", 95000, "Bank", "Value");
    AddRow("Current", "2025-02-05", "Transfer received", "C", 50000, "Employer", "Salary");
    Show("Current");
    const long toDate = frame->soldeToDate, projected = frame->soldeProjected, reconciled = frame->soldeReconciled;
    const long valuation = frame->listCtrlMouvements->FindOrdinal(
        testsupport::Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Instrument='Update value'"));
    // The three debits bring 100000 down to 94000, so a valuation at 95000 differs by a credit of
    // 1000. Worked out in display order, this figure could change with the sort.
    const wxString difference = frame->listCtrlMouvements->Cell(valuation, colCredit);

    const wxString ordinal =
        testsupport::Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Instrument='Update value'");
    frame->db->SetAuthorizer(statements);
    // The date column is clicked twice at the end, so the second click reverses the first and the
    // final order is descending.
    for (long column : {colDebit, colTier, colRec, colNote, colDate, colDate})
    {
        statements.count = 0;
        wxListEvent click(wxEVT_LIST_COL_CLICK, ID_LISTCTRL_MOUVEMENTS);
        click.m_col = static_cast<int>(column);
        frame->OnLISTCTRLColClick(click);
        EXPECT_EQ(statements.count, 0) << "a click runs no query";
        EXPECT_EQ(frame->soldeToDate, toDate) << column;
        EXPECT_EQ(frame->soldeProjected, projected) << column;
        EXPECT_EQ(frame->soldeReconciled, reconciled) << column;
        // The line moves with the sort, so it is looked up by ordinal and not by its earlier line
        // number.
        EXPECT_EQ(frame->listCtrlMouvements->Cell(frame->listCtrlMouvements->FindOrdinal(ordinal), colCredit),
                  difference);
    }
    EXPECT_EQ(frame->sortOrder, " DateOperation DESC , Montant ASC");
}

TEST_F(ChooserTest, TotalsToDateLineComesAndGoesOnlyInDateOrder)
{
    Show("Current");
    frame->totalsToDateText = "2025-02-01";
    frame->RefreshDisplay(frame->compte, wxString(), false, true);
    // The cut-off is the first row's own date, and a row on that day still counts, so the line
    // goes in after row 0, at index 1.
    ASSERT_EQ(frame->totalsToDateOrdinal, 1);
    EXPECT_EQ(frame->listCtrlMouvements->Cell(1, colDate), "Totals to-date");
    wxMouseEvent up;
    const long rows = frame->listCtrlMouvements->RowCount();
    frame->OnSoldeEngageLeftUp(up);
    EXPECT_EQ(frame->listCtrlMouvements->RowCount(), rows - 1);
    EXPECT_EQ(frame->totalsToDateOrdinal, -1);
    // A rebuild forgets the line: a click no longer deletes a transaction.
    frame->RefreshDisplay(frame->compte, wxString(), false, true);
    Show("Current");
    EXPECT_EQ(frame->totalsToDateOrdinal, -1);

    // Sorted by amount the line is not placed.
    frame->RefreshDisplay(frame->compte, wxString(), false, true);
    wxListEvent click(wxEVT_LIST_COL_CLICK, ID_LISTCTRL_MOUVEMENTS);
    click.m_col = colDebit;
    frame->OnLISTCTRLColClick(click);
    frame->OnLISTCTRLColClick(click); // largest amount first
    EXPECT_EQ(frame->totalsToDateOrdinal, -1);
    for (long i = 0; i < frame->listCtrlMouvements->RowCount(); ++i)
        EXPECT_NE(frame->listCtrlMouvements->Cell(i, colDate), "Totals to-date");
    SeenMessage seen;
    // With no line to remove and a sort that cannot take one, the click shows a message instead.
    wxTEST_DIALOG(frame->OnSoldeEngageLeftUp(up), AnswerMessage(wxOK, &seen));
    EXPECT_TRUE(seen.text.StartsWith("'Totals to-date' info can only be displayed"));
}

class SearchTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        AddAccount("Current", "Checking", 0);
        // Ten lines; lines 3 and 8 name the garage.
        for (int i = 0; i < 10; ++i)
            AddRow("Current", wxString::Format("2025-02-%02d", i + 1), "Check", i % 2 ? "C" : "D", 1250 + i,
                   i == 3 || i == 8 ? wxString("Garage du Centre") : wxString::Format("Shop %d", i));
        Show("Current");
        // Only the transaction lines, as in the example.
        frame->listCtrlMouvements->RemoveRows(10, 5);
    }
    void Click()
    {
        wxCommandEvent click;
        frame->OnBUTTONSearchClick(click);
    }
    std::vector<long> Selected() const { return frame->listCtrlMouvements->SelectedRows(); }
};

TEST_F(SearchTest, WalksTheMatchesAndWrapsOnYes)
{
    // ChangeValue sends no text event, so typing this way triggers no handler; the click does all
    // the work.
    frame->comboBoxSearch->ChangeValue("GARAGE");
    Click();
    EXPECT_EQ(Selected(), std::vector<long>{3});
    EXPECT_EQ(frame->buttonSearch->GetLabelText(), "Next");
    Click();
    EXPECT_EQ(Selected(), std::vector<long>{8});
    wxTEST_DIALOG(Click(), AnswerMessage(wxYES));
    EXPECT_EQ(Selected(), std::vector<long>{3});
    Click();
    wxTEST_DIALOG(Click(), AnswerMessage(wxNO));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(frame->buttonSearch->GetLabelText(), "Search");
    EXPECT_EQ(frame->comboBoxSearch->GetCount(), 1u);
    frame->comboBoxSearch->ChangeValue("garage");
    Click();
    EXPECT_EQ(frame->comboBoxSearch->GetCount(), 1u) << "listed once, in the case of its first search";
    EXPECT_EQ(frame->comboBoxSearch->GetString(0), "GARAGE");
}

TEST_F(SearchTest, PointFindsCommaAndNotFoundKeepsTheTypedText)
{
    // The list writes 1250 cents as 12,50, and the point typed here has to match that comma.
    frame->comboBoxSearch->ChangeValue("12.50");
    Click();
    EXPECT_EQ(Selected(), std::vector<long>{0});
    EXPECT_EQ(frame->listCtrlMouvements->Cell(0, colDebit), "12,50");

    // The search above is still under way, so its label and first row are reset by hand to make
    // the next click start a new one.
    frame->buttonSearch->SetLabel("Search");
    frame->searchFirstRow = -1;
    frame->comboBoxSearch->ChangeValue("Nowhere");
    SeenMessage seen;
    wxTEST_DIALOG(Click(), AnswerMessage(wxOK, &seen));
    EXPECT_EQ(seen.text, "'Nowhere' not found");
    EXPECT_EQ(frame->buttonSearch->GetLabelText(), "Search");
}

} // namespace
