#pragma once
// The budget of one account: its lines in the year file's Budget table, read
// in groups (a main category, then its sub-categories), generated from last
// year's results, and changed line by line. A line's sense is its
// DebitCredit and its amount the absolute value of Montant: stored budgets
// hold expenditures as negative or positive numbers, both are read alike;
// what is written here holds an expenditure as a negative number. The line
// of a main category with sub-category lines holds their sum, its sense that
// sum's sign. Rows with an empty Compte carry the categories' senses and
// belong to no budget: nothing here reads or writes them.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

namespace budget
{

struct Line
{
    wxString category; // "Main" or "Main:Sub"
    long long amount = 0; // whole units, never negative
    bool expenditure = true;

    bool IsSub() const { return category.find(':') != wxString::npos && category.find(':') > 0; }
    wxString Main() const { return IsSub() ? category.BeforeFirst(':') : category; }
    wxString Sub() const { return IsSub() ? category.AfterFirst(':') : wxString(); }
    long long Signed() const { return expenditure ? -amount : amount; }
};

// The account's lines, each group together: a main line (when the budget has
// one), then its sub-category lines; groups in the order of their main name.
// Throws wxSQLite3Exception.
std::vector<Line> LoadBudget(wxSQLite3Database* db, const wxString& account);

// The sums of the main lines: expenditures and receipts, whole units.
void BudgetTotals(const std::vector<Line>& lines, long long* expenditures, long long* receipts);

// Accounts that have budget lines, sorted (sense rows left out).
wxArrayString AccountsWithBudget(wxSQLite3Database* db);

bool HasBudgetTable(wxSQLite3Database* db);
// The table as the program makes it (inside the caller's transaction).
void CreateBudgetTable(wxSQLite3Database* db);

// Replaces the account's budget by last year's results: one line per
// category the account used in the file lastYear (opened read-only, never
// created), its rows counted as the category report counts them (a
// composite once, through its elements), sums by one GROUP BY, cents
// dropped, a main category also counting its sub-categories. One
// transaction; throws wxSQLite3Exception (nothing changed) when either file
// fails, lastYear lacking Mouvements included.
void GenerateFromLastYear(wxSQLite3Database* db, const wxString& lastYear, const wxString& account);

// Removes the account's lines (the table made when missing).
void ClearBudget(wxSQLite3Database* db, const wxString& account);

// The edits of the editor, each one transaction (throws
// wxSQLite3Exception, nothing changed). signedValue: whole units, negative
// for an expenditure. The main line follows its sub-category lines.
void SetLine(wxSQLite3Database* db, const wxString& account, const wxString& category, long long signedValue);
// False when the account's budget has the category already (nothing done).
// A sub-category without its main line gets one.
bool AddLine(wxSQLite3Database* db, const wxString& account, const wxString& category, long long signedValue);
void DeleteLine(wxSQLite3Database* db, const wxString& account, const wxString& category);
// The main line and its sub-category lines.
void DeleteGroup(wxSQLite3Database* db, const wxString& account, const wxString& main);

// After a category's lines were renamed, moved or deleted in every budget of
// the schema of db ("main" or an attached year): the accounts whose budget
// holds sub-category lines of main.
wxArrayString AccountsWithSubLines(wxSQLite3Database* db, const wxString& main, const wxString& schema = "main");
// Each account's line of main takes the sum of its sub-category lines (0 when
// none is left), made when missing. Runs in the caller's transaction.
void FollowSubLines(wxSQLite3Database* db, const wxString& main, const wxArrayString& accounts,
                    const wxString& schema = "main");

} // namespace budget
