// Valuing held shares from quotes and rates, the holdings grid and the
// portfolio's history rows.

#include "dbhelpers.h"
#include "harness.h"

#include "securities/sharesinstantreport.h"
#include "securities/valuation.h"

#include <wx/grid.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// NaN compares unequal to everything, itself included, so a missing rate can only be recognised by
// a NaN test, not by ==.
const double missing = std::numeric_limits<double>::quiet_NaN();

wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(wxString::FromUTF8(text));
    return list;
}

// Copies the braced list element by element, so Ints({100}) is one element of value 100, not a
// vector of 100 zeros.
std::vector<long long> Ints(std::initializer_list<long long> values)
{
    return std::vector<long long>(values);
}

} // namespace

// The parallel lists are read by share index, while the rates follow the order of the currency
// list passed beside them. A share's value is quantity times quote, converted is that times the
// rate, and profit is (quote - cost) * quantity * rate: (12.5 - 10) * 100 * 0.9 = 225.
TEST(Valuation, ValuesEachShareAtItsOwnCurrencysRate)
{
    // 100 shares quoted 12,50 USD, cost 10, USD at 0.9: 1250.00, 1125.00 and 225.00.
    const PortfolioValuation one = ValuePortfolio(Texts({"12,50"}), Texts({"10.000000"}), Ints({100}), Texts({"USD"}),
                                                  Texts({"USD"}), {0.9});
    ASSERT_TRUE(one.complete);
    EXPECT_DOUBLE_EQ(one.shares[0].value, 1250.0);
    EXPECT_DOUBLE_EQ(one.shares[0].converted, 1125.0);
    EXPECT_DOUBLE_EQ(one.shares[0].profit, 225.0);

    // USD, EUR, USD shares; a stored average written with a comma reads too.
    const PortfolioValuation three =
        ValuePortfolio(Texts({"10", "20,5", "1,15"}), Texts({"12,000000", "20.5", "1"}), Ints({10, 2, 1}),
                       Texts({"USD", "EUR", "USD"}), DistinctCurrencies(Texts({"USD", "EUR", "USD"})), {0.5, 1.0});
    // Order of first appearance, duplicates dropped. The rates {0.5, 1.0} above rely on it: USD
    // takes 0.5 and EUR 1.0.
    EXPECT_EQ(DistinctCurrencies(Texts({"USD", "EUR", "USD"})), Texts({"USD", "EUR"}));
    ASSERT_TRUE(three.complete);
    EXPECT_DOUBLE_EQ(three.shares[0].converted, 50.0);
    // (10 - 12) * 10 * 0.5: a loss stays negative.
    EXPECT_DOUBLE_EQ(three.shares[0].profit, -10.0);
    EXPECT_DOUBLE_EQ(three.shares[1].converted, 41.0);
    EXPECT_DOUBLE_EQ(three.shares[1].profit, 0.0);
    EXPECT_DOUBLE_EQ(three.totalValue, 50.0 + 41.0 + 0.575);
    // In binary 1.15 * 100 comes out just below 115, so a bare truncation would lose a cent.
    EXPECT_EQ(CutToCents(1.15), 115) << "a quote of 1,15 is worth 1,15, not 1,14";
    EXPECT_EQ(CutToCents(1.239), 123);
    EXPECT_EQ(CutToCents(1.999), 199);
    // Cents are cut toward zero on both sides; rounding down would give -200 here.
    EXPECT_EQ(CutToCents(-1.999), -199);
}

// Each case pairs a sound EUR share (1 at 5, cost 1) with a USD share that lacks one input. The
// totals must stay at 5 and 4, the sound share's own figures, and complete must report that
// something was left out.
TEST(Valuation, MissingQuoteCostOrRateLeavesTheShareOutOfTheTotals)
{
    struct Case
    {
        const char* name;
        const char* quote;
        const char* cost;
        double rate;
    };
    const Case cases[] = {
        {"no quote", "", "10", 1.0},
        {"quote not a number", "N/A", "10", 1.0},
        {"cost not a number", "12", "abc", 1.0},
        {"rate missing", "12", "10", missing},
    };
    for (const Case& c : cases)
    {
        const PortfolioValuation valuation = ValuePortfolio(Texts({"5", c.quote}), Texts({"1", c.cost}), Ints({1, 1}),
                                                            Texts({"EUR", "USD"}), Texts({"EUR", "USD"}), {1.0, c.rate});
        EXPECT_FALSE(valuation.complete) << c.name;
        EXPECT_TRUE(valuation.shares[0].valued) << c.name;
        EXPECT_FALSE(valuation.shares[1].valued) << c.name;
        // A NaN rate that reached the sum would turn the whole total into NaN, so the unvalued
        // share has to be skipped, not added.
        EXPECT_DOUBLE_EQ(valuation.totalValue, 5.0) << c.name;
        EXPECT_DOUBLE_EQ(valuation.totalProfit, 4.0) << c.name;
    }
    // A currency the rate list lacks has no rate.
    EXPECT_FALSE(ValuePortfolio(Texts({"5"}), Texts({"1"}), Ints({1}), Texts({"CHF"}), Texts({"EUR"}), {1.0}).complete);
    // With no share there is nothing missing, yet complete must still be false.
    EXPECT_FALSE(ValuePortfolio({}, {}, {}, {}, {}, {}).complete) << "an empty portfolio is no valuation to record";
}

// The result tells whether a row was written. The final query checks the same thing in the table:
// four accepted calls, four rows.
TEST(Valuation, OneHistoryRowPerInstantAndOnlyForARealDate)
{
    testsupport::TempDir temp;
    wxSQLite3Database global;
    testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
    EXPECT_TRUE(RecordPortfolioHistory(&global, "2024-12-13 17:35", 12345.67));
    EXPECT_FALSE(RecordPortfolioHistory(&global, "2024-12-13 17:35", 99999.0)) << "same instant: kept as it was";
    // The time is stored as the text given, with either separator. Amounts lose their fraction
    // toward zero, so -0.5 is stored as 0 and 12345.67 as 12345.
    EXPECT_TRUE(RecordPortfolioHistory(&global, "2024-12-13 16h15", -0.5));
    EXPECT_TRUE(RecordPortfolioHistory(&global, "2024-12-14", 10.0));
    // A date without a time is an instant of its own, with an empty time, so a second one for the
    // same day is refused.
    EXPECT_FALSE(RecordPortfolioHistory(&global, "2024-12-14", 11.0));
    EXPECT_TRUE(RecordPortfolioHistory(&global, "2025-07-01 09h30", 7.0)) << "July, whatever the month word";
    // Having the shape of a date is not enough: month 13 and 30 February are refused as well.
    for (const char* notADate : {"", "  Dec 2024", "2024-13-01 10:00", "2024-02-30", "x'); DROP TABLE Titres;--"})
        EXPECT_FALSE(RecordPortfolioHistory(&global, notADate, 1.0)) << notADate;
    EXPECT_EQ(testsupport::Rows(global, "SELECT * FROM StatBourse ORDER BY rowid"),
              (std::vector<std::string>{"2024-12-13|17:35|12345", "2024-12-13|16h15|0", "2024-12-14||10",
                                        "2025-07-01|09h30|7"}));
}

// Four holdings cover the combinations: a USD share to convert, an EUR share at rate 1, an
// unreadable quote, and a currency without a rate. The Total row adds only what could be
// converted, 62.50 + 1.15 = 63.65.
TEST(HoldingsGrid, ValuesCutToCentsAndMissingValuesLeftEmpty)
{
    wxArrayString currencies = Texts({"EUR", "USD"});
    std::vector<double> rates{1.0, 0.5};
    wxArrayString names = Texts({"Alpha", "Beta", "Gamma", "Delta"});
    wxArrayString exchanges = Texts({"Euronext", "NYSE", "NYSE", "LSE"});
    wxArrayString shareCurrencies = Texts({"USD", "EUR", "USD", "GBP"});
    std::vector<long long> quantities = Ints({10, 1, 3, 2});
    wxArrayString dates = Texts({"13 Dec 2024", "13 Dec 2024", "", "13 Dec 2024"});
    wxArrayString quotes = Texts({"12,50", "1,15", "N/A", "4"});
    // The dtx holds pointers to the lists above, not copies, so they must outlive the dialog, and
    // what the dialog changes in them is seen by the caller.
    SharesInstantReportDTX dtx;
    dtx.ExchangeCurrencies = &currencies;
    dtx.ExchangeRates = &rates;
    dtx.HighlightColour = wxColour(220, 255, 255);
    dtx.TitleSubject = "EUR";
    dtx.Currencies = &shareCurrencies;
    dtx.Exchanges = &exchanges;
    dtx.ShareNames = &names;
    dtx.Quantities = &quantities;
    dtx.QuoteDates = &dates;
    dtx.LatestQuotes = &quotes;

    wxFrame* parent = new wxFrame(nullptr, wxID_ANY, "caller");
    SharesInstantReport dialog(parent);
    dialog.dtx = dtx;
    // CallAfter queues the block until ShowModal runs its event loop. Without the EndModal in it,
    // ShowModal would not return.
    dialog.CallAfter([&] {
        testsupport::ExpectNothingCutOff(&dialog);
        dialog.EndModal(wxID_OK);
    });
    dialog.ShowModal();
    // EndModal only hides the dialog. Its grid lives as long as the local object, so the cells can
    // still be read.
    wxGrid* grid = dialog.grid;
    ASSERT_EQ(grid->GetNumberRows(), 5);
    EXPECT_EQ(grid->GetColLabelValue(7), "Value (EUR)");
    EXPECT_EQ(grid->GetCellValue(0, 6), "125,00");
    EXPECT_EQ(grid->GetCellValue(0, 7), "62,50");
    EXPECT_EQ(grid->GetCellValue(1, 6), "1,15");
    EXPECT_EQ(grid->GetCellValue(1, 7), "1,15");
    EXPECT_EQ(grid->GetCellValue(2, 3), "N/A");
    EXPECT_EQ(grid->GetCellValue(2, 6), "") << "an unreadable quote is no value";
    EXPECT_EQ(grid->GetCellValue(3, 6), "8,00");
    EXPECT_EQ(grid->GetCellValue(3, 7), "") << "no rate for GBP: nothing converted";
    EXPECT_EQ(grid->GetCellValue(4, 0), "Total");
    EXPECT_EQ(grid->GetCellValue(4, 7), "63,65");
    EXPECT_EQ(quotes[0], "12.50") << "the caller's quotes now read with a point";
    EXPECT_NE(grid->GetCellBackgroundColour(1, 0), grid->GetCellBackgroundColour(0, 0));
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 7), wxColour(220, 255, 255));
    EXPECT_NE(grid->GetCellBackgroundColour(4, 0), wxColour(220, 255, 255));
    // Destroy defers deleting the frame, so the dialog on the stack goes first, at the end of the
    // test. Deleting the frame at once would also delete its child dialog, which is not on the
    // heap.
    parent->Destroy();
}
