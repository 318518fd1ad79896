/*
 * Reads and writes the Budget table, where a line is found by its category and account, and a
 * group by the text before the colon. The editing functions open a transaction, change a line or a
 * group, and for a sub-category let FollowSubs recompute the main line before the commit; only
 * Commit makes the changes last. ClearBudget, CreateBudgetTable and FollowSubLines open no
 * transaction and join the caller's. ReadLine and Sense translate between a signed number and an
 * amount with its DebitCredit.
 */
#include "budget/budget_edits.h"

#include "database/transaction.h"
#include "database/yearfiles.h"
#include "foundation/dberror.h"
#include "reports/report_data.h"

#include <wx/intl.h>

#include <algorithm>
#include <map>

namespace budget
{

namespace
{

// Expects the columns Categorie, Montant, DebitCredit in that order. Both -250 and 250 with "D"
// give an expenditure of 250; a NULL Montant gives 0, and a sense other than "D" counts as a
// receipt.
Line ReadLine(wxSQLite3ResultSet& rows)
{
    Line line;
    line.category = rows.GetAsString(0);
    const wxLongLong stored = rows.GetInt64(1, 0);
    const long long value = stored.GetValue();
    line.amount = value < 0 ? -value : value;
    line.expenditure = rows.GetAsString(2) == "D";
    return line;
}

// Groups together, main line first, whatever the names sort like around ':'.
bool GroupOrder(const Line& a, const Line& b)
{
    // Plain text order would put "Car-hire" between "Car" and "Car:Fuel", because '-' sorts before
    // ':'. Comparing the main names first keeps the two "Car" lines together.
    const wxString mainA = a.Main(), mainB = b.Main();
    if (mainA != mainB)
        return mainA < mainB;
    if (a.IsSub() != b.IsSub())
        return !a.IsSub();
    return a.Sub() < b.Sub();
}

// Zero gives "D", the same sense a main line gets when it is inserted at 0.
wxString Sense(long long signedValue)
{
    return signedValue > 0 ? "C" : "D";
}

// A schema name cannot be bound as a parameter, so it is quoted into the SQL text.
wxString TableOf(const wxString& schema)
{
    return QuoteSqlIdentifier(schema) + ".Budget";
}

void Insert(wxSQLite3Database* db, const wxString& account, const wxString& category, long long signedValue,
            const wxString& sense, const wxString& schema = "main")
{
    wxSQLite3Statement insert = db->PrepareStatement(
        "INSERT INTO " + TableOf(schema) + " (Categorie, Montant, DebitCredit, Compte) VALUES (?, ?, ?, ?)");
    insert.Bind(1, category);
    insert.Bind(2, wxLongLong(signedValue));
    insert.Bind(3, sense);
    insert.Bind(4, account);
    insert.ExecuteUpdate();
}

// Changes nothing, and reports no error, when the account has no such line; a caller that needs
// the line must insert it first.
void Update(wxSQLite3Database* db, const wxString& account, const wxString& category, long long signedValue,
            const wxString& sense, const wxString& schema = "main")
{
    wxSQLite3Statement update = db->PrepareStatement("UPDATE " + TableOf(schema) +
                                                     " SET Montant = ?, DebitCredit = ? WHERE Categorie = ? AND Compte = ?");
    update.Bind(1, wxLongLong(signedValue));
    update.Bind(2, sense);
    update.Bind(3, category);
    update.Bind(4, account);
    update.ExecuteUpdate();
}

bool HasLine(wxSQLite3Database* db, const wxString& account, const wxString& category,
             const wxString& schema = "main")
{
    wxSQLite3Statement find =
        db->PrepareStatement("SELECT 1 FROM " + TableOf(schema) + " WHERE Categorie = ? AND Compte = ?");
    find.Bind(1, category);
    find.Bind(2, account);
    wxSQLite3ResultSet rows = find.ExecuteQuery();
    return rows.NextRow();
}

// The main line takes the sum of its sub-category lines, when it has any.
void FollowSubs(wxSQLite3Database* db, const wxString& account, const wxString& main,
                const wxString& schema = "main")
{
    // The prefix is compared with its colon, four characters for "Car", so "Car:Fuel" matches and
    // "Carpet:Wool" does not. LIKE would take % and _ in a name as wildcards.
    wxSQLite3Statement subs = db->PrepareStatement("SELECT Categorie, Montant, DebitCredit FROM " + TableOf(schema) +
                                                   " WHERE Compte = ? AND substr(Categorie, 1, ?) = ?");
    subs.Bind(1, account);
    subs.Bind(2, static_cast<int>(main.length() + 1));
    subs.Bind(3, main + ":");
    wxSQLite3ResultSet rows = subs.ExecuteQuery();
    long long sum = 0;
    while (rows.NextRow())
        sum += ReadLine(rows).Signed();
    // The query is finished before the same table is written.
    rows.Finalize();
    // Sub-categories of -120 and 20 give the main line -100 and "D"; with none left it is set to 0
    // and "D".
    Update(db, account, main, sum, Sense(sum), schema);
}

} // namespace

std::vector<Line> LoadBudget(wxSQLite3Database* db, const wxString& account)
{
    std::vector<Line> lines;
    if (account.empty() || !HasBudgetTable(db))
        return lines;
    wxSQLite3Statement select = db->PrepareStatement(
        "SELECT Categorie, Montant, DebitCredit FROM Budget WHERE Compte = ? AND Categorie IS NOT NULL");
    select.Bind(1, account);
    wxSQLite3ResultSet rows = select.ExecuteQuery();
    while (rows.NextRow())
        lines.push_back(ReadLine(rows));
    std::stable_sort(lines.begin(), lines.end(), GroupOrder);
    return lines;
}

void BudgetTotals(const std::vector<Line>& lines, long long* expenditures, long long* receipts)
{
    *expenditures = 0;
    *receipts = 0;
    // Main lines already contain their sub-categories: a main line of 300 with subs of 200 and 100
    // counts as 300, not 600.
    for (const Line& line : lines)
        if (!line.IsSub())
            (line.expenditure ? *expenditures : *receipts) += line.amount;
}

wxArrayString AccountsWithBudget(wxSQLite3Database* db)
{
    wxArrayString accounts;
    if (!HasBudgetTable(db))
        return accounts;
    wxSQLite3ResultSet rows = db->ExecuteQuery(
        "SELECT DISTINCT Compte FROM Budget WHERE Compte IS NOT NULL AND Compte <> '' ORDER BY Compte");
    while (rows.NextRow())
        accounts.Add(rows.GetAsString(0));
    return accounts;
}

bool HasBudgetTable(wxSQLite3Database* db)
{
    return db->TableExists("Budget");
}

void CreateBudgetTable(wxSQLite3Database* db)
{
    db->ExecuteUpdate("CREATE TABLE Budget (Categorie TEXT, Montant INT, DebitCredit TEXT, Compte TEXT DEFAULT '')");
}

void ClearBudget(wxSQLite3Database* db, const wxString& account)
{
    if (!HasBudgetTable(db))
    {
        CreateBudgetTable(db);
        return;
    }
    wxSQLite3Statement clear = db->PrepareStatement("DELETE FROM Budget WHERE Compte = ?");
    clear.Bind(1, account);
    clear.ExecuteUpdate();
}

void GenerateFromLastYear(wxSQLite3Database* db, const wxString& lastYear, const wxString& account)
{
    if (account.empty())
        return;
    DbTransaction transaction(db);
    ClearBudget(db, account);

    wxSQLite3Database last;
    OpenDatabase(last, lastYear, WXSQLITE_OPEN_READONLY);
    // The rows the category report counts, the program's own categories left
    // out, so that the budget and the budget report agree on last year.
    const report::Bound counted = report::CountedRows(true);
    // The stored sign is ignored and DebitCredit decides: 5000 and -5000 with "D" both add -5000
    // cents.
    const wxString sql = "SELECT Categorie, SUM(CASE WHEN DebitCredit = 'D' THEN -ABS(IFNULL(Montant, 0)) "
                         "ELSE ABS(IFNULL(Montant, 0)) END) FROM Mouvements WHERE Compte = ? AND Categorie IS NOT NULL "
                         "AND " + counted.sql + " GROUP BY Categorie";
    wxSQLite3Statement sums = last.PrepareStatement(sql);
    // The values follow the placeholders from left to right: the account first, then those of
    // counted.sql.
    int slot = 1;
    sums.Bind(slot++, account);
    for (const wxString& value : counted.values)
        sums.Bind(slot++, value);
    wxSQLite3ResultSet rows = sums.ExecuteQuery();
    std::map<wxString, long long> cents; // by category, in code-point order
    while (rows.NextRow())
    {
        Line line;
        line.category = rows.GetAsString(0);
        const long long sum = rows.GetInt64(1, 0).GetValue();
        // With "Car" at -5000 and "Car:Fuel" at -12050, the map ends with -17050 for "Car" and
        // -12050 for "Car:Fuel". A main category without rows of its own is created by its first
        // sub-category.
        cents[line.category] += sum;
        if (line.IsSub())
            cents[line.Main()] += sum;
    }
    // Result and statement are finished before their connection is closed.
    rows.Finalize();
    sums.Finalize();
    last.Close();

    for (const auto& [category, sum] : cents)
    {
        // Each line with the sense of its own figure, cents dropped.
        const long long units = (sum < 0 ? -sum : sum) / 100;
        // A sum of -17050 cents is stored as -170 with "D". The sense comes from the cents, so 60
        // cents give 0 with "C".
        Insert(db, account, category, sum > 0 ? units : -units, Sense(sum));
    }
    transaction.Commit();
}

// A main line that has sub-categories is written as given, without a check; the editor refuses
// that case before calling.
void SetLine(wxSQLite3Database* db, const wxString& account, const wxString& category, long long signedValue)
{
    if (account.empty())
        return;
    DbTransaction transaction(db);
    Update(db, account, category, signedValue, Sense(signedValue));
    Line line;
    line.category = category;
    if (line.IsSub())
        FollowSubs(db, account, line.Main());
    transaction.Commit();
}

bool AddLine(wxSQLite3Database* db, const wxString& account, const wxString& category, long long signedValue)
{
    if (account.empty() || category.empty())
        return false;
    DbTransaction transaction(db);
    if (!HasBudgetTable(db))
        CreateBudgetTable(db);
    if (HasLine(db, account, category))
        return false;
    Insert(db, account, category, signedValue, Sense(signedValue));
    Line line;
    line.category = category;
    if (line.IsSub())
    {
        // FollowSubs only updates, so the main line must exist. Adding "Car:Fuel" at -80 makes
        // "Car" at 0, then sets it to -80; a main line that held an amount of its own has it
        // replaced by the sum.
        if (!HasLine(db, account, line.Main()))
            Insert(db, account, line.Main(), 0, "D");
        FollowSubs(db, account, line.Main());
    }
    transaction.Commit();
    return true;
}

// Removing the last sub-category leaves its main line in place at 0. Given a main category, this
// removes that line alone; DeleteGroup takes its sub-categories too.
void DeleteLine(wxSQLite3Database* db, const wxString& account, const wxString& category)
{
    if (account.empty())
        return;
    DbTransaction transaction(db);
    wxSQLite3Statement remove = db->PrepareStatement("DELETE FROM Budget WHERE Categorie = ? AND Compte = ?");
    remove.Bind(1, category);
    remove.Bind(2, account);
    remove.ExecuteUpdate();
    Line line;
    line.category = category;
    if (line.IsSub())
        FollowSubs(db, account, line.Main());
    transaction.Commit();
}

wxArrayString AccountsWithSubLines(wxSQLite3Database* db, const wxString& main, const wxString& schema)
{
    wxArrayString accounts;
    wxSQLite3Statement find = db->PrepareStatement("SELECT DISTINCT Compte FROM " + TableOf(schema) +
                                                   " WHERE IFNULL(Compte, '') <> '' AND substr(Categorie, 1, ?) = ?");
    find.Bind(1, static_cast<int>(main.length() + 1));
    find.Bind(2, main + ":");
    wxSQLite3ResultSet rows = find.ExecuteQuery();
    while (rows.NextRow())
        accounts.Add(rows.GetAsString(0));
    return accounts;
}

void FollowSubLines(wxSQLite3Database* db, const wxString& main, const wxArrayString& accounts,
                    const wxString& schema)
{
    for (const wxString& account : accounts)
    {
        if (account.empty())
            continue;
        if (!HasLine(db, account, main, schema))
            Insert(db, account, main, 0, "D", schema);
        FollowSubs(db, account, main, schema);
    }
}

void DeleteGroup(wxSQLite3Database* db, const wxString& account, const wxString& main)
{
    if (account.empty())
        return;
    DbTransaction transaction(db);
    // Matches the exact name or the name with its colon: "Car" takes "Car:Fuel" along and leaves
    // "Carpet".
    wxSQLite3Statement remove = db->PrepareStatement(
        "DELETE FROM Budget WHERE Compte = ? AND (Categorie = ? OR substr(Categorie, 1, ?) = ?)");
    remove.Bind(1, account);
    remove.Bind(2, main);
    remove.Bind(3, static_cast<int>(main.length() + 1));
    remove.Bind(4, main + ":");
    remove.ExecuteUpdate();
    transaction.Commit();
}

} // namespace budget
