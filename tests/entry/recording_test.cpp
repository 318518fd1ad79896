// Recording a new transaction: the rows each kind of transaction leaves in
// the year base, and nothing at all when any statement or the counter fails.

#include "fixture.h"

#include "entry/entry_recording.h"

#include <wx/intl.h>

using namespace entry;
using namespace entrytest;

namespace
{

// Tests start from Purchase, change the fields they are about and call Record, which writes to the
// year base db and takes ordinals from the counter in global. The last test records nothing and
// reads the accounts' card days instead.
class NewTransactionTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        // No card days are given, so Main gets the helper's defaults. The last test relies on
        // these deferring a purchase of the 20th to the 5th of the next month.
        RecordAccount(db, "Main");
        RecordAccount(db, "Savings", "Savings");
    }

    static NewTransaction Purchase()
    {
        NewTransaction t;
        t.compte = "Main";
        t.dateOperation = t.dateComptabilisation = "2025-03-10";
        t.instrument = "Check";
        t.tier = "Shop";
        t.debitCredit = "D";
        t.montant = "1250";
        t.categorie = "Food";
        t.note = "bread";
        t.numGrandLivre = "0";
        // Asks for the instrument and category to be kept in MouvementsType as the third party's
        // defaults.
        t.rememberDefaults = true;
        // Sets the years and label; the months keep the defaults of the Exercise type.
        t.exercise.startYear = t.exercise.endYear = 2025;
        t.exercise.label = "2025";
        return t;
    }

    CreationResult Record(const NewTransaction& t) { return RecordNewTransaction(&db, &global, t); }
};

} // namespace

TEST_F(NewTransactionTest, RowNewThirdPartyAndItsDefaultsOnce)
{
    const CreationResult first = Record(Purchase());
    ASSERT_EQ(first.outcome, CreationOutcome::Recorded);
    EXPECT_TRUE(first.tierAdded);
    EXPECT_TRUE(first.defaultsAdded);
    EXPECT_EQ(Table("Mouvements"),
              std::vector<std::string>{(first.ordinal + "|Main|2025-03-10|2025-03-10|Check|Shop|D|1250|Food||bread||0|")
                                           .utf8_string()});
    // A new third party without a member card gets "0" as its card number.
    EXPECT_EQ(testsupport::Rows(db, "SELECT * FROM Tiers"), std::vector<std::string>{"Shop||0"});

    NewTransaction again = Purchase();
    // Both values differ from the first purchase, so defaults overwritten by the second recording
    // would show up. The stored row must still read Check and Food.
    again.instrument = "Card debit";
    again.categorie = "Leisure";
    const CreationResult second = Record(again);
    EXPECT_FALSE(second.tierAdded);
    EXPECT_FALSE(second.defaultsAdded);
    EXPECT_EQ(testsupport::Rows(db, "SELECT * FROM MouvementsType"), std::vector<std::string>{"Shop|Check|Food|"});
    EXPECT_EQ(testsupport::Count(db, "SELECT COUNT(*) FROM Tiers"), 1);
}

TEST_F(NewTransactionTest, MemberCardOfANewThirdPartyInAssociationMode)
{
    NewTransaction t = Purchase();
    t.associationMode = true;
    t.lastCardNumber = 16;
    // With an empty number in association mode, the next one is taken: 16 becomes 17, stored with
    // the year and three digits as "2025-017".
    t.cardNumber = "";
    const CreationResult result = Record(t);
    EXPECT_EQ(result.lastCardNumber, 17);
    EXPECT_EQ(testsupport::Scalar(db, "SELECT NCarte FROM Tiers WHERE Tier='Shop'"), "2025-017");
    // Another new name, so a second third party is added. The typed 4 is used as it is and becomes
    // "2025-004", although lastCardNumber is still 16.
    t.tier = "Member";
    t.cardNumber = "4";
    Record(t);
    EXPECT_EQ(testsupport::Scalar(db, "SELECT NCarte FROM Tiers WHERE Tier='Member'"), "2025-004");
}

TEST_F(NewTransactionTest, TransferBeyondTheYearGoesPendingWithItsTwin)
{
    NewTransaction t = Purchase();
    // Ten days past the end of fiscal year 2025, which sends both halves of the transfer to
    // MouvementsEnAttente.
    t.dateOperation = t.dateComptabilisation = "2026-01-10";
    t.instrument = "Transfer sent";
    t.tier = "Savings";
    t.categorie = "Account to account transfer";
    t.isTransfer = true;
    t.twin = {"Savings", "Transfer received", "Main", "Account to account transfer"};
    const CreationResult result = Record(t);
    EXPECT_EQ(result.table, "MouvementsEnAttente");
    // Neither half may land in the current year's table.
    EXPECT_EQ(testsupport::Count(db, "SELECT COUNT(*) FROM Mouvements"), 0);
    // The twin has an ordinal of its own and the opposite side, C for D, but shares the date,
    // amount and note of the main row.
    EXPECT_EQ(testsupport::Rows(db, "SELECT Ordinal, Compte, DateOperation, Instrument, Tier, DebitCredit, Montant, "
                                    "Categorie, Note FROM MouvementsEnAttente WHERE Compte='Savings'"),
              std::vector<std::string>{(result.twinOrdinal +
                                        "|Savings|2026-01-10|Transfer received|Main|C|1250|Account to account "
                                        "transfer|bread")
                                           .utf8_string()});
}

TEST_F(NewTransactionTest, AnticipatedFeeIsDatedTheDayAfterTheFiscalYear)
{
    struct Case
    {
        long startYear, startMonth, endYear, endMonth;
        const char* label;
        const char* date;
        const char* fee;
    };
    // The purchase dates lie within their fiscal years, so the purchase itself goes to Mouvements
    // and the fee is the one pending row. The second year ends in August, which puts the fee on
    // 2025-09-01 and not on 1 January.
    const Case cases[] = {
        {2025, 1, 2025, 12, "2025", "2025-12-05", "2026-01-01"},
        {2024, 9, 2025, 8, "2024-2025", "2025-08-05", "2025-09-01"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The whole table is compared below, so the fee of the previous case has to go.
        db.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        NewTransaction t = Purchase();
        // A category equal to membershipCategory is what makes the recording add the fee row.
        t.categorie = t.membershipCategory = "Cotisation";
        t.dateOperation = t.dateComptabilisation = c.date;
        t.exercise = {c.startYear, c.startMonth, c.endYear, c.endMonth, c.label};
        Record(t);
        // The fee is a credit of 0 on both dates. Its note is translated when written, so the
        // expected text goes through _() as well.
        EXPECT_EQ(testsupport::Rows(db, "SELECT DateComptabilisation, DateOperation, DebitCredit, Montant, Note FROM "
                                        "MouvementsEnAttente"),
                  std::vector<std::string>{std::string(c.fee) + "|" + c.fee + "|C|0|" +
                                           _("Anticipated fee").utf8_string()});
    }
}

TEST_F(NewTransactionTest, AFailureAtAnyStatementLeavesTheBaseAsItWas)
{
    struct Case
    {
        const char* trigger;
        bool defaultsFirst; // the third party already has defaults: its category follows the group
    };
    // Each trigger stops a different statement of the same recording. The two WHEN clauses tell
    // the main row from its twin, which go to the same table.
    const Case cases[] = {
        {"BEFORE INSERT ON Banks", false},
        {"BEFORE UPDATE ON MouvementsType", true},
        {"BEFORE INSERT ON Tiers", false},
        {"BEFORE INSERT ON Mouvements WHEN NEW.Compte = 'Main'", false},
        {"BEFORE INSERT ON MouvementsEnAttente", false},
        {"BEFORE INSERT ON Mouvements WHEN NEW.Compte = 'Savings'", false},
        {"BEFORE INSERT ON MouvementsType", false},
        {"BEFORE UPDATE ON Tiers", false},
    };
    // The fields are chosen so that one recording reaches each table in the list: a new bank, a
    // membership category for the pending fee, a transfer with its twin, and a card number for the
    // new third party.
    NewTransaction t = Purchase();
    t.bank = "New Bank";
    t.categorie = t.membershipCategory = "Cotisation";
    t.dateOperation = t.dateComptabilisation = "2025-12-05";
    t.isTransfer = true;
    t.twin = {"Savings", "Transfer received", "Main", "Cotisation"};
    t.cardNumber = "12";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.trigger);
        // A case with defaultsFirst leaves a real purchase behind. Without this clean-up Shop
        // would already exist, and the trigger on inserting into Tiers would not fire.
        testsupport::Exec(db, "DELETE FROM Mouvements; DELETE FROM MouvementsEnAttente; DELETE FROM Tiers; "
                              "DELETE FROM MouvementsType; DELETE FROM Banks");
        // Must run before the trigger is created. It supplies the MouvementsType row whose update
        // the trigger then blocks.
        if (c.defaultsFirst)
            Record(Purchase());
        t.groupRow = c.defaultsFirst;
        db.ExecuteUpdate(wxString("CREATE TRIGGER Injected ") + c.trigger +
                         " BEGIN SELECT RAISE(ABORT, 'injected'); END");
        // Taken after the optional first purchase, so that purchase counts as part of the state to
        // be preserved.
        const std::vector<std::string> before = Dump();
        EXPECT_THROW(Record(t), wxSQLite3Exception);
        // Autocommit is on again only when no transaction is open. One left open by the failure
        // would still hold the partial writes and get in the way of the next case.
        EXPECT_TRUE(db.GetAutoCommit());
        db.ExecuteUpdate("DROP TRIGGER Injected");
        EXPECT_EQ(Dump(), before);
    }
}

TEST_F(NewTransactionTest, NoNumberFromTheCounterWritesNothing)
{
    // The trigger sits in the counter's base, not the year base. A failure there is reported as
    // the outcome NoOrdinal, whereas a failing statement in the year base throws.
    global.ExecuteUpdate("CREATE TRIGGER NoNumber BEFORE UPDATE ON Ordinals BEGIN SELECT RAISE(ABORT, 'x'); END");
    const std::vector<std::string> before = Dump();
    const CreationResult result = Record(Purchase());
    EXPECT_EQ(result.outcome, CreationOutcome::NoOrdinal);
    EXPECT_EQ(Dump(), before);
}

TEST_F(NewTransactionTest, CardDaysOfAnImmediateDebitAccount)
{
    RecordAccount(db, "Plain", "Checking", "0", "5");
    const CardDays none = ReadCardDays(db, "Plain");
    EXPECT_EQ(none.cutoff, 0);
    // An account that does not exist yields a debit day of 0 and no error.
    EXPECT_EQ(ReadCardDays(db, "Nobody").debitDay, 0);
    // A cutoff of 0 means immediate debit: the card purchase keeps its own date even though the
    // account has a debit day of 5.
    EXPECT_EQ(AccountingDate("2025-03-20", "Card debit", none), "2025-03-20");
    const CardDays main = ReadCardDays(db, "Main");
    EXPECT_EQ(AccountingDate("2025-03-20", "Card debit", main), "2025-04-05");
}
