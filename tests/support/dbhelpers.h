#pragma once
// Small SQLite helpers of the test fixtures: statements run in bulk, values
// and rows read back as text, and bases made by the program's own code.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

namespace testsupport
{

// Runs statements separated by ";" (so none may hold a ";" of its own, as a
// trigger's body does).
void Exec(wxSQLite3Database& db, const wxString& sql);
// The same on a connection of its own to file (created when missing), in one
// transaction.
void Exec(const wxString& file, const wxString& sql);

// First column of the first row as text ("" when NULL; `none` when no row).
wxString Scalar(wxSQLite3Database& db, const wxString& sql, const wxString& none = wxString());
wxString Scalar(const wxString& file, const wxString& sql);
// The same as a number (0 when it is none).
long Count(wxSQLite3Database& db, const wxString& sql);
long Count(const wxString& file, const wxString& sql);

// Every row in query order, its columns joined by "|" (NULL written as NULL).
std::vector<std::string> Rows(wxSQLite3Database& db, const wxString& sql);
std::vector<std::string> Rows(const wxString& file, const wxString& sql);

// The files open on the connection, by schema name ("main" first), without
// the connection's own temporary schema; files receives their paths.
wxArrayString FilesOpenOn(wxSQLite3Database& db, wxArrayString* files = nullptr);

// The tables of the base, sorted by name.
std::vector<std::string> Tables(wxSQLite3Database& db);

// Every row of every table of the files, each line led by the file's name
// and the table's, sorted; the counter's table is left out (numbers taken are
// never given back, whatever became of the work), and a missing file is one
// line that says so. For "wholly before or wholly after" checks.
std::vector<std::string> FilesRows(const std::vector<wxString>& files);
// The lines of now in neither before nor after ("+ "), and those of either
// that now lacks.
std::string LinesDifference(const std::vector<std::string>& now, const std::vector<std::string>& before,
                            const std::vector<std::string>& after);

// A year base as the program makes and opens it: its tables and seed rows
// created, then brought to the current shape. Left open in db.
void OpenNewYearBase(wxSQLite3Database& db, const wxString& path);
// The same, closed again.
void MakeYearFile(const wxString& path);

// Takes a year file made by the program back to the shape older versions
// wrote it in (the third party's column of the transaction tables and of the
// remembered defaults named "Tiers"), as a past year stays when a new
// version is installed by hand.
void BringToPreviousShape(const wxString& path);

// A global base as the program creates it, left open in db.
void OpenNewGlobalBase(wxSQLite3Database& db, const wxString& path);

// Fails unless the rows that belong together in the year file db are whole,
// Mouvements and MouvementsEnAttente taken as one: every element ('Detail',
// 'Multi') has exactly one bank line ('Global') of its reference and
// account; every bank line has elements and equals their sum; no reference
// is held by two groups; every transfer row has exactly one twin (same
// date, amount and note, the opposite sense, the accounts swapped); and the
// accounts' total (rows not elements) equals the reports' (rows not 'Global').
void ExpectLinkedRowsWhole(wxSQLite3Database& db);
// The same over two year files (the second one may not exist yet): a group
// and a transfer must each be whole within one file, and a reference is held
// by one group in both together, since the rows of one file meet the other's
// when they move across the year's end.
void ExpectLinkedRowsWhole(const wxString& file, const wxString& otherFile);
// Records a euro account through the program's account recording, as the
// account dialog does: card cut-off and debit days, statement at month end,
// the fiscal year from monthStart to monthEnd. Fails the test if refused.
void RecordTestAccount(wxSQLite3Database& db, const wxString& name, const wxString& type = "Checking",
                       const wxString& cardCutoffDay = "15", const wxString& cardDebitDay = "5",
                       const wxString& monthStart = "1", const wxString& monthEnd = "12");
// Records a securities account whose cash goes to associated, as the account
// dialog does. Fails the test if refused.
void RecordTestSecuritiesAccount(wxSQLite3Database& db, const wxString& name, const wxString& associated);

} // namespace testsupport
