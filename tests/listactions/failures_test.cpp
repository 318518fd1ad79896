// Failures in the middle of a list action: a statement refused by a
// trigger, a file another program holds, a commit that cannot finish. Each
// leaves both files and the list as they were and says so once.

#include "fixture.h"

#include "foundation/dberror.h"
#include "view/columnsets.h"

#include <wx/button.h>

namespace listtest
{

class FailureTest : public ListActionsTest
{
protected:
    void SetUp() override
    {
        ListActionsTest::SetUp();
        AddAccount("Bank", "Checking", 100000);
        AddAccount("Savings", "Checking", 0);
        AddAccount("Other", "Checking", 0);
        AddSecurities("Broker", "Bank");
        AddShare("ACME", 0, 0, 0);
        LoadLists();
        frame->currentAccounts.Clear();
        frame->currentAccounts.Add("Bank");
        frame->currentAccounts.Add("Savings");
        frame->currentAccounts.Add("Other");
        AddRow("Bank", "2025-01-05", "Card debit", "D", 1250, "Bakery", "Food");
        transfer = AddTransfer("Bank", "Savings", "2025-02-02", 5000);
        twin = testsupport::Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Compte='Savings'");
        AddTrade("Broker", "Bank", "2025-03-04", "Buy", "ACME", 10, 100000, 1500);
        purchaseCash = testsupport::Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Categorie='Shares bought'");
        composite = AddComposite("Bank", "2025-03-05", "Remittance", {300, 400});
        Show("Bank");
        // A locked file fails after a short wait, as the program's own connection does.
        frame->db->SetBusyTimeout(200);
    }

    // Runs the handler on the row with the dialog answered, expecting one
    // database error message, and checks that nothing changed.
    void ExpectNothingChanged(void (Accounts::*handler)(wxCommandEvent&), const wxString& ordinal, int code,
                              const wxString& target = wxString())
    {
        const auto year = YearDump();
        const auto global = GlobalDump();
        std::vector<std::string> lines;
        for (long i = 0; i < frame->listCtrlMouvements->RowCount(); ++i)
            lines.push_back(Line(i).utf8_string());
        const long projected = frame->soldeProjected;
        const bool undo = frame->buttonUndo->IsEnabled();

        Click(RowOf(ordinal));
        wxCommandEvent event;
        wxTEST_DIALOG((frame->*handler)(event), AnswerMoveDelete(code, target),
                      testsupport::ExpectMessage(DatabaseErrorMessage()));

        EXPECT_EQ(YearDump(), year);
        EXPECT_EQ(GlobalDump(), global);
        std::vector<std::string> now;
        for (long i = 0; i < frame->listCtrlMouvements->RowCount(); ++i)
            now.push_back(Line(i).utf8_string());
        EXPECT_EQ(now, lines);
        EXPECT_EQ(frame->soldeProjected, projected);
        EXPECT_EQ(frame->buttonUndo->IsEnabled(), undo);
    }

    wxString transfer, twin, purchaseCash, composite;
};

TEST_F(FailureTest, RefusedStatementInEachAction)
{
    // The twin cannot go: the row stays too.
    frame->db->ExecuteUpdate("CREATE TRIGGER KeepTwin BEFORE DELETE ON Mouvements WHEN OLD.Ordinal = " + twin +
                                      " BEGIN SELECT RAISE(ABORT, 'kept'); END");
    ExpectNothingChanged(&Accounts::OnLISTCTRLMoveDelete, transfer, kResultDelete);
    testsupport::Exec(*frame->db, "DROP TRIGGER KeepTwin");

    frame->db->ExecuteUpdate("CREATE TRIGGER KeepRows BEFORE UPDATE ON Mouvements "
                                  "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    ExpectNothingChanged(&Accounts::OnLISTCTRLMoveDelete, transfer, kResultMove, "Other");
    ExpectNothingChanged(&Accounts::OnLISTCTRLDeleteUngroup, composite, kResultUngroup);
    testsupport::Exec(*frame->db, "DROP TRIGGER KeepRows");
}

TEST_F(FailureTest, FileHeldByAnotherProgram)
{
    wxSQLite3Database other;
    other.Open(yearFile);
    other.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    ExpectNothingChanged(&Accounts::OnLISTCTRLMoveDelete, transfer, kResultDelete);
    other.Rollback();
    other.Close();
}

TEST_F(FailureTest, CommitBlockedByAReaderOfTheGlobalBase)
{
    // The year file could commit, the share table could not: neither does.
    wxSQLite3Database reader;
    reader.Open(globalFile);
    reader.Begin(WXSQLITE_TRANSACTION_DEFERRED);
    testsupport::Scalar(reader, "SELECT COUNT(*) FROM Titres");
    ExpectNothingChanged(&Accounts::OnLISTCTRLMoveDelete, purchaseCash, kResultDelete);
    reader.Rollback();
    reader.Close();
}

TEST_F(FailureTest, UndoThatCannotPutTheRowsBackIsWithdrawn)
{
    Click(RowOf(transfer));
    wxCommandEvent event;
    wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), AnswerMoveDelete(kResultDelete),
                  testsupport::AnswerMessage(wxOK));
    ASSERT_TRUE(frame->buttonUndo->IsEnabled());
    // Something else took the twin's number meanwhile.
    AddRow("Savings", "2025-03-07", "Card debit", "D", 100);
    testsupport::Exec(*frame->db, "UPDATE Mouvements SET Ordinal = " + twin + " WHERE Compte='Savings'");
    const auto year = YearDump();
    const auto global = GlobalDump();
    wxTEST_DIALOG(frame->OnBUTTONUndoClick(event), testsupport::ExpectMessage(DatabaseErrorMessage()));
    EXPECT_EQ(YearDump(), year) << "the row whose number was free is not restored alone";
    EXPECT_EQ(GlobalDump(), global);
    EXPECT_FALSE(frame->buttonUndo->IsEnabled());
}

} // namespace listtest
