#pragma once
// The displayed-list export: the shown rows, whole or one month, as a
// ';'-separated text for spreadsheets, framed by the opening balance, the
// captions, the totals of the exported rows, their net and the closing
// balance. Balances and totals always use the decimal comma; row cells keep
// their displayed form, each written by CsvField. A securities list gets its rows only.

#include "printing/listctrlprint.h"

wxString DisplayedListText(const ListSnapshot& list, const RowChoice& choice, const wxString& title, bool stocks);
