#pragma once
// The figures of a report over one fiscal year, month by month: by category,
// by third party, or budget against actual. One bound query, read once, each
// row found by a map. The drill-down lists exactly the rows a figure adds up:
// the same conditions, plus the row's category (itself, or "Main:" under a
// main row) or its third party, and the month.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <array>
#include <vector>

namespace report
{

// All, one name, or the members of a group (kept apart, so that no name is
// ever read as SQL and a group of one member stays a group).
struct Choice
{
    enum Mode
    {
        All,
        One,
        Group
    };
    Mode mode = All;
    wxString name; // the one name, or the group's name
    wxArrayString members;

    bool operator==(const Choice& other) const
    {
        return mode == other.mode && name == other.name && members == other.members;
    }
};


enum class Kind
{
    ByCategory,
    ByThirdParty,
    Budget
};

struct Request
{
    Kind kind = Kind::ByCategory;
    Choice accounts;
    Choice tiers;      // by third party
    Choice categories; // by category
    wxString budgetAccount; // budget: the Compte of its Budget rows ("__AllAccounts__" too)
    long startMonth = 1, endMonth = 12, startYear = 0, endYear = 0;
};

using Slots = std::array<long long, 13>; // slot 0 the year, slot m the calendar month m

struct Data
{
    // Position 0 is slot 0, then the slots of the fiscal year's months in order.
    std::vector<int> orderOfMonths;
    int highestMonth = 12;
    bool standardYear = true;

    // Category and budget reports: one row per category, a main row before
    // its sub-categories; a main row also counts its sub-categories.
    // Third party report: the third parties, then the translated "Totals".
    wxArrayString rows;
    std::vector<char> top;     // a row counted once in the totals: a main, or a sub without its main row
    std::vector<int> mainRows; // indexes of the top rows, for the main-categories-only view
    std::vector<Slots> amounts;
    Slots columnTotals{};

    std::vector<Slots> debits, credits; // third party report, both positive
    Slots totalDebits{}, totalCredits{};

    // Budget report, per row: whole units, negative for an expenditure.
    std::vector<long long> budget;
    std::vector<long long> margin;
    long long totalExpenses = 0, totalReceipts = 0, totalMargin = 0;

    int RowOf(const wxString& label) const; // -1 when absent
};

// The categories no report counts unless asked for by name: the program's
// own, in every language they may be stored in (TechnicalCategories).
wxArrayString ExcludedTerms();

struct Bound;
// The condition on the rows every figure counts, with its values in order: a
// composite amount through its elements (its bank line left out), no value
// updates, and when excludingTechnical (a report over every category or
// third party) none of the program's technical categories nor the grouped
// lines.
Bound CountedRows(bool excludingTechnical);

// The steps of a category or budget report's figures.
// The rows of the categories a result set lists (its first column), each
// once, a main row before its sub-categories; withMains adds the main
// category of a sub-category.
wxArrayString CategorizeTransactions(wxSQLite3ResultSet& categories, bool withMains);
// Zero amounts for these rows; which of them the totals count.
void InitializeCounters(Data& data, const wxArrayString& rows);
// Adds each Mouvements-shaped row to its category's row and to its main
// category's row (credits positive); rows of other categories are ignored.
void AffectAmounts(Data& data, wxSQLite3ResultSet& rows);
// The year of each row, and the column totals over the rows counted once.
void TotalizeCounters(Data& data);

// Builds the figures; throws wxSQLite3Exception.
Data Generate(wxSQLite3Database* db, const Request& request);

// The calendar year of slot m (1-12) of the fiscal year.
long YearOfSlot(const Request& request, int month);

// The statement listing what the figure of row label adds up, over month
// (0 the whole year, else the calendar month 1-12). Budget reports also list
// pending rows. Ordered by date.
struct Bound
{
    wxString sql;
    wxArrayString values;
};
Bound DrillDown(const Request& request, const wxString& label, int month);

// Prepares bound.sql with its values; the caller keeps the statement.
wxSQLite3Statement Prepare(wxSQLite3Database* db, const Bound& bound);

} // namespace report
