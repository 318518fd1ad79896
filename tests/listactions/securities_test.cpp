// Deleting a securities transaction from its account's list: the cash row
// the entry wrote with it, or a transfer's other side and fee row, go in the
// same transaction as the share count, found by the stored row's values.

#include "fixture.h"
#include "securitiesentry.h"

#include "foundation/ordinal.h"
#include "view/columnsets.h"

namespace listtest
{

class SecuritiesDeletionTest : public ListActionsTest
{
protected:
    void SetUp() override
    {
        ListActionsTest::SetUp();
        AddAccount("Bank", "Checking", 100000);
        AddAccount("Savings", "Checking", 100000);
        AddSecurities("Broker", "Bank");
        AddSecurities("Broker2", "Savings");
        AddShare("ACME", 0, 0, 0);
        LoadLists();
        frame->stockAccounts.Clear();
        frame->stockAccounts.Add("Broker");
        frame->stockAccounts.Add("Broker2");
    }

    // One side of a share transfer between the two securities accounts.
    void AddTransferSide(const wxString& account, const wxString& other, const wxString& operation, long quantity,
                         long fees, const wxString& payerCash)
    {
        const wxString ordinal = GetNewOrdinal(frame->globalDb);
        wxSQLite3Statement statement = frame->db->PrepareStatement(
            "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, "
            "Frais, Cours, Categorie, Rapprochement, Note, Dividends) VALUES (?, ?, '2025-03-05', ?, 'ACME', ?, "
            "50000, ?, 100.0, 'Account to account transfer', '', ?, 0)");
        statement.Bind(1, ordinal);
        statement.Bind(2, account);
        statement.Bind(3, operation);
        statement.Bind(4, static_cast<int>(quantity));
        statement.Bind(5, static_cast<int>(fees));
        statement.Bind(6, other);
        statement.ExecuteUpdate();
        if (fees > 0)
            AddRow(payerCash, "2025-03-05", "Direct debit", "D", fees, "Broker", "Fees", wxString(),
                   "Shares transfer");
    }

    long Shares() { return testsupport::Count(*frame->globalDb, "SELECT Nombre FROM Titres WHERE Nom='ACME'"); }
    long Rows(const wxString& table) { return testsupport::Count(*frame->db, "SELECT COUNT(*) FROM " + table); }

    void DeleteShown(const wxString& ordinal, const wxString& message)
    {
        const long row = RowOf(ordinal);
        ASSERT_GE(row, 0);
        Click(row);
        wxCommandEvent event;
        if (message.empty())
        {
            wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), AnswerMoveDelete(kResultDelete));
        }
        else
        {
            wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), AnswerMoveDelete(kResultDelete),
                          testsupport::ExpectMessage(message));
        }
    }
};

TEST_F(SecuritiesDeletionTest, EachOperationTakesItsCashRowAndMovesTheCountBack)
{
    struct Case
    {
        const char* name;
        const char* operation;
        long quantity, cost, fees, dividends;
        long sharesAfter; // from 100 before the operation
        bool cashRow;
    };
    const Case cases[] = {
        {"buy", "Buy", 10, 100000, 1500, 0, 100, true},
        {"buy at a cost of 19,99", "Buy", 1, 1999, 0, 0, 100, true},
        {"sell", "Sell", 4, 50000, 1000, 0, 100, true},
        {"dividend", "Dividends", 0, 0, 0, 1234, 100, true},
        {"no-cost addition", "No-cost shares addition", 5, 0, 0, 0, 100, false},
    };
    // 100 shares at 50,00 bought before each operation.
    AddTrade("Broker", "Bank", "2025-03-01", "Buy", "ACME", 100, 500000, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto share = testsupport::Rows(*frame->globalDb, "SELECT * FROM Titres");
        const long trades = Rows("MouvementsTitres");
        const long cash = Rows("Mouvements");
        const wxString ordinal =
            AddTrade("Broker", "Bank", "2025-03-04", c.operation, "ACME", c.quantity, c.cost, c.fees, c.dividends);
        Show("Broker");
        DeleteShown(ordinal, c.cashRow ? "The corresponding transaction in account 'Bank' was also deleted.\n\n"
                                       : "");
        EXPECT_EQ(Rows("MouvementsTitres"), trades);
        EXPECT_EQ(Rows("Mouvements"), cash);
        EXPECT_EQ(Shares(), c.sharesAfter);
        EXPECT_EQ(testsupport::Rows(*frame->globalDb, "SELECT * FROM Titres"), share)
            << "count and average as before the operation";
        EXPECT_EQ(RowOf(ordinal), -1);
        EXPECT_FALSE(frame->buttonUndo->IsEnabled());
    }
}

TEST_F(SecuritiesDeletionTest, MissingCashRowDeletesNothing)
{
    const wxString ordinal = AddTrade("Broker", "Bank", "2025-03-04", "Buy", "ACME", 10, 100000, 1500);
    testsupport::Exec(*frame->db, "UPDATE Mouvements SET Montant = 1 WHERE Categorie = 'Shares bought'");
    const auto year = YearDump();
    const auto global = GlobalDump();
    Show("Broker");
    Click(RowOf(ordinal));
    wxCommandEvent event;
    wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), AnswerMoveDelete(kResultDelete),
                  testsupport::ExpectMessage("Delete of corresponding cash transaction failed.\n\nNothing was deleted.",
                                             "Delete stocks transaction"));
    EXPECT_EQ(YearDump(), year);
    EXPECT_EQ(GlobalDump(), global);
    EXPECT_GE(RowOf(ordinal), 0);
}

TEST_F(SecuritiesDeletionTest, TransferTakesTheOtherSideAndTheFeeRowOfWhicheverSidePaid)
{
    AddTrade("Broker", "Bank", "2025-03-01", "Buy", "ACME", 100, 500000, 0);
    for (bool clickedSidePays : {true, false})
    {
        SCOPED_TRACE(clickedSidePays ? "clicked side paid" : "other side paid");
        if (clickedSidePays)
        {
            SecuritiesEntry transfer =
                testsupport::SecuritiesOperation("Broker", "Bank", "2025-03-05", kOperationTransferSent, "ACME", 5,
                                                 50000, 700, "Account to account transfer");
            transfer.receivingAccount = "Broker2";
            RecordSecuritiesEntry(frame->db, frame->globalDb, transfer);
        }
        else
        {
            // The entry never charges the receiving side; the deletion still
            // finds such a fee row, so both sides are written here.
            AddTransferSide("Broker", "Broker2", "Transfer sent", -5, 0, "Bank");
            AddTransferSide("Broker2", "Broker", "Transfer received", 5, 900, "Savings");
        }
        // A decoy fee row of the same amount on another day stays.
        AddRow("Bank", "2025-03-06", "Direct debit", "D", 700, "Broker", "Fees", wxString(), "Shares transfer");
        Show("Broker");
        const wxString ordinal = testsupport::Scalar(
            *frame->db, "SELECT Ordinal FROM MouvementsTitres WHERE Compte='Broker' AND Operation='Transfer sent'");
        DeleteShown(ordinal, wxString("The corresponding transaction in account 'Broker2' was also deleted.\n") +
                                 (clickedSidePays ? "The corresponding transaction in account 'Bank' was also deleted."
                                                  : "The corresponding transaction in account 'Savings' was also "
                                                    "deleted.") +
                                 "\n\n");
        EXPECT_EQ(Rows("MouvementsTitres"), 1) << "the earlier purchase alone";
        EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Note='Shares transfer'"), 1);
        EXPECT_EQ(Shares(), 100) << "a transfer leaves the count";
        testsupport::Exec(*frame->db, "DELETE FROM Mouvements");
    }
}

} // namespace listtest
