/*
 * Values holdings in their own and in a common currency, and stores dated portfolio values in
 * StatBourse, the table the value chart reads. Amounts are doubles, rounded to six decimals after
 * each product so that binary tails neither build up nor upset a later cut. A missing rate travels
 * as NaN, which callers must test for before multiplying.
 */
#include "securities/valuation.h"

#include "database/transaction.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "securities/quote_pages.h"

#include <cmath>
#include <limits>

double WithoutBinaryError(double v)
{
    return std::round(v * 1e6) / 1e6;
}

long CutToCents(double units)
{
    // Cuts towards zero without rounding up: 1.239 gives 123 and -1.239 gives -123. The inner
    // rounding matters because 19.99 * 100 is slightly under 1999 in binary and would otherwise be
    // cut to 1998.
    return static_cast<long>(std::trunc(WithoutBinaryError(WithoutBinaryError(units) * 100)));
}

double RateOf(const wxString& currency, const wxArrayString& currencies, const std::vector<double>& rates)
{
    // The match is case-sensitive, and the position found is used in rates, so both lists must
    // keep the same order.
    const int at = currencies.Index(currency, true);
    if (at == wxNOT_FOUND || static_cast<size_t>(at) >= rates.size())
        return std::numeric_limits<double>::quiet_NaN();
    return rates[static_cast<size_t>(at)];
}

PortfolioValuation ValuePortfolio(const wxArrayString& quotes, const wxArrayString& averageCosts,
                                  const std::vector<long long>& quantities, const wxArrayString& shareCurrencies,
                                  const wxArrayString& rateCurrencies, const std::vector<double>& rates)
{
    PortfolioValuation result;
    const size_t count = quotes.GetCount();
    result.shares.resize(count);
    // An empty portfolio counts as incomplete.
    result.complete = count > 0;
    for (size_t i = 0; i < count; ++i)
    {
        double quote = 0;
        double averageCost = 0;
        const double rate = i < shareCurrencies.GetCount() ? RateOf(shareCurrencies[i], rateCurrencies, rates)
                                                            : std::numeric_limits<double>::quiet_NaN();
        // The length tests stand before the reads they protect and rely on short-circuit
        // evaluation. A share that fails keeps its untouched entry, so shares stays aligned with
        // quotes, and the totals cover only the others.
        if (!ReadQuoteNumber(quotes[i], &quote) || i >= averageCosts.GetCount() ||
            !ReadQuoteNumber(averageCosts[i], &averageCost) || i >= quantities.size() || !std::isfinite(rate))
        {
            result.complete = false;
            continue;
        }
        ShareValuation& share = result.shares[i];
        share.valued = true;
        share.value = WithoutBinaryError(quote * static_cast<double>(quantities[i]));
        share.converted = WithoutBinaryError(share.value * rate);
        // Profit is value less cost, converted at today's given rate: 10 shares quoted 12 and
        // bought at 10, with rate 0.5, give value 120, converted 60 and profit 10.
        share.profit = WithoutBinaryError((share.value - WithoutBinaryError(static_cast<double>(quantities[i]) * averageCost)) * rate);
        result.totalValue += share.converted;
        result.totalProfit += share.profit;
    }
    result.totalValue = WithoutBinaryError(result.totalValue);
    result.totalProfit = WithoutBinaryError(result.totalProfit);
    return result;
}

wxArrayString DistinctCurrencies(const wxArrayString& shareCurrencies)
{
    wxArrayString distinct;
    // Keeps the order of first appearance: EUR, USD, EUR gives EUR, USD.
    for (const wxString& currency : shareCurrencies)
        if (distinct.Index(currency, true) == wxNOT_FOUND)
            distinct.Add(currency);
    return distinct;
}

bool RecordPortfolioHistory(wxSQLite3Database* globalDb, const wxString& instant, double value)
{
    const wxString date = instant.substr(0, 10);
    // Bad input is refused before a transaction is opened.
    if (!IsoToDateTime(date).IsValid() || !std::isfinite(value))
        return false;
    // Skips the separator after the date and takes five characters, hours and minutes; an instant
    // without a time gives an empty text.
    const wxString time = instant.length() > 11 ? instant.substr(11, 5) : wxString();
    DbTransaction transaction(globalDb);
    wxString sql = "SELECT * FROM StatBourse WHERE DateValeur='D*ate' AND HeureValeur='H*eure'";
    sql.Replace("D*ate", OneQuoteToTwo(date));
    sql.Replace("H*eure", OneQuoteToTwo(time));
    wxSQLite3ResultSet existing = globalDb->ExecuteQuery(sql);
    const bool present = existing.NextRow();
    // Ends the read before the insert and commit on the same connection.
    existing.Finalize();
    // One row per date and minute: a second call within the same minute keeps the first value and
    // returns false.
    if (present)
        return false;
    sql = "INSERT INTO StatBourse (DateValeur,HeureValeur,Valeur) values ('D*ate','H*eure','V*aleur')";
    sql.Replace("D*ate", OneQuoteToTwo(date));
    sql.Replace("H*eure", OneQuoteToTwo(time));
    // Whole units are stored, cut towards zero: 1234.99 becomes 1234.
    sql.Replace("V*aleur", wxString::Format("%lld", static_cast<long long>(std::trunc(value))));
    globalDb->ExecuteUpdate(sql);
    transaction.Commit();
    return true;
}
