// The report figures over a real year file written by the program's own
// recording: what each row and month adds up, the selections (an account
// named CORPORATE, groups of one member, groups whose members are named
// otherwise), exclusions, composites, pending rows and budgets; and the
// drill-down as a property: for every figure shown, the rows it lists add
// up to it.

#include "../pending/fixture.h"

#include "accounts/group_edits.h"
#include "budget/budget_edits.h"
#include "reports/report_data.h"

#include <map>

using pending::RecordAccount;
using pending::RecordRow;
using pending::Row;

namespace
{

// A choice of one name. A default Choice, by contrast, leaves the selection open to everything.
report::Choice One(const wxString& name)
{
    report::Choice choice;
    choice.mode = report::Choice::One;
    choice.name = name;
    return choice;
}

// The members travel in the request itself and nothing is stored in the database, so a test can
// make up any group, even an empty one.
report::Choice Group(const wxString& name, std::initializer_list<const char*> members)
{
    report::Choice choice;
    choice.mode = report::Choice::Group;
    choice.name = name;
    for (const char* member : members)
        choice.members.Add(member);
    return choice;
}

// Holds one set of transactions for all the tests, builds requests on it, and compares each figure
// of a report with the rows behind it.
class ReportData : public pending::PendingTest
{
protected:
    void SetUp() override
    {
        PendingTest::SetUp();
        for (const char* account : {"Bank", "CORPORATE", "Savings"})
            RecordAccount(db, account);
        // Amounts are in cents. Several rows are there to be left out or kept apart: Cards and Car
        // Rental begin like Car, Totals is also the label of the last row by third party, one
        // payment mode is an update of value, and one row is dated 2024.
        const std::vector<std::pair<const char*, Row>> rows = {
            {"Mouvements", {"Bank", "2025-01-10", "Check", "Garden Centre", "D", 5000, "Car"}},
            {"Mouvements", {"Bank", "2025-01-15", "Card", "Shell", "D", 3000, "Car:Fuel"}},
            {"Mouvements", {"Bank", "2025-02-03", "Card", "Hertz", "D", 10000, "Car Rental"}},
            {"Mouvements", {"Bank", "2025-02-04", "Card", "Visa", "D", 2000, "Cards"}},
            {"Mouvements", {"Bank", "2025-03-01", "Transfer", "Acme", "C", 200000, "Salary"}},
            {"Mouvements", {"Bank", "2025-03-02", "Check", "Acme", "D", 999, "Totals"}},
            {"Mouvements", {"Bank", "2025-04-01", "Update value", "Acme", "C", 777, "Salary"}},
            // A composite amount: its bank line never counts, its elements do.
            {"Mouvements", {"Bank", "2025-04-02", "Card", "Grouped debits", "D", 4000, "Food", "G1", "Global"}},
            {"Mouvements", {"Bank", "2025-04-02", "Card", "Market", "D", 1500, "Food", "G1", "Detail"}},
            {"Mouvements", {"Bank", "2025-04-02", "Card", "Bistro", "D", 2500, "Food:Restaurant", "G1", "Detail"}},
            {"Mouvements", {"CORPORATE", "2025-05-05", "Card", "Shell", "D", 700, "Car:Fuel"}},
            {"Mouvements", {"Savings", "2025-06-06", "Transfer", "Total", "C", 100, "Food"}},
            {"Mouvements", {"Bank", "2024-12-31", "Check", "Old", "D", 100, "Old category"}},
            {"MouvementsEnAttente", {"Bank", "2025-07-01", "Card", "Shell", "D", 400, "Car:Fuel"}},
        };
        // The table comes with each row, because the pending one lives apart from the booked ones.
        // Only budget reports add its 4,00: elsewhere Car:Fuel is 30,00 + 7,00 = 37,00.
        for (const auto& [table, row] : rows)
            RecordRow(db, global, table, row);
    }

    // All accounts and all categories over 2025 unless told otherwise. Tests for the other kinds
    // of report start from this request and change its kind.
    report::Request Category(report::Choice accounts = {}, report::Choice categories = {})
    {
        report::Request request;
        request.kind = report::Kind::ByCategory;
        request.accounts = accounts;
        request.categories = categories;
        request.startYear = request.endYear = 2025;
        return request;
    }

    // The signed sum of what a figure's drill-down lists.
    long long Listed(const report::Request& request, const wxString& label, int month, long long* debits = nullptr,
                     long long* credits = nullptr)
    {
        // The same request that made the figure is turned into the query for its rows. Month 0
        // asks for the whole period.
        wxSQLite3Statement statement = report::Prepare(&db, report::DrillDown(request, label, month));
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        long long sum = 0, d = 0, c = 0;
        while (rows.NextRow())
        {
            // Amounts are read without a sign, and DebitCredit tells on which side they go. The
            // signed sum counts debits as negative, as the reports by category do.
            const long long cents = rows.GetInt64("Montant").GetValue();
            (rows.GetAsString("DebitCredit") == "D" ? d : c) += cents;
            sum += rows.GetAsString("DebitCredit") == "D" ? -cents : cents;
        }
        if (debits)
            *debits = d;
        if (credits)
            *credits = c;
        return sum;
    }

    // Every non-empty figure of the report equals what its drill-down lists.
    void ExpectDrillDownsAddUp(const report::Request& request)
    {
        const report::Data data = report::Generate(&db, request);
        // The last row by third party is the Totals row, which is a sum and not a third party, so
        // it has no drill-down to compare.
        const size_t rows = request.kind == report::Kind::ByThirdParty ? data.rows.size() - 1 : data.rows.size();
        int checked = 0;
        for (size_t r = 0; r < rows; ++r)
            for (int m = 0; m <= 12; ++m)
            {
                SCOPED_TRACE(data.rows[r] + wxString::Format(" month %d", m));
                if (request.kind == report::Kind::ByThirdParty)
                {
                    // Skipped only when both sides are zero, since a debit and a credit that
                    // cancel each other still have rows to list.
                    if (data.debits[r][m] == 0 && data.credits[r][m] == 0)
                        continue;
                    long long debits = 0, credits = 0;
                    Listed(request, data.rows[r], m, &debits, &credits);
                    EXPECT_EQ(debits, data.debits[r][m]);
                    EXPECT_EQ(credits, data.credits[r][m]);
                }
                else
                {
                    if (data.amounts[r][m] == 0)
                        continue;
                    EXPECT_EQ(Listed(request, data.rows[r], m), data.amounts[r][m]);
                }
                ++checked;
            }
        // Without this, a report whose figures were all zero would pass with nothing compared.
        EXPECT_GT(checked, 0);
    }

    // Keeps the whole-period figure of each row by label. A map drops the order of the rows, so
    // tests that care about order compare data.rows separately.
    std::map<wxString, long long> Totals(const report::Data& data)
    {
        std::map<wxString, long long> totals;
        for (size_t r = 0; r < data.rows.size(); ++r)
            totals[data.rows[r]] = data.amounts[r][0];
        return totals;
    }
};

TEST_F(ReportData, AllCategoriesCountEachAmountOnceWithMainsBeforeTheirSubCategories)
{
    const report::Data data = report::Generate(&db, Category());
    // Car Rental and Cards are other main categories, not Car's; Totals is
    // technical; the category of last year still has its row.
    const wxArrayString expected = wxSplit("Car,Car:Fuel,Car Rental,Cards,Food,Food:Restaurant,Old category,Salary", ',');
    EXPECT_EQ(data.rows, expected);
    // Mains include their sub-categories: Car is 5000 + 3000 + 700. Food is 1500 + 2500 from the
    // composite's elements less the 100 credited on Savings; the composite's own 4000 would count
    // them twice. Salary leaves out the 777 of the value update.
    const std::map<wxString, long long> want = {
        {"Car", -8700},   {"Car:Fuel", -3700}, {"Car Rental", -10000}, {"Cards", -2000},
        {"Food", -3900},  {"Food:Restaurant", -2500}, {"Old category", 0}, {"Salary", 200000}};
    EXPECT_EQ(Totals(data), want);
    // Only main categories are added, because each one already holds its sub-categories.
    EXPECT_EQ(data.columnTotals[0], -8700 - 10000 - 2000 - 3900 + 200000);
    EXPECT_EQ(data.columnTotals[1], -8000);
    EXPECT_EQ(data.amounts[0][5], -700);
    // Car, Car Rental, Cards, Food, Old category and Salary, the last but one kept although it has
    // no amount this year.
    EXPECT_EQ(data.mainRows.size(), 6u);
}

TEST_F(ReportData, SelectionsAreValuesNeverSql)
{
    struct Case
    {
        const char* what;
        report::Request request;
        std::map<wxString, long long> totals;
        long long columnTotal;
    };
    // What is selected decides what a row means. Among all categories Car totals 8700, but asked
    // for alone it counts its own 5000. Sub-categories chosen without their main add up
    // themselves: 3700 + 2000 = 5700.
    const Case cases[] = {
        {"an account named CORPORATE", Category(One("CORPORATE")), {{"Car", -700}, {"Car:Fuel", -700}}, -700},
        {"a group of one account", Category(Group("Solo", {"Savings"})), {{"Food", 100}}, 100},
        {"a group of two accounts", Category(Group("Both", {"Savings", "CORPORATE"})),
         {{"Car", -700}, {"Car:Fuel", -700}, {"Food", 100}}, -600},
        {"one sub-category totals its one row", Category({}, One("Car:Fuel")), {{"Car:Fuel", -3700}}, -3700},
        {"one main category alone", Category({}, One("Car")), {{"Car", -5000}}, -5000},
        {"a category group: exactly its members", Category({}, Group("Transport", {"Car:Fuel", "Cards"})),
         {{"Car:Fuel", -3700}, {"Cards", -2000}}, -5700},
        {"a technical category asked for by name", Category({}, One("Totals")), {{"Totals", -999}}, -999},
        {"a group without members", Category(Group("Empty", {})), {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const report::Data data = report::Generate(&db, c.request);
        EXPECT_EQ(Totals(data), c.totals);
        EXPECT_EQ(data.columnTotals[0], c.columnTotal);
        // An empty selection gives no figures, and the drill-down check requires at least one.
        if (!c.totals.empty())
            ExpectDrillDownsAddUp(c.request);
    }
}

TEST_F(ReportData, ThirdPartiesOfAGroupAreItsMembersOnly)
{
    report::Request request = Category();
    request.kind = report::Kind::ByThirdParty;
    request.tiers = Group("Gar", {"Shell", "Total"});
    const report::Data data = report::Generate(&db, request);
    EXPECT_EQ(data.rows, wxSplit("Shell,Total,Totals", ','));
    // Shell has 3000 on Bank and 700 on CORPORATE, as the group limits third parties and not
    // accounts. Total is an ordinary third party here, distinct from the closing Totals row.
    EXPECT_EQ(data.debits[0][0], 3700);
    EXPECT_EQ(data.credits[1][0], 100);
    EXPECT_EQ(data.totalDebits[0], 3700);
    EXPECT_EQ(data.totalCredits[6], 100);

    // Back to all third parties, with everything else in the request unchanged.
    request.tiers = report::Choice();
    const report::Data all = report::Generate(&db, request);
    // The technical "Totals" category and the update-value row stay out; the
    // composite's elements count, its bank line does not.
    EXPECT_EQ(all.rows, wxSplit("Acme,Bistro,Garden Centre,Hertz,Market,Shell,Total,Visa,Totals", ','));
    // Acme's 200000 and Total's 100; the value update of 777 would have made it 200877.
    EXPECT_EQ(all.totalCredits[0], 200100);
    EXPECT_EQ(all.totalDebits[0], 5000 + 3000 + 10000 + 2000 + 1500 + 2500 + 700);
    ExpectDrillDownsAddUp(request);
}

TEST_F(ReportData, BudgetPairsLinesByCategoryAndCountsPendingRows)
{
    // Budget amounts are whole units, unlike transactions. The line for Car:Fuel also brings one
    // of -50 for Car.
    ASSERT_TRUE(budget::AddLine(&db, "Bank", "Car:Fuel", -50));
    ASSERT_TRUE(budget::AddLine(&db, "Bank", "Salary", 1500));
    ASSERT_TRUE(budget::AddLine(&db, "CORPORATE", "Food", -10));
    // An earlier version's duplicate line, its expenditure stored positive.
    db.ExecuteUpdate("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Car', 999, 'D', 'Bank')");

    report::Request request = Category(One("Bank"));
    request.kind = report::Kind::Budget;
    // Two separate selections: budgetAccount names whose budget lines are read, accounts whose
    // transactions are counted. The line of CORPORATE on Food therefore makes no row.
    request.budgetAccount = "Bank";
    const report::Data data = report::Generate(&db, request);
    ASSERT_EQ(data.rows, wxSplit("Car,Car:Fuel,Salary", ','));
    // Car: its own 50.00 and Car:Fuel's 30.00 booked and 4.00 pending.
    EXPECT_EQ(Totals(data), (std::map<wxString, long long>{{"Car", -8400}, {"Car:Fuel", -3400}, {"Salary", 200000}}));
    EXPECT_EQ(data.budget, (std::vector<long long>{-50, -50, 1500}));
    // Booked minus budgeted in whole units: Car -84 + 50 = -34, Car:Fuel -34 + 50 = 16, Salary
    // 2000 - 1500 = 500.
    EXPECT_EQ(data.margin, (std::vector<long long>{-34, 16, 500}));
    EXPECT_EQ(data.totalExpenses, 50);
    EXPECT_EQ(data.totalReceipts, 1500);
    // Main categories only, -34 + 500. Car:Fuel's 16 is already part of Car, and for the same
    // reason the expenses are 50 and not 100.
    EXPECT_EQ(data.totalMargin, 466);
    ExpectDrillDownsAddUp(request);
}

TEST_F(ReportData, BudgetOfSubCategoriesOnlyStillReports)
{
    // A budget stored by an earlier version: sub-category lines, no main line.
    db.ExecuteUpdate(
        "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Car:Fuel', 40, 'D', 'Bank')");
    db.ExecuteUpdate(
        "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food:Restaurant', -20, 'D', 'Bank')");
    report::Request request = Category(One("Bank"));
    request.kind = report::Kind::Budget;
    request.budgetAccount = "Bank";
    const report::Data data = report::Generate(&db, request);
    ASSERT_EQ(data.rows, wxSplit("Car:Fuel,Food:Restaurant", ','));
    // The 40 stored as a positive debit reads as -40, the same as if it had been stored with its
    // sign.
    EXPECT_EQ(data.budget, (std::vector<long long>{-40, -20}));
    // Car:Fuel is -34 + 40 = 6, with the pending 4,00 counted, and Food:Restaurant is -25 + 20 =
    // -5.
    EXPECT_EQ(data.margin, (std::vector<long long>{6, -5}));
    EXPECT_EQ(data.columnTotals[0], -3400 - 2500);
    // With no main line to stand for them, the sub-categories enter the totals themselves: 40 +
    // 20.
    EXPECT_EQ(data.totalExpenses, 60);
    ExpectDrillDownsAddUp(request);
}

TEST_F(ReportData, SeptemberToAugustYear)
{
    // The first two rows fall inside the period, the second on its last day. The third is one day
    // past the end and must not count.
    RecordRow(db, global, "Mouvements", {"Bank", "2024-10-05", "Card", "Shell", "D", 1100, "Car:Fuel"});
    RecordRow(db, global, "Mouvements", {"Bank", "2025-08-31", "Card", "Shell", "D", 900, "Car:Fuel"});
    RecordRow(db, global, "Mouvements", {"Bank", "2025-09-01", "Card", "Shell", "D", 500, "Car:Fuel"});
    report::Request request = Category();
    request.startMonth = 9;
    request.endMonth = 8;
    request.startYear = 2024;
    request.endYear = 2025;
    const report::Data data = report::Generate(&db, request);
    EXPECT_EQ(data.orderOfMonths, (std::vector<int>{0, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(data.standardYear);
    const int fuel = data.RowOf("Car:Fuel");
    ASSERT_GE(fuel, 0);
    // Figures are indexed by calendar month and not by position: 10 is October 2024 and 8 is
    // August 2025. Only orderOfMonths tells in which order to show them.
    EXPECT_EQ(data.amounts[fuel][10], -1100);
    EXPECT_EQ(data.amounts[fuel][8], -900);
    EXPECT_EQ(data.amounts[fuel][0], -1100 - 3000 - 700 - 900);
    // Months from the starting one onwards belong to the first year, the earlier ones to the
    // second: 10 is not below 9, 3 is.
    EXPECT_EQ(report::YearOfSlot(request, 10), 2024);
    EXPECT_EQ(report::YearOfSlot(request, 3), 2025);
    ExpectDrillDownsAddUp(request);
}

TEST_F(ReportData, DrillDownListsExactlyTheFigureRows)
{
    const report::Request request = Category(One("Bank"));
    // Car lists Car and Car:Fuel, never Car Rental or Cards; a sub-category
    // its own rows.
    EXPECT_EQ(Listed(request, "Car", 0), -8000);
    EXPECT_EQ(Listed(request, "Car:Fuel", 1), -3000);
    EXPECT_EQ(Listed(request, "Cards", 0), -2000);
    // Names holding quotes, underscores and percents are values.
    RecordRow(db, global, "Mouvements", {"Bank", "2025-02-01", "Card", "O'Neil", "D", 300, "C_r%"});
    // Read as a pattern, C_r% would also match Car, Car:Fuel, Car Rental and Cards and list far
    // more than 300.
    EXPECT_EQ(Listed(request, "C_r%", 0), -300);
    // Names are compared with their letter case, so car finds nothing although Car has rows.
    EXPECT_EQ(Listed(request, "car", 0), 0);
    // Run over all accounts and categories, so the odd name just added is checked as a row of the
    // report too.
    ExpectDrillDownsAddUp(Category());
}

} // namespace
