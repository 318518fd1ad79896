#pragma once
// Valuing held shares at quotes and rates read from the web, and the
// portfolio's history rows. A quote, an average cost or a rate that is
// missing or does not read leaves its share unvalued and out of the totals;
// nothing is guessed from a neighbour. Products of floating-point numbers
// lose their binary error before they are cut to cents, so a quote of 1,15
// is worth 1,15 and not 1,14.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

// v without the binary error of the product that made it: the nearest
// millionth.
double WithoutBinaryError(double v);

// Whole cents of an amount in currency units, cut toward zero after the
// binary error is gone.
long CutToCents(double units);

// The rate of a currency: the entry of rates at its first exact place in
// currencies; NaN when it has none.
double RateOf(const wxString& currency, const wxArrayString& currencies, const std::vector<double>& rates);

struct ShareValuation
{
    bool valued = false;
    double value = 0;     // quantity x quote, in the share's currency
    double converted = 0; // value x rate, in the principal currency
    double profit = 0;    // (value - quantity x average cost) x rate
};

struct PortfolioValuation
{
    std::vector<ShareValuation> shares;
    double totalValue = 0;  // principal currency
    double totalProfit = 0;
    bool complete = false;  // every share valued (and at least one share)
};

// Values share i from quotes[i] (decimal comma or point), averageCosts[i]
// (the stored PAMP text), quantities[i] and the rate of currencies[i].
PortfolioValuation ValuePortfolio(const wxArrayString& quotes, const wxArrayString& averageCosts,
                                  const std::vector<long long>& quantities, const wxArrayString& shareCurrencies,
                                  const wxArrayString& rateCurrencies, const std::vector<double>& rates);

// The currencies of the shares, each once, in the order the shares come.
wxArrayString DistinctCurrencies(const wxArrayString& shareCurrencies);

// Writes the history row of a complete valuation: instant is "YYYY-MM-DD"
// or "YYYY-MM-DD HH:MM" (the time as the page gave it, five characters at
// most), value the total in principal currency units, stored cut to whole
// units. Nothing when instant holds no real date or a row of that date and
// time exists. True when a row was written. Database errors reach the
// caller, the transaction rolled back.
bool RecordPortfolioHistory(wxSQLite3Database* globalDb, const wxString& instant, double value);
