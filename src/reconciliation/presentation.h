#pragma once
// The rows of the statement presentation: what is still to be ticked.

#include "view/filler.h"

#include <wx/string.h>
#include <wx/wxsqlite3.h>

// The account's open and ticked rows dated up to limit ("YYYY-MM-32"), by
// instrument, date and amount.
Movements RowsToTick(wxSQLite3Database* db, const wxString& account, const wxString& limit);

// The last day of the month before today's, as an upper bound
// ("YYYY-MM-32").
wxString EndOfLastMonth(const wxString& todayIso);
