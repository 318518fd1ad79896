#pragma once
// A former bank statement of one account: the starting dates of the twelve
// periods before the latest one, a period's end, and its validated rows
// read from the year files the period covers (each once, whatever year is
// open, any fiscal-year months).

#include "view/filler.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

namespace statement
{

// Newest first; statementDay 99 is the month's end (periods start on the 1st).
wxArrayString StartDates(const wxString& latestStart, long statementDay);

// The period's last day: the month's end bound for a start on the 1st, else
// the same day a month later (both days belong to the period).
wxString EndDate(const wxString& start);

// The year file label of the fiscal year holding an ISO day ("2025", or
// "2024-2025" for years starting in another month than January).
wxString FiscalLabelOfDay(const wxString& iso, long monthStart);

// The existing year files of the period other than the open one.
wxArrayString OtherFiles(const wxString& folder, const wxString& appName, const wxString& openFile, long monthStart,
                         const wxString& start, const wxString& end);

// The account's rows validated against a statement (mark beginning with
// "R") dated within the period, from db and the other files attached for
// the time of the query, in date order. Throws wxSQLite3Exception.
Movements ValidatedRows(wxSQLite3Database* db, const wxArrayString& otherFiles, const wxString& account,
                        const wxString& start, const wxString& end);

// The English names of the instruments offered for an account type, in
// table order. Throws wxSQLite3Exception.
wxArrayString InstrumentsOfType(wxSQLite3Database* db, const wxString& accountType);

// The ranks typed for the instruments, kept while they run 1, 2, 3... from
// the top (others left out); they replace this account's layout only, in
// one transaction. Gives the number of rows written. Throws
// wxSQLite3Exception, nothing changed.
int SaveLayout(wxSQLite3Database* db, const wxString& account, const wxArrayString& instruments,
               const wxArrayString& ranks);

} // namespace statement
