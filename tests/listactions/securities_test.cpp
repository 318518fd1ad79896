// Deleting a securities transaction from its account's list: the cash row
// the entry wrote with it, or a transfer's other side and fee row, go in the
// same transaction as the share count, found by the stored row's values.

#include "fixture.h"
#include "frenchcatalogue.h"
#include "securitiesentry.h"

#include "accounts/account_recording.h"
#include "accounts/account_rules.h"
#include "foundation/ordinal.h"
#include "view/columnsets.h"

namespace listtest
{

// Each test records operations, deletes one through the list's own handler and compares what is
// left in the files. Broker and Broker2 pay through different cash accounts, so a cash row taken
// from the wrong one is noticed.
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

    // A third securities account paying through Bank, as Broker does.
    void AddSharingAccount()
    {
        // Can be called once per test, since the account stays in the file.
        AddSecurities("Broker3", "Bank");
        LoadLists();
        frame->stockAccounts.Add("Broker3");
    }

    // An operation as the securities form records it, by a program running
    // in French or in English.
    wxString Trade(const wxString& account, const wxString& cash, const wxString& operation, long quantity,
                   long cost, long fees, long dividend, bool french, const wxString& receiving = wxString())
    {
        // Held until the function returns, so the recording below runs with the French texts in
        // place.
        std::unique_ptr<testsupport::FrenchCatalogue> catalogue;
        if (french)
            catalogue = std::make_unique<testsupport::FrenchCatalogue>();
        SecuritiesEntry entry = testsupport::SecuritiesOperation(account, cash, "2025-03-05", operation, "ACME",
                                                                 quantity, cost, fees, "Investment");
        entry.dividend = dividend;
        entry.receivingAccount = receiving;
        // The number given back is that of the securities row; the cash row is looked up by other
        // means in these tests.
        return RecordSecuritiesEntry(frame->db, frame->globalDb, entry).ordinal;
    }

    // The cash rows that name a securities account, "Compte|Montant" in number order.
    std::vector<std::string> CashRowsOf(const wxString& securities)
    {
        // The numbers are cast before sorting, because as text "10" would come before "9".
        return testsupport::Rows(*frame->db, "SELECT Compte || '|' || Montant FROM Mouvements WHERE Tier = '" +
                                                 securities + "' ORDER BY CAST(Ordinal AS INTEGER)");
    }

    // One side of a share transfer between the two securities accounts.
    void AddTransferSide(const wxString& account, const wxString& other, const wxString& operation, long quantity,
                         long fees, const wxString& payerCash)
    {
        const wxString ordinal = GetNewOrdinal(frame->globalDb);
        // Writes the row directly, without the program's own entry, and leaves the share count
        // alone. The other account goes into Note, which is how the two sides name each other. The
        // cost fits the price for five shares: 5 x 100,00 = 50000 cents.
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
        // A side without fees gets no cash row. The fee row names Broker as third party even when
        // the other side's cash account pays.
        if (fees > 0)
            AddRow(payerCash, "2025-03-05", "Direct debit", "D", fees, "Broker", "Fees", wxString(),
                   "Shares transfer");
    }

    // Count reads a single number, so it serves here for a stored value as well.
    long Shares() { return testsupport::Count(*frame->globalDb, "SELECT Nombre FROM Titres WHERE Nom='ACME'"); }
    long Rows(const wxString& table) { return testsupport::Count(*frame->db, "SELECT COUNT(*) FROM " + table); }

    void DeleteShown(const wxString& ordinal, const wxString& message)
    {
        const long row = RowOf(ordinal);
        // A row that is not listed ends this helper here, before a click on position -1.
        ASSERT_GE(row, 0);
        Click(row);
        wxCommandEvent event;
        if (message.empty())
        {
            // No second expectation: a message after the deletion would fail the test.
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
        // Amounts are in cents, the quantity in shares.
        long quantity, cost, fees, dividends;
        long sharesAfter; // from 100 before the operation
        bool cashRow;
    };
    // Each deletion brings the count back to 100: the purchase of 10 goes from 110, the sale of 4
    // from 96, the addition of 5 from 105. The cost 19,99 is there for its rounding: in floating
    // point 19.99 * 100 falls just below 1999, and cutting it off would give 1998, an amount no
    // cash row has. The addition costs nothing, so there is no cash row and no message.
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
        // Taken anew for each case, before the operation is recorded, so that the whole row in
        // Titres can be compared after the deletion.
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
    // The amount no longer agrees with the purchase, so its cash row cannot be recognised. The
    // dumps are taken after this change, to hold exactly the state the failed deletion must leave.
    testsupport::Exec(*frame->db, "UPDATE Mouvements SET Montant = 1 WHERE Categorie = 'Shares bought'");
    const auto year = YearDump();
    const auto global = GlobalDump();
    Show("Broker");
    Click(RowOf(ordinal));
    wxCommandEvent event;
    wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), AnswerMoveDelete(kResultDelete),
                  testsupport::ExpectMessage("Delete of corresponding cash transaction failed.\n\nNothing was deleted.",
                                             "Delete stocks transaction"));
    // Both files have to be unchanged: the securities row is in one and the share count in the
    // other, and neither may be touched when the cash row is not found.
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
            // Here the program's own entry writes both sides, and the fee of 700 is paid from
            // Bank, the cash account of the side that is clicked.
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
            // The quantities -5 and 5 cancel out. The fee of 900 is paid from Savings, so the
            // deletion has to look beyond the clicked side's cash account.
            AddTransferSide("Broker2", "Broker", "Transfer received", 5, 900, "Savings");
        }
        // A decoy fee row of the same amount on another day stays.
        AddRow("Bank", "2025-03-06", "Direct debit", "D", 700, "Broker", "Fees", wxString(), "Shares transfer");
        Show("Broker");
        // The number is looked up because the sides are written in two different ways. The query
        // finds one row, since the previous pass deleted its own transfer.
        const wxString ordinal = testsupport::Scalar(
            *frame->db, "SELECT Ordinal FROM MouvementsTitres WHERE Compte='Broker' AND Operation='Transfer sent'");
        // The message names the other securities account first and the cash account that paid the
        // fee second.
        DeleteShown(ordinal, wxString("The corresponding transaction in account 'Broker2' was also deleted.\n") +
                                 (clickedSidePays ? "The corresponding transaction in account 'Bank' was also deleted."
                                                  : "The corresponding transaction in account 'Savings' was also "
                                                    "deleted.") +
                                 "\n\n");
        EXPECT_EQ(Rows("MouvementsTitres"), 1) << "the earlier purchase alone";
        // The one row left is the decoy of 6 March; the transfer's own fee row had the same note
        // and is gone.
        EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Note='Shares transfer'"), 1);
        EXPECT_EQ(Shares(), 100) << "a transfer leaves the count";
        // Clears the decoy, so that the count of 1 holds again on the next pass.
        testsupport::Exec(*frame->db, "DELETE FROM Mouvements");
    }
}

// Two securities accounts paying through one cash account, the same
// operation on the same day in each: each operation keeps its own cash row,
// whichever was recorded first and whichever language wrote them.
TEST_F(SecuritiesDeletionTest, AnAccountSharingTheCashAccountKeepsItsOwnCashRow)
{
    AddSharingAccount();
    AddTrade("Broker", "Bank", "2025-03-01", "Buy", "ACME", 100, 500000, 0);
    for (const char* operation : {"Buy", "Dividends"})
        for (bool french : {false, true})
        {
            SCOPED_TRACE(std::string(operation) + (french ? " written in French" : " written in English"));
            // A dividend has neither quantity nor cost, and its money is the dividend amount; a
            // purchase is paid by its cost. The variable amount is what the cash row shows in
            // either case.
            const bool dividend = wxString(operation) == "Dividends";
            const long quantity = dividend ? 0 : 10;
            const long cost = dividend ? 0 : 100000;
            const long amount = dividend ? 2500 : 100000;
            // The other account's operation is recorded first and equals the second in all but the
            // account. Taking the first cash row that fits by date and amount would therefore
            // remove the wrong one.
            const wxString other = Trade("Broker3", "Bank", operation, quantity, cost, 0, amount, french);
            const wxString mine = Trade("Broker", "Bank", operation, quantity, cost, 0, amount, french);
            const std::vector<std::string> theirs = CashRowsOf("Broker3");
            Show("Broker");
            DeleteShown(mine, "The corresponding transaction in account 'Bank' was also deleted.\n\n");
            EXPECT_EQ(CashRowsOf("Broker3"), theirs) << "the other account's cash row stays";
            // The date keeps out the purchase of 1 March, whose cash row also names Broker and
            // stays through the passes.
            EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE Tier = 'Broker' AND "
                                                     "DateOperation = '2025-03-05'"),
                      0);
            // The remaining operation corrected: its own cash row changes, no second one is written.
            SecuritiesEntry changed = testsupport::SecuritiesOperation(
                "Broker3", "Bank", "2025-03-05", operation, "ACME", quantity, cost, 0, "Investment");
            // The change is 100 cents: a dividend goes from 2500 to 2600, a purchase from 100000
            // to 100100.
            changed.dividend = amount + 100;
            if (!dividend)
                changed.cost = cost + 100;
            RecordSecuritiesChange(frame->db, frame->globalDb, other, changed);
            // A vector with one element checks two things at once: the amount followed the change,
            // and the former cash row was not left beside a new one.
            EXPECT_EQ(CashRowsOf("Broker3"), std::vector<std::string>{"Bank|" + std::to_string(amount + 100)});
            Show("Broker3");
            // Removes the remaining operation as well, so that the next pass starts with no cash
            // row for Broker3.
            DeleteShown(other, "The corresponding transaction in account 'Bank' was also deleted.\n\n");
            EXPECT_TRUE(CashRowsOf("Broker3").empty());
        }
}

// A new cash account for a securities account takes every cash row of it:
// its trades, its dividends and the fees of its moves, in whichever language
// they were written; an account sharing the former one keeps its own. Each
// operation is then corrected or deleted with its cash row.
TEST_F(SecuritiesDeletionTest, ANewCashAccountTakesEveryCashRowOfItsSecuritiesAccount)
{
    for (bool french : {false, true})
    {
        SCOPED_TRACE(french ? "written in French" : "written in English");
        // Both passes use the same files, so the second starts by undoing the first: the rows go,
        // and Broker pays through Bank again after having been given Savings.
        testsupport::Exec(*frame->db, "DELETE FROM Mouvements");
        testsupport::Exec(*frame->db, "DELETE FROM MouvementsTitres");
        testsupport::Exec(*frame->db, "UPDATE ComptesTitres SET CompteAssocie = 'Bank' WHERE Compte = 'Broker'");
        // The first pass is the English one; the third account it adds is still there for the
        // French one.
        if (!french)
            AddSharingAccount();
        // Three kinds of cash row with three different amounts, so the lists below tell which one
        // moved. For the transfer, the cash row holds the fee of 450 and not the cost of 50000.
        Trade("Broker", "Bank", "Buy", 100, 500000, 0, 0, french);
        const wxString dividend = Trade("Broker", "Bank", "Dividends", 0, 0, 0, 2500, french);
        Trade("Broker", "Bank", kOperationTransferSent, 10, 50000, 450, 0, french, "Broker2");
        // Equal to Broker's purchase and paid from the same account: only its third party keeps it
        // out of the change.
        Trade("Broker3", "Bank", "Buy", 100, 500000, 0, 0, french);
        ASSERT_EQ(CashRowsOf("Broker"), (std::vector<std::string>{"Bank|500000", "Bank|2500", "Bank|450"}));

        const accounts::StoredAccount stored =
            accounts::LoadStoredAccount(frame->db, "Broker", accounts::GetAccountType(frame->db, "Broker"));
        // The form starts from the stored values and differs in the cash account alone, so that is
        // the one change there is to record.
        accounts::AccountForm form = accounts::FormOfStored(stored);
        form.associatedAccount = "Savings";
        accounts::AccountLists lists;
        // The same English names are given on both passes, so the rows written in French must be
        // found although their texts differ.
        const accounts::ShareCategories categories{"Shares bought", "Shares sold", "Revenues:Dividends"};
        ASSERT_EQ(accounts::RecordAccount(frame->db, true, form, stored, lists, categories).outcome,
                  accounts::RecordOutcome::Recorded);
        EXPECT_EQ(CashRowsOf("Broker"), (std::vector<std::string>{"Savings|500000", "Savings|2500", "Savings|450"}));
        EXPECT_EQ(CashRowsOf("Broker3"), std::vector<std::string>{"Bank|500000"});

        // The dividend's note corrected: its one cash row follows.
        SecuritiesEntry changed =
            testsupport::SecuritiesOperation("Broker", "Savings", "2025-03-05", "Dividends", "ACME", 0, 0, 0, "Investment");
        changed.dividend = 2500;
        changed.note = "corrected";
        RecordSecuritiesChange(frame->db, frame->globalDb, dividend, changed);
        EXPECT_EQ(CashRowsOf("Broker"), (std::vector<std::string>{"Savings|500000", "Savings|2500", "Savings|450"}));

        Show("Broker");
        DeleteShown(dividend, "The corresponding transaction in account 'Savings' was also deleted.\n\n");
        // The operation is stored under the same text in both languages, so one query serves both
        // passes.
        const wxString move = testsupport::Scalar(
            *frame->db, "SELECT Ordinal FROM MouvementsTitres WHERE Compte='Broker' AND Operation='Transfer sent'");
        // Three rows go together: both sides of the transfer and the fee row, which must be found
        // in the new cash account.
        DeleteShown(move, "The corresponding transaction in account 'Broker2' was also deleted.\n"
                          "The corresponding transaction in account 'Savings' was also deleted.\n\n");
        EXPECT_EQ(CashRowsOf("Broker"), std::vector<std::string>{"Savings|500000"}) << "the purchase alone";
        EXPECT_EQ(CashRowsOf("Broker3"), std::vector<std::string>{"Bank|500000"});
    }
}

} // namespace listtest
