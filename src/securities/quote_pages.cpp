/*
 * Builds the addresses of quote and rate pages and turns page text into checked values. The
 * addresses come from one shared QuoteSites object, which ApplyQuoteSiteSettings or SetQuoteSites
 * replaces. The page parsers look for a marker and read what stands after it; number text goes
 * through PageNumberText and share dates through IsoDateOfDayMonthYear. A value that fails these
 * checks stays missing, while the marker flag still tells that the expected page arrived.
 */
#include "securities/quote_pages.h"

#include "app/settings.h"
#include "foundation/dates.h"
#include "update/updatesite.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

QuoteSites& Settings()
{
    // Built on first use, so code that runs during start-up already finds the defaults in place.
    static QuoteSites sites = DefaultQuoteSites();
    return sites;
}

// n characters from p, fewer (or none) past the end of the text.
wxString Chars(const wxString& text, size_t p, size_t n)
{
    return p < text.length() ? text.substr(p, n) : wxString();
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

bool IsGroupSpace(wxUniChar c)
{
    return c == ' ' || c == 0xA0 || c == 0x202F;
}

bool IsQuoteChar(wxUniChar c)
{
    return IsDigit(c) || c == ',' || c == '.';
}

// Two digits at p, as a number; -1 otherwise.
int TwoDigits(const wxString& text, size_t p)
{
    if (p + 1 >= text.length() || !IsDigit(text[p]) || !IsDigit(text[p + 1]))
        return -1;
    return (text[p].GetValue() - '0') * 10 + (text[p + 1].GetValue() - '0');
}

// "HH:MM" with hours below 24 and minutes below 60.
bool IsClockTime(const wxString& text, wxUniChar separator)
{
    // TwoDigits gives -1 for a short or non-digit text, which the range tests below refuse;
    // text[2] is read only once the length is known to be 5.
    const int hours = TwoDigits(text, 0);
    const int minutes = TwoDigits(text, 3);
    return text.length() == 5 && text[2] == separator && hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60;
}

// The run of digits and marks from p on, without the marks that end it (a
// full stop after the number is no decimal mark).
wxString NumberRun(const wxString& page, size_t p)
{
    size_t end = p;
    while (end < page.length() && IsQuoteChar(page[end]))
        ++end;
    while (end > p && !IsDigit(page[end - 1]))
        --end;
    return Chars(page, p, end - p);
}

// Digits only, at least one.
bool AllDigits(const wxString& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](wxUniChar c) { return IsDigit(c); });
}

// The digits of "1", "12" or "123" followed by groups of exactly three digits,
// each after the mark; false for any other text.
bool GroupedDigits(const wxString& text, wxUniChar mark, wxString* digits)
{
    // On failure digits may hold part of the text, so callers must look at the result first.
    digits->clear();
    size_t inGroup = 0;
    bool firstGroup = true;
    for (const wxUniChar c : text)
    {
        if (c == mark)
        {
            // A mark closes a group: the first may hold one to three digits, later ones exactly
            // three. "1,234,567" passes, while ",234" and "1,23,456" are refused.
            if (inGroup == 0 || (!firstGroup && inGroup != 3))
                return false;
            firstGroup = false;
            inGroup = 0;
        }
        else if (IsDigit(c) && (!firstGroup || inGroup < 3))
        {
            *digits += c;
            ++inGroup;
        }
        else
            return false;
    }
    // The last group has no mark after it, so its length is checked here: "12,34" ends with two
    // digits and fails.
    return inGroup != 0 && (firstGroup || inGroup == 3);
}

} // namespace

QuoteSites DefaultQuoteSites()
{
    QuoteSites sites;
    sites.euronext = "https://bourse.tallora.org";
    sites.international = "https://markets.tallora.org";
    sites.rates = "https://markets.tallora.org";
    return sites;
}

const QuoteSites& CurrentQuoteSites()
{
    return Settings();
}

void SetQuoteSites(const QuoteSites& sites)
{
    Settings() = sites;
}

void ApplyQuoteSiteSettings(const wxString& iniFile)
{
    // Starting from the defaults, and not from the settings in force, makes an address return to
    // its default when its line is gone; the two waiting times have no line and are carried over.
    QuoteSites sites = DefaultQuoteSites();
    sites.stallTimeoutMs = Settings().stallTimeoutMs;
    sites.markerGraceMs = Settings().markerGraceMs;
    const auto read = [&](const char* key, wxString* address) {
        wxString value;
        if (!iniFile.empty() && ReadSettingsValue(iniFile, key, &value))
        {
            value.Trim().Trim(false);
            // The page paths bring their own leading slash, so trailing ones are cut before the
            // address is checked; a refused address leaves the default.
            while (value.EndsWith("/"))
                value.RemoveLast();
            if (IsAllowedUpdateAddress(value))
                *address = value;
        }
    };
    read(euronextSiteKey, &sites.euronext);
    read(internationalSiteKey, &sites.international);
    read(rateSiteKey, &sites.rates);
    SetQuoteSites(sites);
}

wxString HostOfAddress(const wxString& address)
{
    wxString rest = address;
    const size_t scheme = rest.find("://");
    if (scheme != wxString::npos)
        rest = rest.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const size_t colon = rest.find(':');
    return rest.substr(0, colon);
}

wxString EncodePathSegment(const wxString& field)
{
    static const char hex[] = "0123456789ABCDEF";
    wxString encoded;
    const auto add = [&](unsigned char c) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == ':')
            encoded += wxUniChar(c);
        else
        {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    };
    // Encoded character by character: text read from a file or a page may
    // hold values that are no Unicode character, which have no UTF-8 form
    // and are left out.
    for (const wxUniChar ch : field)
    {
        const unsigned long code = ch.GetValue();
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            continue;
        if (code < 0x80)
            add(static_cast<unsigned char>(code));
        else if (code < 0x800)
        {
            // Two bytes carry 5 and 6 bits: é, code E9, gives C3 and A9, written %C3%A9.
            add(static_cast<unsigned char>(0xC0 | (code >> 6)));
            add(static_cast<unsigned char>(0x80 | (code & 0x3F)));
        }
        else if (code < 0x10000)
        {
            add(static_cast<unsigned char>(0xE0 | (code >> 12)));
            add(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
            add(static_cast<unsigned char>(0x80 | (code & 0x3F)));
        }
        else
        {
            add(static_cast<unsigned char>(0xF0 | (code >> 18)));
            add(static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F)));
            add(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
            add(static_cast<unsigned char>(0x80 | (code & 0x3F)));
        }
    }
    return encoded;
}

wxString ShareQuoteUrl(const QuoteSites& sites, const wxString& name, const wxString& exchange,
                       const wxString& isin, const wxString& exchangeCode)
{
    if (exchange == "Euronext")
    {
        // Blanks become hyphens before encoding, which would turn them into %20; the comma before
        // the ISIN prefix is added outside so that it stays a comma. "ABC DEF" with ISIN
        // FR0000000001 ends in "abc-def-FR0000000001,FR.html".
        const auto field = [](wxString text) {
            text.Replace(" ", "-");
            return EncodePathSegment(text);
        };
        return sites.euronext + "/actions/cours/" + field(name.Lower()) + "-" + field(isin) + "," +
               field(isin.substr(0, 2)) + ".html";
    }
    return sites.international + "/quote/" + EncodePathSegment(exchangeCode);
}

wxString ExchangeRateUrl(const QuoteSites& sites, const wxString& currency, const wxString& principal)
{
    return sites.rates + "/quote/" + EncodePathSegment(currency + principal) + ":CUR";
}

wxString DateToLiteralMonth(const wxString& text)
{
    static const char* const names[] = {wxTRANSLATE("January"),   wxTRANSLATE("February"), wxTRANSLATE("March"),
                                        wxTRANSLATE("April"),     wxTRANSLATE("May"),      wxTRANSLATE("June"),
                                        wxTRANSLATE("July"),      wxTRANSLATE("August"),   wxTRANSLATE("September"),
                                        wxTRANSLATE("October"),   wxTRANSLATE("November"), wxTRANSLATE("December")};
    const int month = TwoDigits(text, 3);
    wxString word;
    if (month >= 1 && month <= 12)
    {
        word = wxGetTranslation(names[month - 1]).substr(0, 3);
        // Both French names begin "jui", whatever their capital.
        if (word.Lower() == "jui")
        {
            // "juin" and "juillet" would both be cut to "jui"; the word becomes "Jun" or "Jul", in
            // lower case when the translated name begins with a small j.
            word = month == 6 ? "Jun" : "Jul";
            if (wxGetTranslation(names[month - 1])[0] == 'j')
                word = word.Lower();
        }
    }
    return Chars(text, 0, 2) + " " + word + " " + Chars(text, 6, wxString::npos);
}

wxString PageNumberText(const wxString& text)
{
    // A digit at both ends rules out signs and stray marks, and guarantees that the whole part and
    // the fraction cut out below are not empty.
    if (text.empty() || !IsDigit(text[0]) || !IsDigit(text.Last()))
        return wxString();
    for (const wxUniChar c : text)
        if (!IsQuoteChar(c))
            return wxString();
    const size_t comma = text.rfind(',');
    const size_t point = text.rfind('.');
    if (comma == wxString::npos && point == wxString::npos)
        return text;
    wxString whole;
    if (comma != wxString::npos && point != wxString::npos)
    {
        // Both marks: the last one is the decimal mark, the other one groups.
        const size_t decimal = std::max(comma, point);
        // For "1.234,56" the comma at 5 is last, so the point groups: "1.234" gives "1234", the
        // fraction is "56" and the result "1234,56".
        const wxUniChar group = decimal == comma ? '.' : ',';
        const wxString fraction = text.substr(decimal + 1);
        if (!GroupedDigits(text.substr(0, decimal), group, &whole) || !AllDigits(fraction))
            return wxString();
        return whole + "," + fraction;
    }
    const wxUniChar mark = comma != wxString::npos ? ',' : '.';
    const size_t last = comma != wxString::npos ? comma : point;
    if (text.find(mark) != last)
    {
        // The same mark twice: it groups, and the number is whole.
        return GroupedDigits(text, mark, &whole) ? whole : wxString();
    }
    const wxString integer = text.substr(0, last);
    const wxString fraction = text.substr(last + 1);
    // Three digits after one mark group a thousand, unless what stands before
    // cannot be a first group (0, a leading 0, more than three digits).
    const bool couldGroup = fraction.length() == 3 && integer.length() <= 3 && integer[0] != '0';
    // "1.234" is refused as it may mean 1234; "0.750" gives "0,750" and "1234.567" gives
    // "1234,567", since neither can open with a thousands group.
    return couldGroup ? wxString() : integer + "," + fraction;
}

bool ReadQuoteNumber(wxString text, double* value)
{
    text.Replace(",", ".");
    double number = 0;
    // The first character must be a digit, which keeps out signs, leading blanks and words such as
    // "inf" that the conversion might take. The caller's value is written only on success.
    if (text.empty() || !IsDigit(text[0]) || !text.ToCDouble(&number) || !std::isfinite(number) || number < 0)
        return false;
    *value = number;
    return true;
}

wxString IsoDateOfDayMonthYear(const wxString& text)
{
    const int day = TwoDigits(text, 0);
    const int month = TwoDigits(text, 3);
    const int century = TwoDigits(text, 6);
    const int years = TwoDigits(text, 8);
    const auto separator = [&](size_t at) { return at < text.length() && wxString("/.-").Contains(text[at]); };
    // A century below 10 is refused, so years run from 1000 to 9999. Text after the tenth
    // character is not looked at.
    if (day < 1 || month < 1 || month > 12 || century < 10 || years < 0 || !separator(2) || !separator(5))
        return wxString();
    const int year = century * 100 + years;
    // The day is held against the length of that month in that year: "29/02/2024" gives
    // "2024-02-29", "29/02/2023" an empty text.
    if (day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year))
        return wxString();
    return wxString::Format("%04d-%02d-%02d", year, month, day);
}

PageQuote ParseEuronextPage(const wxString& page)
{
    PageQuote read;
    static const wxString marker = "Cotation du ";
    const size_t found = page.find(marker);
    if (found == wxString::npos)
        return read;
    read.marker = true;
    const size_t d = found + marker.length();
    // The date takes 10 characters and the three after it (" à ") are stepped over, which puts the
    // time at 13.
    const wxString date = Chars(page, d, 10);
    const wxString time = Chars(page, d + 13, 5);
    read.dateText = DateToLiteralMonth(date + " " + time + " CET");
    read.isoDate = IsoDateOfDayMonthYear(date);
    if (IsClockTime(time, ':'))
        read.time = time;

    const size_t percent = page.find("% ", std::min(d + 13, page.length()));
    if (percent == wxString::npos || percent + 2 >= page.length())
        return read;
    // The first character, then digits and marks; a blank between groups of
    // three digits (1 234,56) is a thousands separator.
    wxString quote = page[percent + 2];
    // For "1 234,56" the blank is dropped because exactly three digits follow it, giving
    // "1234,56". Once a comma has been read a blank ends the number, so a figure that comes next
    // is not joined to the fraction.
    size_t end = percent + 3;
    while (end < page.length())
    {
        if (IsQuoteChar(page[end]))
            quote += page[end++];
        else if (IsGroupSpace(page[end]) && quote.find(',') == wxString::npos && end + 3 < page.length() &&
                 IsDigit(page[end + 1]) && IsDigit(page[end + 2]) && IsDigit(page[end + 3]) &&
                 (end + 4 >= page.length() || !IsDigit(page[end + 4])))
            ++end;
        else
            break;
    }
    while (!quote.empty() && !IsDigit(quote.Last()))
        quote.RemoveLast(); // a full stop after the number
    read.quote = PageNumberText(quote);
    return read;
}

PageQuote ParseInternationalPage(const wxString& page)
{
    PageQuote read;
    static const wxString marker = "COMPANY INFO";
    const size_t found = page.find(marker);
    if (found == wxString::npos)
        return read;
    read.marker = true;
    size_t p = found + marker.length();
    const auto lineBreak = [&](size_t at) { return at < page.length() && (page[at] == '\r' || page[at] == '\n'); };
    if (lineBreak(p))
        ++p;
    if (lineBreak(p))
        ++p;
    // This end lies after the whole run, closing mark included, so the search for "As of" begins
    // past it even when the quote itself is unreadable.
    size_t end = p;
    while (end < page.length() && IsQuoteChar(page[end]))
        ++end;
    read.quote = PageNumberText(NumberRun(page, p));

    const size_t asOf = page.find("As of", end);
    if (asOf == wxString::npos)
        return read;
    // Past "As of " the clock takes 5 characters and a blank, so AM or PM is expected at 6;
    // without it the text is taken to hold a date alone.
    const size_t t = asOf + 6;
    const wxString suffix = Chars(page, t + 6, 2);
    wxString dayMonthYear;
    if (suffix == "AM" || suffix == "PM")
    {
        const wxString clock = Chars(page, t, 5);
        wxString time;
        if (IsClockTime(clock, ':'))
        {
            int hour = TwoDigits(clock, 0);
            if (hour >= 1 && hour <= 12)
            {
                // On the 24-hour clock 04 PM becomes 16 and 12 PM stays 12: "04:15 PM" gives
                // "16h15".
                if (suffix == "PM" && hour != 12)
                    hour += 12;
                time = wxString::Format("%02dh", hour) + clock.substr(3, 2);
            }
        }
        // The date stands at 13: clock 5, blank, AM or PM 2, blank, zone 3, blank. It is read even
        // when the clock was refused.
        dayMonthYear = ConvertFromMDY2DMY(Chars(page, t + 13, 10));
        read.dateText = DateToLiteralMonth(dayMonthYear + " " + time + " EDT");
        read.time = time;
    }
    else
    {
        dayMonthYear = ConvertFromMDY2DMY(Chars(page, t, 10));
        read.dateText = DateToLiteralMonth(dayMonthYear);
    }
    read.isoDate = IsoDateOfDayMonthYear(dayMonthYear);
    return read;
}

PageQuote ParseSharePage(const wxString& page, const wxString& exchange)
{
    return exchange == "Euronext" ? ParseEuronextPage(page) : ParseInternationalPage(page);
}

PageRate ParseRatePage(const wxString& page, const wxString& principal)
{
    PageRate read;
    // Set before the first return, since PageRate gives rate no initial value: a page without its
    // marker must still yield NaN.
    read.rate = std::numeric_limits<double>::quiet_NaN();
    static const wxString marker = "X-RATE";
    const size_t found = page.find(marker);
    if (found == wxString::npos)
        return read;
    read.marker = true;
    const size_t start = found + marker.length();
    // An empty principal would match at once and leave no text to read, so the page is then read
    // to its end.
    size_t end = principal.empty() ? wxString::npos : page.find(principal, start);
    if (end == wxString::npos)
        end = page.length();
    size_t p = start;
    while (p < end && (IsGroupSpace(page[p]) || page[p] == '\t' || page[p] == '\r' || page[p] == '\n' ||
                       page[p] == ':' || page[p] == '='))
        ++p;
    double rate = 0;
    // The page is cut at the principal code so that the number cannot run past it. "1.0853" gives
    // 1.0853, while "1.085" could be a thousand and stays NaN, as does a rate of zero.
    if (ReadQuoteNumber(PageNumberText(NumberRun(page.substr(0, end), p)), &rate) && rate > 0)
        read.rate = rate;
    return read;
}
