#pragma once
// Member cards of an association. A membership fee is a credit in the
// association's fee category (the preferences') whose third party is the
// member; each opening of the member list numbers the year's members again
// in name order and stores the number, "YYYY-NNN" with the fiscal year's
// first calendar year, in the third party's NCarte, where the transaction
// entry reads it. Numbers of earlier years are cleared; a number of the year
// goes only to a third party with a fee receipt of the year, so no two third
// parties share one.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "association/texttable.h"

#include <vector>

namespace association
{

struct Member
{
    wxString name;
    wxString card; // as stored, "2024-017"
};

// "%s-%03d": the thousandth member of 2024 is 2024-1000.
wxString CardNumber(const wxString& year, int ordinal);

// The part of a card number after its hyphen ("2024-017" gives 017).
wxString CardOrdinal(const wxString& card);

// Numbers the members of the year, the third parties of the fee receipts,
// in one transaction and gives them in number order. Throws
// wxSQLite3Exception, with nothing stored.
std::vector<Member> NumberMembers(wxSQLite3Database* db, const wxString& year, const wxString& feeCategory);

// The third parties holding a card number, by name (column 0) or by number
// (column 1: year, then the ordinal read as a number, so that 2024-17 and
// 2024-017 sort together and 2024-1000 after 2024-999). Throws.
std::vector<Member> StoredMembers(wxSQLite3Database* db, int column);

// The member grid's columns, and its rows.
std::vector<TextTable::Column> MemberColumnSet();
std::vector<TextRow> MemberLines(const std::vector<Member>& members);

} // namespace association
