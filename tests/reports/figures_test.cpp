// Every figure of the category, third-party and budget reports and of the
// query, over one small year written by the program's own recording
// (ordinary rows, transfers, composite amounts, card purchases, pending
// rows), against a sum of the rows worked out here in SQL of its own: a
// composite amount counts once, through its elements; transfers between
// accounts and value updates count nowhere; the budget report also counts the
// pending rows of the year.

#include "dbhelpers.h"
#include "harness.h"
#include "recorder.h"

#include "budget/budget_edits.h"
#include "query/query_engine.h"
#include "reports/report_data.h"
#include "view/columnsets.h"
#include "view/filler.h"
#include "view/transactionlist.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

namespace
{

using testsupport::Count;
using testsupport::Scalar;

// Builds three fresh bases for each test, one global and two yearly, fills the yearly ones through
// the recorder, then compares what the reports, the budget and the query produce with SQL run
// directly on the same tables. SetUp must record 2024 and 2025 before a test body reads them; 2024
// serves only the budget test. Sum is the reference for the reports, with OfCategory and Month
// supplying pieces of its condition. Amounts are whole cents, and debits are negative once summed.
// The tests share the fixture's rows, so a row added in SetUp can change the literal figures
// further down.
class SmallYear : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
        testsupport::OpenNewYearBase(last, temp.File("Tallora2024.db"));
        testsupport::OpenNewYearBase(year, temp.File("Tallora2025.db"));
        for (wxSQLite3Database* db : {&last, &year})
        {
            testsupport::RecordTestAccount(*db, "Main", "Checking", "15", "5");
            testsupport::RecordTestAccount(*db, "Savings", "Savings");
        }

        testsupport::YearRecorder before(last, global, 2024);
        before.Row("Main", "2024-03-02", "Check", "Grocer", "D", 12345, "Food");
        // With the check above, Food spends 12345 + 3000 + 2055 = 17400 cents. Dropping cents from
        // the sum gives 174, while dropping them row by row would give less, so these amounts tell
        // the two apart.
        before.Composite("Main", "2024-05-02", "D", "M-2024", {{"Market", 3000, "Food"}, {"Deli", 2055, "Food"}});
        before.Row("Main", "2024-06-01", "Transfer received", "Employer", "C", 200000, "Salary");
        before.Card("Main", "2024-07-20", "Cinema", 1800, "Leisure:Cinema");
        before.Transfer("Main", "Savings", "2024-08-01", 5000, "Account to account transfer");
        before.Row("Main", "2024-09-01", "Direct debit", "Landlord", "D", 65000, "Rent");
        before.Row("Main", "2024-10-01", "Direct debit", "Bank", "D", 2000, "Grouped purchases");

        testsupport::YearRecorder record(year, global, 2025);
        record.Row("Main", "2025-01-10", "Check", "Grocer", "D", 4550, "Food");
        record.Row("Main", "2025-01-31", "Transfer received", "Employer", "C", 250000, "Salary");
        record.Row("Main", "2025-02-03", "Check", "Baker's", "D", 1230, "Food:Bread");
        // Booked at the card's debit date, in March.
        record.Card("Main", "2025-02-20", wxString::FromUTF8("Cinéma Rex"), 1800, "Leisure:Cinema");
        // Debited next January.
        record.Card("Main", "2025-12-20", "Shop", 5000, "Food");
        record.Transfer("Main", "Savings", "2025-03-01", 20000, "Account to account transfer");
        // A transfer filed under an ordinary category. Sum leaves transfers out by their category
        // text alone, so this one stays in, and Savings is expected among the category report's
        // rows.
        record.Transfer("Main", "Savings", "2025-04-01", 10000, "Savings");
        // Two kinds of bank line: "Grouped debits", then "Grouped Foods".
        record.Composite("Main", "2025-03-15", "D", "M-3", {{"Market", 3000, "Food"}, {"Baker's", 2000, "Food:Bread"}});
        // Both elements are in Food, so this composite adds 4000 to that category and nothing to
        // Food:Bread.
        record.Composite("Main", "2025-04-15", "D", "M-4", {{"Market", 1500, "Food"}, {"Deli", 2500, "Food"}});
        record.Row("Savings", "2025-06-30", "Transfer received", "Bank", "C", 345, "Interest");
        record.Row("Main", "2025-05-01", "Direct debit", "Landlord", "D", 70000, "Rent");
        // A user's categories holding the word of the bank lines' categories.
        record.Row("Main", "2025-07-01", "Direct debit", "Bank", "D", 2500, "Grouped purchases");
        record.Row("Main", "2025-07-05", "Check", "Club", "D", 1200, "Sport:Ungrouped fees");
        EXPECT_EQ(record.Repeat("Main", "2025-05-01", "Landlord", "D", 70000, "Rent", 3, "2025-01-01"), 3);
        // Dated after the base's own year, so it waits in MouvementsEnAttente with the repeated
        // copies, and the date bounds of the budget test leave it out.
        record.Row("Main", "2026-01-15", "Direct debit", "Landlord", "D", 70000, "Rent");
        ASSERT_EQ(Count(year, "SELECT COUNT(*) FROM MouvementsEnAttente"), 4) << "three copies, a row past the year";
        // One bank line for each composite of 2025. Without them the tests could not show that
        // bank lines are left out of the figures.
        ASSERT_EQ(Count(year, "SELECT COUNT(*) FROM Mouvements WHERE Nature = 'Global'"), 2);
    }
    void TearDown() override
    {
        year.Close();
        last.Close();
        global.Close();
    }

    // The signed sum (credits positive) of the rows a figure counts, in SQL of
    // the test's own: elements rather than bank lines, no transfers.
    long long Sum(wxSQLite3Database& db, const wxString& table, const wxString& condition,
                  std::initializer_list<wxString> values)
    {
        // Nature may be NULL, and NULL <> 'Global' is not true in SQL, so without the inner IFNULL
        // such ordinary rows would vanish from the sum. The outer IFNULL turns a sum over no rows
        // into 0. Table and condition are pasted in as text; only the values are bound.
        wxSQLite3Statement sum = db.PrepareStatement(
            "SELECT IFNULL(SUM(CASE WHEN DebitCredit = 'D' THEN -Montant ELSE Montant END), 0) FROM " + table +
            " WHERE IFNULL(Nature, '') <> 'Global' AND Categorie <> 'Account to account transfer' AND " + condition);
        // Values go to ?1, ?2 and so on in order, and those beyond the statement's parameters are
        // dropped. Callers can therefore pass the label and "x" every time, although a condition
        // for a single month has no ?2 to bind.
        int slot = 1;
        for (const wxString& value : values)
            if (slot <= sum.GetParamCount())
                sum.Bind(slot++, value);
        wxSQLite3ResultSet rows = sum.ExecuteQuery();
        // An aggregate without GROUP BY gives exactly one row, even when nothing matches, so the
        // value can be read straight after this call.
        rows.NextRow();
        return rows.GetInt64(0).GetValue();
    }
    // A category's own rows, and a main category's sub-categories'.
    static wxString OfCategory(const wxString& label)
    {
        // "Food" takes in Food and Food:Bread, while "Food:Bread" takes only itself. The colon
        // before the wildcard keeps out another main category that merely begins with the same
        // letters.
        return label.Contains(":") ? wxString("Categorie = ?1") : wxString("(Categorie = ?1 OR Categorie LIKE ?1 || ':%')");
    }
    static wxString Month(int month)
    {
        // Month 0 is the whole year, matching column 0 of the reports. Its condition is true for
        // any bound value that is not NULL, so a caller has to supply a second value. For the
        // other months the text "2025-03-15" gives "03" from position 6, cast to 3.
        return month == 0 ? wxString("?2 = ?2") : wxString::Format("CAST(substr(DateOperation, 6, 2) AS INT) = %d", month);
    }

    report::Request YearRequest(report::Kind kind) const
    {
        report::Request request;
        request.kind = kind;
        request.startYear = request.endYear = 2025;
        return request;
    }

    wxSQLite3Database global, last, year;
};

TEST_F(SmallYear, CategoryReportFigures)
{
    const report::Data data = report::Generate(&year, YearRequest(report::Kind::ByCategory));
    // Leisure and Sport have no rows of their own and appear because of their sub-categories.
    // Grouped purchases and Sport:Ungrouped fees must stay: a bank line cannot be recognised by
    // the word in its category.
    EXPECT_EQ(data.rows, wxSplit("Food,Food:Bread,Grouped purchases,Interest,Leisure,Leisure:Cinema,Rent,Salary,Savings,"
                                 "Sport,Sport:Ungrouped fees",
                                 ','));
    for (size_t r = 0; r < data.rows.size(); ++r)
        for (int month = 0; month <= 12; ++month)
            EXPECT_EQ(data.amounts[r][static_cast<size_t>(month)],
                      Sum(year, "Mouvements", OfCategory(data.rows[r]) + " AND " + Month(month), {data.rows[r], "x"}))
                << data.rows[r] << " month " << month;
    // The totals are compared with the table, not with the rows added up: a main category already
    // holds its sub-categories, so adding the rows would count Food:Bread twice.
    for (int month = 0; month <= 12; ++month)
        EXPECT_EQ(data.columnTotals[static_cast<size_t>(month)],
                  Sum(year, "Mouvements", Month(month) + " AND ?1 = ?1", {"x", "x"}))
            << "month " << month;
    // The composite of March in Food and Food:Bread, not under its bank line.
    EXPECT_EQ(data.amounts[static_cast<size_t>(data.RowOf("Food"))][3], -5000);
    // The card purchase of 20 February stands in column 2, the month of its DateOperation.
    EXPECT_EQ(data.amounts[static_cast<size_t>(data.RowOf("Leisure:Cinema"))][2], -1800);
}

TEST_F(SmallYear, ThirdPartyReportFigures)
{
    const report::Data data = report::Generate(&year, YearRequest(report::Kind::ByThirdParty));
    ASSERT_EQ(data.rows.Last(), "Totals");
    // Gives one side's amount as a positive number, as the report's debit and credit columns hold
    // it. With a single sense selected, Sum adds amounts under one sign, so dropping the sign
    // loses nothing. An empty tier selects every third party.
    const auto part = [&](const wxString& sense, const wxString& tier, int month) {
        const wxString ofTier = tier.empty() ? wxString("?1 = ?1") : wxString("Tier = ?1");
        const long long sum =
            Sum(year, "Mouvements", ofTier + " AND DebitCredit = '" + sense + "' AND " + Month(month), {tier, "x"});
        return sum < 0 ? -sum : sum;
    };
    // The last row is "Totals", which is no third party, so the loop stops before it; its figures
    // are checked below.
    for (size_t r = 0; r + 1 < data.rows.size(); ++r)
        for (int month = 0; month <= 12; ++month)
        {
            EXPECT_EQ(data.debits[r][static_cast<size_t>(month)], part("D", data.rows[r], month)) << data.rows[r];
            EXPECT_EQ(data.credits[r][static_cast<size_t>(month)], part("C", data.rows[r], month)) << data.rows[r];
        }
    for (int month = 0; month <= 12; ++month)
    {
        EXPECT_EQ(data.totalDebits[static_cast<size_t>(month)], part("D", wxString(), month)) << month;
        EXPECT_EQ(data.totalCredits[static_cast<size_t>(month)], part("C", wxString(), month)) << month;
    }
    EXPECT_EQ(data.rows.Index("Grouped debits"), wxNOT_FOUND) << "a bank line is no third party's figure";
}

TEST_F(SmallYear, BudgetFromLastYearAndTheBudgetReport)
{
    budget::GenerateFromLastYear(&year, temp.File("Tallora2024.db"), "Main");
    // Each line: last year's sum, cents dropped; a main line with its sub-categories.
    for (const budget::Line& line : budget::LoadBudget(&year, "Main"))
    {
        // The division truncates toward zero, for expenses as for income: Food's -17400 becomes
        // -174, and a sum of -199 cents would give -1, not -2.
        const long long cents = Sum(last, "Mouvements", "Compte = 'Main' AND " + OfCategory(line.category),
                                    {line.category});
        EXPECT_EQ(line.Signed(), cents / 100) << line.category;
    }
    // The loop above checks only the lines LoadBudget returns, so a missing line would go
    // unnoticed there.
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Budget WHERE Compte = 'Main'"), 6)
        << "Food, Grouped purchases, Leisure, Leisure:Cinema, Rent and Salary: no line for a bank line or a transfer";

    report::Request request = YearRequest(report::Kind::Budget);
    request.budgetAccount = "Main";
    request.accounts.mode = report::Choice::One;
    request.accounts.name = "Main";
    const report::Data data = report::Generate(&year, request);
    for (size_t r = 0; r < data.rows.size(); ++r)
    {
        const wxString& label = data.rows[r];
        // The year's rows, the pending ones included.
        const wxString of = "Compte = 'Main' AND DateOperation BETWEEN '2025-01-00' AND '2025-12-32' AND " +
                            OfCategory(label) + " AND " + Month(0);
        // Dates compare as text, so the impossible days 00 and 32 bracket every real day of 2025
        // and shut out the pending rent of January 2026.
        EXPECT_EQ(data.amounts[r][0], Sum(year, "Mouvements", of, {label, "x"}) +
                                          Sum(year, "MouvementsEnAttente", of, {label, "x"}))
            << label;
    }
    // In order: the January check, the bread of February, composites M-3 and M-4, and the card
    // purchase of December, which counts in 2025 although it is debited later.
    EXPECT_EQ(data.amounts[static_cast<size_t>(data.RowOf("Food"))][0], -(4550 + 1230 + 5000 + 4000 + 5000));
    // The rent recorded on 1 May and its three pending copies.
    EXPECT_EQ(data.amounts[static_cast<size_t>(data.RowOf("Rent"))][0], -4 * 70000)
        << "the pending copies of the year count in the budget report";
    EXPECT_EQ(data.amounts[static_cast<size_t>(data.RowOf("Grouped purchases"))][0], -2500);
}

TEST_F(SmallYear, QueryCountAndTotalCoverTheSameRows)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "list");
    TransactionList* list = new TransactionList(frame, wxID_ANY);
    struct Case
    {
        const char* what;
        query::Criteria criteria;
        wxString condition; // of the rows listed and totalled
    };
    query::Criteria main, food, market;
    main.accounts.Add("Main");
    // Here a category means that exact label: Food:Bread is not expected, unlike in a main
    // category's report row.
    food.categories.Add("Food");
    // Lower case on purpose: the notes are written "M-3" and "M-4", so the criterion has to match
    // whatever the case, with * standing for any ending.
    market.note = "m-*";
    const Case cases[] = {
        {"an account", main, "Compte = 'Main'"},
        {"a category", food, "Categorie = 'Food'"},
        {"composites by their note", market, "Note LIKE 'M-%'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        query::BoundWhere where;
        ASSERT_TRUE(query::BuildWhere(c.criteria, query::Period(), &where));
        const Movements rows = query::RunQuery(wxArrayString(1, temp.File("Tallora2025.db")), where, true);
        FillRequest request;
        request.listMode = true;
        request.comma = true;
        FillOutputs out;
        FillTransactionList(list, rows, request, out);
        // The totals row is found by its label in the date column; -1 means the list has none.
        long totals = -1;
        for (long row = 0; row < list->RowCount(); ++row)
            if (list->Cell(row, colDate) == "Totals")
                totals = row;
        ASSERT_GE(totals, 0);
        // Every element counts; every bank line is shown but not added.
        const wxString counted = "IFNULL(Nature, '') <> 'Global' AND " + c.condition;
        // Unlike Sum, this condition keeps transfers, since the query totals what it lists apart
        // from bank lines.
        EXPECT_EQ(list->Cell(totals, colOperation),
                  wxString::Format("Transactions: %ld", Count(year, "SELECT COUNT(*) FROM Mouvements WHERE " + counted)));
        // Cents become text with a decimal comma, as request.comma asks. For Food the debits are
        // 4550 + 5000 + 3000 + 1500 + 2500 = 16550, shown as "165,50".
        EXPECT_EQ(list->Cell(totals, colDebit),
                  Scalar(year, "SELECT replace(printf('%.2f', IFNULL(SUM(Montant), 0) / 100.0), '.', ',') FROM "
                               "Mouvements WHERE DebitCredit = 'D' AND " +
                                   counted));
    }
    // Destroying the frame also destroys the list, its child window, so the list is not deleted
    // separately.
    frame->Destroy();
}

} // namespace
