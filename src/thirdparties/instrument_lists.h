#pragma once
// The payment instruments valid for one account type, as the main window
// keeps them for entry: the names offered (translated, sorted) and the
// stored names with their senses.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

struct InstrumentLists
{
    wxArrayString displayed; // offered names (Display = 'Y'), translated, sorted by code
    wxArrayString stored;    // stored English names
    wxArrayString senses;    // 'D' or 'C', parallel to stored
};

// For "Checking" and "Checking Pro" the three lists are parallel and hold
// only the offered instruments; for "Savings", "Life Insurance", "Stocks" and
// "Loan", stored and senses hold every valid instrument in table order, the
// hidden ones too; any other word (compared exactly) gives empty lists.
// Throws wxSQLite3Exception when the table or one of its columns is missing.
InstrumentLists ReadInstrumentLists(wxSQLite3Database& yearDb, const wxString& accountType);

// The sense stored for the instrument, empty when no row has that name.
wxString GetSensForInstrument(wxSQLite3Database& yearDb, wxString instrument);
