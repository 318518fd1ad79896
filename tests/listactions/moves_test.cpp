// Moving a row to another account, ungrouping a composite, and Undo after
// other actions.

#include "fixture.h"

#include "foundation/dberror.h"
#include "foundation/ordinal.h"
#include "listactions/deletion.h"
#include "listactions/moves.h"
#include "reconciliation/shownmarks.h"
#include "view/columnsets.h"

#include <wx/button.h>

namespace listtest
{

// Broker pays through Bank and Broker2 through Savings, so moving a trade between the two must
// also take its cash row to another cash account.
class MoveTest : public ListActionsTest
{
protected:
    void SetUp() override
    {
        ListActionsTest::SetUp();
        AddAccount("Bank", "Checking", 100000);
        AddAccount("Savings", "Checking", 0);
        AddSecurities("Broker", "Bank");
        AddSecurities("Broker2", "Savings");
        AddShare("ACME", 0, 0, 0);
        LoadLists();
        // Filled after LoadLists and cleared first, so the two lists hold exactly the accounts
        // these tests name.
        frame->currentAccounts.Clear();
        frame->currentAccounts.Add("Bank");
        frame->currentAccounts.Add("Savings");
        frame->stockAccounts.Clear();
        frame->stockAccounts.Add("Broker");
        frame->stockAccounts.Add("Broker2");
        AddRow("Bank", "2025-01-05", "Card debit", "D", 1250, "Bakery", "Food", "r");
        AddRow("Bank", "2025-02-10", "Check deposit", "C", 40000, "Employer", "Salary");
    }

    // The handler is passed as a member pointer, so that moving, deleting and ungrouping share the
    // same steps. An empty message means that no dialog may follow the first one; otherwise the
    // two expectations are met in order, the choice and then the message.
    void Act(void (Accounts::*handler)(wxCommandEvent&), const wxString& ordinal, int code,
             const wxString& target = wxString(), const wxString& message = wxString())
    {
        Click(RowOf(ordinal));
        wxCommandEvent event;
        if (message.empty())
        {
            wxTEST_DIALOG((frame->*handler)(event), AnswerMoveDelete(code, target));
        }
        else
        {
            wxTEST_DIALOG((frame->*handler)(event), AnswerMoveDelete(code, target),
                          testsupport::ExpectMessage(message));
        }
    }

    // Gives the whole row as one text with its columns separated by "|", or an empty vector when
    // the number is not stored.
    std::vector<std::string> RowDump(const wxString& table, const wxString& ordinal)
    {
        return testsupport::Rows(*frame->db, "SELECT * FROM " + table + " WHERE Ordinal=" + ordinal);
    }
};

TEST_F(MoveTest, CurrentRowKeepsItsNumberAndEveryColumn)
{
    const wxString ordinal = GetNewOrdinal(frame->globalDb);
    // Nearly every column gets a value of its own, and the two dates differ, so a column lost or
    // swapped by the move shows up in the comparison.
    frame->db->ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", ordinal, "Bank", "2025-03-01", "2025-02-28",
                                                "Transfer sent", "Landlord", "D", "1999", "Rent", "r", "rent", "12",
                                                "", "detail note"));
    Show("Bank");
    std::string expected = RowDump("Mouvements", ordinal).front();
    // The account is the one part allowed to change. The length 6 covers "|Bank|" with both
    // separators, so that "Bank" inside another column is not replaced.
    expected.replace(expected.find("|Bank|"), 6, "|Savings|");
    const long soldeProjected = frame->soldeProjected;

    Act(&Accounts::OnLISTCTRLMoveDelete, ordinal, kResultMove, "Savings",
        "Transaction transferred to account 'Savings'");

    EXPECT_EQ(RowDump("Mouvements", ordinal), std::vector<std::string>{expected});
    EXPECT_EQ(RowOf(ordinal), -1);
    // The row was a debit: once it has left, the projected balance rises by its 1999 cents.
    EXPECT_EQ(frame->soldeProjected, soldeProjected + 1999);
    EXPECT_FALSE(frame->buttonUndo->IsEnabled());
    // The balances adjusted by the move must equal those read afresh from the file. The row
    // carried an "r", so the reconciled balance is affected too.
    const long toDate = frame->soldeToDate, reconciled = frame->soldeReconciled;
    ReloadShownAccount(*frame);
    EXPECT_EQ(frame->soldeToDate, toDate);
    EXPECT_EQ(frame->soldeReconciled, reconciled);
}

TEST_F(MoveTest, ChooserCancelledMovesNothing)
{
    const wxString ordinal = AddRow("Bank", "2025-03-01", "Card debit", "D", 500);
    Show("Bank");
    const auto before = YearDump();
    Act(&Accounts::OnLISTCTRLMoveDelete, ordinal, wxID_CANCEL);
    EXPECT_EQ(YearDump(), before);
    EXPECT_GE(RowOf(ordinal), 0);
    // Cancelling still clears the selection, although the row itself stays listed.
    EXPECT_EQ(frame->listCtrlMouvements->GetItemState(RowOf(ordinal), wxLIST_STATE_SELECTED), 0);
}

TEST_F(MoveTest, SecuritiesRowMovesWholeUnderANewNumber)
{
    // Two purchases equal in everything but their number. The second is moved, so a search by
    // values instead of by number could take the first.
    const wxString first = AddTrade("Broker", "Bank", "2025-03-04", "Buy", "ACME", 10, 100000, 1000);
    const wxString second = AddTrade("Broker", "Bank", "2025-03-04", "Buy", "ACME", 10, 100000, 1000);
    const wxString dividend = AddTrade("Broker", "Bank", "2025-03-05", "Dividends", "ACME", 0, 0, 0, 800);
    const auto global = GlobalDump();
    const long cash = testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements");
    Show("Broker");

    for (const wxString& ordinal : {second, dividend})
    {
        // Read before the move, because the row leaves its old number and could not be found under
        // it afterwards.
        std::string expected = RowDump("MouvementsTitres", ordinal).front();
        // Its cash row follows to the new account's cash account.
        Act(&Accounts::OnLISTCTRLMoveDelete, ordinal, kResultMove, "Broker2",
            "Transaction transferred to account 'Broker2'\n"
            "The corresponding transaction in account 'Savings' was changed too.");
        EXPECT_TRUE(RowDump("MouvementsTitres", ordinal).empty());
        // The moved row gets a new number that the test does not know, so the last one in the
        // target account is taken.
        const std::vector<std::string> moved = testsupport::Rows(
            *frame->db, "SELECT * FROM MouvementsTitres WHERE Compte='Broker2' ORDER BY Ordinal DESC LIMIT 1");
        // Cutting both texts at the date drops the number and the account, the two columns that
        // are meant to differ.
        ASSERT_EQ(moved.size(), 1u);
        // Every column but the number and the account.
        const std::string tail = expected.substr(expected.find("|2025"));
        EXPECT_EQ(moved.front().substr(moved.front().find("|2025")), tail);
        EXPECT_EQ(RowOf(ordinal), -1);
    }
    EXPECT_EQ(RowDump("MouvementsTitres", first).size(), 1u) << "the equal purchase stays";
    // One purchase stays and two rows have moved, which makes three: nothing was copied or lost.
    // The cash rows likewise keep their count, and two of them now belong to Savings.
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM MouvementsTitres"), 3);
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements"), cash);
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Compte='Savings' AND "
                                             "Tier='Broker2'"),
              2);
    // Just the number of rows is compared, since a new number is taken from the global file during
    // each move.
    EXPECT_EQ(GlobalDump().size(), global.size());
}

TEST_F(MoveTest, SecuritiesMoveWithoutANewNumberMovesNothing)
{
    const wxString ordinal = AddTrade("Broker", "Bank", "2025-03-04", "Buy", "ACME", 10, 100000, 1000);
    Show("Broker");
    const auto before = YearDump();
    // The new number comes from this table, so dropping it makes the move fail. It is dropped
    // after the trade was recorded, which needed a number itself. The table is in the global file,
    // so the year dump taken above is not affected.
    testsupport::Exec(*frame->globalDb, "DROP TABLE Ordinals");
    Act(&Accounts::OnLISTCTRLMoveDelete, ordinal, kResultMove, "Broker2", DatabaseErrorMessage());
    EXPECT_EQ(YearDump(), before);
    EXPECT_GE(RowOf(ordinal), 0);
}

TEST_F(MoveTest, UngroupMakesEveryElementOrdinaryAndTouchesNothingElse)
{
    const wxString line = AddComposite("Bank", "2025-03-03", "Remittance 7", {1000, 2500, 700});
    // The third element gets another Nature than the "Detail" of the first two; ungrouping has to
    // clear both values.
    frame->db->ExecuteUpdate("UPDATE Mouvements SET Nature='Multi' WHERE Tier='Member 3'");
    // Same date and same note in another account: only the account tells this composite's element
    // from those being ungrouped.
    AddComposite("Savings", "2025-03-03", "Remittance 7", {900});
    const std::vector<std::string> savings =
        testsupport::Rows(*frame->db, "SELECT * FROM Mouvements WHERE Compte='Savings'");
    Show("Bank");
    Act(&Accounts::OnLISTCTRLDeleteUngroup, line, kResultUngroup);
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal=" + line), 0);
    // The texts begin with "|" because Nature is now empty, while notes and amounts are as they
    // were recorded.
    EXPECT_EQ(testsupport::Rows(*frame->db, "SELECT Nature, Note, NoteDetail, Montant FROM Mouvements WHERE "
                                            "Compte='Bank' AND Tier LIKE 'Member%' ORDER BY Ordinal"),
              (std::vector<std::string>{"|cheque 1|cheque 1|1000", "|cheque 2|cheque 2|2500", "|cheque 3|cheque 3|700"}));
    EXPECT_EQ(testsupport::Rows(*frame->db, "SELECT * FROM Mouvements WHERE Compte='Savings'"), savings);
    for (const char* element : {"Member 1", "Member 2", "Member 3"})
        EXPECT_GE(RowOf(testsupport::Scalar(*frame->db, wxString("SELECT Ordinal FROM Mouvements WHERE Compte='Bank' "
                                                                 "AND Tier='") + element + "'")),
                  0)
            << element;
    EXPECT_FALSE(frame->buttonUndo->IsEnabled());
}

TEST_F(MoveTest, UndoAfterAMoveAndAfterAYearSwitchRestoresIntoTheDeletionsFile)
{
    const wxString deleted = AddRow("Bank", "2025-03-01", "Card debit", "D", 500);
    const wxString moved = AddRow("Bank", "2025-03-02", "Card debit", "D", 600);
    // Taken while both rows are still in Bank, before the deletion and the move.
    const auto before = YearDump();
    Show("Bank");
    Act(&Accounts::OnLISTCTRLMoveDelete, deleted, kResultDelete);
    ASSERT_TRUE(frame->buttonUndo->IsEnabled());
    Act(&Accounts::OnLISTCTRLMoveDelete, moved, kResultMove, "Savings",
        "Transaction transferred to account 'Savings'");
    EXPECT_TRUE(frame->buttonUndo->IsEnabled()) << "a move leaves the deletion undoable";

    // Another year is open when Undo is pressed.
    const wxString otherYear = temp.File("Tallora2024.db");
    testsupport::MakeYearFile(otherYear);
    const auto otherBefore = Dump(otherYear);
    // The same database object is opened on another file, and baseFile follows it. Undo therefore
    // cannot rely on the open file: it has to return to the one the row was deleted from.
    frame->db->Close();
    frame->db->Open(otherYear);
    frame->baseFile = otherYear;
    wxCommandEvent event;
    frame->OnBUTTONUndoClick(event);
    frame->db->Close();
    frame->db->Open(yearFile);
    frame->baseFile = yearFile;

    EXPECT_EQ(Dump(otherYear), otherBefore);
    std::vector<std::string> expected = before;
    auto after = YearDump();
    // The moved row is now Savings'; everything else as before the deletion.
    EXPECT_EQ(testsupport::Scalar(*frame->db, "SELECT Compte FROM Mouvements WHERE Ordinal=" + moved), "Savings");
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal=" + deleted), 1);
    // The number of rows is compared and not their text, because the moved row now names Savings
    // where the first dump has Bank.
    EXPECT_EQ(after.size(), expected.size());
}

} // namespace listtest
