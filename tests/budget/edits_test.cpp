// Budgets on real year files: generation from last year's results (one
// GROUP BY, each line with its own sense, expenditures negative, cents
// dropped, technical categories left out), and the editor's line edits with
// the main line following its sub-categories, over budgets stored in either
// form. Other accounts' budgets and the categories' sense rows never change.

#include "dbhelpers.h"
#include "harness.h"
#include "recorder.h"

#include "budget/budget_edits.h"
#include "categories/category_edits.h"
#include "database/renames.h"
#include "foundation/ordinal.h"
#include "reports/report_data.h"

#include <functional>

using namespace budget;
using testsupport::Exec;
using testsupport::Rows;

namespace
{

using Strings = std::vector<std::string>;

// Fixture with a global file, a filled-in last year and an empty current year, each on disk in the
// test's own folder. Last year is kept as a path rather than an open connection, because the
// generator takes it by path; the current year and the global file stay open from SetUp to
// TearDown.
class BudgetFiles : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
        lastYear = temp.File("Tallora2024.db");
        testsupport::MakeYearFile(lastYear);
        testsupport::OpenNewYearBase(year, temp.File("Tallora2025.db"));
    }
    void TearDown() override
    {
        // Both connections are closed here, while the temporary folder that holds their files
        // still exists.
        year.Close();
        global.Close();
    }

    // A transaction of last year as the entry writes it.
    void Row(const wxString& account, const wxString& category, const wxString& sense, long cents)
    {
        wxSQLite3Database db;
        db.Open(lastYear);
        // The amount goes in as positive cents and the direction travels apart in the sense
        // argument, so Row(account, "Tip", "C", 99) is a receipt of 0.99. The ordinal comes from
        // the global file's counter, so rows written through separate connections still get
        // different numbers.
        db.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", GetNewOrdinal(&global), account, "2024-05-01",
                                            "2024-05-01", "Check", "Shop", sense, wxString::Format("%ld", cents),
                                            category, wxString(), wxString(), "0", wxString(), wxString()));
        db.Close();
    }

    // Categorie|Montant|DebitCredit of an account's lines (sense rows: "").
    Strings Stored(const wxString& account)
    {
        // Sorting is on the joined text, not on the category. '|' sorts after letters, spaces and
        // ':', so "Car rental|" comes first, then "Car:Fuel|", then "Car|": a main line lands
        // after its sub-categories, and the line with an empty category comes last. Expected lists
        // must be written in that order.
        wxSQLite3Statement select = year.PrepareStatement(
            "SELECT Categorie || '|' || Montant || '|' || DebitCredit FROM Budget WHERE Compte = ? ORDER BY 1");
        select.Bind(1, account);
        wxSQLite3ResultSet rows = select.ExecuteQuery();
        Strings lines;
        while (rows.NextRow())
            lines.push_back(rows.GetAsString(0).utf8_string());
        return lines;
    }

    // Keeps the order LoadBudget returned, so a comparison checks the ordering as well as the
    // content. The amount here carries no sign; the letter is derived from the expenditure flag,
    // which makes a stored "Rent|-700|D" read as "Rent|700|D".
    static Strings Shown(const std::vector<Line>& lines)
    {
        Strings shown;
        for (const Line& line : lines)
            shown.push_back((line.category + wxString::Format("|%lld|", line.amount) +
                             (line.expenditure ? "D" : "C"))
                                .utf8_string());
        return shown;
    }

    wxSQLite3Database global, year;
    wxString lastYear;
};

} // namespace

TEST_F(BudgetFiles, GeneratedFromLastYearWithTheSenseOfEachFigure)
{
    // The apostrophe, here and in "Kid's:Toys", would break any SQL statement that pasted the name
    // between quotes without escaping it.
    const wxString account = "O'Brien";
    Row(account, "Food", "D", 30000);
    Row(account, "Food", "D", 5000);
    Row(account, "Food:Restaurant", "C", 5000);
    Row(account, "Car", "D", 10000);
    Row(account, "Car rental", "D", 20000);
    Row(account, "Car:Fuel", "D", 5000);
    // 12345.99 must become 12345: cents are cut, not rounded. The same cut turns Small (0.40) and
    // Tip (0.99) into 0, yet each line is kept with the sense its cents had, D and C.
    Row(account, "Big", "D", 1234599);
    Row(account, "Small", "D", 40);
    // Spending and receipt cancel out exactly. The line still exists with 0, and a net of zero is
    // stored as D.
    Row(account, "Zero", "D", 700);
    Row(account, "Zero", "C", 700);
    Row(account, "Tip", "C", 99);
    // No row is filed under "Kid's" itself, so the generator has to create that main line from the
    // sub-category alone, at -15.
    Row(account, "Kid's:Toys", "D", 1500);
    Row(account, "", "D", 2500);
    Row(account, "Gone", "D", 100);
    // Recorded as large receipts so that one slipping through would show up as an extra line of
    // 1000.
    for (const char* technical : {"Update value", "Year-end value", "Grouped credits", "Grouped debits", "Totals",
                                  "Account to account transfer", "Loan management"})
        Row(account, technical, "C", 100000);
    Row("Other", "Food", "D", 999900);
    // Turns the 1.00 row's category into NULL, which differs from the empty category above. The
    // empty one gives a line of -25; had the NULL row been merged into it the figure would be -26,
    // and a line of its own would make thirteen.
    Exec(lastYear, "UPDATE Mouvements SET Categorie = NULL WHERE Categorie = 'Gone'");

    // The categories' sense rows and another account's budget stay as they are.
    wxArrayString list;
    categories::AddCategory(&year, wxString(), "Food", list);
    ASSERT_TRUE(AddLine(&year, "Other", "Rent", -700));
    const Strings senses = Rows(year, "SELECT * FROM Budget WHERE Compte = '' ORDER BY 1");
    // Without at least one sense row, the comparison after the generation would hold for two empty
    // lists and prove nothing.
    ASSERT_FALSE(senses.empty());

    GenerateFromLastYear(&year, lastYear, account);
    EXPECT_EQ(Stored(account), (Strings{"Big|-12345|D", "Car rental|-200|D", "Car:Fuel|-50|D", "Car|-150|D",
                                        "Food:Restaurant|50|C", "Food|-300|D", "Kid's:Toys|-15|D", "Kid's|-15|D",
                                        "Small|0|D", "Tip|0|C", "Zero|0|D", "|-25|D"}));
    // Each sub-category under its own main line, whatever sorts between.
    EXPECT_EQ(Shown(LoadBudget(&year, account)),
              (Strings{"|25|D", "Big|12345|D", "Car|150|D", "Car:Fuel|50|D", "Car rental|200|D", "Food|300|D",
                       "Food:Restaurant|50|C", "Kid's|15|D", "Kid's:Toys|15|D", "Small|0|D", "Tip|0|C",
                       "Zero|0|D"}));
    EXPECT_EQ(Stored("Other"), Strings{"Rent|-700|D"});
    EXPECT_EQ(Rows(year, "SELECT * FROM Budget WHERE Compte = '' ORDER BY 1"), senses);
    // The sense rows sit in the same table under an empty account, and that empty name must not be
    // listed as an account with a budget.
    EXPECT_EQ(AccountsWithBudget(&year), wxSplit("O'Brien,Other", ','));

    // Generated again: replaced, not added to.
    GenerateFromLastYear(&year, lastYear, account);
    EXPECT_EQ(Stored(account).size(), 12u);
}

// The composite is one bank line plus element rows. Counting the elements gives 10 + 30 + 20 = 60
// for Food; counting the bank line too would add the same 50 again under a category of its own.
TEST_F(BudgetFiles, ACompositeCountsOnceThroughItsElementsAsTheReportsCountIt)
{
    {
        wxSQLite3Database last;
        last.Open(lastYear);
        testsupport::YearRecorder record(last, global, 2024);
        record.Row("Main", "2024-05-01", "Check", "Shop", "D", 1000, "Food");
        // Its bank line is filed under "Grouped Foods".
        record.Composite("Main", "2024-05-02", "D", "MARKET-1", {{"Market", 3000, "Food"}, {"Baker", 2000, "Food"}});
        // Pins the premise of the test: if the bank line were filed under Food, the result would
        // no longer tell a skipped line from a counted one.
        ASSERT_EQ(testsupport::Scalar(last, "SELECT Categorie FROM Mouvements WHERE Nature = 'Global'"),
                  "Grouped Foods");
        last.Close();
    }
    GenerateFromLastYear(&year, lastYear, "Main");
    EXPECT_EQ(Stored("Main"), Strings{"Food|-60|D"});

    // The budget report shows the lines the editor shows.
    report::Request request;
    request.kind = report::Kind::Budget;
    request.budgetAccount = "Main";
    request.startYear = request.endYear = 2025;
    const report::Data data = report::Generate(&year, request);
    EXPECT_EQ(data.rows, wxArrayString(1, "Food"));
    // The report gives the signed amount, unlike LoadBudget, which gives the size and the sense
    // separately.
    EXPECT_EQ(data.budget, std::vector<long long>{-60});
}

// Each step starts from the files the previous one left, so the order of the steps matters and an
// early failure carries into the later ones.
TEST_F(BudgetFiles, MainLinesFollowTheirSubCategoriesMovedRenamedOrDeleted)
{
    wxArrayString list;
    for (const char* path : {"Food:Bread", "Food:Snacks", "Leisure:Cinema", "Rent"})
    {
        const wxString text = path;
        // AddCategory takes the parent and the name apart: "Food:Bread" becomes "Food" and
        // "Bread", while "Rent" goes in with an empty parent. The list of paths added so far grows
        // with each turn and is handed to the next call.
        categories::AddCategory(&year, text.Contains(":") ? text.BeforeFirst(':') : wxString(),
                                text.Contains(":") ? text.AfterFirst(':') : text, list);
        list.Add(text);
    }
    // A category rename is not tied to one account, so two accounts with identical lines show that
    // each group's sum is redone per account: a sum mixing them would give Food -200 instead of
    // -100 after the first step.
    for (const char* account : {"Main", "Joint"})
    {
        ASSERT_TRUE(AddLine(&year, account, "Food:Bread", -100));
        ASSERT_TRUE(AddLine(&year, account, "Food:Snacks", -50));
        ASSERT_TRUE(AddLine(&year, account, "Leisure:Cinema", -30));
        ASSERT_TRUE(AddLine(&year, account, "Rent", -700));
    }
    ASSERT_EQ(Stored("Main"), (Strings{"Food:Bread|-100|D", "Food:Snacks|-50|D", "Food|-150|D",
                                       "Leisure:Cinema|-30|D", "Leisure|-30|D", "Rent|-700|D"}));
    wxArrayString files;
    files.Add(temp.File("Tallora.db"));
    files.Add(temp.File("Tallora2025.db"));
    struct Step
    {
        const char *oldName, *newName, *mode;
        Strings lines; // of each account afterwards
    };
    // Moving Snacks takes 50 from Food (150 to 100) and gives it to Leisure (30 to 80); the two
    // renames change names and no amount. In the last step Rent had -700 typed on itself, but once
    // it has a sub-category its own figure gives way to the sum, -100, while the emptied Food
    // stays as a line of 0.
    const Step steps[] = {
        {"Food:Snacks", "Leisure:Snacks", "Move",
         {"Food:Bread|-100|D", "Food|-100|D", "Leisure:Cinema|-30|D", "Leisure:Snacks|-50|D", "Leisure|-80|D",
          "Rent|-700|D"}},
        {"Leisure:Snacks", "Leisure:Crisps", "Rename",
         {"Food:Bread|-100|D", "Food|-100|D", "Leisure:Cinema|-30|D", "Leisure:Crisps|-50|D", "Leisure|-80|D",
          "Rent|-700|D"}},
        {"Leisure", "Fun", "Rename",
         {"Food:Bread|-100|D", "Food|-100|D", "Fun:Cinema|-30|D", "Fun:Crisps|-50|D", "Fun|-80|D", "Rent|-700|D"}},
        // The last sub-category leaves: nothing is left in its group.
        {"Food:Bread", "Rent:Bread", "Move",
         {"Food|0|D", "Fun:Cinema|-30|D", "Fun:Crisps|-50|D", "Fun|-80|D", "Rent:Bread|-100|D", "Rent|-100|D"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.oldName);
        // The rename works on the files by path, so the fixture's connection is closed around it
        // and reopened to read the result.
        year.Close();
        ASSERT_EQ(RenameInEveryYear(files, "Categories", "Categorie", step.oldName, step.newName, step.mode),
                  RenameOutcome::Done);
        year.Open(temp.File("Tallora2025.db"));
        EXPECT_EQ(Stored("Main"), step.lines);
        EXPECT_EQ(Stored("Joint"), step.lines);
    }
    // A deleted sub-category leaves its main line the sum of the others.
    categories::DeleteCategory(&year, "Fun:Crisps", wxArrayString());
    // Fun falls from -80 to -30 once Crisps' 50 is gone.
    EXPECT_EQ(Stored("Main"),
              (Strings{"Food|0|D", "Fun:Cinema|-30|D", "Fun|-30|D", "Rent:Bread|-100|D", "Rent|-100|D"}));
}

TEST_F(BudgetFiles, AFailingLastYearChangesNothing)
{
    ASSERT_TRUE(AddLine(&year, "Main", "Food", -100));
    // Taken before the first failure and compared after both, so a budget line deleted ahead of
    // the failing read would be noticed.
    const Strings before = Rows(year, "SELECT * FROM Budget ORDER BY 1, 4");
    // A file without Mouvements, then no file at all (never created).
    Exec(lastYear, "DROP TABLE Mouvements");
    EXPECT_THROW(GenerateFromLastYear(&year, lastYear, "Main"), wxSQLite3Exception);
    EXPECT_THROW(GenerateFromLastYear(&year, temp.File("Tallora2023.db"), "Main"), wxSQLite3Exception);
    // SQLite creates a missing database file when it opens or attaches one by default, so a mere
    // attempt to read last year could leave an empty year file behind.
    EXPECT_FALSE(wxFileExists(temp.File("Tallora2023.db")));
    EXPECT_EQ(Rows(year, "SELECT * FROM Budget ORDER BY 1, 4"), before);
}

TEST_F(BudgetFiles, LineEditsKeepTheMainLineOnItsGroupsSum)
{
    // One edit and its expected result. The stored lines name few main lines, since AddLine
    // creates them: "Food:Market|-500|D" also yields Food at -500.
    struct Case
    {
        const char* what;
        Strings stored;                       // Categorie|Montant|DebitCredit written first
        bool positiveForm;                    // stored as the former generator did (absolute values)
        std::function<void(wxSQLite3Database*)> action;
        Strings after;                        // as LoadBudget reads them
    };
    const wxString a = "Main";
    // The main line is recomputed from its sub-categories, then its sense is taken from the total:
    // -300 and +100 give 200 D, and a lone +250 gives 250 C. In the absolute form 300 and 200 must
    // be read as expenditures through their letter, so changing Market to -400 gives 600 D. A main
    // line without sub-categories keeps the figure set on it.
    const std::vector<Case> cases = {
        {"sub-category modified", {"Food:Market|-500|D"}, false,
         [&](wxSQLite3Database* db) { SetLine(db, a, "Food:Market", -300); },
         {"Food|300|D", "Food:Market|300|D"}},
        {"either form, sub-category modified", {"Food:Market|-300|D", "Food:Rest|-200|D"}, true,
         [&](wxSQLite3Database* db) { SetLine(db, a, "Food:Market", -400); },
         {"Food|600|D", "Food:Market|400|D", "Food:Rest|200|D"}},
        {"either form, sub-category deleted", {"Food:Market|-300|D", "Food:Rest|-200|D"}, true,
         [&](wxSQLite3Database* db) { DeleteLine(db, a, "Food:Rest"); }, {"Food|300|D", "Food:Market|300|D"}},
        {"mixed senses: the main line follows the sum's sign", {"Food:Market|-300|D"}, false,
         [&](wxSQLite3Database* db) { AddLine(db, a, "Food:Refund", 100); },
         {"Food|200|D", "Food:Market|300|D", "Food:Refund|100|C"}},
        {"a receipt group", {"Food:Market|-100|D"}, false,
         [&](wxSQLite3Database* db) { SetLine(db, a, "Food:Market", 250); }, {"Food|250|C", "Food:Market|250|C"}},
        {"sub-category added without its main line", {}, false,
         [&](wxSQLite3Database* db) { AddLine(db, a, "Food:Restaurant", -50); },
         {"Food|50|D", "Food:Restaurant|50|D"}},
        {"Car rental is not Car:Fuel's main line", {"Car|-100|D", "Car rental|-200|D", "Car:Fuel|-100|D"}, false,
         [&](wxSQLite3Database* db) { SetLine(db, a, "Car:Fuel", -80); },
         {"Car|80|D", "Car:Fuel|80|D", "Car rental|200|D"}},
        {"last sub-category deleted", {"Tax:Local|-40|D"}, false,
         [&](wxSQLite3Database* db) { DeleteLine(db, a, "Tax:Local"); }, {"Tax|0|D"}},
        {"whole group deleted, the next group kept", {"Car:Fuel|-80|D", "Car rental|-200|D"}, false,
         [&](wxSQLite3Database* db) { DeleteGroup(db, a, "Car"); }, {"Car rental|200|D"}},
        {"a category already there is not added", {"Rent|-700|D"}, false,
         [&](wxSQLite3Database* db) { EXPECT_FALSE(AddLine(db, a, "Rent", -1)); }, {"Rent|700|D"}},
        {"a main line alone", {"Rent|-700|D"}, false, [&](wxSQLite3Database* db) { SetLine(db, a, "Rent", 650); },
         {"Rent|650|C"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Sense rows have an empty account and survive the reset; lines of both real accounts are
        // cleared between cases.
        Exec(year, "DELETE FROM Budget WHERE Compte <> ''");
        for (const std::string& line : c.stored)
        {
            const wxArrayString parts = wxSplit(wxString::FromUTF8(line), '|');
            long long value = 0;
            parts[1].ToLongLong(&value);
            // The third part of the text isn't used: AddLine derives the sense from the amount's
            // sign.
            ASSERT_TRUE(AddLine(&year, a, parts[0], value));
        }
        // The same category under another account, so an edit that forgot to filter on the account
        // would alter it.
        ASSERT_TRUE(AddLine(&year, "Other", "Food:Market", -999));
        if (c.positiveForm)
            Exec(year, "UPDATE Budget SET Montant = ABS(Montant)");
        // Must come after the change to absolute values, which has no account filter and so may
        // touch the sense rows as well.
        const Strings senses = Rows(year, "SELECT * FROM Budget WHERE Compte = '' ORDER BY 1");
        c.action(&year);
        EXPECT_EQ(Shown(LoadBudget(&year, a)), c.after);
        EXPECT_EQ(Shown(LoadBudget(&year, "Other")), (Strings{"Food|999|D", "Food:Market|999|D"}));
        EXPECT_EQ(Rows(year, "SELECT * FROM Budget WHERE Compte = '' ORDER BY 1"), senses);
    }

    // An empty account is no budget: nothing is written for it.
    EXPECT_FALSE(AddLine(&year, wxString(), "Food", -1));
    // SetLine and DeleteGroup are called without a result to check; the empty budget read back
    // below is the evidence that they wrote nothing.
    SetLine(&year, wxString(), "Food", 5);
    DeleteGroup(&year, wxString(), "Food");
    EXPECT_TRUE(LoadBudget(&year, wxString()).empty());
}

// RAISE(ABORT) undoes the statement that failed but keeps earlier ones of the same transaction, so
// the sub-category's change disappears only if the edit itself rolls back.
TEST_F(BudgetFiles, AFailedEditLeavesEveryRow)
{
    // Creates Food along with Food:Market before the trigger exists. The later edits therefore
    // have to update Food rather than insert it, which is what sets the trigger off.
    ASSERT_TRUE(AddLine(&year, "Main", "Food:Market", -300));
    const Strings before = Rows(year, "SELECT * FROM Budget ORDER BY 1, 4");
    // The main line's update fails once the line itself is written.
    year.ExecuteUpdate("CREATE TRIGGER NoMain BEFORE UPDATE ON Budget WHEN NEW.Categorie = 'Food' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(SetLine(&year, "Main", "Food:Market", -100), wxSQLite3Exception);
    EXPECT_THROW(DeleteLine(&year, "Main", "Food:Market"), wxSQLite3Exception);
    EXPECT_THROW(AddLine(&year, "Main", "Food:Rest", -5), wxSQLite3Exception);
    EXPECT_EQ(Rows(year, "SELECT * FROM Budget ORDER BY 1, 4"), before);
}
