// What is read from quote and rate pages, and where they are asked for.

#include "frenchcatalogue.h"
#include "securities/quote_pages.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Three different hosts, so an expected address shows by its first part which site was chosen.
QuoteSites Sites()
{
    QuoteSites sites;
    sites.euronext = "https://fr.example";
    sites.international = "https://intl.example";
    sites.rates = "https://fx.example";
    return sites;
}

using French = testsupport::FrenchCatalogue;

} // namespace

// An exchange spelled exactly "Euronext" leads to the French site, addressed by name and ISIN;
// another spelling or exchange leads to the international one, addressed by code alone. Whatever
// the user typed must be escaped, or a slash, question mark or hash in it would change the path,
// start a query or cut the address short.
TEST(QuoteAddresses, EachTypedFieldStaysOnePathSegment)
{
    const QuoteSites sites = Sites();
    struct Case
    {
        const char *name, *exchange, *isin, *code, *url;
    };
    // On the French site the name is put in lower case, spaces become hyphens, and after the comma
    // come the first two characters of the ISIN: "F/1" gives "F%2F1" and then "F%2F". Accented
    // letters and emoji are escaped as their UTF-8 bytes. An international code keeps its case and
    // its colon, and its spaces become %20 instead of hyphens.
    const Case cases[] = {
        {"ABC TECH", "Euronext", "FR0000000001", "", "https://fr.example/actions/cours/abc-tech-FR0000000001,FR.html"},
        {"ABC", "Euronext", "FR 00001", "", "https://fr.example/actions/cours/abc-FR-00001,FR.html"},
        {"A/B?C#D", "Euronext", "FR1", "", "https://fr.example/actions/cours/a%2Fb%3Fc%23d-FR1,FR.html"},
        {"X", "Euronext", "F/1", "", "https://fr.example/actions/cours/x-F%2F1,F%2F.html"},
        {"Société", "Euronext", "FR1", "", "https://fr.example/actions/cours/soci%C3%A9t%C3%A9-FR1,FR.html"},
        // Only the exact exchange name is the French site's.
        {"ABC TECH", "euronext", "FR1", "ABC:FP", "https://intl.example/quote/ABC:FP"},
        {"Apple", "Nasdaq", "", "AAPL:US", "https://intl.example/quote/AAPL:US"},
        {"Odd", "NYSE", "", "A B/../x?y#z%", "https://intl.example/quote/A%20B%2F..%2Fx%3Fy%23z%25"},
        {"Zèbre \xF0\x9F\xA6\x93", "Euronext", "FR1", "", "https://fr.example/actions/cours/z%C3%A8bre-%F0%9F%A6%93-FR1,FR.html"},
        // Bytes that read as a value beyond Unicode: that value is left out.
        {"Bad", "NYSE", "", "\xF4\xB0\xB2\xAF" "ANYA INFO", "https://intl.example/quote/ANYA%20INFO"},
    };
    // Name and code are decoded as UTF-8 because some cases hold accents, an emoji or malformed
    // bytes; exchange and ISIN are plain ASCII here.
    for (const Case& c : cases)
        EXPECT_EQ(ShareQuoteUrl(sites, wxString::FromUTF8(c.name), c.exchange, c.isin, wxString::FromUTF8(c.code)),
                  c.url)
            << c.name;

    EXPECT_EQ(ExchangeRateUrl(sites, "USD", "EUR"), "https://fx.example/quote/USDEUR:CUR");
    // The two currencies are escaped before being joined, while the ":CUR" ending is added as it
    // is.
    EXPECT_EQ(ExchangeRateUrl(sites, "U/D", "E#R"), "https://fx.example/quote/U%2FDE%23R:CUR");
}

TEST(QuoteAddresses, SettingsFileNamesTheSitesButOnlySafeOnes)
{
    const wxString ini = wxFileName::CreateTempFileName("quotesites");
    // The temporary wxFile is closed at the end of this statement, so the text is on disk before
    // the settings are read. The two blank lines at the top check that empty lines do not stop the
    // reading.
    wxFile(ini, wxFile::write).Write("\n\nQuoteSiteEuronext=http://127.0.0.1:8080/\n"
                                     "QuoteSiteInternational=http://quotes.example\n"
                                     "RateSite=https://rates.example/fx\n");
    // A copy, not a reference: it has to keep the old values while the current sites are replaced,
    // so that they can be put back at the end.
    const QuoteSites before = CurrentQuoteSites();
    ApplyQuoteSiteSettings(ini);
    const QuoteSites& now = CurrentQuoteSites();
    // Plain HTTP is accepted for the local machine, and the closing slash is dropped so that paths
    // can be appended without doubling it.
    EXPECT_EQ(now.euronext, "http://127.0.0.1:8080");
    EXPECT_EQ(now.international, DefaultQuoteSites().international); // plain HTTP elsewhere refused
    // A path after the host is kept, since only a closing slash is removed.
    EXPECT_EQ(now.rates, "https://rates.example/fx");
    EXPECT_TRUE(DefaultQuoteSites().euronext.StartsWith("https://"));
    EXPECT_TRUE(DefaultQuoteSites().rates.StartsWith("https://"));
    EXPECT_EQ(DefaultQuoteSites().stallTimeoutMs, 15000);
    // Scheme, port and path are all taken off, leaving the bare host name.
    EXPECT_EQ(HostOfAddress("https://rates.example:8443/fx"), "rates.example");
    // The sites are shared by the whole program, so leaving the values of this test in place would
    // change the addresses used by tests run after it.
    SetQuoteSites(before);
    wxRemoveFile(ini);
}

TEST(QuotePages, EuronextPage)
{
    // The quote is looked for after the percent sign of the variation. In this page 0,52 comes
    // first but belongs to the variation, so 123,45 has to be the number returned.
    const PageQuote read =
        ParseEuronextPage(wxString::FromUTF8("Titre\nCotation du 13/12/2024 à 17:35\nVar. +0,52% 123,45 EUR\n"));
    EXPECT_TRUE(read.marker);
    EXPECT_EQ(read.quote, "123,45");
    // The page gives no time zone; CET is added by the parser. The day comes first in the page's
    // date, unlike on the international pages.
    EXPECT_EQ(read.dateText, "13 Dec 2024 17:35 CET");
    EXPECT_EQ(read.isoDate, "2024-12-13");
    EXPECT_EQ(read.time, "17:35");

    // A space or a point between thousands is dropped, so both spellings of this amount give
    // 1234,56.
    EXPECT_EQ(ParseEuronextPage(wxString::FromUTF8("Cotation du 02/06/2025 à 09:05 -1,1% 1 234,56€")).quote,
              "1234,56");
    EXPECT_EQ(ParseEuronextPage(wxString::FromUTF8("Cotation du 02/06/2025 à 09:05 -1,1% 1.234,56 €")).quote,
              "1234,56");
    // The last full stop ends the sentence and is not part of the number; the decimal point comes
    // back as a comma.
    EXPECT_EQ(ParseEuronextPage(wxString::FromUTF8("Cotation du 02/06/2025 à 09:05 -1,1% 12.5.")).quote, "12,5");
}

// These pages put the month first and use a twelve-hour clock. 12/13/2024 becomes 13 Dec, 04:15 PM
// becomes 16h15, and 12:30 PM stays 12h30 since noon must not have twelve hours added. The zone
// written on the page is carried into the date text.
TEST(QuotePages, InternationalPages)
{
    struct Case
    {
        const char *page, *quote, *dateText, *isoDate, *time;
    };
    const Case cases[] = {
        {"x COMPANY INFO\n1,234.56 USD\nAs of 04:15 PM EDT 12/13/2024", "1234,56", "13 Dec 2024 16h15 EDT",
         "2024-12-13", "16h15"},
        {"COMPANY INFO\r\n98.7\nAs of 12:30 PM EDT 07/01/2025", "98,7", "01 Jul 2025 12h30 EDT", "2025-07-01",
         "12h30"},
        {"COMPANY INFO\n10\nAs of 09:30 AM EDT 06/30/2025", "10", "30 Jun 2025 09h30 EDT", "2025-06-30", "09h30"},
        {"COMPANY INFO\n55.10\nAs of 12/13/2024", "55,10", "13 Dec 2024", "2024-12-13", ""},
        // A decimal comma, with or without a thousands point; a full stop after it.
        {"COMPANY INFO\n1.234,56\nAs of 12/13/2024", "1234,56", "13 Dec 2024", "2024-12-13", ""},
        {"COMPANY INFO\n0,75\nAs of 12/13/2024", "0,75", "13 Dec 2024", "2024-12-13", ""},
        {"COMPANY INFO\n0.75.\nAs of 12/13/2024", "0,75", "13 Dec 2024", "2024-12-13", ""},
        // 1,234 could be either: missing, never another number.
        {"COMPANY INFO\n1,234\nAs of 12/13/2024", "", "13 Dec 2024", "2024-12-13", ""},
        // No "As of": the quote alone.
        {"COMPANY INFO\n55.10\n", "55,10", "", "", ""},
        // Not a date: no ISO date to store.
        {"COMPANY INFO\n55.10\nAs of 13/45/2024", "55,10", "45  2024", "", ""},
        // No number after the marker, or a lone mark.
        {"COMPANY INFO\nN/A\nAs of 12/13/2024", "", "13 Dec 2024", "2024-12-13", ""},
        {"COMPANY INFO\n.\nAs of 12/13/2024", "", "13 Dec 2024", "2024-12-13", ""},
        {"COMPANY INFO", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        const PageQuote read = ParseInternationalPage(c.page);
        // The marker and the values are reported apart: even a page that ends right after the
        // marker counts as recognised, with empty fields.
        EXPECT_TRUE(read.marker) << c.page;
        // The quote is kept as text, so 55.10 gives 55,10 with its last zero.
        EXPECT_EQ(read.quote, c.quote) << c.page;
        // With an impossible month the word is left empty between its two spaces: 13/45/2024 gives
        // "45  2024", while the ISO date stays empty.
        EXPECT_EQ(read.dateText, c.dateText) << c.page;
        EXPECT_EQ(read.isoDate, c.isoDate) << c.page;
        EXPECT_EQ(read.time, c.time) << c.page;
    }
}

// When both marks occur, the last one is the decimal mark and the other must separate groups of
// three digits. A mark that repeats separates thousands. A single mark followed by three digits is
// ambiguous, unless what stands before it cannot be a thousands group, as in 0,123 or 1234,567.
TEST(QuotePages, NumbersInEitherNotationOrMissing)
{
    struct Case
    {
        const char *text, *read; // read "": missing
    };
    const Case cases[] = {
        {"1.234,56", "1234,56"}, {"1,234.56", "1234,56"}, {"0,75", "0,75"},       {"0.75", "0,75"},
        {"12,5", "12,5"},         {"123.45", "123,45"},    {"1234,567", "1234,567"}, {"0,123", "0,123"},
        {"1,234,567", "1234567"}, {"1.234.567,8", "1234567,8"}, {"42", "42"},
        // A thousand or a unit: not read.
        {"1,234", ""}, {"1.234", ""}, {"123.456", ""},
        // Not one number.
        {"1,2,3", ""}, {"1.23,456.7", ""}, {"12,34.5", ""}, {"1.2345,6", ""}, {",5", ""}, {"5,", ""},
        {"1,,2", ""}, {"", ""}, {"1,23.4", ""},
    };
    // Accepted numbers come back in one form: no thousands marks, and a comma before the decimals.
    for (const Case& c : cases)
        EXPECT_EQ(PageNumberText(c.text), c.read) << c.text;
}

TEST(QuotePages, UnreadablePagesGiveNoValue)
{
    // Without their markers
    EXPECT_FALSE(ParseEuronextPage("Quote 12,50").marker);
    // The marker is matched with its capitals, so the same words in ordinary case do not count.
    EXPECT_FALSE(ParseInternationalPage("Company info 12.50").marker);
    EXPECT_FALSE(ParseRatePage("RATE 0.92 EUR", "EUR").marker);

    // Marker present, value missing or not a number; every offset past the end.
    for (const char* page : {"Cotation du ", "Cotation du 13/12/2024", "Cotation du 13/12/2024 à 17:35 no percent",
                             "Cotation du 13/12/2024 à 17:35 0,5% ", "Cotation du 13/12/2024 à 17:35 0,5% -",
                             "Cotation du 13/12/2024 à 17:35 0,5% x12,5", "Cotation du 13/12/2024 à 17:35 0,5% 1,2,3"})
    {
        // The pages break off or go wrong at successive points: after the marker, after the date,
        // before the percent sign, after it, and in the number itself. In each of them the marker
        // is found and the quote stays empty.
        const PageQuote read = ParseEuronextPage(wxString::FromUTF8(page));
        EXPECT_TRUE(read.marker) << page;
        EXPECT_EQ(read.quote, "") << page;
    }
    EXPECT_EQ(ParseEuronextPage("Cotation du ").isoDate, "");
    // Found by fuzzing: digits where the separators belong, or year 0000.
    EXPECT_EQ(ParseEuronextPage("Cotation du 13/1000000000").isoDate, "");
    EXPECT_EQ(ParseEuronextPage("Cotation du 13/10/0000 à 10:00").isoDate, "");
}

TEST(QuotePages, RatePages)
{
    struct Case
    {
        const char* page;
        // Zero can stand for missing because a page that states a rate of 0 is itself expected to
        // give no rate.
        double rate; // 0: missing
    };
    // The number is taken from the text between the marker and the principal currency's code, or
    // up to the end when that code does not follow.
    const Case cases[] = {
        {"USDEUR X-RATE: 0.9234 EUR per USD", 0.9234},
        {"X-RATE\n\n1.0712 EUR", 1.0712},
        {"X-RATE  15.5", 15.5}, // no principal code after it: up to the end
        // Any separators between the marker and the rate, or none.
        {"X-RATE 151.23 EUR", 151.23},
        {"X-RATE:151.23 EUR", 151.23},
        {"X-RATE\n151.23 EUR", 151.23},
        {"X-RATE151.23 EUR", 151.23},
        {"X-RATE = 0.9 EUR", 0.9},
        // Either notation when it reads one way only.
        {"X-RATE  0,9234 EUR", 0.9234},
        {"X-RATE  1,234.5 EUR", 1234.5},
        {"X-RATE  1.234,5 EUR", 1234.5},
        {"X-RATE  1,234 EUR", 0}, // a thousand or a unit
        {"X-RATE  n/a EUR", 0},
        {"X-RATE  -0.9 EUR", 0},
        {"X-RATE  0 EUR", 0},
        {"X-RATE", 0},
        {"X-RATE ", 0},
    };
    for (const Case& c : cases)
    {
        const PageRate read = ParseRatePage(c.page, "EUR");
        EXPECT_TRUE(read.marker) << c.page;
        // A missing rate is NaN, which is unequal even to itself, so an equality check could not
        // detect it.
        if (c.rate == 0)
            EXPECT_TRUE(std::isnan(read.rate)) << c.page << " read " << read.rate;
        else
            EXPECT_DOUBLE_EQ(read.rate, c.rate) << c.page;
    }
}

TEST(QuotePages, MonthWordsInEnglishAndFrench)
{
    // What follows the date, here the time and zone, is carried over unchanged.
    EXPECT_EQ(DateToLiteralMonth("13/12/2024 17:35 CET"), "13 Dec 2024 17:35 CET");
    EXPECT_EQ(DateToLiteralMonth("01/06/2024"), "01 Jun 2024");
    EXPECT_EQ(DateToLiteralMonth("01/07/2024"), "01 Jul 2024");
    // A month that is not a number from 1 to 12 gives an empty word, and the day and year stay
    // around it.
    EXPECT_EQ(DateToLiteralMonth("01/13/2024"), "01  2024");
    EXPECT_EQ(DateToLiteralMonth("01/x7/2024"), "01  2024");
    EXPECT_EQ(DateToLiteralMonth(""), "  ");

    // The French words apply from here on, so the English expectations have to come first.
    French french;
    // Stops the test if the catalogue is absent, as the checks below would then compare English
    // words with French ones.
    ASSERT_TRUE(french.loaded);
    EXPECT_EQ(DateToLiteralMonth("13/12/2024"), wxString::FromUTF8("13 déc 2024"));
    // Juin and juillet both begin with "jui", so cutting the French names to three letters would
    // make June and July look alike.
    EXPECT_EQ(DateToLiteralMonth("01/06/2024"), "01 jun 2024");
    EXPECT_EQ(DateToLiteralMonth("01/07/2024"), "01 jul 2024");
    EXPECT_EQ(DateToLiteralMonth("01/05/2024"), "01 mai 2024");
}

TEST(QuotePages, QuoteNumbers)
{
    double value = -1;
    EXPECT_TRUE(ReadQuoteNumber("1234,56", &value));
    EXPECT_DOUBLE_EQ(value, 1234.56);
    // Conversions that skip blanks or accept nan and inf would let some of these through. 1e400 is
    // well formed but too large for a double, and a negative number is no quote.
    for (const char* text : {"", "-1", "1,2,3", "1e400", " 1", "1 ", "abc", "nan", "inf"})
        EXPECT_FALSE(ReadQuoteNumber(text, &value)) << text;
}
