#pragma once
// The query over the books: criteria turned into one bound statement, run on
// each year file the period needs (read-only, one connection per file, so
// any number of years works and no file is ever created or attached), rows
// merged in memory. Also the criteria lists, the similar third parties, the
// totals of selected rows and the export of the results list.

#include "view/filler.h"
#include "view/transactionrows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

namespace query
{

// What the user asked for; empty fields ask for nothing.
struct Criteria
{
    wxArrayString accounts;   // account names, any of them
    wxArrayString tiers;      // third parties, any of them
    wxString instrument;      // the stored (English) term
    wxArrayString categories; // category paths ("Main" or "Main:Sub"), any of them
    wxString amountCents;     // cents as text, e.g. "1250"
    wxString amountOperator;  // "=", "<" or ">"
    int reconciled = 0;       // 0 all, 1 marked, 2 not marked
    wxString note;            // "*" is the only wildcard
};

// Bounds on DateOperation, compared as text, both included; empty = none.
struct Period
{
    wxString start;
    wxString end;
};

// The WHERE clause with "?" for each value, and the values in order.
struct BoundWhere
{
    wxString sql;
    std::vector<wxString> texts; // bound as text
    bool hasAmount = false;      // the last value is the amount (bound as a number)
    long amount = 0;
};

// False (nothing built) when the amount is not a whole number of cents or
// the operator is none of "=", "<", ">".
bool BuildWhere(const Criteria& criteria, const Period& period, BoundWhere* where);

// The LIKE pattern of a note (escape character "\"): with a "*" the user
// places the wildcards, otherwise the note is looked for anywhere; "%" and
// "_" typed by the user match themselves.
wxString NotePattern(const wxString& note);

// Runs the query on every year file of files that exists, read-only, and gives the rows
// merged: in date order (DateOperation, then Montant) when ordered is true,
// else in the files' own order. Elements of composite transactions are
// listed as ordinary rows (their Nature is cleared in the copy). Throws
// wxSQLite3Exception; BuildWhere must have succeeded.
Movements RunQuery(const wxArrayString& files, const BoundWhere& where, bool ordered);

// --- Periods and files ---

// The first and last calendar year of a year file's label (0 when the path
// is no year file).
long FirstYearOfFile(const wxString& path);
long LastYearOfFile(const wxString& path);

// The fiscal year (named by its first calendar year) of an ISO day.
long FiscalYearOfDay(const wxString& iso, long monthStart);

// The year files among yearFiles (any order) whose fiscal year lies from the
// start day's to the end day's, that exist, in year order. Missing years
// are skipped.
wxArrayString FilesOfRange(const wxArrayString& yearFiles, const wxString& startIso, const wxString& endIso,
                           long monthStart);

// The bounds of the open year in "Current" mode for a month position of the
// months list (0 "All", -1 none, 1-12 a month).
Period CurrentPeriod(const wxString& exerciseLabel, bool twoYear, int month, long startYear, long endYear,
                     long monthStart, long monthEnd);

// The bounds of "All years" over the year files.
Period AllYearsPeriod(const wxArrayString& yearFiles, long monthStart, long monthEnd);

// --- Criteria lists ---

struct CriteriaLists
{
    wxArrayString instruments; // translated, sorted
    wxArrayString tiers;
    wxArrayString categories;
    wxArrayString accounts;
    wxArrayString categoryGroups; // "Group:Member"
    wxArrayString tierGroups;
    wxArrayString accountGroups;
};

// The distinct values of every file, merged and sorted. Throws
// wxSQLite3Exception.
CriteriaLists LoadCriteriaLists(const wxArrayString& files);

// The stored type of an account in the first of the files that has it;
// empty when none does.
wxString AccountType(const wxArrayString& files, const wxString& account);

// The shown instruments of an account type, translated and sorted; none for
// a type that is not one of the instrument table's type columns.
wxArrayString InstrumentsOfType(const wxArrayString& files, const wxString& type);

// --- Similar third parties ---

// The key word of a third party's name (lower case).
wxString SimilarKey(const wxString& name);

// The names of list whose lower case holds the chosen name's key, in list
// order; *chosenAt receives the chosen name's position among them (-1 when
// absent).
wxArrayString SimilarNames(const wxArrayString& list, const wxString& chosen, int* chosenAt);

// --- Results ---

// Sums of the Debit and Credit columns of the given rows, summary rows
// ("Totals", "Net") skipped; cents.
void TotalizeRows(const TransactionRows& rows, const std::vector<long>& selected, long* debits, long* credits);

// Cents as "-7,50" whatever the preference.
wxString TotalText(long cents);

// The export path: ".XLS" appended unless the name holds it already.
wxString XlsPath(const wxString& chosen);

// The export's text: the captions, then every row, fields joined by ";"
// (no quoting), one line feed after each line.
wxString ExportText(const wxArrayString& captions, const TransactionRows& rows);

} // namespace query
