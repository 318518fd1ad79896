// A data folder written in both languages the program speaks: the form
// stores a transfer's category in the language it runs in, and the language
// follows the system's. Read in either, the user's own transfers count
// nowhere: neither in the reports nor in the budget made from last year.

#include "dbhelpers.h"
#include "frenchcatalogue.h"
#include "harness.h"
#include "recorder.h"

#include "budget/budget_edits.h"
#include "reports/report_data.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Records the same rows in a 2024 and a 2025 base, with transfer categories partly in the source
// language and partly in French, then reads them under each language. SetUp switches language in
// the middle of each year by creating a FrenchCatalogue, and the test does the same around its
// reads. Report builds the request shared by the three kinds of report. The budget comes from 2024
// and the reports from 2025, so both years need transfers in both languages.
class TwoLanguages : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
        testsupport::OpenNewYearBase(last, temp.File("Tallora2024.db"));
        testsupport::OpenNewYearBase(year, temp.File("Tallora2025.db"));
        for (const long y : {2024L, 2025L})
        {
            wxSQLite3Database& db = y == 2024 ? last : year;
            testsupport::RecordTestAccount(db, "Main", "Checking");
            testsupport::RecordTestAccount(db, "Savings", "Savings");
            testsupport::RecordTestAccount(db, "Mortgage", "Loan");
            testsupport::YearRecorder record(db, global, y);
            const auto day = [y](const char* monthDay) { return wxString::Format("%ld-%s", y, monthDay); };
            record.Row("Main", day("02-03"), "Check", "Grocer", "D", 4000, "Food");
            record.Row("Main", day("02-28"), "Transfer received", "Employer", "C", 200000, "Salary");
            // The categories the form gives them, in the language it runs in.
            record.Transfer("Main", "Savings", day("03-01"), 30000, _("Account to account transfer"));
            // From here to the end of this pass _() answers in French. The object's scope matters:
            // the next year has to start in the source language again, or its first transfer would
            // be stored in French too.
            testsupport::FrenchCatalogue french;
            ASSERT_TRUE(french.loaded);
            record.Transfer("Main", "Savings", day("04-01"), 20000, _("Account to account transfer"));
            record.Transfer("Mortgage", "Main", day("05-01"), 50000, _("Loan acct to current acct"));
        }
        // One French transfer gives two rows, one in each account. This shows that the category
        // was really stored translated; otherwise the test would pass without trying a second
        // language.
        ASSERT_EQ(testsupport::Count(year, wxString::FromUTF8("SELECT COUNT(*) FROM Mouvements WHERE Categorie = "
                                                              "'Virement de compte à compte'")),
                  2);
    }
    void TearDown() override
    {
        year.Close();
        last.Close();
        global.Close();
    }

    report::Data Report(report::Kind kind, bool mainOnly = true)
    {
        report::Request request;
        request.kind = kind;
        request.startYear = request.endYear = 2025;
        if (mainOnly)
        {
            request.accounts.mode = report::Choice::One;
            request.accounts.name = "Main";
        }
        // Set for every kind of report, though it names the account whose budget is read.
        request.budgetAccount = "Main";
        return report::Generate(&year, request);
    }

    wxSQLite3Database global, last, year;
};

} // namespace

TEST_F(TwoLanguages, TransfersCountNowhereWhicheverLanguageWroteOrReadsThem)
{
    // -40,00 Food and +2 000,00 Salary: the transfers of 300,00, 200,00 and
    // the loan's 500,00 are neither income nor expense.
    const long long net = 200000 - 4000;
    const wxArrayString rows = wxSplit("Food,Salary", ',');
    for (const bool inFrench : {false, true})
    {
        SCOPED_TRACE(inFrench ? "read in French" : "read in English");
        // Held by a pointer so that the catalogue can be left out in the first pass and, when
        // present, lasts through every read of the second.
        std::unique_ptr<testsupport::FrenchCatalogue> french;
        if (inFrench)
            french = std::make_unique<testsupport::FrenchCatalogue>();

        const report::Data byCategory = Report(report::Kind::ByCategory);
        EXPECT_EQ(byCategory.rows, rows);
        EXPECT_EQ(byCategory.columnTotals[0], net);
        // With all accounts read, the transfers' other halves in Savings and Mortgage come into
        // view and must stay out as well.
        EXPECT_EQ(Report(report::Kind::ByCategory, false).rows, rows) << "all accounts";

        const report::Data byThirdParty = Report(report::Kind::ByThirdParty);
        // The label is translated when the comparison runs, so it follows the language of this
        // pass.
        EXPECT_EQ(byThirdParty.rows, wxSplit("Employer,Grocer," + _("Totals"), ','))
            << "no other account listed as a third party";
        EXPECT_EQ(byThirdParty.totalCredits[0] - byThirdParty.totalDebits[0], net);

        // Runs once per language on the same base, so the second pass meets the lines of the
        // first. The exact comparison below also fails if they are doubled.
        budget::GenerateFromLastYear(&year, temp.File("Tallora2024.db"), "Main");
        wxArrayString budgeted;
        for (const budget::Line& line : budget::LoadBudget(&year, "Main"))
            budgeted.Add(line.category);
        EXPECT_EQ(budgeted, rows);
        const report::Data budget = Report(report::Kind::Budget);
        EXPECT_EQ(budget.rows, rows);
        EXPECT_EQ(budget.columnTotals[0], net);
    }
}
