// The share-quote window against a local server: pages in order, results by
// position, and every way a request fails ending at once with the message.

#include "fetchfixture.h"

#include "securities/getexchangerate.h"
#include "securities/getsharequote.h"

#include <wx/stopwatch.h>

#include <cmath>
#include <fstream>
#include <string>

using namespace quotetest;

namespace
{

// Runs share-quote and exchange-rate requests against pages served locally and checks what they
// write back. A request gets pointers to parallel lists, a done flag and a message, and returns
// before its pages are read; the test then runs the event loop until the flag is set or the
// message is filled. Results land at the index of the share or currency asked for. The lists, flag
// and message belong to the test and must outlive the request. Timing limits and site addresses
// are changed through QuoteSites before a request starts.
struct ShareLists
{
    wxArrayString names, exchanges, isin, codes, quotes, dates, instants;
    // Adds to all seven lists at once so that one index means one share throughout. The result
    // lists get an empty string, giving the request a slot to fill and the test a value that shows
    // it was left alone.
    void Add(const char* name, const char* exchange, const char* code, const char* isinCode = "")
    {
        names.Add(name);
        exchanges.Add(exchange);
        isin.Add(isinCode);
        codes.Add(code);
        quotes.Add("");
        dates.Add("");
        instants.Add("");
    }
};

} // namespace

TEST_F(QuoteFetchTest, ReadsEachSharePageOnceInOrder)
{
    // A Euronext page is addressed by the share's name in lower case with hyphens, followed by its
    // ISIN; the other exchanges go by the code.
    server.Serve("/fr/actions/cours/abc-tech-FR0000000001,FR.html",
                 Page("Cotation du 13/12/2024 à 17:35\nVar +0,52% 123,45 EUR"));
    server.Serve("/intl/quote/AAPL:US", Page("COMPANY INFO\n1,234.56\nAs of 04:15 PM EDT 12/13/2024"));
    server.Serve("/intl/quote/XYZ:LN", Page("COMPANY INFO\n7.5\nAs of 06/02/2025"));
    ShareLists lists;
    lists.Add("ABC TECH", "Euronext", "", "FR0000000001");
    lists.Add("Apple", "Nasdaq", "AAPL:US");
    lists.Add("Xyz", "LSE", "XYZ:LN");
    bool done = false;
    // Starts filled to show that the request clears it. Were it left, the wait below would end at
    // once, taking the old text for a failure.
    wxString message = "left over";
    // The weak reference turns null when the window is destroyed, which lets the test see that
    // happen without owning the window.
    wxWeakRef<GetShareQuote> fetcher = new GetShareQuote(parent);
    fetcher->CheckShareQuote(&lists.names, &lists.exchanges, &lists.isin, &lists.codes, &done, &message,
                             &lists.quotes, &lists.dates, &lists.instants);
    EXPECT_EQ(message, "");
    ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return done || !message.empty(); }, 20000)) << message;
    EXPECT_TRUE(done) << message;
    // Compared as an ordered list, so a page asked for twice or out of turn fails as well as a
    // missing one.
    EXPECT_EQ(PageRequests(), (std::vector<std::string>{"/fr/actions/cours/abc-tech-FR0000000001,FR.html",
                                                        "/intl/quote/AAPL:US", "/intl/quote/XYZ:LN"}));
    // Quotes come back with a decimal comma and no thousands separator, whatever the page used:
    // 1,234.56 becomes 1234,56.
    EXPECT_EQ(lists.quotes[0], "123,45");
    EXPECT_EQ(lists.quotes[1], "1234,56");
    EXPECT_EQ(lists.quotes[2], "7,5");
    // The Euronext page writes the day first and the international ones the month first, so
    // 06/02/2025 is 2 June. An afternoon time turns into 24 hours: 04:15 PM gives 16h15.
    EXPECT_EQ(lists.dates[0], "13 Dec 2024 17:35 CET");
    EXPECT_EQ(lists.dates[1], "13 Dec 2024 16h15 EDT");
    EXPECT_EQ(lists.dates[2], "02 Jun 2025");
    // The instants carry the same moment with the year first and no zone; a page without a time
    // gives the date alone.
    EXPECT_EQ(lists.instants[0], "2024-12-13 17:35");
    EXPECT_EQ(lists.instants[1], "2024-12-13 16h15");
    EXPECT_EQ(lists.instants[2], "2025-06-02");
    // The window goes away only once the event loop has run on after the result, hence a second
    // wait.
    EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return !fetcher; }, 2000)) << "the window ends itself";
    EXPECT_EQ(message, "");
}

// When both separators appear, the last one is the decimal mark, so 1,234.56 and 1.234,56 are the
// same number. A lone comma before three digits, as in 1,234, may mean 1234 or 1.234 and must give
// nothing, while 0,75 has one reading.
TEST_F(QuoteFetchTest, QuotesAndRatesInEitherNotationReadExactlyOrMissing)
{
    // Each page in its own notation and layout; a figure that could be read
    // two ways is missing, never another number.
    struct QuoteCase
    {
        const char *exchange, *code, *page, *quote;
    };
    const QuoteCase quotes[] = {
        {"NYSE", "POINT:US", "COMPANY INFO\n1,234.56\nAs of 12/13/2024", "1234,56"},
        {"NYSE", "COMMA:US", "COMPANY INFO\n1.234,56\nAs of 12/13/2024", "1234,56"},
        {"NYSE", "SMALL:US", "COMPANY INFO\r\n0,75\nAs of 12/13/2024", "0,75"},
        {"NYSE", "SMALLP:US", "COMPANY INFO\n0.75\nAs of 12/13/2024", "0,75"},
        {"NYSE", "EITHER:US", "COMPANY INFO\n1,234\nAs of 12/13/2024", ""},
        {"NYSE", "NA:US", "COMPANY INFO\nN/A\nAs of 12/13/2024", ""},
        {"Euronext", "", "Cotation du 13/12/2024 à 17:35 +1,2% 1 234,56 EUR", "1234,56"},
        {"Euronext", "", "Cotation du 13/12/2024 à 17:35 +1,2% 1.234,56 EUR", "1234,56"},
    };
    ShareLists lists;
    for (size_t i = 0; i < std::size(quotes); ++i)
    {
        const QuoteCase& c = quotes[i];
        // The index makes each ISIN different, so every Euronext row gets a page of its own
        // although all the shares share one name. A single digit keeps the ISIN at twelve
        // characters.
        const std::string isin = "FR000000000" + std::to_string(i);
        if (std::string(c.exchange) == "Euronext")
            server.Serve("/fr/actions/cours/s-" + isin + ",FR.html", Page(c.page));
        else
            server.Serve(std::string("/intl/quote/") + c.code, Page(c.page));
        lists.Add("S", c.exchange, c.code, isin.c_str());
    }
    bool done = false;
    wxString message;
    (new GetShareQuote(parent))
        ->CheckShareQuote(&lists.names, &lists.exchanges, &lists.isin, &lists.codes, &done, &message, &lists.quotes,
                          &lists.dates, &lists.instants);
    ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return done || !message.empty(); }, 30000)) << message;
    for (size_t i = 0; i < std::size(quotes); ++i)
        EXPECT_EQ(lists.quotes[i], quotes[i].quote) << quotes[i].page;

    struct RateCase
    {
        const char *currency, *page;
        // Zero stands for a missing rate only in this table; the request itself reports NaN.
        double rate; // 0: missing
    };
    // The rate must be found after a space, a colon or a line break following the marker. 0,9234
    // has one reading, whereas 1,234 is ambiguous here too.
    const RateCase rates[] = {
        {"JPY", "JPY-EUR X-RATE 151.23 EUR", 151.23},
        {"USD", "USD-EUR X-RATE:151.23 EUR", 151.23},
        {"GBP", "GBP-EUR X-RATE\n151.23 EUR", 151.23},
        {"CHF", "CHF-EUR X-RATE: 0,9234 EUR", 0.9234},
        {"SEK", "SEK-EUR X-RATE: 1.234,5 EUR", 1234.5},
        {"NOK", "NOK-EUR X-RATE: 1,234 EUR", 0},
        {"DKK", "DKK-EUR X-RATE: - EUR", 0},
    };
    wxArrayString currencies;
    for (const RateCase& c : rates)
    {
        server.Serve(std::string("/fx/quote/") + c.currency + "EUR:CUR", Page(c.page));
        currencies.Add(c.currency);
    }
    std::vector<double> read;
    // The flag is still true from the quotes, and without this reset the wait below would return
    // before any rate was read.
    done = false;
    (new GetExchangeRate(parent))->CheckExchangeRate(&currencies, "EUR", &read, &done, &message);
    ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return done || !message.empty(); }, 30000)) << message;
    ASSERT_EQ(read.size(), std::size(rates));
    for (size_t i = 0; i < std::size(rates); ++i)
        if (rates[i].rate == 0)
            EXPECT_TRUE(std::isnan(read[i])) << rates[i].page << " read " << read[i];
        else
            EXPECT_DOUBLE_EQ(read[i], rates[i].rate) << rates[i].page;
}

// An unreadable figure is not a failed request: done is set in both cases, and only the quote's
// slot tells them apart.
TEST_F(QuoteFetchTest, CheckOfANewShareSaysFoundOnlyForAReadableQuote)
{
    server.Serve("/intl/quote/GOOD:US", Page("COMPANY INFO\n12.5\nAs of 06/02/2025"));
    server.Serve("/intl/quote/NAN:US", Page("COMPANY INFO\nN/A\nAs of 06/02/2025"));
    for (const auto& [code, expected] : {std::pair<const char*, const char*>{"GOOD:US", "FOUND"}, {"NAN:US", ""}})
    {
        ShareLists lists;
        lists.Add("S", "NYSE", code);
        bool done = false;
        wxString message;
        auto* fetcher = new GetShareQuote(parent);
        // With no list of dates the request only checks the share: the slot receives FOUND instead
        // of the figure 12,5.
        fetcher->CheckShareQuote(&lists.names, &lists.exchanges, &lists.isin, &lists.codes, &done, &message,
                                 &lists.quotes, nullptr);
        ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return done || !message.empty(); }, 20000)) << code;
        EXPECT_TRUE(done) << code;
        EXPECT_EQ(lists.quotes[0], expected) << code;
    }
}

TEST_F(QuoteFetchTest, FailuresEndTheRequestAtOnceWithTheMessage)
{
    QuoteSites sites = CurrentQuoteSites();
    // Half a second is the wait for the marker on a page that has loaded, six seconds the wait for
    // a page that does not come. Keeping them far apart lets the elapsed time show which one ended
    // the request.
    sites.markerGraceMs = 500;
    sites.stallTimeoutMs = 6000;
    SetQuoteSites(sites);
    server.Serve("/intl/quote/A:US", Page("COMPANY INFO\n1\nAs of 06/02/2025"));
    server.Serve("/intl/quote/NOMARK:US", Page("Service unavailable"));
    server.Serve("/intl/quote/STALL:US", "", updatetest::HttpServer::Mode::Stall);
    struct Case
    {
        const char* code;
        // 5500 ms lies below the stall limit of 6000, so a missing marker cannot pass by waiting
        // for that limit. The stalled page has to wait for it and gets up to 12000.
        long withinMs;
    };
    // A missing marker (after its short grace, well before the stall limit)
    // and a page that never comes fail the second share: the first keeps its
    // quote, nothing after it is asked for.
    for (const Case& c : {Case{"NOMARK:US", 5500}, Case{"STALL:US", 12000}})
    {
        ShareLists lists;
        lists.Add("A", "NYSE", "A:US");
        lists.Add("B", "NYSE", c.code);
        lists.Add("C", "NYSE", "A:US");
        bool done = false;
        wxString message;
        // The server's list of requests grows over both cases, so each one counts from where it
        // began.
        const size_t before = PageRequests().size();
        wxStopWatch watch;
        auto* fetcher = new GetShareQuote(parent);
        fetcher->CheckShareQuote(&lists.names, &lists.exchanges, &lists.isin, &lists.codes, &done, &message,
                                 &lists.quotes, &lists.dates);
        ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return done || !message.empty(); }, 20000)) << c.code;
        EXPECT_LT(watch.Time(), c.withinMs) << c.code;
        // A failure fills the message and leaves done false; the two outcomes exclude each other.
        EXPECT_FALSE(done) << c.code;
        EXPECT_EQ(message, "Internet data not available") << c.code;
        EXPECT_EQ(lists.quotes[0], "1") << c.code;
        EXPECT_EQ(lists.quotes[1], "") << c.code;
        EXPECT_EQ(lists.quotes[2], "") << c.code;
        // The first share and the failing one. The third uses the same good page as the first, so
        // only stopping early keeps its quote empty.
        EXPECT_EQ(PageRequests().size() - before, 2u) << c.code;
    }
}

TEST_F(QuoteFetchTest, NoNetworkEndsWellWithinFifteenSeconds)
{
    QuoteSites sites = CurrentQuoteSites();
    // Connections to this address are refused, which stands in for a machine without a network.
    sites.international = updatetest::HttpServer::RefusingAddress();
    SetQuoteSites(sites);
    ShareLists lists;
    // Five shares, so that a delay spent on each in turn would add up and show in the total time.
    for (int i = 0; i < 5; ++i)
        lists.Add("S", "NYSE", "S:US");
    bool done = false;
    wxString message;
    wxStopWatch watch;
    auto* fetcher = new GetShareQuote(parent);
    fetcher->CheckShareQuote(&lists.names, &lists.exchanges, &lists.isin, &lists.codes, &done, &message,
                             &lists.quotes, &lists.dates);
    // Waits a little longer than the limit checked below, so a request ending just after 15
    // seconds is reported as too slow rather than as never ending.
    ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return done || !message.empty(); }, 16000));
    EXPECT_LT(watch.Time(), 15000);
    EXPECT_FALSE(done);
    EXPECT_EQ(message, "Internet data not available");
}

TEST_F(QuoteFetchTest, AbandonedRequestWritesNothingMore)
{
    server.Serve("/intl/quote/SLOW:US", "", updatetest::HttpServer::Mode::Stall);
    ShareLists lists;
    lists.Add("S", "NYSE", "SLOW:US");
    bool done = false;
    wxString message;
    wxWeakRef<GetShareQuote> fetcher = new GetShareQuote(parent);
    fetcher->CheckShareQuote(&lists.names, &lists.exchanges, &lists.isin, &lists.codes, &done, &message,
                             &lists.quotes, &lists.dates);
    // Waits until the server has been asked for the page, so the request is given up while an
    // answer is pending and not before it has begun.
    testsupport::RunEventLoopUntil([&] { return !PageRequests().empty(); }, 5000);
    fetcher->Abandon();
    // Giving up must also destroy the window. Neither done nor the message may change, since a
    // caller that abandons a request may no longer have them.
    EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return !fetcher; }, 2000));
    EXPECT_FALSE(done);
    EXPECT_EQ(message, "");
}

// The principal currency is worth 1 and needs no page, even when it is listed twice; the rates
// still line up with the currencies by index.
TEST_F(QuoteFetchTest, RatesOnePerCurrencyWithoutAskingForThePrincipal)
{
    server.Serve("/fx/quote/USDEUR:CUR", Page("USD-EUR X-RATE: 0.9 EUR"));
    server.Serve("/fx/quote/GBPEUR:CUR", Page("GBP-EUR X-RATE: n/a EUR"));
    // The CHF page ends right after its figure, without the currency, and must be read all the
    // same.
    server.Serve("/fx/quote/CHFEUR:CUR", Page("CHF-EUR X-RATE: 1.05"));
    wxArrayString currencies;
    for (const char* code : {"USD", "EUR", "GBP", "CHF", "EUR"})
        currencies.Add(code);
    std::vector<double> rates;
    bool done = false;
    // Must be cleared by the request, or the wait would end early with done still false.
    wxString message = "left over";
    auto* fetcher = new GetExchangeRate(parent);
    fetcher->CheckExchangeRate(&currencies, "EUR", &rates, &done, &message);
    ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return done || !message.empty(); }, 20000)) << message;
    EXPECT_TRUE(done);
    EXPECT_EQ(PageRequests(),
              (std::vector<std::string>{"/fx/quote/USDEUR:CUR", "/fx/quote/GBPEUR:CUR", "/fx/quote/CHFEUR:CUR"}));
    ASSERT_EQ(rates.size(), 5u);
    EXPECT_DOUBLE_EQ(rates[0], 0.9);
    EXPECT_EQ(rates[1], 1.0);
    EXPECT_TRUE(std::isnan(rates[2])) << "an unreadable rate is missing, not the previous one";
    EXPECT_DOUBLE_EQ(rates[3], 1.05);
    EXPECT_EQ(rates[4], 1.0);

    // Only the principal currency: no page at all.
    wxArrayString principalOnly;
    principalOnly.Add("EUR");
    rates.clear();
    done = false;
    const size_t before = PageRequests().size();
    (new GetExchangeRate(parent))->CheckExchangeRate(&principalOnly, "EUR", &rates, &done);
    // Checked before the event loop has run: with nothing to fetch, the request completes within
    // the call itself.
    EXPECT_TRUE(done);
    EXPECT_EQ(rates, std::vector<double>{1.0});
    // Lets anything still queued run first, so that a page asked for late would be counted.
    testsupport::RunPendingEvents();
    EXPECT_EQ(PageRequests().size(), before);
}

// Rates differ from share quotes here: a page without its marker, or none at all, costs only its
// own rate. The request goes on to the next currency and ends with done set and no message.
TEST_F(QuoteFetchTest, ARatePageWithoutItsRateLeavesThatRateMissingAndTheOthersComeIn)
{
    QuoteSites sites = CurrentQuoteSites();
    // Shortens the wait for a marker that will not appear, which keeps the test quick.
    sites.markerGraceMs = 500;
    SetQuoteSites(sites);
    server.Serve("/fx/quote/USDEUR:CUR", Page("Not found"));
    // GBP is not served at all: a 404 with no text.
    server.Serve("/fx/quote/CHFEUR:CUR", Page("CHF-EUR X-RATE: 1.05 EUR"));
    wxArrayString currencies;
    for (const char* code : {"USD", "GBP", "CHF"})
        currencies.Add(code);
    std::vector<double> rates;
    bool done = false;
    wxString message;
    (new GetExchangeRate(parent))->CheckExchangeRate(&currencies, "EUR", &rates, &done, &message);
    ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return done || !message.empty(); }, 20000));
    EXPECT_TRUE(done);
    EXPECT_EQ(message, "");
    ASSERT_EQ(rates.size(), 3u);
    EXPECT_TRUE(std::isnan(rates[0]));
    EXPECT_TRUE(std::isnan(rates[1]));
    EXPECT_DOUBLE_EQ(rates[2], 1.05);
}

namespace
{

// Whether a library whose path holds name is mapped into this process.
bool Mapped(const std::string& name)
{
    // Linux lists a process's mapped files here, one mapping to a line. If the list cannot be
    // opened, the first read fails and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST_F(QuoteFetchTest, WithoutTheWebModuleARequestFailsLikeWithoutANetwork)
{
    server.Serve("/intl/quote/A:US", Page("COMPANY INFO\n12.5\nAs of 06/02/2025"));
    // Runs one request to its end and returns the done flag, so false means it ended with a
    // message or ran out of time.
    const auto fetch = [&](ShareLists& lists, wxString& message) {
        bool done = false;
        (new GetShareQuote(parent))
            ->CheckShareQuote(&lists.names, &lists.exchanges, &lists.isin, &lists.codes, &done, &message,
                              &lists.quotes, &lists.dates);
        EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return done || !message.empty(); }, 20000));
        return done;
    };

    // The module missing: the request ends at once, as without a network,
    // and asks for no page.
    const wxString built = WebModulePath();
    // Adding to the real path gives a file name that should not exist, so loading the module
    // fails.
    SetWebModulePath(built + ".missing");
    {
        ShareLists lists;
        lists.Add("A", "NYSE", "A:US");
        wxString message = "left over";
        wxStopWatch watch;
        EXPECT_FALSE(fetch(lists, message));
        // Well below the 20 seconds the helper would wait, so the failure must be reported at once
        // and not by a timeout.
        EXPECT_LT(watch.Time(), 2000);
        EXPECT_EQ(message, "Internet data not available");
        EXPECT_EQ(lists.quotes[0], "");
        // The server does have this page, so an empty list shows that the request stopped before
        // reaching the network.
        EXPECT_TRUE(PageRequests().empty());
    }
    // The path stays set after the block, so it is put back before the second request, which must
    // succeed even though the first one failed to load the module.
    SetWebModulePath(built);

    // Back to the built module: the request reads the page through it.
    ShareLists lists;
    lists.Add("A", "NYSE", "A:US");
    wxString message;
    EXPECT_TRUE(fetch(lists, message)) << message;
    EXPECT_EQ(lists.quotes[0], "12,5");
    // A right quote alone would not show where the reading was done; the mapped library shows that
    // the module was loaded.
    EXPECT_TRUE(Mapped("tallora-web.so"));
}
