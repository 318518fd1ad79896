#pragma once
// VAT classes: the five rates of the global ClassesTVA table (0 "Normal",
// 1 to 3 reduced, 4 "No Vat"), the class of each category in a year's
// Categories table, and the VAT held in a year's expenditure.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <array>
#include <utility>
#include <vector>

namespace vat
{

constexpr int ClassCount = 5;

// A rate as typed or stored, with "." or "," as decimal separator (a sign
// and an exponent allowed); whatever the locale. False for anything else.
bool ParseRate(const wxString& text, double* rate);
// A rate as the fields show it: "." as separator, at least one decimal.
wxString RateText(double rate);

// The five rates, by class; a class without a row (or with an unreadable
// rate) gets the rate a new global base holds.
std::vector<double> ReadRates(wxSQLite3Database* globalDb);
// Replaces the five rows in one transaction, as numbers. Throws on a
// database error, the table as it was.
void WriteRates(wxSQLite3Database* globalDb, const std::vector<double>& rates);
// Rates stored as text ("5,5" or "5.5") rewritten as numbers, once, in one
// transaction. Gives how many rows changed; a failure changes nothing.
int UpgradeStoredRates(wxSQLite3Database* globalDb);

// A class as typed: a whole number 0 to 4, blanks around it allowed.
bool ParseClass(const wxString& text, int* vatClass);
// The class stored for each path (paths without a row, or with an empty
// value, give an empty text). One query.
wxArrayString ReadCategoryClasses(wxSQLite3Database* db, const wxArrayString& paths);
// Stores the classes in one transaction. Throws on a database error.
void WriteCategoryClasses(wxSQLite3Database* db, const std::vector<std::pair<wxString, int>>& classes);

// Debits booked in a year by class (index 5: the totals), in cents: the
// expenditure, VAT included, and the VAT it holds (truncated per row).
struct Report
{
    std::array<long long, ClassCount + 1> expenditure{};
    std::array<long long, ClassCount + 1> vat{};
};
// Every 'D' row of Mouvements but the bank lines of composites, in the class
// of its category; a category without a row or with a class outside 0 to 4
// counts in class 0. One query. Throws on a database error.
Report ComputeReport(wxSQLite3Database* db, const std::vector<double>& rates);

} // namespace vat
