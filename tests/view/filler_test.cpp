// The column sets and the list filler, on prepared rows; no painting.

#include "harness.h"

#include "foundation/dates.h"
#include "view/columnsets.h"
#include "view/filler.h"
#include "view/listsort.h"

#include <wx/frame.h>

#include <algorithm>

namespace
{

// Both dates get the same value, and the account and tier are fixed; a test that needs others sets
// the field afterwards. The direction of the amount comes from `sense`, D for debit or C for
// credit, not from a minus sign on `cents`.
Movement Row(const wxString& ordinal, const wxString& date, const wxString& instrument, const wxString& sense,
             long cents, const wxString& mark = wxString(), const wxString& note = wxString(),
             const wxString& nature = wxString(), const wxString& category = "Food")
{
    Movement m;
    m.Set({{Movement::ordinal, ordinal},
           {Movement::compte, "Current"},
           {Movement::dateComptabilisation, date},
           {Movement::dateOperation, date},
           {Movement::instrument, instrument},
           {Movement::tier, "Shop"},
           {Movement::debitCredit, sense},
           {Movement::categorie, category},
           {Movement::rapprochement, mark},
           {Movement::note, note},
           {Movement::nature, nature}});
    m.montant = cents;
    return m;
}

// The request is shared by the fills of a test, so a changed setting such as display or listMode
// stays in force for the next fill until the test sets it back.
class FillerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame owns the list as its child window, so destroying the frame in TearDown also
        // frees the list.
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(1000, 600));
        list = new TransactionList(frame, 10077, wxDefaultPosition, wxSize(1000, 580));
        ListHeaderCC(list, false, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // A fixed today decides which rows are past and which are future, so the results do not
        // depend on the clock.
        request.today = "2025-03-12";
        request.pastColourEven = wxColour(220, 255, 220);
        request.pastColourOdd = wxColour(140, 240, 140);
        request.futureColourA = wxColour(220, 255, 255);
        request.futureColourB = wxColour(145, 215, 250);
        // The outputs hold addresses of this fixture's members, so a later fill writes over what
        // an earlier one left there. Values still needed after that must be copied first.
        outputs.nTicked = &ticked;
        outputs.nOther = &other;
        outputs.nOpen = &open;
        outputs.balanceToDate = &toDate;
        outputs.balanceTotal = &total;
        outputs.balanceReconciled = &reconciled;
        outputs.postingDates = &postingDates;
        outputs.toDateMarker = &marker;
    }
    void TearDown() override { frame->Destroy(); }

    // The three balances are put back to the opening before the fill, so nothing from an earlier
    // one carries over.
    long Fill(const Movements& rows, long opening = 0)
    {
        request.openingBalance = opening;
        toDate = total = reconciled = opening;
        return FillTransactionList(list, rows, request, outputs);
    }
    wxString Cell(long row, long column) const { return list->Cell(row, column); }

    wxFrame* frame = nullptr;
    TransactionList* list = nullptr;
    FillRequest request;
    FillOutputs outputs;
    int ticked = 0, other = 0, open = 0;
    long toDate = 0, total = 0, reconciled = 0;
    wxArrayString postingDates;
    wxString marker;
};

TEST(ColumnSets, ThousandPixelWidthsAndSpans)
{
    // In both cases the ten widths and the note column add up to 980 of the 1000 pixels: 798 + 182
    // without the flags, 794 + 186 with them. The flags give a width to columns 2 and 3, otherwise
    // hidden with 0, and the other visible columns before the note shrink to make room.
    const struct
    {
        bool flags;
        std::vector<int> widths;
        int recStart, recEnd, note;
    } cases[] = {
        {false, {0, 109, 0, 0, 109, 145, 109, 109, 36, 181}, 581, 617, 182},
        {true, {0, 85, 85, 85, 85, 114, 85, 85, 28, 142}, 624, 652, 186},
    };
    for (const auto& c : cases)
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "f", wxDefaultPosition, wxSize(1100, 400));
        wxListCtrl* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(1000, 300), wxLC_REPORT);
        list->SetSize(wxSize(1000, 300));
        // No offset is negative, so an output that was never written would still show as -5.
        int ds = -5, de = -5, cs = -5, ce = -5, rs = -5, re = -5, ts = -5, te = -5;
        ListHeaderCC(list, c.flags, c.flags, &ds, &de, &cs, &ce, &rs, &re, &ts, &te);
        ASSERT_EQ(list->GetColumnCount(), 11);
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(list->GetColumnWidth(k), c.widths[static_cast<size_t>(k)]) << "column " << k;
        EXPECT_EQ(list->GetColumnWidth(10), c.note);
        EXPECT_EQ(rs, c.recStart);
        EXPECT_EQ(re, c.recEnd);
        if (!c.flags)
        {
            // Starts and ends are running sums of the widths. The tier column begins after 0 + 109
            // + 0 + 0 + 109 = 218 and ends at 218 + 145 = 363.
            EXPECT_EQ(ds, 0);
            EXPECT_EQ(de, 109);
            EXPECT_EQ(ts, 218);
            EXPECT_EQ(te, 363);
            EXPECT_EQ(cs, 617);
            EXPECT_EQ(ce, 798);
        }
        // A pair with a null pointer is left alone.
        int untouched = -7;
        ListHeaderCC(list, false, false, &untouched, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(untouched, -7);
        frame->Destroy();
    }
}

TEST(ColumnSets, ConsolidatedSecuritiesAndPosition)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "f", wxDefaultPosition, wxSize(1100, 400));
    wxListCtrl* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(1000, 300), wxLC_REPORT);
    list->SetSize(wxSize(1000, 300));
    ListHeaderCCConsolidated(list, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(list->GetColumnCount(), 12);
    // The column is hidden by a zero width instead of being left out, which keeps the column
    // constants valid as indexes.
    EXPECT_EQ(list->GetColumnWidth(colAccountingDate), 0);
    EXPECT_GT(list->GetColumnWidth(colAccount), 0);
    EXPECT_EQ(list->GetColumnWidth(colCard), 30);

    // The same list is used again. Its column count shows that a header call replaces the old
    // columns instead of adding to them.
    ListHeaderCT(list, false);
    ASSERT_EQ(list->GetColumnCount(), 12);
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(2, item);
    EXPECT_EQ(item.GetText(), "Share name");
    // The flag puts one more column in front of the share name, which moves from index 2 to 3.
    ListHeaderCT(list, true);
    ASSERT_EQ(list->GetColumnCount(), 13);
    list->GetColumn(3, item);
    EXPECT_EQ(item.GetText(), "Share name");

    // Each call halves the list's current width, from 1000 to 500 and then to 250, so a repeated
    // call narrows the list again.
    ListHeaderSituationCT(list);
    EXPECT_EQ(list->GetSize().GetWidth(), 500);
    EXPECT_EQ(list->GetColumnCount(), 4);
    ListHeaderSituationCT(list);
    EXPECT_EQ(list->GetSize().GetWidth(), 250);
    frame->Destroy();
}

TEST_F(FillerTest, SummaryLinesCountersAndResult)
{
    // Detail rows give no line and count nowhere.
    Movements rows = {Row("1", "2025-01-05", "Check", "D", 10000), Row("2", "2025-01-06", "Check", "D", 500, "", "",
                                                                       "Detail"),
                      Row("3", "2025-01-07", "Transfer received", "C", 4000, "r"),
                      Row("4", "2025-01-08", "Check", "D", 0, "R-03")};
    // Three transaction lines, Totals and Net make five lines, yet the result is 4: it counts the
    // transaction lines, plus one when there is a net line. Below, two rows with a net line give 3
    // and two without one give 2.
    EXPECT_EQ(Fill(rows), 4);
    EXPECT_EQ(list->RowCount(), 5);
    EXPECT_EQ(Cell(3, colDate), "Totals");
    EXPECT_EQ(Cell(3, colOperation), "Transactions: 3");
    EXPECT_EQ(Cell(3, colDebit), "100,00");
    EXPECT_EQ(Cell(3, colCredit), "40,00");
    EXPECT_EQ(Cell(4, colDate), "Net");
    // 40,00 less 100,00: a negative net goes in the debit cell, in red.
    EXPECT_EQ(Cell(4, colDebit), "-60,00");
    EXPECT_EQ(list->Rows().Row(4).foreground, wxColour(255, 0, 0));
    // The counters split the shown rows by their mark: `r` is ticked, `R-03` counts as other and
    // an empty mark as open.
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(open, 1);
    EXPECT_EQ(postingDates.size(), 3u);

    // Credits above debits: the net in blue in the credit cell; debits only: no net line.
    EXPECT_EQ(Fill({Row("1", "2025-01-05", "Check", "D", 4000), Row("2", "2025-01-06", "Deposit", "C", 10000)}), 3);
    EXPECT_EQ(Cell(3, colCredit), "60,00");
    EXPECT_EQ(list->Rows().Row(3).foreground, wxColour(0, 0, 255));
    EXPECT_EQ(Fill({Row("1", "2025-01-05", "Check", "D", 4000), Row("2", "2025-01-06", "Check", "D", 100)}), 2);
    EXPECT_EQ(Cell(2, colCredit), "");

    // One line: no totals; none: an empty list and 0.
    EXPECT_EQ(Fill({Row("1", "2025-01-05", "Check", "D", 4000)}), 1);
    EXPECT_EQ(list->RowCount(), 1);
    EXPECT_EQ(Fill({}), 0);
    EXPECT_EQ(list->RowCount(), 0);

    // Without display the lines hold only the number and the account.
    request.display = false;
    // Only the texts are left out. The balance is still added up, here to -5000, and the Detail
    // row still counts for nothing.
    EXPECT_EQ(Fill(rows, 1000), 3);
    EXPECT_EQ(Cell(0, colOrdinal), "1");
    EXPECT_EQ(Cell(0, colAccount), "Current");
    EXPECT_EQ(Cell(0, colDebit), "");
    EXPECT_EQ(total, 1000 - 10000 + 4000);
}

TEST_F(FillerTest, ValuationRowsAndReconciledBalance)
{
    // 1000,00 opening, a credit of 200,00, then the account valued at 1250,00
    // (50,00 credit) and at year end at 1100,00 (100,00 debit, measured
    // against 1200,00).
    Movements rows = {Row("1", "2025-01-05", "Transfer received", "C", 20000, "R-01"),
                      Row("2", "2025-01-10", "Update value", "C", 125000, "R-01"),
                      Row("3", "2025-01-20", "Year-end value", "C", 110000, "", "Recorded value: 1234,56"),
                      Row("4", "2025-01-25", "Check", "D", 1000, "r")};
    Fill(rows, 100000);
    EXPECT_EQ(Cell(1, colCredit), "50,00");
    EXPECT_EQ(Cell(2, colDebit), "100,00");
    // The two valuations leave this balance alone, while the to-date balance takes in their
    // differences of +50,00 and -100,00: 1190,00 here against 1140,00 there.
    EXPECT_EQ(total, 100000 + 20000 - 1000);
    EXPECT_EQ(toDate, 100000 + 20000 + 5000 - 10000 - 1000);
    // The note sets the reconciled balance; the marked rows after it add.
    EXPECT_EQ(reconciled, 123456 - 1000);
    // The valuation differences count in the column totals: 100,00 + 10,00 in debit and 200,00 +
    // 50,00 in credit.
    EXPECT_EQ(Cell(4, colDebit), "110,00");
    EXPECT_EQ(Cell(4, colCredit), "250,00");
}

TEST_F(FillerTest, BalancesDoNotFollowTheDisplayOrder)
{
    const Movements byDate = {Row("1", "2025-01-05", "Transfer received", "C", 20000, "r"),
                              Row("2", "2025-01-10", "Update value", "C", 125000, "r"),
                              Row("3", "2025-01-20", "Check", "D", 9000, "r"),
                              Row("4", "2025-04-20", "Check", "D", 700)};
    Fill(byDate, 100000);
    const long t = toDate, p = total, r = reconciled;
    const wxString valuation = Cell(1, colCredit);
    std::vector<wxString> texts;
    for (long i = 0; i < list->RowCount(); ++i)
        texts.push_back(Cell(i, colDebit) + "/" + Cell(i, colCredit));

    Movements byAmount = byDate;
    // Reversed, the valuation comes before the transfer that precedes it in time. Reckoned in
    // display order, the balance would be 100000 - 700 - 9000 = 90300 and the difference 347,00;
    // keeping 50,00 takes a reckoning by date.
    std::reverse(byAmount.begin(), byAmount.end());
    Fill(byAmount, 100000);
    EXPECT_EQ(toDate, t);
    EXPECT_EQ(total, p);
    EXPECT_EQ(reconciled, r);
    // The valuation line shows the same difference wherever it stands.
    const long at = list->FindOrdinal("2");
    EXPECT_EQ(Cell(at, colCredit), valuation);
    // The net line is last, so the second line from the end is Totals.
    EXPECT_EQ(Cell(list->RowCount() - 2, colDebit) + "/" + Cell(list->RowCount() - 2, colCredit),
              texts[texts.size() - 2]);
}

TEST_F(FillerTest, TotalsToDateLineOnlyInDateOrder)
{
    const Movements rows = {Row("1", "2025-01-05", "Check", "D", 1000), Row("2", "2025-02-05", "Deposit", "C", 5000),
                            Row("3", "2025-03-05", "Check", "D", 2000)};
    request.showTotalsToDate = true;
    // The marker goes in as the cut-off date and comes back as the index of the placed line, so it
    // has to be given afresh before the next fill.
    marker = "2025-01-31";
    Fill(rows, 10000);
    EXPECT_EQ(marker, "1");
    EXPECT_EQ(Cell(1, colDate), "Totals to-date");
    EXPECT_EQ(Cell(1, colDebit), "10,00");
    // Only the rows above the line count: the opening 100,00 less the first debit of 10,00.
    EXPECT_EQ(Cell(1, colCategory), "Engaged*: 90,00");
    EXPECT_EQ(postingDates.size(), 3u);

    // Every row on or before the cut-off: no line, the marker keeps its date.
    marker = "2025-12-31";
    Fill(rows, 10000);
    EXPECT_EQ(marker, "2025-12-31");
    // First row already later: the line first, engaged equals the opening.
    marker = "2024-12-31";
    Fill(rows, 10000);
    EXPECT_EQ(marker, "0");
    EXPECT_EQ(Cell(0, colCategory), "Engaged*: 100,00");

    // Rows sorted otherwise: no line.
    Movements reversed = rows;
    std::reverse(reversed.begin(), reversed.end());
    marker = "2025-01-31";
    Fill(reversed, 10000);
    EXPECT_EQ(marker, "2025-01-31");
    EXPECT_EQ(list->FindOrdinal("3"), 0);
}

TEST_F(FillerTest, ColoursGroupedLinesAndListMode)
{
    const Movements rows = {Row("1", "2025-03-01", "Check", "D", 100), Row("2", "2025-03-02", "Check", "D", 100),
                            Row("3", "2025-03-20", "Check", "D", 100), Row("4", "2025-03-21", "Check", "D", 100),
                            Row("5", "2025-03-22", "Check", "D", 100, "", "", "Global", "Grouped debits")};
    Fill(rows);
    EXPECT_EQ(list->Rows().Row(0).background, request.pastColourEven);
    EXPECT_EQ(list->Rows().Row(1).background, request.pastColourOdd);
    EXPECT_EQ(list->Rows().Row(2).background, request.futureColourB);
    EXPECT_EQ(list->Rows().Row(3).background, request.futureColourA);
    EXPECT_EQ(list->Rows().Row(4).background, request.futureColourB);
    // For this Global row the category cell shows the note in place of the category, which is
    // Food.
    EXPECT_EQ(Cell(4, colCategory), "Grouped debits");

    // A selection greys the group's bank line and leaves it out of the totals.
    bool greyed = false;
    FillOutputs none;
    none.greyedShown = &greyed;
    request.listMode = true;
    FillTransactionList(list, rows, request, none);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(list->Rows().Row(4).foreground, wxColour(192, 192, 192));
    // Four lines of 1,00 each; the greyed fifth is shown but not added.
    EXPECT_EQ(Cell(5, colDebit), "4,00");
}

// A re-sort moves the lines the previous fill made instead of making them
// again; what it shows must be exactly what a fresh fill in that order shows,
// and a row changed behind the list's back must not keep its old line.
TEST_F(FillerTest, ResortShowsWhatAFreshFillShows)
{
    Movements rows;
    const char* const tiers[] = {"Shop", "Bank", "Zoo", "Baker", "Shop"};
    for (int i = 0; i < 40; ++i)
    {
        // The month changes from row to row: i = 0 gives 2025-01-01, i = 1 gives 2025-02-02 and i
        // = 6 gives 2025-01-07. The rows are thus not in date order to begin with, and lie on both
        // sides of today.
        const wxString date = wxString::Format("2025-%02d-%02d", 1 + i % 6, 1 + i % 27);
        Movement m = Row(wxString::Format("%d", i + 1), date, i % 9 == 4 ? "Update value" : "Check",
                         i % 3 == 0 ? "C" : "D", 1000 + 37 * i, i % 4 == 0 ? "r" : "", wxString::Format("n%d", i));
        m.Set(Movement::tier, tiers[i % 5]);
        rows.push_back(std::move(m));
    }
    request.showTotalsToDate = true;
    // A fill writes the date order here and a reusing fill gets it back through the request, so it
    // has to live across the calls. A fresh fill is given no order to start from.
    std::vector<std::size_t> dateOrder;
    outputs.dateOrder = &dateOrder;
    std::vector<MovementSortKey> byDate, byTier;
    ASSERT_TRUE(ParseOrderBy("DateOperation ASC, Montant ASC, Ordinal ASC", &byDate));
    ASSERT_TRUE(ParseOrderBy("Tier DESC, DateOperation ASC, Ordinal ASC", &byTier));

    TransactionList* fresh = new TransactionList(frame, wxID_ANY);
    ListHeaderCC(fresh, false, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Both lists go through the same request and outputs, so the balances and the marker are reset
    // on each call. The results come back as a vector of copies because the next fill overwrites
    // the members.
    const auto fill = [&](TransactionList* into, const std::vector<std::size_t>& order, bool reuse) {
        request.reusePrepared = reuse;
        request.dateOrder = reuse ? &dateOrder : nullptr;
        request.openingBalance = 5000;
        toDate = total = reconciled = 5000;
        marker = "2025-03-12";
        FillTransactionList(into, rows, request, outputs, &order);
        return std::vector<long>{toDate, total, reconciled, ticked, other, open};
    };
    // ASSERT_EQ needs a function that returns void and leaves only this lambda. If the line counts
    // differ, it stops before a line past the end of the shorter list is read.
    const auto same = [&](const char* when) {
        ASSERT_EQ(list->RowCount(), fresh->RowCount()) << when;
        for (long r = 0; r < list->RowCount(); ++r)
        {
            const TransactionRow& a = list->Rows().Row(static_cast<std::size_t>(r));
            const TransactionRow& b = fresh->Rows().Row(static_cast<std::size_t>(r));
            EXPECT_EQ(a.ordinal, b.ordinal) << when << " line " << r;
            EXPECT_EQ(a.background, b.background) << when << " line " << r;
            EXPECT_EQ(a.foreground, b.foreground) << when << " line " << r;
            EXPECT_EQ(a.font.IsOk(), b.font.IsOk()) << when << " line " << r;
            for (long c = 0; c < 11; ++c)
                EXPECT_EQ(list->Cell(r, c), fresh->Cell(r, c)) << when << " line " << r << " column " << c;
        }
    };

    fill(list, SortedOrder(rows, byDate), false);
    // A search's highlight does not outlive the order it was made in.
    list->SetRowFont(3, wxFont(wxFontInfo(14).Bold()));
    // In tier order the totals-to-date line has no place, so the re-sort must also drop the one
    // made by the first fill.
    const std::vector<long> resorted = fill(list, SortedOrder(rows, byTier), true);
    EXPECT_EQ(resorted, fill(fresh, SortedOrder(rows, byTier), false));
    same("re-sorted");

    // A mark and a date changed in the rows alone: that row's line and the
    // balances' date order are made again.
    rows[8].Set(Movement::rapprochement, "R250301");
    // The row was dated 2025-06-06 and now falls behind the other June rows, so the date order
    // kept from the last fill no longer holds.
    rows[5].Set(Movement::dateOperation, "2025-06-30");
    const std::vector<long> back = fill(list, SortedOrder(rows, byDate), true);
    EXPECT_EQ(back, fill(fresh, SortedOrder(rows, byDate), false));
    same("changed rows");
    EXPECT_EQ(list->Cell(list->FindOrdinal("9"), colRec), "R250301");
}

// Lines keep their texts packed; every text must read back as the row held
// it, whatever its characters or length, in each date form.
TEST_F(FillerTest, TextsReadBackAsFilled)
{
    // These texts hold characters of two, three and four UTF-8 bytes, so a length in bytes differs
    // from a length in characters.
    const wxString accents = wxString::FromUTF8("Caf\xC3\xA9 l'\xC3\x89t\xC3\xA9 \xE2\x82\xAC");
    const wxString beyondPlane = wxString::FromUTF8("Gift \xF0\x9F\x8E\x81 shop");
    const wxString huge(wxUniChar(0x20AC), 30000); // 90,000 bytes: too long to pack
    Movements rows = {Row("1", "2025-01-05", "Check", "D", 123456, "r", accents),
                      Row("2", "2025-01-06", "Deposit", "C", 5, "", huge),
                      Row("3", "2025-1-7", "Check", "D", 100, "", "odd date"),
                      Row("4", "", "Check", "D", 200)};
    rows[0].Set(Movement::tier, beyondPlane);
    rows[1].Set(Movement::tier, accents);
    rows[2].Set(Movement::categorie, wxString::FromUTF8("\xC3\x89pargne"));
    for (int mode : {0, 1, 2})
    {
        request.dateMode = mode;
        // Amounts take the comma in modes 0 and 1 and the point in mode 2, so the last fill leaves
        // 1234.56 for the check after the loop.
        request.comma = mode != 2;
        Fill(rows);
        for (std::size_t r = 0; r < rows.size(); ++r)
        {
            const Movement& m = rows[r];
            const long line = list->FindOrdinal(m.Text(Movement::ordinal));
            ASSERT_GE(line, 0);
            const wxString amount = CentsText(m.montant, request.comma);
            const wxString sense = m.Text(Movement::debitCredit);
            // The expected texts are made straight from the movement, with the date and amount
            // helpers but without the list. The amount goes in one of the two cells and the other
            // must be empty.
            const struct
            {
                long column;
                wxString text;
            } expected[] = {{colOrdinal, m.Text(Movement::ordinal)},
                            {colDate, ConvertFromYMD(m.Text(Movement::dateOperation), mode)},
                            {colAccountingDate, ConvertFromYMD(m.Text(Movement::dateComptabilisation), mode)},
                            {colAccount, m.Text(Movement::compte)},
                            {colOperation, m.Text(Movement::instrument)},
                            {colTier, m.Text(Movement::tier)},
                            {colDebit, sense == "D" ? amount : wxString()},
                            {colCredit, sense == "C" ? amount : wxString()},
                            {colRec, m.Text(Movement::rapprochement)},
                            {colCategory, m.Text(Movement::categorie)},
                            {colNote, m.Text(Movement::note)}};
            for (const auto& cell : expected)
                EXPECT_EQ(Cell(line, cell.column), cell.text) << "mode " << mode << " row " << r << " column "
                                                               << cell.column;
            EXPECT_EQ(list->Rows().CellLength(static_cast<std::size_t>(line), colTier), m.Text(Movement::tier).length());
        }
    }
    // Changing one text of a line keeps the others.
    list->SetCell(0, colNote, "changed");
    EXPECT_EQ(Cell(0, colNote), "changed");
    EXPECT_EQ(Cell(0, colTier), beyondPlane);
    EXPECT_EQ(Cell(0, colDebit), "1234.56");
    // The longest notes are found without their texts being made first.
    const std::vector<wxString> longest = list->Rows().LongestCells(colNote, list->Rows().Count(), 1);
    ASSERT_EQ(longest.size(), 1u);
    EXPECT_EQ(longest[0], huge);
}

// A long account's texts go into one block made at its size: grown as it
// fills, the block would be copied over and over, and hold up to twice its
// texts. The rows' texts are longer than a usual row's.
TEST_F(FillerTest, PackedTextsAreMadeInOneBlockOfTheirSize)
{
    Movements rows;
    // The notes run from 150 to 249 characters, which makes about four million characters for the
    // whole list, enough for repeated growth to matter.
    for (int i = 0; i < 20000; ++i)
        rows.push_back(Row(wxString::Format("%d", i + 1), "2025-01-05", "Card debit", i % 3 ? "D" : "C",
                           100 + (i * 37) % 9000000, i % 5 ? "R-01" : "",
                           wxString('n', static_cast<std::size_t>(150 + i % 100))));
    Fill(rows);
    // The vector keeps the lines, and with them their packed texts, so the raw `block` pointer
    // stays valid to the end of the test.
    const std::vector<TransactionRow> lines = list->TakeRows();
    const PackedTexts* block = nullptr;
    // Summary lines carry no ordinal and are passed over; the transaction lines must all point to
    // the same block.
    for (const TransactionRow& line : lines)
        if (!line.ordinal.empty())
        {
            ASSERT_NE(line.packed, nullptr);
            if (block == nullptr)
                block = line.packed.get();
            EXPECT_EQ(line.packed.get(), block) << "row " << line.ordinal.Text();
        }
    ASSERT_NE(block, nullptr);
    EXPECT_LE(block->Size(), block->Capacity());
    // Up to a fifth of spare room is accepted, well under the double that growing step by step
    // could leave.
    EXPECT_LT(static_cast<double>(block->Capacity()), 1.2 * static_cast<double>(block->Size()));
}

TEST(CentsText, Forms)
{
    // Zero gives an empty text and not 0,00, so a row with a zero amount leaves both amount cells
    // blank.
    EXPECT_EQ(CentsText(0, true), "");
    EXPECT_EQ(CentsText(5, true), "0,05");
    // The sign comes first, and thousands are not separated.
    EXPECT_EQ(CentsText(-123456, true), "-1234,56");
    EXPECT_EQ(CentsText(123456, false), "1234.56");
    EXPECT_EQ(CentsText(-100, false), "-1.00");
    // The amount is beyond the 32-bit range, so a narrower integer on the way would show up here.
    EXPECT_EQ(CentsText(4000000000000L, true), "40000000000,00");
}

} // namespace
