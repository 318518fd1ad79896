#pragma once
// Rules of the composite element dialog that need no window: member card
// numbers, the family of a split and the instruments a composite offers.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <utility>


namespace composite
{

// The highest member card number of the year in Tiers ("2025-041" counts
// 41, whatever its zeros); 0 when there is none.
long HighestCardNumber(wxSQLite3Database& db, long firstYear);

// The number after the highest of the list's numbers, at least three
// digits ("041" gives "042", "999" gives "1000"); an empty list starts
// after seed. The number is appended to the list.
wxString NextCardNumber(wxArrayString* cardNumbers, long seed);

// The part of a third party's name that its family shares: the first word,
// or the first two when the first is a particle of at most three letters.
wxString FamilyPrefix(const wxString& tier);

// The two parts of an amount split between two persons: they sum to it, the
// odd cent going to the first.
std::pair<long, long> SplitCents(long cents);

// The instruments of the list whose sense suits the composite (credit or
// debit), read in one query; an instrument without a sense is left out.
wxArrayString OfferedInstruments(wxSQLite3Database& db, const wxArrayString& shown, const wxArrayString& english,
                                 const wxArrayString& local, bool credit);

} // namespace composite
