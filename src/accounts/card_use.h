#pragma once
// Card use of the last 30 days: the card debits and credits of the displayed
// account, summed in cents (credits plus, debits minus).

#include <wx/string.h>
#include <wx/wxsqlite3.h>

namespace accounts
{

// Alias under which the previous fiscal year's file is attached.
extern const char* const cardUseAlias;

// The SQL of the card-use rows of account between two ISO dates. When the
// period starts before the fiscal year (exerciseStart, ISO) and the previous
// year's file exists, that file is attached to db (and left attached) and its
// rows are joined to the open year's.
wxString CardUseQuery(wxSQLite3Database* db, const wxString& account, const wxString& fromIso,
                      const wxString& toIso, const wxString& exerciseStart, const wxString& previousYearFile);

// Steps through the remaining rows and gives their signed total: a row counts
// its amount without sign, plus when DebitCredit is exactly "C", else minus.
long CardUseTotal(wxSQLite3ResultSet& rows);

// The button's label: whole currency units of the total, without sign.
wxString CardUseLabel(long total);

// The total after one more card transaction.
long CardUseAfterEntry(long total, const wxString& debitCredit, long amount);

} // namespace accounts
