#pragma once
// Share-quote and exchange-rate pages: where they are, and what is read from
// their text. The pages come from sites the program does not control, so
// every offset is bounded and a value that does not read as a number is
// missing (empty text, or NaN for a rate), never a guess.

#include <wx/string.h>

// The three sites and how long a request may wait. The addresses are
// "https://host[:port][/prefix]" without a trailing slash.
struct QuoteSites
{
    wxString euronext;      // quote pages of shares traded on "Euronext"
    wxString international; // quote pages of every other exchange
    wxString rates;         // currency-pair pages
    long stallTimeoutMs = 15000; // no page read for that long: the request fails
    long markerGraceMs = 3000;   // a page without its marker: time for a later load to mend it
};

// The settings in force: the built-in HTTPS addresses unless the settings
// file or a test replaced them.
const QuoteSites& CurrentQuoteSites();
void SetQuoteSites(const QuoteSites& sites);
QuoteSites DefaultQuoteSites();

// Setting keys of the settings file ("key=value" lines) naming the sites.
inline constexpr const char* euronextSiteKey = "QuoteSiteEuronext";
inline constexpr const char* internationalSiteKey = "QuoteSiteInternational";
inline constexpr const char* rateSiteKey = "RateSite";

// The defaults, each replaced by the address of its line in the settings
// file when that address is HTTPS (or plain HTTP to 127.0.0.1); made the
// settings in force.
void ApplyQuoteSiteSettings(const wxString& iniFile);

// "host" of an address ("https://host:port/x" gives "host").
wxString HostOfAddress(const wxString& address);

// One path segment: UTF-8, every byte but letters, digits and "-._~:"
// written %XX, so "/", "?", "#" and "%" cannot change the page asked for.
wxString EncodePathSegment(const wxString& field);

// The page of one share: "Euronext" (exact) gives the French site's
// "/actions/cours/<name lower case>-<ISIN>,<ISIN prefix>.html" with blanks
// as "-"; any other exchange the international site's "/quote/<code>".
wxString ShareQuoteUrl(const QuoteSites& sites, const wxString& name, const wxString& exchange,
                       const wxString& isin, const wxString& exchangeCode);

// The page of a currency pair: "/quote/<currency><principal>:CUR".
wxString ExchangeRateUrl(const QuoteSites& sites, const wxString& currency, const wxString& principal);

// "13/12/2024 17:35 CET" to "13 Dec 2024 17:35 CET": the month word is the
// translated English month name cut to three letters, with June and July
// kept apart where both begin "Jui". Empty word for a month not 1 to 12.
wxString DateToLiteralMonth(const wxString& text);

// A number as a page writes it: digits, with "," or "." as the decimal mark
// and the other one (or the same one, repeated) between groups of three
// digits. Read only when one reading alone is possible: "1.234,56",
// "1,234.56", "0,75", "0.75", "12,5" and "1,234,567" are; "1,234" could be
// a thousand or a unit and is not. Gives the number with a decimal comma and
// no grouping ("1234,56"), or an empty text when it cannot be read for
// certain.
wxString PageNumberText(const wxString& text);

// A share page as read.
struct PageQuote
{
    bool marker = false; // the page carries its marker ("Cotation du ", "COMPANY INFO")
    wxString quote;      // decimal comma, no grouping; empty when it does not read as a number
    wxString dateText;   // "13 Dec 2024 17:35 CET", "13 Dec 2024 16h15 EDT", "13 Dec 2024"
    wxString isoDate;    // "2024-12-13"; empty unless the page gave a real date
    wxString time;       // what follows the date in dateText: "17:35", "16h15" or empty
};

// "Cotation du DD/MM/YYYY à HH:MM ... <change>% <quote>".
PageQuote ParseEuronextPage(const wxString& page);
// "COMPANY INFO", a line break, "1,234.56", then "As of HH:MM PM EDT MM/DD/YYYY"
// or "As of MM/DD/YYYY".
PageQuote ParseInternationalPage(const wxString& page);
PageQuote ParseSharePage(const wxString& page, const wxString& exchange);

// A rate page as read: the rate follows "X-RATE" and whatever blanks, line
// breaks, ":" or "=" stand between them, and ends before the next principal
// code; it is written in either notation (PageNumberText). NaN when it does
// not read for certain as a positive number.
struct PageRate
{
    bool marker = false;
    double rate;
};
PageRate ParseRatePage(const wxString& page, const wxString& principal);

// A quote or rate text as a number: "," taken as the decimal point, then
// the C locale; the whole text must be a finite number, not negative.
bool ReadQuoteNumber(wxString text, double* value);

// A date read from the page into "YYYY-MM-DD": day, month and year at
// positions 0, 3 and 6 of "DD/MM/YYYY"; empty when that is no real date.
wxString IsoDateOfDayMonthYear(const wxString& text);

