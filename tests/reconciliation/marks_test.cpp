// Ticking, validating and erasing reconciliation marks from the main list,
// on a real year file, with the counts, balance and button following.

#include "securities/share_list.h"
#include "securitiesentry.h"
#include "../view/viewfixture.h"

#include "foundation/amounts.h"
#include "foundation/ordinal.h"
#include "foundation/text.h"
#include "reconciliation/marks.h"
#include "view/columnsets.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{

using testsupport::AnswerMessage;
using testsupport::ExpectMessage;

// The tests call the frame's own handlers on rows written to a year file, then compare the places
// that must agree: the Rapprochement column, the cell in the list, the two counts, the reconciled
// balance and the button. A mark is empty for an open row, "r" for a ticked one and "R" with a
// month for a validated one. Rows are added before Show, so that the list and the counts start
// from them. Amounts are in cents.
class MarksTest : public viewtest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        AddAccount("Bank", "Checking", 100000, "15");
        AddAccount("Other", "Checking", 0, "15");
        LoadLists();
    }

    // Reads the database and not the list, so a cell that was painted without being written is
    // caught. Securities rows need their own table name.
    wxString Mark(const wxString& ordinal, const wxString& table = "Mouvements")
    {
        return testsupport::Scalar(*frame->db, "SELECT Rapprochement FROM " + table + " WHERE Ordinal=" + ordinal);
    }
    // Rows are found by ordinal each time, since a reload may move them and a stored row number
    // would then point elsewhere.
    long RowOf(const wxString& ordinal) const { return frame->listCtrlMouvements->FindOrdinal(ordinal); }
    // A composite bank line and its elements as the composite recording writes them.
    wxString AddComposite(const wxString& account, const wxString& note, long cents)
    {
        const wxString line = GetNewOrdinal(frame->globalDb);
        frame->db->ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", line, account, "2025-02-10", "2025-02-10",
                                                    "Check", "Shop", "D", wxString::Format("%ld", cents), "Grouped debits",
                                                    "", note, "0", "Global", ""));
        // The second part takes what the halving leaves, so the parts always add up to the line:
        // 3001 would give 1500 and 1501. The parts carry the same note as the line, but "Detail"
        // where it has "Global".
        for (long part : {cents / 2, cents - cents / 2})
            frame->db->ExecuteUpdate(CreateSQLMouvement(
                false, "Mouvements", GetNewOrdinal(frame->globalDb), account, "2025-02-10", "2025-02-10", "Check",
                "Shop", "D", wxString::Format("%ld", part), "Food", "", note, "0", "Detail", ""));
        return line;
    }
    wxString Balance() const { return frame->staticSoldeReconciled->GetLabel(); }
};

TEST_F(MarksTest, ToggleWritesTheMarkThenCountsBalanceAndButton)
{
    const wxString open = AddRow("Bank", "2025-02-03", "Check", "D", 1250);
    const wxString ticked = AddRow("Bank", "2025-02-04", "Transfer received", "C", 5000, "Boss", "Pay", "r");
    const wxString validated = AddRow("Bank", "2025-02-05", "Check", "D", 700, "Shop", "Food", "R-01");
    Show("Bank");
    // The validated row is in neither count: one row is ticked, one is open.
    ASSERT_EQ(frame->nbRapprochesNonValides, 1);
    ASSERT_EQ(frame->nbNonRapproches, 1);
    // The ticked and the validated row are already in this balance: 100000 + 5000 - 700 = 104300.
    const long start = frame->soldeReconciled;

    // Open -> "r": the debit lowers the reconciled balance.
    frame->ProcessReconcileClick(RowOf(open), colRec);
    EXPECT_EQ(Mark(open), "r");
    EXPECT_EQ(frame->listCtrlMouvements->Cell(RowOf(open), colRec), "r");
    EXPECT_EQ(frame->nbRapprochesNonValides, 2);
    EXPECT_EQ(frame->nbNonRapproches, 0);
    // A debit that becomes reconciled is subtracted: 104300 - 1250 = 103050.
    EXPECT_EQ(frame->soldeReconciled, start - 1250);
    EXPECT_EQ(Balance(), MontantToEurosToString(start - 1250, true));

    // Both ticks removed: the button goes off.
    frame->ProcessReconcileClick(RowOf(open), colRec);
    frame->ProcessReconcileClick(RowOf(ticked), colRec);
    EXPECT_EQ(Mark(open), "");
    EXPECT_EQ(Mark(ticked), "");
    EXPECT_EQ(frame->nbRapprochesNonValides, 0);
    EXPECT_FALSE(frame->buttonValiderSolde->IsEnabled());
    // The open row's debit has come back and the ticked credit has gone, leaving 104300 - 5000 =
    // 99300.
    EXPECT_EQ(frame->soldeReconciled, start - 5000);

    // The first tick turns it on again.
    frame->ProcessReconcileClick(RowOf(ticked), colRec);
    EXPECT_TRUE(frame->buttonValiderSolde->IsEnabled());
    EXPECT_EQ(frame->buttonValiderSolde->GetBackgroundColour(), frame->darkGreen);

    // A validated row asks first; No leaves everything as it was.
    const long before = frame->soldeReconciled;
    wxTEST_DIALOG(frame->ProcessReconcileClick(RowOf(validated), colRec),
                  ExpectMessage("The reconciliation was validated; sure you want to remove it?", "Message", wxNO));
    EXPECT_EQ(Mark(validated), "R-01");
    EXPECT_EQ(frame->soldeReconciled, before);
    wxTEST_DIALOG(frame->ProcessReconcileClick(RowOf(validated), colRec), AnswerMessage(wxYES));
    EXPECT_EQ(Mark(validated), "");
    // Taking the mark off a validated debit gives its amount back: 104300 + 700 = 105000.
    EXPECT_EQ(frame->soldeReconciled, before + 700);
    // The first row and the formerly validated one are open; the credit is still ticked.
    EXPECT_EQ(frame->nbNonRapproches, 2);

    // Below the last row: nothing.
    frame->ProcessReconcileClick(frame->listCtrlMouvements->RowCount() + 3, colRec);
    EXPECT_EQ(frame->nbNonRapproches, 2);
}

TEST_F(MarksTest, CompositeLineMarksItsElementsOnlyInItsAccount)
{
    const wxString line = AddComposite("Bank", "G-1", 3000);
    // This row and the next share the note "G-1" with the composite line, one in another account
    // and one in the same account without being an element. A match on the note alone would mark
    // both.
    const wxString elsewhere = AddRow("Other", "2025-02-10", "Check", "D", 3000, "Shop", "Food", "", "G-1");
    const wxString sameNote = AddRow("Bank", "2025-02-11", "Check", "D", 10, "Shop", "Food", "", "G-1");
    Show("Bank");
    frame->ProcessReconcileClick(RowOf(line), colRec);
    // The three marks are the composite line and its two halves of 1500.
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Rapprochement='r'"), 3);
    EXPECT_EQ(Mark(elsewhere), "");
    EXPECT_EQ(Mark(sameNote), "") << "an ordinary row sharing the note is no element";
    // The balance falls by 3000 and not by 6000: the elements get the mark, but their amounts are
    // not counted on top of the line's.
    EXPECT_EQ(frame->soldeReconciled, 100000 - 3000);
}

TEST_F(MarksTest, FailedWriteChangesNothing)
{
    const wxString gone = AddRow("Bank", "2025-02-03", "Check", "D", 1250);
    const wxString row = AddRow("Bank", "2025-02-04", "Check", "D", 99);
    Show("Bank");
    const long balance = frame->soldeReconciled;
    const wxString label = Balance();
    // What must hold after a refused click. Two open rows are expected even once one is deleted
    // from the file, because the list is not reloaded and still shows it.
    const auto unchanged = [&](const wxString& ordinal) {
        EXPECT_EQ(frame->listCtrlMouvements->Cell(RowOf(ordinal), colRec), "");
        EXPECT_EQ(frame->nbRapprochesNonValides, 0);
        EXPECT_EQ(frame->nbNonRapproches, 2);
        EXPECT_EQ(frame->soldeReconciled, balance);
        EXPECT_EQ(Balance(), label);
        EXPECT_FALSE(frame->buttonValiderSolde->IsEnabled());
    };
    // A row deleted behind the list's back: no mark is shown that the file lacks.
    testsupport::Exec(yearFile, "DELETE FROM Mouvements WHERE Ordinal=" + gone);
    wxTEST_DIALOG(frame->ProcessReconcileClick(RowOf(gone), colRec),
                  ExpectMessage("Reconciliation failed. No changes made"));
    unchanged(gone);
    // The base refusing the write.
    {
        // The trigger is created over a second connection, closed before the click, so the frame
        // meets the refusal on its own connection. It aborts every later UPDATE of Mouvements in
        // this file.
        wxSQLite3Database other;
        other.Open(yearFile);
        other.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON Mouvements BEGIN SELECT RAISE(ABORT, 'no'); END");
        other.Close();
    }
    wxTEST_DIALOG(frame->ProcessReconcileClick(RowOf(row), colRec),
                  ExpectMessage("Reconciliation failed. No changes made"));
    unchanged(row);
    // This row still exists, so the file can be checked as well; the deleted one left nothing to
    // read.
    EXPECT_EQ(Mark(row), "");
}

TEST_F(MarksTest, SecuritiesToggleRewritesTheCellAndButtonsUseItsTable)
{
    AddSecurities("Shares", "Bank");
    // SetUp loaded the lists before this account existed, so they are loaded again.
    LoadLists();
    ShareFields share;
    share.name = "ACME";
    share.currency = "EUR";
    share.exchange = "Euronext";
    InsertShare(frame->globalDb, share);
    const wxString a = RecordSecuritiesEntry(frame->db, frame->globalDb,
                                             testsupport::SecuritiesOperation("Shares", "Bank", "2025-02-03", "Buy",
                                                                              "ACME", 10, 100000, 500, "Shares"))
                           .ordinal;
    const wxString b = RecordSecuritiesEntry(frame->db, frame->globalDb,
                                             testsupport::SecuritiesOperation("Shares", "Bank", "2025-02-04", "Buy",
                                                                              "ACME", 5, 50000, 500, "Shares"))
                           .ordinal;
    Show("Shares");
    const long rowA = RowOf(a);
    frame->ProcessReconcileClick(rowA, colRec);
    EXPECT_EQ(Mark(a, "MouvementsTitres"), "r");
    // The click is passed colRec as for a bank account, while the mark of a securities row is read
    // back from column 9.
    EXPECT_EQ(frame->listCtrlMouvements->Cell(rowA, 9), "r");
    // The next click reads the new mark.
    frame->ProcessReconcileClick(rowA, colRec);
    // The second click removes the mark, so the toggle must have seen the "r" just written and not
    // the value the row was loaded with.
    EXPECT_EQ(Mark(a, "MouvementsTitres"), "");
    frame->ProcessReconcileClick(rowA, colRec);
    frame->ProcessReconcileClick(RowOf(b), colRec);
    EXPECT_EQ(frame->nbRapprochesNonValides, 2);

    // Today 2025-03-12 with statement day 15: the statement of 2025-01-15.
    frame->validationMark = "01";
    wxMouseEvent shift(wxEVT_LEFT_DOWN);
    shift.SetShiftDown(true);
    // The button takes the month from validationMark, so "01" gives "R-01" on both ticked rows.
    frame->OnBUTTONValiderSoldeLeftDown(shift);
    EXPECT_EQ(Mark(a, "MouvementsTitres"), "R-01");
    EXPECT_EQ(Mark(b, "MouvementsTitres"), "R-01");
    EXPECT_EQ(frame->listCtrlMouvements->Cell(RowOf(a), 9), "R-01") << "reloaded by the securities loader";
    EXPECT_FALSE(frame->buttonValiderSolde->IsEnabled());
}

TEST_F(MarksTest, ButtonGesturesNeedTheirKeys)
{
    const wxString a = AddRow("Bank", "2025-02-03", "Check", "D", 1250, "Shop", "Food", "r");
    const wxString b = AddRow("Bank", "2025-02-04", "Check", "D", 10, "Shop", "Food", "r");
    // Ticked as well, but in the account that is not shown: neither the erasure nor the validation
    // below may touch it.
    const wxString other = AddRow("Other", "2025-02-04", "Check", "D", 10, "Shop", "Food", "r");
    Show("Bank");
    ASSERT_EQ(frame->validationMark, "01"); // statement day 15 seen on 2025-03-12

    wxMouseEvent plain(wxEVT_LEFT_DOWN);
    // Without a key the press ends in a message and the ticks stay. The left press accepts Shift
    // or Ctrl; the right release asks for Shift.
    wxTEST_DIALOG(frame->OnBUTTONValiderSoldeLeftDown(plain),
                  ExpectMessage("Shift or Ctrl key must be pressed when clicking this button"));
    wxMouseEvent right(wxEVT_RIGHT_UP);
    wxTEST_DIALOG(frame->OnBUTTONValiderSoldeRightUp(right),
                  ExpectMessage("Shift key must be pressed when clicking this button"));
    EXPECT_EQ(Mark(a), "r");

    // Shift + right release erases the account's ticks.
    right.SetShiftDown(true);
    frame->OnBUTTONValiderSoldeRightUp(right);
    EXPECT_EQ(Mark(a), "");
    EXPECT_EQ(Mark(other), "r");
    EXPECT_EQ(frame->nbRapprochesNonValides, 0);

    // Ctrl + left press validates with the statement's month.
    frame->ProcessReconcileClick(RowOf(b), colRec);
    // The erasure took the tick of this second row too, which is why it was ticked again just
    // before: the validation needs a ticked row.
    wxMouseEvent ctrl(wxEVT_LEFT_DOWN);
    ctrl.SetControlDown(true);
    frame->OnBUTTONValiderSoldeLeftDown(ctrl);
    EXPECT_EQ(Mark(b), "R-01");
    EXPECT_EQ(Mark(other), "r");
    EXPECT_EQ(frame->listCtrlMouvements->Cell(RowOf(b), colRec), "R-01");
    EXPECT_FALSE(frame->buttonValiderSolde->IsEnabled());
}

TEST_F(MarksTest, PlaceRCountsOnlyOpenRowsAndSkipsTotals)
{
    const wxString open1 = AddRow("Bank", "2025-02-03", "Check", "D", 1000);
    const wxString open2 = AddRow("Bank", "2025-02-04", "Transfer received", "C", 300, "Boss", "Pay");
    const wxString ticked = AddRow("Bank", "2025-02-05", "Check", "D", 50, "Shop", "Food", "r");
    const wxString validated = AddRow("Bank", "2025-02-06", "Check", "D", 70, "Shop", "Food", "R-01");
    Show("Bank");
    TransactionList* list = frame->listCtrlMouvements;
    const long start = frame->soldeReconciled;
    // Selects every row, the totals lines included, so the command itself has to leave those out.
    for (long row = 0; row < list->RowCount(); ++row)
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxCommandEvent command(wxEVT_MENU, ID_LISTCTRL_INSERT_R);

    // Without the statement presentation box: nothing.
    frame->OnLISTCTRLInsert_r(command);
    EXPECT_EQ(Mark(open1), "");

    // SetValue sends no event, so only the state of the box changes. The presentation is not
    // opened and the list still shows all four rows.
    frame->checkBoxPresentationReleve->SetValue(true);
    frame->OnLISTCTRLInsert_r(command);
    // The command sets the mark instead of toggling it: the ticked row stays "r", and the
    // validated one goes back from "R-01" to "r".
    for (const wxString& ordinal : {open1, open2, ticked, validated})
        EXPECT_EQ(Mark(ordinal), "r") << ordinal;
    // Only the two open rows move the balance, by -1000 + 300 = -700. The 50 and the 70 were
    // already in it.
    EXPECT_EQ(frame->soldeReconciled, start - 1000 + 300);
    EXPECT_EQ(Balance(), MontantToEurosToString(start - 700, true));
    // Two newly ticked rows, the one ticked before and the one that was validated.
    EXPECT_EQ(frame->nbRapprochesNonValides, 4);
    EXPECT_EQ(frame->nbNonRapproches, 0);
    EXPECT_TRUE(frame->buttonValiderSolde->IsEnabled());
    // The totals lines keep their cells.
    for (long row = 0; row < list->RowCount(); ++row)
    {
        // An empty ordinal is what tells a totals line from a recorded row.
        if (list->Cell(row, colOrdinal).empty())
        {
            EXPECT_EQ(list->Cell(row, colRec), "") << row;
        }
    }
}

TEST_F(MarksTest, MiddleClickValidatesOneRowWithTheStatementMonth)
{
    const wxString ticked = AddRow("Bank", "2025-02-03", "Check", "D", 1000, "Shop", "Food", "r");
    const wxString open = AddRow("Bank", "2025-02-04", "Check", "D", 20);
    Show("Bank");
    // The middle click takes its month from this date, so "2025-03-15" leads to "R 03", with a
    // space where the button writes a dash.
    frame->releveStartDate = "2025-03-15";
    // The clicks are real ones and go to whatever window is under the pointer, so the frame has to
    // be on top.
    frame->Raise();
    testsupport::RunPendingEvents();
    TransactionList* list = frame->listCtrlMouvements;
    // The real pointer: the list's event carries no position.
    const auto middleClickOn = [&](long row, int x, const std::function<bool()>& done) {
        wxRect rect;
        list->GetItemRect(row, rect);
        const wxPoint target = list->ClientToScreen(wxPoint(x, rect.y + rect.height / 2));
        wxUIActionSimulator mouse;
        mouse.MouseMove(target);
        // Waits until the pointer has arrived; a click sent earlier could land at its old
        // position.
        testsupport::RunEventLoopUntil([&] { return wxGetMousePosition() == target; }, 3000);
        mouse.MouseClick(wxMOUSE_BTN_MIDDLE);
        // Returns as soon as the expected change is seen, or at the time limit.
        testsupport::RunEventLoopUntil(done, 1500);
    };
    // For clicks that must do nothing: the whole wait runs out, which leaves time for a wrong mark
    // to show up.
    const auto never = [] { return false; };
    const int inRec = (frame->recColumnStart + frame->recColumnEnd) / 2;
    // An open row stays open, since the middle click validates only what is already ticked.
    middleClickOn(RowOf(open), inRec, never);
    EXPECT_EQ(Mark(open), "");
    middleClickOn(RowOf(ticked), frame->recColumnStart - 20, never);
    EXPECT_EQ(Mark(ticked), "r") << "outside the Rec column";
    middleClickOn(RowOf(ticked), inRec, [&] { return Mark(ticked) != "r"; });
    EXPECT_EQ(Mark(ticked), "R 03");
    EXPECT_EQ(list->Cell(RowOf(ticked), colRec), "R 03");
    // The validated row has left the count of ticked ones.
    EXPECT_EQ(frame->nbRapprochesNonValides, 0);
}

} // namespace
