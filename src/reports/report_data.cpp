/*
 * Turns a Request into the figures of a report and into the query that lists the transactions
 * behind one figure. Generate builds the conditions, settles the rows, then adds up the
 * transactions in one pass; by third party it keeps debits and credits apart and returns early,
 * otherwise it goes through InitializeCounters, AffectAmounts and TotalizeCounters in that order.
 * Slots are indexed by calendar month, with slot 0 for the total. DrillDown starts from the same
 * ReportWhere as Generate, which keeps a list in step with its figure.
 */
#include "reports/report_data.h"

#include "budget/budget_edits.h"
#include "database/natures.h"
#include "foundation/ownterms.h"

#include <wx/intl.h>

#include <algorithm>
#include <unordered_map>

namespace report
{

namespace
{

// "Car:Fuel" is a sub-category; "Car" and ":Fuel" are not, since a main name must precede the
// colon.
bool IsSub(const wxString& category)
{
    const size_t colon = category.find(':');
    return colon != wxString::npos && colon > 0;
}

wxString MainOf(const wxString& category)
{
    return IsSub(category) ? category.BeforeFirst(':') : category;
}

// Main rows before their sub-categories, groups in the order of their main
// name (so "Car Rental" never sits between "Car" and "Car:Fuel").
bool RowOrder(const wxString& a, const wxString& b)
{
    const int main = MainOf(a).Cmp(MainOf(b));
    if (main != 0)
        return main < 0;
    if (IsSub(a) != IsSub(b))
        return !IsSub(a);
    return a.Cmp(b) < 0;
}

// Collects conditions joined by AND, along with the texts for their placeholders. Placeholders are
// matched by position, so each value must be added in the order its question mark appears in sql.
// A choice of two accounts adds "Compte IN (?, ?)" and two values.
class Where
{
public:
    void Add(const wxString& condition) { sql += (sql.empty() ? "" : " AND ") + condition; }
    void AddValue(const wxString& value) { values.Add(value); }
    // column = ? or column IN (?, ...); a group without members matches nothing.
    void AddChoice(const wxString& column, const Choice& choice)
    {
        if (choice.mode == Choice::All)
            return;
        const wxArrayString names = choice.mode == Choice::One ? wxArrayString(1, &choice.name) : choice.members;
        if (names.empty())
        {
            Add("0");
            return;
        }
        wxString in = column + " IN (";
        for (size_t i = 0; i < names.size(); ++i)
        {
            in += i == 0 ? "?" : ", ?";
            values.Add(names[i]);
        }
        Add(in + ")");
    }
    void AddExclusions()
    {
        const wxArrayString terms = ExcludedTerms();
        wxString in = "Categorie NOT IN (";
        for (size_t i = 0; i < terms.size(); ++i)
        {
            in += i == 0 ? "?" : ", ?";
            values.Add(terms[i]);
        }
        Add(in + ")");
    }
    void Append(const Bound& bound)
    {
        Add(bound.sql);
        for (const wxString& value : bound.values)
            values.Add(value);
    }
    wxString sql;
    wxArrayString values;
};

// Named categories are taken as asked, technical ones included. A budget report leaves the
// technical ones out when it picks its rows instead.
bool Excluding(const Request& request)
{
    return request.kind == Kind::ByThirdParty ||
           (request.kind == Kind::ByCategory && request.categories.mode == Choice::All);
}

// The report's conditions over the period bounds given.
Where ReportWhere(const Request& request, const wxString& start, const wxString& end)
{
    Where where;
    where.Add("DateOperation BETWEEN ? AND ?");
    where.AddValue(start);
    where.AddValue(end);
    where.Append(CountedRows(Excluding(request)));
    where.AddChoice("Compte", request.accounts);
    if (request.kind == Kind::ByThirdParty)
        where.AddChoice("Tier", request.tiers);
    if (request.kind == Kind::ByCategory)
        where.AddChoice("Categorie", request.categories);
    return where;
}

// Dates are compared as text, so days "00" and "32" enclose each real day of a month whatever its
// length: "2024-02-29" lies between "2024-02-00" and "2024-02-32".
wxString Bound1(long year, long month, const char* day)
{
    return wxString::Format("%04ld-%02ld-%s", year, month, day);
}

// For a budget the condition appears twice, once per table, so its values must be bound twice as
// well.
wxString Select(const Request& request, const wxString& where)
{
    wxString sql = "SELECT * FROM Mouvements WHERE " + where;
    if (request.kind == Kind::Budget)
        sql += " UNION ALL SELECT * FROM MouvementsEnAttente WHERE " + where;
    return sql;
}

void BindAll(wxSQLite3Statement& statement, const wxArrayString& values, int times)
{
    int slot = 1;
    for (int t = 0; t < times; ++t)
        for (const wxString& value : values)
            statement.Bind(slot++, value);
}

// Reads the two digits after "YYYY-". Anything outside 1 to 12 gives 0, which callers treat as no
// month, because slot 0 holds totals.
int MonthOf(const wxString& date)
{
    long month = 0;
    date.Mid(5, 2).ToLong(&month);
    return month >= 1 && month <= 12 ? static_cast<int>(month) : 0;
}

} // namespace

// Gives each row zeroed slots and marks the top rows, those that count in the grand totals. A
// sub-category is a top row only when its main category is not a row itself. With Car, Car:Fuel
// and Home:Rent, top is 1, 0, 1 and mainRows is {0, 2}.
void InitializeCounters(Data& data, const wxArrayString& rows)
{
    data.rows = rows;
    const size_t n = rows.size();
    data.amounts.assign(n, Slots{});
    data.top.assign(n, 1);
    data.mainRows.clear();
    std::unordered_map<std::wstring, int> index;
    for (size_t i = 0; i < n; ++i)
        index.emplace(rows[i].ToStdWstring(), static_cast<int>(i));
    for (size_t i = 0; i < n; ++i)
    {
        if (IsSub(rows[i]) && index.count(MainOf(rows[i]).ToStdWstring()) != 0)
            data.top[i] = 0;
        if (data.top[i])
            data.mainRows.push_back(static_cast<int>(i));
    }
}


// Returns each category once, sorted by RowOrder. With withMains, "Car:Fuel" also brings in "Car",
// even if no transaction uses "Car" directly, so that the group has a row to add up in.
wxArrayString CategorizeTransactions(wxSQLite3ResultSet& categories, bool withMains)
{
    wxArrayString rows;
    std::unordered_map<std::wstring, int> seen;
    const auto add = [&](const wxString& category) {
        if (seen.emplace(category.ToStdWstring(), 0).second)
            rows.Add(category);
    };
    while (categories.NextRow())
    {
        const wxString category = categories.GetAsString(0);
        if (withMains && IsSub(category))
            add(MainOf(category));
        add(category);
    }
    std::vector<wxString> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end(), RowOrder);
    rows.clear();
    for (const wxString& row : sorted)
        rows.Add(row);
    return rows;
}

// Adds to the existing slots, so InitializeCounters must come first and a second pass would double
// the figures. The sign comes from DebitCredit, not from the stored amount. A debit of 2500 in May
// under Car:Fuel puts -2500 in slot 5 of Car:Fuel and again in slot 5 of Car. An amount with no
// matching row is dropped.
void AffectAmounts(Data& data, wxSQLite3ResultSet& found)
{
    std::unordered_map<std::wstring, int> index;
    for (size_t i = 0; i < data.rows.size(); ++i)
        index.emplace(data.rows[i].ToStdWstring(), static_cast<int>(i));
    while (found.NextRow())
    {
        const wxString category = found.GetAsString("Categorie");
        const int month = MonthOf(found.GetAsString("DateOperation"));
        if (month == 0)
            continue;
        long long cents = found.GetInt64("Montant").GetValue();
        if (cents < 0)
            cents = -cents;
        if (found.GetAsString("DebitCredit") == "D")
            cents = -cents;
        const auto own = index.find(category.ToStdWstring());
        if (own != index.end())
            data.amounts[static_cast<size_t>(own->second)][static_cast<size_t>(month)] += cents;
        if (IsSub(category))
        {
            const auto main = index.find(MainOf(category).ToStdWstring());
            if (main != index.end())
                data.amounts[static_cast<size_t>(main->second)][static_cast<size_t>(month)] += cents;
        }
    }
}

// Recomputes the totals from slots 1 to 12, so it can be run again. Only top rows reach
// columnTotals: the -2500 held by both Car and Car:Fuel is counted once, through Car.
void TotalizeCounters(Data& data)
{
    data.columnTotals = Slots{};
    for (size_t r = 0; r < data.rows.size(); ++r)
    {
        data.amounts[r][0] = 0;
        for (int m = 1; m <= 12; ++m)
            data.amounts[r][0] += data.amounts[r][m];
        if (data.top[r])
            for (int m = 0; m <= 12; ++m)
                data.columnTotals[m] += data.amounts[r][m];
    }
}

Bound CountedRows(bool excludingTechnical)
{
    // In SQL a comparison with NULL is not true, so without IFNULL the rows with no Nature or
    // Instrument would be lost.
    Where where;
    where.Add("IFNULL(Nature, '') != " + wxString(nature::kBankLineSql));
    where.Add("IFNULL(Instrument, '') != 'Update value'");
    if (excludingTechnical)
        where.AddExclusions();
    return Bound{where.sql, where.values};
}

wxArrayString ExcludedTerms()
{
    return TechnicalCategories();
}

int Data::RowOf(const wxString& label) const
{
    const int at = rows.Index(label, true);
    return at == wxNOT_FOUND ? -1 : at;
}

// For April 2023 to March 2024, month 4 belongs to 2023 and month 3 to 2024.
long YearOfSlot(const Request& request, int month)
{
    if (request.startMonth == 1)
        return request.startYear;
    return month >= request.startMonth ? request.startYear : request.endYear;
}

wxSQLite3Statement Prepare(wxSQLite3Database* db, const Bound& bound)
{
    wxSQLite3Statement statement = db->PrepareStatement(bound.sql);
    // SQLite numbers its parameters from 1.
    for (size_t i = 0; i < bound.values.size(); ++i)
        statement.Bind(static_cast<int>(i) + 1, bound.values[i]);
    return statement;
}

Data Generate(wxSQLite3Database* db, const Request& request)
{
    Data data;
    data.standardYear = request.startMonth == 1 && request.endMonth == 12;
    data.orderOfMonths.push_back(0);
    // Starting in April this gives 0, 4, 5, ... 12, 1, 2, 3: m % 12 + 1 takes 12 back to 1.
    for (int k = 0, m = static_cast<int>(request.startMonth); k < 12; ++k, m = m % 12 + 1)
        data.orderOfMonths.push_back(m);
    // Number of months covered. April 2023 to March 2024 gives (3 - 4 + 1) + 12 = 12; the clamp
    // keeps the columns within the twelve slots.
    data.highestMonth = static_cast<int>((request.endMonth - request.startMonth + 1) +
                                         12 * (request.endYear - request.startYear));
    data.highestMonth = std::clamp(data.highestMonth, 1, 12);

    const Where where = ReportWhere(request, Bound1(request.startYear, request.startMonth, "00"),
                                    Bound1(request.endYear, request.endMonth, "32"));

    if (request.kind == Kind::ByThirdParty)
    {
        wxSQLite3Statement query = db->PrepareStatement(Select(request, where.sql));
        BindAll(query, where.values, 1);
        struct Entry
        {
            wxString tier;
            int month;
            long long cents;
            bool debit;
        };
        // Kept aside because row numbers are known only once the names are sorted.
        std::vector<Entry> entries;
        std::unordered_map<std::wstring, int> index;
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        while (rows.NextRow())
        {
            Entry entry{rows.GetAsString("Tier"), MonthOf(rows.GetAsString("DateOperation")),
                        rows.GetInt64("Montant").GetValue(), rows.GetAsString("DebitCredit") == "D"};
            // Debits and credits are both held as positive amounts; the debit flag tells them
            // apart.
            if (entry.cents < 0)
                entry.cents = -entry.cents;
            if (index.emplace(entry.tier.ToStdWstring(), 0).second)
                data.rows.Add(entry.tier);
            entries.push_back(std::move(entry));
        }
        data.rows.Sort();
        data.rows.Add(_("Totals"));
        // The index leaves out the last row, so a third party that happens to be called "Totals"
        // still gets its own row.
        index.clear();
        for (size_t i = 0; i + 1 < data.rows.size(); ++i)
            index[data.rows[i].ToStdWstring()] = static_cast<int>(i);
        data.debits.assign(data.rows.size(), Slots{});
        data.credits.assign(data.rows.size(), Slots{});
        data.top.assign(data.rows.size(), 1);
        for (const Entry& entry : entries)
        {
            if (entry.month == 0)
                continue;
            const int row = index[entry.tier.ToStdWstring()];
            (entry.debit ? data.debits : data.credits)[row][entry.month] += entry.cents;
        }
        // The last row receives the sums, so it is kept out of the loop that reads them. With no
        // transactions it is row 0 and stays at zero.
        const size_t last = data.rows.size() - 1;
        for (size_t r = 0; r < last; ++r)
            for (int m = 1; m <= 12; ++m)
            {
                data.debits[r][0] += data.debits[r][m];
                data.credits[r][0] += data.credits[r][m];
                data.debits[last][m] += data.debits[r][m];
                data.credits[last][m] += data.credits[r][m];
            }
        for (int m = 1; m <= 12; ++m)
        {
            data.debits[last][0] += data.debits[last][m];
            data.credits[last][0] += data.credits[last][m];
        }
        data.totalDebits = data.debits[last];
        data.totalCredits = data.credits[last];
        return data;
    }

    // The rows.
    wxArrayString rows;
    std::vector<budget::Line> lines;
    if (request.kind == Kind::Budget)
    {
        if (budget::HasBudgetTable(db))
            lines = budget::LoadBudget(db, request.budgetAccount);
        const wxArrayString excluded = ExcludedTerms();
        // Grows together with rows, so lines[r] is the budget of row r further down. If a category
        // occurs twice, the first line is used.
        std::vector<budget::Line> kept;
        for (const budget::Line& line : lines)
            if (excluded.Index(line.category, true) == wxNOT_FOUND && rows.Index(line.category, true) == wxNOT_FOUND)
            {
                rows.Add(line.category);
                kept.push_back(line);
            }
        lines = kept;
    }
    else if (request.categories.mode == Choice::One)
        rows.Add(request.categories.name);
    else
    {
        // Categories used on the accounts at any date, so a category of other
        // years shows with zeros.
        Where list;
        list.Add("IFNULL(Nature, '') != " + wxString(nature::kBankLineSql));
        list.AddChoice("Compte", request.accounts);
        list.AddChoice("Categorie", request.categories);
        // The same test as in ReportWhere, so that no category gets a row while its amounts are
        // filtered out.
        if (Excluding(request))
            list.AddExclusions();
        wxString sql = "SELECT DISTINCT Categorie FROM Mouvements WHERE Categorie IS NOT NULL";
        if (!list.sql.empty())
            sql += " AND " + list.sql;
        wxSQLite3Statement distinct = db->PrepareStatement(sql);
        BindAll(distinct, list.values, 1);
        wxSQLite3ResultSet found = distinct.ExecuteQuery();
        rows = CategorizeTransactions(found, request.categories.mode == Choice::All);
    }
    // Budget rows keep the order in which they were loaded, since sorting them alone would break
    // their match with lines.
    if (request.kind != Kind::Budget)
    {
        std::vector<wxString> sorted(rows.begin(), rows.end());
        std::sort(sorted.begin(), sorted.end(), RowOrder);
        rows.clear();
        for (const wxString& row : sorted)
            rows.Add(row);
    }
    InitializeCounters(data, rows);

    // The amounts: one query, one pass.
    wxSQLite3Statement query = db->PrepareStatement(Select(request, where.sql));
    BindAll(query, where.values, request.kind == Kind::Budget ? 2 : 1);
    wxSQLite3ResultSet found = query.ExecuteQuery();
    AffectAmounts(data, found);
    TotalizeCounters(data);

    if (request.kind == Kind::Budget)
    {
        for (size_t r = 0; r < data.rows.size(); ++r)
        {
            // Budgets are compared in whole units. An actual of -12345 cents becomes -123, as the
            // division drops the fraction, and against a budget of -100 the margin is -23.
            const long long amount = lines[r].Signed();
            const long long actual = data.amounts[r][0] / 100;
            const long long margin = amount == 0 ? actual : actual - amount;
            data.budget.push_back(amount);
            data.margin.push_back(margin);
            // A sub-category's actual is already within its main row, so adding its margin too
            // would count it twice.
            if (!data.top[r])
                continue;
            if (amount != 0)
            {
                if (lines[r].expenditure)
                    data.totalExpenses += lines[r].amount;
                else
                    data.totalReceipts += lines[r].amount;
            }
            data.totalMargin += margin;
        }
    }
    return data;
}

// Month 1 to 12 narrows the period to that month in its own calendar year; another value keeps the
// whole period. In a year running from April 2023 to March 2024, month 2 gives "2024-02-00" to
// "2024-02-32".
Bound DrillDown(const Request& request, const wxString& label, int month)
{
    wxString start = Bound1(request.startYear, request.startMonth, "00");
    wxString end = Bound1(request.endYear, request.endMonth, "32");
    if (month >= 1 && month <= 12)
    {
        const long year = YearOfSlot(request, month);
        start = Bound1(year, month, "00");
        end = Bound1(year, month, "32");
    }
    Where where = ReportWhere(request, start, end);
    // The label's condition comes on top of the report's own. A main category such as "Car" also
    // takes texts whose first 4 characters are "Car:", as its row includes them. An empty label is
    // matched exactly, since its prefix would be a bare colon.
    if (request.kind == Kind::ByThirdParty)
    {
        where.Add("Tier = ?");
        where.AddValue(label);
    }
    else if (IsSub(label) || label.empty())
    {
        where.Add("Categorie = ?");
        where.AddValue(label);
    }
    else
    {
        // The main category and its sub-categories, compared exactly (LIKE
        // would ignore case and read "_" and "%" as wildcards).
        where.Add("(Categorie = ? OR substr(Categorie, 1, ?) = ?)");
        where.AddValue(label);
        where.AddValue(wxString::Format("%zu", label.length() + 1));
        where.AddValue(label + ":");
    }
    Bound bound;
    bound.sql = Select(request, where.sql) + " ORDER BY DateOperation, Ordinal";
    bound.values = where.values;
    // The condition is repeated for the pending table, so its values follow a second time in the
    // same order.
    if (request.kind == Kind::Budget)
        for (const wxString& value : where.values)
            bound.values.Add(value);
    return bound;
}

} // namespace report
