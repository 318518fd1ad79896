// The query engine on real year files: periods over several years (gaps,
// more than ten files, fiscal years from September), every criterion bound,
// composite elements, and nothing written, created or left attached.

#include "books.h"

#include "accounts/group_edits.h"
#include "accounts/group_rows.h"
#include "query/query_engine.h"
#include "view/columnsets.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>

using namespace query;
using querytest::Books;

namespace
{

// Decodes the literals as UTF-8 explicitly, so accented names do not depend on the machine's
// locale.
wxArrayString Arr(std::initializer_list<const char*> names)
{
    wxArrayString list;
    for (const char* name : names)
        list.Add(wxString::FromUTF8(name));
    return list;
}

// Flattens each row to "date account third-party amount" with the amount as a plain count of
// cents, e.g. "2014-03-05 Main Employer 201400". Row order is kept, so comparing two summaries
// checks the sort order as well as the content.
std::vector<wxString> Summary(const Movements& rows)
{
    std::vector<wxString> lines;
    for (const Movement& row : rows)
        lines.push_back(row.Text(Movement::dateOperation) + " " + row.Text(Movement::compte) + " " +
                        row.Text(Movement::tier) + " " + wxString::Format("%ld", row.montant));
    return lines;
}

// Runs both steps of a query: criteria and period become a bound WHERE, which is then run over the
// files. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
// value; after a failed build the query therefore still runs. Leaving the period out sets no
// dates, so the criteria alone choose the rows.
Movements Query(const wxArrayString& files, const Criteria& criteria, const Period& period = Period())
{
    BoundWhere where;
    EXPECT_TRUE(BuildWhere(criteria, period, &where));
    return RunQuery(files, where, true);
}

// Adds nothing to its base; it gives the tests that need year files a suite of their own, while
// the QueryHelpers tests below work on plain values.
class QueryYears : public testsupport::DataFolderTest
{
};

} // namespace

TEST_F(QueryYears, PeriodsOverCalendarYearsWithAGapAndTwelveFiles)
{
    Books books(temp);
    // 2013 to 2025 without 2016: twelve year files.
    for (int year = 2013; year <= 2025; ++year)
    {
        // 2016 gets neither a file nor rows, which makes the gap that the range checks below must
        // step over.
        if (year == 2016)
            continue;
        const wxString label = wxString::Format("%d", year);
        books.AddYear(label);
        books.AddAccount(label, "Main");
        // December is added before March, so the order of insertion is not the order of dates. The
        // salary is 100 times the year, so each amount tells which file its row came from: 2014
        // gives 201400.
        books.AddRow(label, "Main", label + "-12-20", "D", 300, "Shop");
        books.AddRow(label, "Main", label + "-03-05", "C", 100 * year, "Employer", "Salary");
    }
    // Taken after the last row is added and before the first query, so that any difference at the
    // end of the test comes from the queries.
    const auto before = books.Dump();
    const wxArrayString all = books.Files();
    ASSERT_EQ(all.size(), 13u); // the global file and twelve years

    Criteria shop;
    shop.tiers.Add("Shop");
    // "All years" over twelve files, merged by date.
    const Movements rows = Query(all, shop, AllYearsPeriod(all, 1, 12));
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows.front().Text(Movement::dateOperation), "2013-12-20");
    EXPECT_EQ(rows.back().Text(Movement::dateOperation), "2025-12-20");
    // Dates written year-month-day sort as text in calendar order. The comparison is strict
    // because each year has one Shop row, so no two dates are equal.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1].Bytes(Movement::dateOperation), rows[i].Bytes(Movement::dateOperation));

    // Between two dates across the missing year: skipped, never created.
    const wxArrayString range = FilesOfRange(all, "2015-11-15", "2017-02-10", 1);
    // Stops the test here on a wrong count, since the next lines index both entries.
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[0], books.File("2015"));
    EXPECT_EQ(range[1], books.File("2017"));
    Criteria salary;
    salary.categories.Add("Salary");
    // Both files are searched, yet their salaries fall outside the dates: 2015-03-05 is before the
    // start and 2017-03-05 after the end. Choosing the files is thus not enough; the period must
    // also filter the rows inside them.
    const Movements between = Query(range, salary, Period{"2015-11-15", "2017-02-10"});
    EXPECT_TRUE(between.empty());
    const Movements spring = Query(FilesOfRange(all, "2014-01-01", "2015-12-31", 1), salary,
                                   Period{"2014-01-01", "2015-12-31"});
    EXPECT_EQ(Summary(spring), (std::vector<wxString>{"2014-03-05 Main Employer 201400",
                                                       "2015-03-05 Main Employer 201500"}));
    // A start before the first file: the years without a file are skipped.
    EXPECT_EQ(FilesOfRange(all, "2009-06-01", "2013-12-31", 1), wxArrayString(1, books.File("2013")));

    // "Current" in the open year 2025: whole year, March, December.
    struct Case
    {
        int month;
        std::size_t rows;
    };
    for (const Case& c : {Case{0, 2}, Case{-1, 2}, Case{3, 1}, Case{12, 1}, Case{6, 0}})
    {
        Criteria any;
        // Every row of the file is on this account, so the month alone decides the count.
        any.accounts.Add("Main");
        const Period period = CurrentPeriod("2025", false, c.month, 2025, 2025, 1, 12);
        EXPECT_EQ(Query(wxArrayString(1, books.File("2025")), any, period).size(), c.rows) << c.month;
    }
    // The end is a text bound and not a real day: "2025-13-00" sorts after "2025-12-31" and before
    // any date of 2026. Parsing it as a date would fail.
    EXPECT_EQ(CurrentPeriod("2025", false, 12, 2025, 2025, 1, 12).end, "2025-13-00");

    // The same files, unchanged, and no file made.
    EXPECT_EQ(books.Dump(), before);
    EXPECT_EQ(books.Files(), all);
}

TEST_F(QueryYears, FiscalYearsFromSeptember)
{
    Books books(temp);
    for (const wxString label : {"2023-2024", "2024-2025"})
    {
        books.AddYear(label);
        books.AddAccount(label, "Main");
    }
    // The first row belongs to the year that ends in August 2024, the other two to the next one,
    // although two of the three dates fall in calendar 2024.
    books.AddRow("2023-2024", "Main", "2024-03-10", "D", 500, "Baker");
    books.AddRow("2024-2025", "Main", "2024-10-02", "D", 700, "Baker");
    books.AddRow("2024-2025", "Main", "2025-07-30", "D", 900, "Baker");
    const auto before = books.Dump();
    const wxArrayString all = books.Files();

    // With years starting in month 9, March 2024 still belongs to the year begun in 2023, while
    // October 2024 opens the one named 2024.
    EXPECT_EQ(FiscalYearOfDay("2024-03-01", 9), 2023);
    EXPECT_EQ(FiscalYearOfDay("2024-10-31", 9), 2024);
    // Start before the first file's fiscal start: no 2022-2023 file made.
    const wxArrayString files = FilesOfRange(all, "2023-05-01", "2025-07-31", 9);
    ASSERT_EQ(files.size(), 2u);
    Criteria baker;
    baker.tiers.Add("Baker");
    // The period crosses the change of fiscal year, so one row comes from each file; the row of
    // 2025-07-30 lies past the end and is left out.
    EXPECT_EQ(Summary(Query(files, baker, Period{"2024-03-01", "2024-10-31"})),
              (std::vector<wxString>{"2024-03-10 Main Baker 500", "2024-10-02 Main Baker 700"}));
    const Period allYears = AllYearsPeriod(all, 9, 8);
    // Day 00 sorts before the first of the month and day 32 after the thirty-first, so these text
    // bounds take in whole months whatever their length.
    EXPECT_EQ(allYears.start, "2023-09-00");
    EXPECT_EQ(allYears.end, "2025-08-32");
    EXPECT_EQ(Query(all, baker, allYears).size(), 3u);

    // "Current" on 2024-2025: January falls in 2025, October in 2024.
    EXPECT_EQ(CurrentPeriod("2024-2025", true, 1, 2024, 2025, 9, 8).start, "2025-01-00");
    EXPECT_EQ(CurrentPeriod("2024-2025", true, 10, 2024, 2025, 9, 8).end, "2024-10-32");
    EXPECT_EQ(CurrentPeriod("2024-2025", true, 0, 2024, 2025, 9, 8).end, "2025-08-32");

    EXPECT_EQ(books.Dump(), before);
    EXPECT_EQ(books.Files(), all);
}

TEST_F(QueryYears, CriteriaAreBoundAndGroupsAndElementsFound)
{
    Books books(temp);
    books.AddYear("2025");
    for (const wxString name : {"O'Brien Savings", "Acc *T", "Checking A"})
        books.AddAccount("2025", name);
    books.AddCategory("2025", "", "Transport");
    books.AddCategory("2025", "Transport", "Train");
    books.AddRow("2025", "O'Brien Savings", "2025-01-10", "D", 1250, "L'Épicerie", "Food", "", "rent of May");
    // "reset" is there for the pattern "re*t": it begins with "re" and ends with "t", whereas
    // "rent of May" above ends otherwise and must not be found.
    books.AddRow("2025", "Acc *T", "2025-01-11", "C", 1250, "*T shop", "Food", "r", "reset");
    books.AddRow("2025", "Checking A", "2025-01-12", "D", 999, "St. Anne Pharmacy", "Transport:Train", "", "50%");
    // One composite transaction: the Global line of 5000 is the bank's, and the two Detail lines
    // of 2000 and 3000 are its elements. The note "axb" must not answer a search for "a_b", which
    // shows that the underscore is taken literally.
    books.AddRow("2025", "Checking A", "2025-01-13", "D", 5000, "Grouped debits", "Grouped debits", "", "a_b", "Check", "Global");
    books.AddRow("2025", "Checking A", "2025-01-13", "D", 2000, "Garage", "Car", "", "axb", "Check", "Detail");
    books.AddRow("2025", "Checking A", "2025-01-13", "D", 3000, "Garage", "Tax", "", "a_b", "Check", "Detail");
    books.AddGroupRows("2025", accounts::GroupThirdParties, "Health", wxArrayString(1, "St. Anne Pharmacy"));
    // Notes in any case, of an amount no other criterion below meets.
    books.AddRow("2025", "O'Brien Savings", "2025-01-14", "D", 2500, wxString::FromUTF8("Hôtel"), "Leisure", "",
                 wxString::FromUTF8("Séjour de l'Été"));
    books.AddRow("2025", "O'Brien Savings", "2025-01-15", "C", 2500, "Bistro", "Leisure", "",
                 wxString::FromUTF8("Café du coin"));
    // A member as older files hold it: the sub-category's colon as a point.
    books.AddCategory("2025", "Transport", "Train");
    books.AddGroupRows("2025", accounts::GroupCategories, "Travel", wxArrayString(1, "Transport.Train"));
    const wxArrayString files(1, books.File("2025"));

    const CriteriaLists lists = LoadCriteriaLists(files);
    Criteria health, travel;
    // The category list is passed for the category group alone. There the point of
    // "Transport.Train" becomes a colon, while the point in "St. Anne Pharmacy" is part of the
    // name and must stay.
    health.tiers = accounts::GroupMembers(lists.tierGroups, "Health");
    travel.categories = accounts::GroupMembers(lists.categoryGroups, "Travel", &lists.categories);
    EXPECT_EQ(health.tiers, wxArrayString(1, "St. Anne Pharmacy"));
    EXPECT_EQ(travel.categories, wxArrayString(1, "Transport:Train"));

    struct Case
    {
        const char* what;
        Criteria criteria;
        std::vector<wxString> tiers; // of the rows found, in date order
    };
    // Starts each case from default criteria, so a case sets just the fields it is about and
    // nothing carries over from the one before.
    const auto with = [](auto set) {
        Criteria c;
        set(c);
        return c;
    };
    // Both comparisons are strict: below 1250 leaves just the 999 row, and above 2500 finds 5000
    // and 3000 but neither row of exactly 2500. For reconciled, 1 asks for yes and 2 for no; the
    // "no" case adds an amount to narrow the result to one row.
    const std::vector<Case> cases = {
        {"apostrophes", with([](Criteria& c) { c.accounts.Add("O'Brien Savings"); c.tiers.Add("L'Épicerie"); }),
         {"L'Épicerie"}},
        {"account named *T", with([](Criteria& c) { c.accounts.Add("Acc *T"); c.tiers.Add("*T shop"); }), {"*T shop"}},
        {"note rent", with([](Criteria& c) { c.note = "rent"; }), {"L'Épicerie"}},
        {"note re*t", with([](Criteria& c) { c.note = "re*t"; }), {"*T shop"}},
        {"note 50%", with([](Criteria& c) { c.note = "50%"; }), {"St. Anne Pharmacy"}},
        {"note a_b", with([](Criteria& c) { c.note = "a_b"; }), {"Grouped debits", "Garage"}},
        {"amount =", with([](Criteria& c) { c.amountCents = "1250"; c.amountOperator = "="; }),
         {"L'Épicerie", "*T shop"}},
        // An amount is its size: a minus sign finds debits and credits alike.
        {"amount = -12,50", with([](Criteria& c) { c.amountCents = "-1250"; c.amountOperator = "="; }),
         {"L'Épicerie", "*T shop"}},
        // The case of every letter, accented ones included, does not count.
        {"note l'été", with([](Criteria& c) { c.note = wxString::FromUTF8("l'été"); }), {wxString::FromUTF8("Hôtel")}},
        {"note CAFÉ", with([](Criteria& c) { c.note = wxString::FromUTF8("CAFÉ"); }), {"Bistro"}},
        {"note SÉJOUR*ÉTÉ", with([](Criteria& c) { c.note = wxString::FromUTF8("SÉJOUR*ÉTÉ"); }),
         {wxString::FromUTF8("Hôtel")}},
        {"amount <", with([](Criteria& c) { c.amountCents = "1250"; c.amountOperator = "<"; }), {"St. Anne Pharmacy"}},
        {"amount >", with([](Criteria& c) { c.amountCents = "2500"; c.amountOperator = ">"; }),
         {"Grouped debits", "Garage"}},
        {"reconciled yes", with([](Criteria& c) { c.reconciled = 1; }), {"*T shop"}},
        {"reconciled no", with([](Criteria& c) { c.reconciled = 2; c.amountCents = "1250"; c.amountOperator = "="; }),
         {"L'Épicerie"}},
        {"third-party group with a point", health, {"St. Anne Pharmacy"}},
        {"category group", travel, {"St. Anne Pharmacy"}},
        {"elements", with([](Criteria& c) { c.tiers.Add("Garage"); }), {"Garage", "Garage"}},
    };
    for (const Case& c : cases)
    {
        std::vector<wxString> tiers;
        for (const Movement& row : Query(files, c.criteria))
            tiers.push_back(row.Text(Movement::tier));
        // Both sides are sorted, so the order of the rows does not count here, but their number
        // does: the "elements" case must find Garage twice.
        std::sort(tiers.begin(), tiers.end());
        std::vector<wxString> expected = c.tiers;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(tiers, expected) << c.what;
    }

    // A pasted injection is no amount: nothing is built.
    Criteria pasted;
    pasted.amountCents = "1' OR '1'='1";
    pasted.amountOperator = "=";
    BoundWhere where;
    EXPECT_FALSE(BuildWhere(pasted, Period(), &where));
    pasted.amountCents = "1250";
    // The amount is valid again, so the refusal now comes from the operator. SQL cannot bind an
    // operator as a value, so it has to be checked before it enters the text of the statement.
    pasted.amountOperator = "= 1 OR 1";
    EXPECT_FALSE(BuildWhere(pasted, Period(), &where));

    // Elements are listed and totalled; the bank line stays greyed outside.
    Criteria checkingA;
    checkingA.accounts.Add("Checking A");
    const Movements rows = Query(files, checkingA);
    FillRequest request;
    request.listMode = true;
    request.comma = true;
    // Starts false, so the true expected below must have been written by the fill through the
    // pointer in the outputs.
    bool greyed = false;
    FillOutputs out;
    out.greyedShown = &greyed;
    // Windows are created with new and not deleted here: Destroy on the frame also disposes of its
    // child list, which is why the list is held by reference.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "list");
    TransactionList& list = *new TransactionList(frame, wxID_ANY);
    FillTransactionList(&list, rows, request, out);
    EXPECT_TRUE(greyed);
    // Four rows, then Totals: 9,99 + 20,00 + 30,00 (the bank line's 50,00 left
    // out), and the count of the same three rows.
    ASSERT_EQ(list.RowCount(), 5);
    EXPECT_EQ(list.Cell(4, colDebit), "59,99");
    EXPECT_EQ(list.Cell(4, colOperation), "Transactions: 3");
    frame->Destroy();

    // The account type comes from the period's files; only type columns go to SQL.
    EXPECT_EQ(AccountType(files, "O'Brien Savings"), "Checking");
    // An account that the files do not hold gives an empty type, not an error.
    EXPECT_EQ(AccountType(files, "Elsewhere"), "");
    EXPECT_FALSE(InstrumentsOfType(files, "Checking").empty());
    EXPECT_TRUE(InstrumentsOfType(files, "Display='Y' OR 1").empty());
    EXPECT_TRUE(InstrumentsOfType(files, "").empty());
}

TEST(QueryHelpers, SimilarNamesKeys)
{
    // The table shows the key's forms: a short first word such as "The", "Dr" or "Les" is dropped,
    // "Garage Dupont" keeps its first word, a name starting with a number stays whole, and a
    // leading space gives an empty key.
    const struct
    {
        const char* name;
        const char* key;
    } keys[] = {{"The Corner Shop", "corner shop"}, {"Dr Lambert", "lambert"},      {"Garage Dupont", "garage"},
                {"Les Jardins Verts", "jardins verts"}, {"12 Rue Haute", "12 rue haute"}, {"Solo", "solo"},
                {" Blank", ""}};
    for (const auto& k : keys)
        EXPECT_EQ(SimilarKey(wxString::FromUTF8(k.name)), wxString::FromUTF8(k.key)) << k.name;

    wxArrayString list;
    for (const char* name : {"Dr Lambert", "Garage Lambert", "Garage Dupont", "The Corner Shop", "Corner shop bis"})
        list.Add(name);
    // Starts at a value that is neither an index nor -1, so the check for 0 proves that the call
    // has set it.
    int at = -2;
    EXPECT_EQ(SimilarNames(list, "Dr Lambert", &at), Arr({"Dr Lambert", "Garage Lambert"}));
    EXPECT_EQ(at, 0);
    // The key "corner shop" also finds "Corner shop bis", so case does not count.
    EXPECT_EQ(SimilarNames(list, "The Corner Shop", &at), Arr({"The Corner Shop", "Corner shop bis"}));
    // An empty key narrows nothing: the whole list comes back, and the position is -1 because the
    // name is not in it.
    EXPECT_EQ(SimilarNames(list, " Blank", &at).size(), list.size());
    EXPECT_EQ(at, -1);
}

TEST(QueryHelpers, NotePatternsAndTotals)
{
    // Without a star the text may stand anywhere in the note. With one, the star becomes "%" and
    // no outer wildcards are added, so the pattern must fit the whole note. A typed "%" or "_" is
    // escaped to stand for itself.
    EXPECT_EQ(NotePattern("rent"), "%rent%");
    EXPECT_EQ(NotePattern("re*t"), "re%t");
    EXPECT_EQ(NotePattern("50%"), "%50\\%%");
    EXPECT_EQ(NotePattern("a_b"), "%a\\_b%");

    TransactionRows rows;
    const auto row = [&](const char* date, const char* debit, const char* credit) {
        std::vector<wxString> cells(11);
        cells[colDate] = date;
        cells[colDebit] = debit;
        cells[colCredit] = credit;
        rows.Append(TransactionRow(cells));
    };
    row("2025-01-01", "12,50", "");
    // A decimal point here and a comma in the row above: both spellings must be read.
    row("2025-01-02", "", "20.00");
    row("2025-01-03", "", "");
    // The Totals and Net rows are passed to the sum like the others but must be skipped; counted,
    // they would give 2500 and 4750 instead of 1250 and 2000.
    row("Totals", "12,50", "20,00");
    row("Net", "", "7,50");
    long debits = -1, credits = -1;
    TotalizeRows(rows, {0, 1, 2, 3, 4}, &debits, &credits);
    EXPECT_EQ(debits, 1250);
    EXPECT_EQ(credits, 2000);
    EXPECT_EQ(TotalText(debits - credits), "-7,50");
    // Under one unit the whole part is 0 and carries no sign, so the minus must be written
    // separately.
    EXPECT_EQ(TotalText(-50), "-0,50");
    EXPECT_EQ(TotalText(0), "0,00");
}

TEST(QueryHelpers, ExportPathAndText)
{
    EXPECT_EQ(XlsPath("report"), "report.XLS");
    // The match on ".XLS" is case-sensitive and not tied to the end: lower-case ".xls" still gets
    // the suffix, while "report.XLS.old" is left as it is.
    EXPECT_EQ(XlsPath("report.xls"), "report.xls.XLS");
    EXPECT_EQ(XlsPath("report.XLS.old"), "report.XLS.old");

    TransactionRows rows;
    std::vector<wxString> cells(3);
    cells[0] = "1";
    cells[1] = wxString::FromUTF8("Café");
    cells[2] = "a;b";
    rows.Append(TransactionRow(cells));
    // The same vector is refilled for the second row; the expected text relies on the first row
    // having kept its own values.
    cells[0] = "2";
    cells[1] = "=cmd";
    cells[2] = "-12,50";
    rows.Append(TransactionRow(cells));
    const wxArrayString captions = Arr({"Ordinal", "Third party", "Note"});
    // A ';' stays in its field, a formula is shown as text, an amount stays a number.
    EXPECT_EQ(ExportText(captions, rows),
              wxString::FromUTF8("Ordinal;Third party;Note\n1;Café;\"a;b\"\n2;'=cmd;-12,50\n"));
    // With no rows the caption line is still written, with its line end.
    EXPECT_EQ(ExportText(captions, TransactionRows()), "Ordinal;Third party;Note\n");
}
