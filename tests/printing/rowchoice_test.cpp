// Which rows a printout or an export covers, and the balances around them,
// over the rows of a current account's list.

#include "printfixture.h"

#include "printing/rowchoice.h"

using namespace printtest;

namespace
{

// "All" sits at index 0 so that a month number indexes its own name directly: 3 gives "March".
wxArrayString MonthLabels()
{
    wxArrayString labels;
    for (const char* name : {"All", "January", "February", "March", "April", "May", "June", "July", "August",
                             "September", "October", "November", "December"})
        labels.push_back(name);
    return labels;
}

// Rows of a January-December year shown in dateMode: January and February
// above March, a "Totals to-date" line among them, "Totals" and "Net" last.
TransactionRows YearRows(int dateMode, bool byAmount)
{
    // Amounts are cents, debit before credit. The figures in the summary lines repeat those of the
    // transactions (1000 + 2500 = 3500 above "Totals to-date"), so a total that also counted
    // summary lines would come out too high and show in the tests.
    std::vector<TransactionRow> rows = {
        Tx(1, "2025-01-10", 1000, 0, "Bakery", dateMode),  Tx(2, "2025-02-03", 0, 50000, "Salary", dateMode),
        Tx(3, "2025-03-01", 2500, 0, "Shop", dateMode),    Tx(4, "2025-03-15", 0, 700, "Refund", dateMode),
        Summary("Totals to-date", 3500, 50700),            Tx(5, "2025-03-31", 12000, 0, "Rent", dateMode),
        Tx(6, "2025-04-02", 300, 0, "Bakery", dateMode),   Summary("Totals", 15800, 50700),
        Summary("Net", 0, 34900)};
    // Only the first seven rows take part, which leaves "Totals" and "Net" at the end. The sort is
    // stable, so the two "Bakery" rows keep their date order. The March rows end up as Refund,
    // Rent, Shop, that is the 15th, the 31st, then the 1st.
    if (byAmount)
    {
        // Sorted by the third party: the months interleave.
        std::stable_sort(rows.begin(), rows.begin() + 7, [](const TransactionRow& a, const TransactionRow& b) {
            return a.cells[5] < b.cells[5];
        });
    }
    TransactionRows model;
    for (TransactionRow& row : rows)
        model.Append(std::move(row));
    return model;
}

// Turns the chosen row positions into something readable in a failure. A summary line has cell 2
// empty, so its label from cell 1 stands in for the date, which is how "Totals to-date" gets into
// the expected list.
std::vector<wxString> Dates(const TransactionRows& rows, const RowChoice& choice)
{
    std::vector<wxString> dates;
    for (long r : choice.rows)
        dates.push_back(rows.Cell(static_cast<std::size_t>(r), 2).empty() ? rows.Cell(static_cast<std::size_t>(r), 1)
                                                                           : rows.Cell(static_cast<std::size_t>(r), 2));
    return dates;
}

} // namespace

// Every case starts from 10000 cents. For March the opening balance is 10000 - 1000 + 50000 =
// 59000, and the closing one 59000 - 14500 + 700 = 45200. Both must stay the same when the rows
// are sorted by third party, so they have to follow the dates and not the positions. June has no
// rows, so it opens and closes on the year's final 44900.
TEST(RowChoice, MonthAllAndSelectionWhateverTheSortAndDateMode)
{
    const wxArrayString labels = MonthLabels();
    struct Case
    {
        const char* name;
        RowRequest::Kind kind;
        int month;
        // Ordinals, not positions: the summary line and the sort both shift rows, so the loop
        // below looks up where each ordinal stands.
        std::vector<long> selected; // by ordinal
        int dateMode;
        bool sorted;
        std::vector<wxString> dates;
        // In the selection case, opening plus credit minus debit does not give the closing
        // balance. The totals cover rows 2 and 5 only, while the closing balance of 45200 also
        // counts rows 3 and 4 in the gap (-2500 and +700).
        long long opening, debit, credit, closing;
        const char* period;
    };
    const Case cases[] = {
        {"all", RowRequest::All, 0, {}, 0, false,
         {"2025-01-10", "2025-02-03", "2025-03-01", "2025-03-15", "Totals to-date", "2025-03-31", "2025-04-02"},
         10000, 15800, 50700, 44900, "2025"},
        {"March", RowRequest::Month, 3, {}, 0, false, {"2025-03-01", "2025-03-15", "2025-03-31"},
         10000 - 1000 + 50000, 14500, 700, 59000 - 14500 + 700, "March 2025"},
        {"March sorted by third party", RowRequest::Month, 3, {}, 0, true,
         {"2025-03-15", "2025-03-31", "2025-03-01"}, 59000, 14500, 700, 45200, "March 2025"},
        {"March DD-MM-YYYY", RowRequest::Month, 3, {}, 1, false, {"2025-03-01", "2025-03-15", "2025-03-31"},
         59000, 14500, 700, 45200, "March 2025"},
        {"March MM-DD-YYYY", RowRequest::Month, 3, {}, 2, false, {"2025-03-01", "2025-03-15", "2025-03-31"},
         59000, 14500, 700, 45200, "March 2025"},
        {"a month without rows", RowRequest::Month, 6, {}, 0, false, {}, 44900, 0, 0, 44900, "June 2025"},
        {"selection with a gap", RowRequest::Selection, 0, {2, 5}, 0, false, {"2025-02-03", "2025-03-31"},
         9000, 12000, 50000, 9000 + 50000 - 2500 + 700 - 12000, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TransactionRows rows = YearRows(c.dateMode, c.sorted);
        RowRequest request;
        request.kind = c.kind;
        request.month = c.month;
        for (long ordinal : c.selected)
            request.selected.push_back(rows.FindOrdinal(wxString::Format("%ld", ordinal)));
        request.dateMode = c.dateMode;
        request.openingCents = 10000;
        request.yearLabel = "2025";
        request.monthLabels = &labels;
        const RowChoice choice =
            ChooseRows(rows, static_cast<long>(rows.Count()), LocateColumns(CurrentCaptions()), request);
        // The expected dates are ISO in every case, whichever dateMode the rows are shown in.
        EXPECT_EQ(Dates(rows, choice), c.dates);
        EXPECT_EQ(choice.openingBalance, c.opening);
        EXPECT_EQ(choice.totalDebit, c.debit);
        EXPECT_EQ(choice.totalCredit, c.credit);
        EXPECT_EQ(choice.closingBalance, c.closing);
        EXPECT_EQ(choice.periodText, c.period);
    }
}

TEST(RowChoice, FiscalYearFromOctoberNamesEachMonthsCalendarYear)
{
    // The first argument is the month the year starts in, the second the last month to offer. When
    // the last comes before the first, the list wraps over December: 10 to 3 gives 10, 11, 12, 1,
    // 2, 3. A last month of 0 offers nothing.
    EXPECT_EQ(MonthsToOffer(10, 3), (std::vector<int>{10, 11, 12, 1, 2, 3}));
    EXPECT_EQ(MonthsToOffer(10, 11), (std::vector<int>{10, 11}));
    EXPECT_EQ(MonthsToOffer(1, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(MonthsToOffer(10, 0).empty());

    const wxArrayString labels = MonthLabels();
    TransactionRows rows;
    rows.Append(Tx(1, "2024-10-05", 1000, 0));
    rows.Append(Tx(2, "2024-12-20", 0, 3000));
    rows.Append(Tx(3, "2025-03-02", 400, 0));
    RowRequest request;
    // openingCents is left unset, and the balances below count from 0.
    request.kind = RowRequest::Month;
    request.yearLabel = "2024-2025";
    request.startMonth = 10;
    request.monthLabels = &labels;
    request.month = 12;
    RowChoice december = ChooseRows(rows, 3, LocateColumns(CurrentCaptions()), request);
    // With a start in October, months 10 to 12 belong to the first year of "2024-2025" and the
    // earlier ones to the second, hence December 2024 but March 2025.
    EXPECT_EQ(december.periodText, "December 2024");
    EXPECT_EQ(december.rows, (std::vector<long>{1}));
    // Only the October debit comes before December: 0 - 1000. By March the December credit has
    // been added: -1000 + 3000 = 2000.
    EXPECT_EQ(december.openingBalance, -1000);
    request.month = 3;
    RowChoice march = ChooseRows(rows, 3, LocateColumns(CurrentCaptions()), request);
    EXPECT_EQ(march.periodText, "March 2025");
    EXPECT_EQ(march.rows, (std::vector<long>{2}));
    EXPECT_EQ(march.openingBalance, 2000);
}

TEST(RowChoice, SecuritiesListGetsItsRowsWithoutBalances)
{
    wxArrayString captions;
    for (const char* caption : {"Ordinal", "Transaction date", "Share name", "Quantity", "Quote", "Operation",
                                "Shares cost", "Fees", "Category", "Rec", "Dividends", "Note"})
        captions.push_back(caption);
    TransactionRows rows;
    rows.Append(TransactionRow({"1", "2025-01-03", "ACME", "10", "12,50", "Buy", "125,00", "1,00", "", "", "", ""}, "1"));
    rows.Append(TransactionRow({"2", "2025-02-03", "ACME", "5", "13,00", "Sell", "65,00", "1,00", "", "", "", ""}, "2"));
    rows.Append(TransactionRow({"3", "2025-02-09", "BETA", "1", "3,00", "Buy", "3,00", "", "", "", "", ""}, "3"));
    RowRequest request;
    request.stocks = true;
    // A non-zero opening amount, so that the zero balances expected below show that it is ignored
    // for securities and not merely missing.
    request.openingCents = 5000;
    request.kind = RowRequest::Selection;
    request.selected = {0, 2};
    RowChoice chosen = ChooseRows(rows, 3, LocateColumns(captions), request);
    EXPECT_EQ(chosen.rows, (std::vector<long>{0, 2}));
    EXPECT_EQ(chosen.openingBalance, 0);
    EXPECT_EQ(chosen.totalDebit, 0);
    EXPECT_EQ(chosen.closingBalance, 0);
    request.kind = RowRequest::Month;
    request.month = 2;
    request.yearLabel = "2025";
    // Choosing by month still works for securities: the two February rows are at positions 1 and
    // 2.
    EXPECT_EQ(ChooseRows(rows, 3, LocateColumns(captions), request).rows, (std::vector<long>{1, 2}));
}

TEST(RowChoice, AmountTextsAndDates)
{
    // Either a comma or a point can mark the decimals, and a point can also group thousands.
    // Blanks around the amount are dropped, but one inside it makes the text unreadable, which
    // gives 0 just as empty text does.
    EXPECT_EQ(CellCents("1.234,56"), 123456);
    EXPECT_EQ(CellCents("1234.56"), 123456);
    EXPECT_EQ(CellCents("-12,00"), -1200);
    EXPECT_EQ(CellCents(""), 0);
    EXPECT_EQ(CellCents("abc"), 0);
    EXPECT_EQ(CellCents(" 12,50 "), 1250);
    EXPECT_EQ(CellCents("1 234,56"), 0);
    // One cent above the largest 64-bit value gives 0 instead of wrapping round to a negative
    // amount; the line below is that largest value itself.
    EXPECT_EQ(CellCents("92233720368547758,08"), 0);
    EXPECT_EQ(CellCents("92233720368547758,07"), 9223372036854775807LL);
    // Mode 1 reads the day first and mode 2 the month first, so both texts name 15 March. A label
    // that is no date gives an empty string, which tells summary lines from transactions.
    EXPECT_EQ(IsoDateOfLabel("15-03-2024", 1), "2024-03-15");
    EXPECT_EQ(IsoDateOfLabel("03-15-2024", 2), "2024-03-15");
    EXPECT_EQ(IsoDateOfLabel("Totals to-date", 0), "");
    EXPECT_EQ(IsoDateOfLabel("Net", 1), "");
}
