// The portfolio report against a local server: the valuation, its totals and
// history row, and the ways it ends without one.

#include "dbhelpers.h"
#include "fetchfixture.h"
#include "messages.h"

#include "printing/printsetup.h"
#include "securities/rapportportefeuille.h"

#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/stopwatch.h>

using namespace quotetest;

namespace
{

// The main window's held-share lists, as the report reads and fills them.
struct Holdings
{
    // Parallel lists: one index means the same share in each of them, apart from accounts and
    // files, which stay empty here.
    wxArrayString names, exchanges, isin, codes, currencies, pamp, quotes, dates, accounts, files;
    std::vector<long long> quantities;
    // Appends one element to each per-share list, so that they keep the same length. Quotes and
    // dates start blank for the report to fill. The ISIN code also starts blank, and a test that
    // needs one sets it afterwards by index.
    void Add(const char* name, const char* exchange, const char* code, const char* currency, const char* cost,
             long long quantity)
    {
        names.Add(name);
        exchanges.Add(exchange);
        isin.Add("");
        codes.Add(code);
        currencies.Add(currency);
        pamp.Add(cost);
        quantities.push_back(quantity);
        quotes.Add("");
        dates.Add("");
    }
};

class PortfolioTest : public QuoteFetchTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first on the way in and last on the way out, so the database is
        // opened and closed while the fixture's set-up still stands.
        QuoteFetchTest::SetUp();
        testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
    }
    void TearDown() override
    {
        // The file must be closed before the temporary folder that holds it is removed with the
        // fixture's members.
        global.Close();
        QuoteFetchTest::TearDown();
    }

    // Hands over addresses, not copies: the report works on the caller's lists, which must outlive
    // it, and a test can look at them after it has closed.
    RapportPortefeuilleDTX Data(Holdings& h)
    {
        RapportPortefeuilleDTX data;
        data.AccountList = &h.accounts;
        data.BaseFileList = &h.files;
        data.GlobalDatabase = &global;
        data.ShareNames = &h.names;
        data.ShareExchanges = &h.exchanges;
        data.ShareIsinCodes = &h.isin;
        data.ShareExchangeCodes = &h.codes;
        data.ShareCurrencies = &h.currencies;
        data.SharePampTexts = &h.pamp;
        data.ShareQuantities = &h.quantities;
        data.ShareQuotes = &h.quotes;
        data.ShareQuoteDates = &h.dates;
        data.PrincipalCurrency = "EUR";
        data.EvenRowColour = wxColour(220, 255, 255);
        data.OddRowColour = wxColour(145, 215, 250);
        data.Font = *wxNORMAL_FONT;
        return data;
    }

    // Shows the report until check has run on it (after the valuation, or
    // when it gives up), then closes it.
    void Run(Holdings& h, const std::function<void(RapportPortefeuille&)>& check, bool waitForValues = true)
    {
        RapportPortefeuille report(parent);
        report.dtx = Data(h);
        // Queued first because ShowModal blocks. The references stay valid, as the report closes
        // before this function returns.
        report.CallAfter([&] {
            // Tests in which the valuation never completes pass false and do their own waiting;
            // here they would only run out the time and fail.
            if (waitForValues)
            {
                EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return report.valued; }, 20000));
            }
            check(report);
            report.Close();
        });
        report.ShowModal();
    }

    // Each row comes back as one text with its columns joined by bars, as in
    // 2024-12-13|16h15|1127.
    std::vector<std::string> History() { return testsupport::Rows(global, "SELECT * FROM StatBourse"); }

    testsupport::TempDir temp;
    wxSQLite3Database global;
};

} // namespace

TEST_F(PortfolioTest, ValuesEveryShareAndRecordsOneHistoryRowPerInstant)
{
    server.Serve("/intl/quote/ACME:US", Page("COMPANY INFO\n12.50\nAs of 04:15 PM EDT 12/13/2024"));
    server.Serve("/intl/quote/LOSS:US", Page("COMPANY INFO\n1.2390\nAs of 04:15 PM EDT 12/13/2024"));
    server.Serve("/fr/actions/cours/bred-FR0000000001,FR.html", Page("Cotation du 01/07/2025 à 17:35 +1% 1,15 EUR"));
    server.Serve("/fx/quote/USDEUR:CUR", Page("X-RATE: 0.9 EUR"));
    Holdings h;
    h.Add("Acme", "NYSE", "ACME:US", "USD", "10.000000", 100);
    h.Add("Bred", "Euronext", "", "EUR", "2.000000", 1);
    h.Add("Loss", "NYSE", "LOSS:US", "USD", "2", 1);
    // The Euronext share has no exchange code; its page is found by this ISIN code.
    h.isin[1] = "FR0000000001";
    // The same holdings are valued twice, to check that a second opening asks for the pages again
    // but adds no second history row.
    for (int opening = 0; opening < 2; ++opening)
        Run(h, [&](RapportPortefeuille& report) {
            wxGrid* grid = report.grid;
            ASSERT_EQ(grid->GetNumberRows(), 4);
            EXPECT_EQ(grid->GetColLabelValue(10), "Value (EUR)");
            EXPECT_EQ(grid->GetColLabelValue(11), "P/L (EUR)");
            EXPECT_EQ(grid->GetCellValue(0, 6), "12,50");
            EXPECT_EQ(grid->GetCellValue(0, 7), "13 Dec 2024 16h15 EDT");
            EXPECT_EQ(grid->GetCellValue(0, 9), "1250.00");
            EXPECT_EQ(grid->GetCellValue(0, 10), "1125.00");
            EXPECT_EQ(grid->GetCellValue(0, 11), "225.00");
            EXPECT_EQ(grid->GetCellTextColour(0, 11), wxColour(0, 0, 255));
            // 1.15 has no exact binary form and is stored slightly below its value, so a plain cut
            // to cents would give 1.14.
            EXPECT_EQ(grid->GetCellValue(1, 9), "1.15") << "1,15 is not cut to 1.14";
            EXPECT_EQ(grid->GetCellValue(1, 11), "-0.85");
            EXPECT_EQ(grid->GetCellTextColour(1, 11), wxColour(255, 0, 0));
            EXPECT_EQ(grid->GetCellValue(2, 9), "1.23");
            EXPECT_EQ(grid->GetCellValue(3, 0), "Totals");
            // The total is 1127.2651, cut to cents like the other amounts.
            EXPECT_EQ(grid->GetCellValue(3, 10), "1127.26"); // 1125 + 1.15 + 1.1151
            EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), wxColour(220, 255, 255));
            EXPECT_EQ(grid->GetCellBackgroundColour(1, 0), wxColour(145, 215, 250));
            // As row 3 it would take the odd colour if the alternation ran on; the totals row
            // stays white.
            EXPECT_EQ(grid->GetCellBackgroundColour(3, 0), *wxWHITE);
            EXPECT_TRUE(report.bitmapButtonPFPrint->IsEnabled());
            EXPECT_FALSE(report.gauge->IsShown());
            testsupport::ExpectNothingCutOff(&report);
        });
    // The principal currency's page is never asked for; the quotes once per share.
    const std::vector<std::string> pages = PageRequests();
    // Two dollar shares but one rate request per opening, hence two in all.
    EXPECT_EQ(std::count(pages.begin(), pages.end(), "/fx/quote/USDEUR:CUR"), 2);
    EXPECT_EQ(std::count(pages.begin(), pages.end(), "/fx/quote/EUREUR:CUR"), 0);
    // Three quote pages and one rate page make four per opening, so eight for two.
    EXPECT_EQ(pages.size(), 8u);
    // Dated from the last share's page: two openings, one row.
    EXPECT_EQ(History(), std::vector<std::string>{"2024-12-13|16h15|1127"});
}

// The window still shows a total when one quote cannot be read, here 2 * 10 * 0.9 = 18.00 for Good
// alone, but that figure must not enter the history.
TEST_F(PortfolioTest, NoHistoryRowForAPartialValuationOrAnEmptyPortfolio)
{
    server.Serve("/intl/quote/GOOD:US", Page("COMPANY INFO\n10\nAs of 12/13/2024"));
    server.Serve("/intl/quote/NAN:US", Page("COMPANY INFO\nN/A\nAs of 12/13/2024"));
    server.Serve("/fx/quote/USDEUR:CUR", Page("X-RATE: 0.9 EUR"));
    Holdings h;
    h.Add("Good", "NYSE", "GOOD:US", "USD", "1", 2);
    h.Add("Nan", "NYSE", "NAN:US", "USD", "1", 2);
    Run(h, [&](RapportPortefeuille& report) {
        EXPECT_EQ(report.grid->GetCellValue(0, 10), "18.00");
        EXPECT_EQ(report.grid->GetCellValue(1, 6), "") << "an unreadable quote shows no value";
        EXPECT_EQ(report.grid->GetCellValue(1, 10), "");
        EXPECT_EQ(report.grid->GetCellValue(2, 10), "18.00");
    });
    EXPECT_TRUE(History().empty()) << "a partial total is not the portfolio's value";

    Holdings none;
    // Counted before the empty report opens: with nothing to value, neither a quote nor a rate may
    // be requested.
    const size_t before = PageRequests().size();
    Run(none, [&](RapportPortefeuille& report) {
        ASSERT_EQ(report.grid->GetNumberRows(), 1);
        EXPECT_EQ(report.grid->GetCellValue(0, 0), "Totals");
        EXPECT_EQ(report.grid->GetCellValue(0, 10), "0.00");
    });
    EXPECT_EQ(PageRequests().size(), before);
    EXPECT_TRUE(History().empty());
}

// 1.234,56 has both separators, so the last is the decimal one: 10 * 1234.56 = 12345.60 dollars,
// or 11111.04 euros. 0,75 can only be a decimal: 4 * 0.75 * 0.9 = 2.70, which brings the total to
// 11113.74. The rate is written with a comma too.
TEST_F(PortfolioTest, AQuoteWithADecimalCommaIsValuedAsWrittenAndADoubtfulOneIsLeftOut)
{
    server.Serve("/intl/quote/COMMA:US", Page("COMPANY INFO\n1.234,56\nAs of 12/13/2024"));
    server.Serve("/intl/quote/SMALL:US", Page("COMPANY INFO\n0,75\nAs of 12/13/2024"));
    // Dated a day after the other pages, so a row wrongly written for the partial valuation would
    // stand out beside the first.
    server.Serve("/intl/quote/EITHER:US", Page("COMPANY INFO\n1,234\nAs of 12/14/2024"));
    server.Serve("/fx/quote/USDEUR:CUR", Page("X-RATE:0,9 EUR"));
    Holdings h;
    h.Add("Comma", "NYSE", "COMMA:US", "USD", "1000.000000", 10);
    h.Add("Small", "NYSE", "SMALL:US", "USD", "1", 4);
    Run(h, [&](RapportPortefeuille& report) {
        EXPECT_EQ(report.grid->GetCellValue(0, 6), "1234,56");
        EXPECT_EQ(report.grid->GetCellValue(0, 9), "12345.60");
        EXPECT_EQ(report.grid->GetCellValue(0, 10), "11111.04");
        EXPECT_EQ(report.grid->GetCellValue(1, 9), "3.00");
        EXPECT_EQ(report.grid->GetCellValue(2, 10), "11113.74");
    });
    // The pages give a date without a time, so the middle column is empty.
    EXPECT_EQ(History(), std::vector<std::string>{"2024-12-13||11113"});

    // The third share takes row 2 and pushes the totals down to row 3.
    h.Add("Either", "NYSE", "EITHER:US", "USD", "1", 1);
    Run(h, [&](RapportPortefeuille& report) {
        EXPECT_EQ(report.grid->GetCellValue(2, 6), "") << "1,234 could be a thousand or a unit";
        EXPECT_EQ(report.grid->GetCellValue(2, 10), "");
        EXPECT_EQ(report.grid->GetCellValue(3, 10), "11113.74") << "the doubtful share is out of the total";
    });
    EXPECT_EQ(History(), std::vector<std::string>{"2024-12-13||11113"}) << "no row for a partial valuation";
}

// The quote request is refused while the rate is still served, so one good answer must not be
// enough to produce a total.
TEST_F(PortfolioTest, FailedRequestShowsItsMessageOnceAndValuesNothing)
{
    // Starts from the sites in force and changes one address, leaving the rate pages on the local
    // server.
    QuoteSites sites = CurrentQuoteSites();
    sites.international = updatetest::HttpServer::RefusingAddress();
    SetQuoteSites(sites);
    server.Serve("/fx/quote/USDEUR:CUR", Page("X-RATE: 0.9 EUR"));
    Holdings h;
    h.Add("Acme", "NYSE", "ACME:US", "USD", "1", 2);
    testsupport::MessageCatcher caught("Internet data not available");
    wxStopWatch watch;
    Run(
        h,
        [&](RapportPortefeuille& report) {
            EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return caught.caught > 0; }, 16000));
            EXPECT_LT(watch.Time(), 15000);
            // The condition is never true, so the loop runs for the whole time and gives a second
            // message the chance to appear before the count is checked.
            testsupport::RunEventLoopUntil([] { return false; }, 600);
            EXPECT_EQ(caught.caught, 1);
            EXPECT_FALSE(report.valued);
            EXPECT_FALSE(report.bitmapButtonPFPrint->IsEnabled());
            // The one row left is the share's own.
            EXPECT_EQ(report.grid->GetNumberRows(), 1) << "no totals row";
        },
        false);
    EXPECT_TRUE(History().empty());
}

// The report is closed while a quote is still pending. Nothing that arrives or fails afterwards
// may show a message, write a history row or touch the caller's lists.
TEST_F(PortfolioTest, ClosingWhileWaitingShowsNothingAndWritesNothing)
{
    server.Serve("/intl/quote/SLOW:US", "", updatetest::HttpServer::Mode::Stall);
    server.Serve("/fx/quote/USDEUR:CUR", Page("X-RATE: 0.9 EUR"));
    Holdings h;
    h.Add("Slow", "NYSE", "SLOW:US", "USD", "1", 2);
    testsupport::MessageCatcher caught("");
    Run(
        h,
        [&](RapportPortefeuille& report) {
            // Waits until both the quote and the rate have been requested, so that the closing
            // really falls in the middle of the wait.
            testsupport::RunEventLoopUntil([&] { return PageRequests().size() >= 2; }, 5000);
            EXPECT_FALSE(report.valued);
        },
        false);
    // The report no longer exists here; the event loop is kept running so that late events would
    // be delivered and noticed.
    testsupport::RunEventLoopUntil([] { return false; }, 1000);
    EXPECT_EQ(caught.caught, 0);
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(h.quotes[0], "");
}
