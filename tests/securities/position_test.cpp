// A share's count and average purchase price after any sequence of
// operations, recorded, changed and deleted as the form and the list do, in
// and out of date order and across two years: always what a recount of the
// rows gives.

#include "fixture.h"
#include "securitiesentry.h"

#include "accounts/account_recording.h"
#include "accounts/account_rules.h"
#include "listactions/deletion.h"
#include "securities/pamp.h"
#include "securities/securities_recording.h"
#include "securities/share_positions.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace securitiestest;

namespace
{

// Drives a sequence of securities operations through the recording and deletion calls and, after
// each step, compares the position stored in Titres with one worked out separately from the rows
// of both year bases. Small builders make the steps; a step that changes or deletes names an
// earlier one by its index, so the runner keeps the stored row and the date of the steps that
// record. At the end of a sequence a full recount must reproduce the position that step-by-step
// updating left. Two further tests cover a count past 32 bits and a transfer whose receiving
// account is renamed.
struct Step
{
    enum Kind
    {
        Record,
        Change,
        Delete,
        DeleteCashRow, // from the associated account's list
    } kind;
    SecuritiesEntry entry; // Record, Change
    int target = -1;       // Change, Delete: the step that recorded the row
};

// Amounts are in cents, so 10 shares costing 10000 come out as an average of 10.0. The share's
// name stays empty because the caller fills it in.
SecuritiesEntry Operation(const char* operation, const char* date, long long quantity, long cost, long fees = 0)
{
    SecuritiesEntry entry = testsupport::SecuritiesOperation("Broker's", "Bank's", date, operation, "", quantity, cost,
                                                             fees, operation);
    // A dividend's amount has a field of its own; copying it there lets Dividend pass it through
    // the same parameter as a cost.
    if (entry.operation == kOperationDividends)
        entry.dividend = cost;
    // A transfer also has to name the account that receives the shares. Recording it writes two
    // rows, one in each account, so the total held does not move.
    if (entry.operation == kOperationTransferSent)
    {
        entry.receivingAccount = "Other's";
        entry.category = "Account to account transfer";
    }
    return entry;
}
Step Buy(const char* date, long long n, long cost, long fees = 0)
{
    return {Step::Record, Operation("Buy", date, n, cost, fees)};
}
Step Sell(const char* date, long long n, long cost, long fees = 0)
{
    return {Step::Record, Operation("Sell", date, n, cost, fees)};
}
// The value counts like a purchase cost: 5 shares valued 500 added to 10 that cost 10250 give
// 10750 / 15 cents, an average of about 7.17.
Step Free(const char* date, long long n, long value)
{
    return {Step::Record, Operation("No-cost shares addition", date, n, value)};
}
// The recount does not use this value: a withdrawal lowers the count and leaves the average alone.
Step Withdraw(const char* date, long long n, long value)
{
    return {Step::Record, Operation("No-cost shares withdrawal", date, n, value)};
}
Step Dividend(const char* date, long amount)
{
    return {Step::Record, Operation("Dividends", date, 0, amount)};
}
Step Move(const char* date, long long n, long fees)
{
    return {Step::Record, Operation("Transfer sent", date, n, 0, fees)};
}
// Takes a step made by one of the builders above and keeps its entry as the new content of the
// row. The target is an index into the case's steps, not an ordinal.
Step ChangeTo(int target, Step to)
{
    to.kind = Step::Change;
    to.target = target;
    return to;
}
Step Remove(int target, Step::Kind kind = Step::Delete)
{
    Step step{kind, {}};
    step.target = target;
    return step;
}

// Adds a 2025 base beside the current year's, so that a share's rows can be spread over two files
// while its one position stays in the global base.
class PositionTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        testsupport::OpenNewYearBase(older, temp.File("Tallora2025.db"));
        // The date of a step decides which base it goes to, so both need the same accounts.
        for (wxSQLite3Database* db : {&year, &older})
        {
            testsupport::RecordTestAccount(*db, "Bank's");
            testsupport::RecordTestSecuritiesAccount(*db, "Broker's", "Bank's");
            testsupport::RecordTestSecuritiesAccount(*db, "Other's", "Bank's");
        }
    }
    void TearDown() override
    {
        if (older.IsOpen())
            older.Close();
        RecordingTest::TearDown();
    }

    // Goes by the first characters, so dates must be written year first. Whatever does not start
    // with 2025 goes to the current year's base.
    wxSQLite3Database& YearOf(const wxString& date) { return date.StartsWith("2025") ? older : year; }

    // The position the rows of every year give, worked out here on its own:
    // the cost of what is held, scaled down by what leaves it, restarted by
    // a purchase when nothing is held.
    struct Recount
    {
        // Signed: a sale of 10 entered before its purchase takes this to -10.
        long long held = 0;
        // The same count floored at zero, so that sale gives 0 here.
        long long counted = 0;
        long double average = 0; // units
    };
    // Gathers the share's rows from both bases, puts them in order of date and replays them with a
    // running count and cost. It calls none of the position code under test, so an error there
    // cannot hide in the expected value.
    Recount RecountOf(const wxString& share)
    {
        struct Row
        {
            std::string date;
            long long ordinal, quantity, cost, fees;
            bool purchase;
        };
        std::vector<Row> rows;
        for (wxSQLite3Database* db : {&older, &year})
        {
            // NULL amounts are read as 0. Purchases and free additions are the only rows flagged
            // as setting a price; the others act through their signed quantity alone.
            wxSQLite3Statement read = db->PrepareStatement(
                "SELECT DateOperation, Ordinal, IFNULL(Nombre, 0), IFNULL(CoutTitres, 0), IFNULL(Frais, 0), "
                "Operation IN ('Buy', 'No-cost shares addition') FROM MouvementsTitres WHERE Titre = ?");
            read.Bind(1, share);
            wxSQLite3ResultSet found = read.ExecuteQuery();
            while (found.NextRow())
                rows.push_back({found.GetAsString(0).utf8_string(), found.GetInt64(1).GetValue(),
                                found.GetInt64(2).GetValue(), found.GetInt64(3).GetValue(),
                                found.GetInt64(4).GetValue(), found.GetInt(5) == 1});
        }
        // The average depends on the order of the rows, and they arrive base by base in no set
        // order. Year-first dates sort correctly as text, and the ordinal settles rows of the same
        // day.
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return a.date != b.date ? a.date < b.date : a.ordinal < b.ordinal;
        });
        Recount recount;
        long double heldCost = 0; // cents
        for (const Row& row : rows)
        {
            // Shares that leave have a negative quantity and a dividend has 0, so one addition
            // serves every kind of row.
            const long long after = recount.held + row.quantity;
            if (row.purchase && row.quantity > 0 && recount.held <= 0)
            {
                // Nothing held (or oversold): the shares left are worth this price.
                recount.average = static_cast<long double>(row.cost + row.fees) / row.quantity / 100;
                // Priced on what is left, not on what was bought: oversold by 4, a purchase of 10
                // for 12000 leaves 6 shares at 12.0, so the cost held is 7200 and not 12000.
                heldCost = recount.average * 100 * after;
            }
            else if (row.purchase && row.quantity > 0)
            {
                // Shares are already held in this branch, so the count divided by below is above
                // zero.
                heldCost += row.cost + row.fees;
                recount.average = heldCost / after / 100;
            }
            else if (recount.held > 0 && after > 0)
                heldCost = heldCost * after / recount.held;
            // Reached by rows that matched no branch too. A sale of everything leaves the average
            // as it was, which is why a share with nothing held can still show 11.0.
            recount.held = after;
        }
        recount.counted = std::max(recount.held, 0LL);
        return recount;
    }

    // Compares the three stored columns with the recount. The assertion on the missing row leaves
    // only this helper; the calling test goes on.
    void ExpectRecounted(const wxString& share, const std::string& where)
    {
        const Recount recount = RecountOf(share);
        wxSQLite3Statement read = global.PrepareStatement("SELECT Nombre, NombrePamp, PAMP FROM Titres WHERE Nom = ?");
        read.Bind(1, share);
        wxSQLite3ResultSet stored = read.ExecuteQuery();
        ASSERT_TRUE(stored.NextRow()) << where;
        EXPECT_EQ(stored.GetInt64(0).GetValue(), recount.held) << where;
        EXPECT_EQ(stored.GetInt64(1).GetValue(), recount.counted) << where;
        // The stored average is text with limited decimals, such as 9.333333 for 28/3, so it is
        // compared within a millionth.
        EXPECT_NEAR(ReadStoredNumber(stored.GetAsString(2)), static_cast<double>(recount.average), 1e-6) << where;
    }

    wxSQLite3Database older;
};

TEST_F(PositionTest, EverySequenceLeavesWhatARecountGives)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        // Null when only the recount is compared and no final figure is written down.
        const char* position; // "Nombre|NombrePamp|PAMP" at the end
    };
    // Two traces. Sale entered first: in date order 10000 + 13000 for 20 shares gives 11.5, and
    // the sale of 10 keeps that average. Shares moved: once the move is deleted, 10 shares at 10.0
    // lose 2, leaving 8 that cost 8000; buying 2 for 1400 makes 9400 for 10, hence 9.4.
    const Case cases[] = {
        // A sale entered before its purchase, as when a user catches up.
        {"sale entered first",
         {Sell("2026-03-10", 10, 14000), Buy("2026-03-01", 10, 10000), Buy("2026-03-05", 10, 13000)},
         "10|10|11.5"},
        {"purchase corrected after all was sold",
         {Buy("2026-03-01", 10, 10000), Sell("2026-03-02", 10, 12000), ChangeTo(0, Buy("2026-03-01", 10, 11000))},
         "0|0|11.0"},
        {"purchase deleted after a partial sale",
         {Buy("2026-03-01", 10, 10000), Sell("2026-03-02", 4, 4400), Remove(0), Buy("2026-03-03", 10, 12000)},
         "6|6|12.0"},
        {"emptied, then bought again at another price",
         {Buy("2026-03-01", 10, 10000, 250), Sell("2026-03-02", 10, 9000, 100), Buy("2026-03-03", 5, 6000)},
         "5|5|12.0"},
        {"free addition, withdrawal, dividend and fees",
         {Buy("2026-03-01", 10, 10000, 250), Free("2026-03-02", 5, 500), Withdraw("2026-03-03", 3, 200),
          Dividend("2026-03-04", 1234), Buy("2026-03-05", 2, 300, 100), Sell("2026-03-06", 4, 500, 50)},
         nullptr},
        {"a sale changed into a purchase, then deleted from the cash side",
         {Buy("2026-03-01", 10, 10000), Sell("2026-03-02", 3, 3600), ChangeTo(1, Buy("2026-03-02", 3, 3600)),
          Remove(2, Step::DeleteCashRow)},
         "10|10|10.0"},
        {"two years entered newest first",
         {Sell("2026-02-01", 5, 7000), Buy("2026-01-10", 5, 8000), Buy("2025-11-02", 10, 10000),
          Remove(1), Buy("2025-12-01", 5, 4000)},
         "10|10|9.333333"},
        {"shares moved to another account and the move deleted",
         {Buy("2026-03-01", 10, 10000), Move("2026-03-02", 4, 300), Sell("2026-03-03", 2, 3000),
          Buy("2026-03-04", 2, 1400), Remove(1)},
         "10|10|9.4"},
        {"changed and deleted out of order on the same day",
         {Buy("2026-03-01", 10, 10000), Sell("2026-03-01", 10, 10000), Buy("2026-03-01", 10, 20000),
          ChangeTo(0, Buy("2026-03-01", 10, 15000)), Remove(1)},
         "20|20|17.5"},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A share of its own for each case: the others' rows do not count.
        const wxString share = wxString::Format("CASE %d", ++number);
        AddShare(share);
        // Indexed by step, as the dates are, so that a target finds the row it means. Slots of
        // deleting steps stay empty and must not be targeted.
        std::vector<StoredSecuritiesRow> recorded(c.steps.size());
        std::vector<wxString> dates(c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& step = c.steps[i];
            SecuritiesEntry entry = step.entry;
            entry.share = share;
            const std::string where = std::string(c.name) + ", step " + std::to_string(i);
            switch (step.kind)
            {
            case Step::Record:
                recorded[i] = RecordSecuritiesEntry(&YearOf(entry.date), &global, entry);
                dates[i] = entry.date;
                break;
            case Step::Change:
                // A change is made within one base: the old ordinal is looked up in the base of
                // the new date, so both dates must lead to the same file.
                ASSERT_EQ(YearOf(entry.date).GetDatabaseFilename("main"),
                          YearOf(dates[step.target]).GetDatabaseFilename("main"));
                // The result goes under this step's own index. A later step that means the changed
                // row therefore targets the change, as Remove(2) does after ChangeTo(1).
                recorded[i] = RecordSecuritiesChange(&YearOf(entry.date), &global, recorded[step.target].ordinal, entry);
                dates[i] = entry.date;
                break;
            case Step::Delete:
                EXPECT_EQ(DeleteSecuritiesTransaction(&YearOf(dates[step.target]), &global,
                                                      recorded[step.target].ordinal)
                              .outcome,
                          DeletionOutcome::Deleted)
                    << where;
                break;
            case Step::DeleteCashRow:
            {
                wxSQLite3Database& db = YearOf(dates[step.target]);
                // The cash row has an ordinal of its own in Mouvements, so it is found through the
                // note that recording returned for it.
                const wxString cash = testsupport::Scalar(
                    db, "SELECT Ordinal FROM Mouvements WHERE Note = '" + recorded[step.target].cashNote + "'");
                ASSERT_FALSE(cash.empty()) << where;
                EXPECT_EQ(DeleteTransaction(&db, &global, cash).outcome, DeletionOutcome::Deleted) << where;
                // Deleting from the cash side must take the securities row with it, otherwise the
                // recount would still include the shares.
                EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM MouvementsTitres WHERE Ordinal = " +
                                        recorded[step.target].ordinal),
                          0)
                    << where;
                break;
            }
            }
            // Checked after every step and not just at the end, since a later step could cover up
            // a wrong position in between.
            ExpectRecounted(share, where);
        }
        if (c.position)
        {
            EXPECT_EQ(Position(share), c.position);
        }
        // The recount at start and the migration's give the same.
        const std::string recorded_position = Position(share);
        wxArrayString files;
        files.Add(GlobalPath());
        files.Add(temp.File("Tallora2025.db"));
        files.Add(YearPath());
        // Recomputes the positions from the files themselves, the global base first and then the
        // years from oldest to newest. The text must come out identical, not merely close.
        UpdateSharesPositions(global, files, "Tallora");
        EXPECT_EQ(Position(share), recorded_position);
    }
}

TEST_F(PositionTest, CountsBeyondTwoToTheThirtyOneStayWhole)
{
    AddShare("MANY");
    // Above 2^32 as well as 2^31, so a count cut to 32 bits would change. The cost of 500000000
    // cents over 5000000000 shares is 0.1 cent each, stored as 0.001.
    const long long many = 5000000000LL;
    RecordSecuritiesEntry(&year, &global, testsupport::SecuritiesOperation("Broker's", "Bank's", "2026-03-01", "Buy",
                                                                           "MANY", many, 500000000, 0, "Buy"));
    EXPECT_EQ(Position("MANY"), "5000000000|5000000000|0.001");
    UpdateSharesPositions(global, [&] {
        wxArrayString files;
        files.Add(GlobalPath());
        files.Add(YearPath());
        return files;
    }(), "Tallora");
    EXPECT_EQ(Position("MANY"), "5000000000|5000000000|0.001");
    wxArrayString names;
    names.Add("MANY");
    wxArrayString files;
    files.Add(YearPath());
    // The list for the account's situation starts with one zero for the one share, while the lists
    // for the average start empty.
    std::vector<long long> quantities, counted, held(1, 0);
    wxArrayDouble costs;
    wxArrayString averages;
    PampPortefeuille(&files, &names, &quantities, &counted, &costs, &averages, "Tallora");
    EXPECT_EQ(quantities, std::vector<long long>{many});
    EXPECT_EQ(counted, std::vector<long long>{many});
    StockAccountSituation(&files, "Broker's", &names, &held, "Tallora");
    EXPECT_EQ(held, std::vector<long long>{many});
}

// The two rows of a transfer name each other's account in their notes. The rename has to reach
// both, and deleting the sent row must then still remove the received one.
TEST_F(PositionTest, RenamingTheReceivingAccountKeepsTheMoveWhole)
{
    AddShare("MOVED");
    RecordSecuritiesEntry(&year, &global, testsupport::SecuritiesOperation("Broker's", "Bank's", "2026-03-01", "Buy",
                                                                           "MOVED", 10, 10000, 0, "Buy"));
    SecuritiesEntry move = Operation("Transfer sent", "2026-03-02", 4, 0, 300);
    move.share = "MOVED";
    const StoredSecuritiesRow sent = RecordSecuritiesEntry(&year, &global, move);

    // The receiving account renamed through the account form.
    accounts::AccountForm form;
    form.name = "Renamed's";
    form.type = "Stocks";
    form.typeChosen = true;
    form.bank = "Broker";
    form.accountNumber = "S1";
    form.associatedAccount = "Bank's";
    form.active = true;
    const accounts::StoredAccount stored = accounts::LoadStoredAccount(&year, "Other's", "Stocks");
    ASSERT_TRUE(stored.found);
    ASSERT_EQ(accounts::RecordAccount(&year, true, form, stored, accounts::AccountLists(), {}).outcome,
              accounts::RecordOutcome::Recorded);
    // One row shows the new name as its account, the other as its note.
    EXPECT_EQ(Rows(year, "SELECT Compte, Note FROM MouvementsTitres WHERE Operation LIKE 'Transfer%' ORDER BY Ordinal"),
              (std::vector<std::string>{"Broker's|Renamed's", "Renamed's|Broker's"}));

    const DeletionResult deleted = DeleteSecuritiesTransaction(&year, &global, sent.ordinal);
    EXPECT_EQ(deleted.outcome, DeletionOutcome::Deleted);
    // The result names the other accounts the deletion touched: the receiving one under its new
    // name, and the cash account.
    EXPECT_EQ(deleted.otherAccounts, (std::vector<wxString>{"Renamed's", "Bank's"}));
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM MouvementsTitres WHERE Operation LIKE 'Transfer%'"), 0);
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Mouvements WHERE Note = 'Shares transfer'"), 0);
    EXPECT_EQ(Position("MOVED"), "10|10|10.0");
    ExpectRecounted("MOVED", "after the deletion");
}

} // namespace
