#pragma once
// The Nature column of a transaction row, named once: what a row is within
// a composite amount. An ordinary row has none ('' or NULL); a composite's
// bank line and its elements are known by these stored words, never by
// their category. Every spelling of them is here: the stored words, their
// SQL forms (quoted, lists ready for "IN", conditions) and their tests.

#include <wx/string.h>

namespace nature
{

// As stored.
inline constexpr const char kBankLine[] = "Global";
inline constexpr const char kElement[] = "Detail";
inline constexpr const char kMultiElement[] = "Multi"; // an element whose nature was set so by hand

// Quoted for SQL.
inline constexpr const char kBankLineSql[] = "'Global'";
inline constexpr const char kElementSql[] = "'Detail'";
inline constexpr const char kMultiElementSql[] = "'Multi'";
inline constexpr const char kElementsSql[] = "('Detail', 'Multi')";       // every element
inline constexpr const char kGroupedSql[] = "('Global', 'Detail', 'Multi')"; // a bank line or an element
// Conditions on the unqualified Nature column.
inline constexpr const char kNotGroupedSql[] = "IFNULL(Nature, '') NOT IN ('Global', 'Detail', 'Multi')";
inline constexpr const char kNotElementSql[] = "IFNULL(Nature, '') NOT IN ('Detail', 'Multi')";

inline bool IsBankLine(const wxString& stored)
{
    return stored == kBankLine;
}

inline bool IsElement(const wxString& stored)
{
    return stored == kElement || stored == kMultiElement;
}

} // namespace nature
