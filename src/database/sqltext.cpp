/*
 * Quotes values for SQL, looks up translations and reads query results as text. FirstValue and
 * HasRow run a query and look just at its first row, while ColumnText and ColumnTextInto read the
 * current row of a result set that the caller steps. Nothing is kept between calls.
 */
#include "database/sqltext.h"

#include "foundation/text.h"

#include <wx/intl.h>

wxString SqlText(const wxString& value)
{
    return "'" + OneQuoteToTwo(value) + "'";
}

wxString CatalogueTranslation(const wxString& term)
{
    return wxGetTranslation(term);
}

wxString FirstValue(wxSQLite3Database& db, const wxString& sql)
{
    // ExecuteQuery has already stepped to the first row, so Eof tells at once whether there is
    // one.
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    return rows.Eof() ? wxString() : rows.GetAsString(0);
}

bool HasRow(wxSQLite3Database& db, const wxString& sql)
{
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    return !rows.Eof();
}

wxString ColumnText(wxSQLite3ResultSet& rows, int column)
{
    // For a text value the blob accessor hands over SQLite's own UTF-8 bytes.
    int length = 0;
    const unsigned char* bytes = rows.GetBlob(column, length);
    if (bytes == nullptr || length <= 0)
        return wxString();
    const std::size_t count = static_cast<std::size_t>(length);
    wchar_t small[64];
    if (count <= 64)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            // A byte from 0x80 up belongs to a multi-byte character, so the whole value is
            // converted instead: "Café" is 5 bytes and leaves the loop at the fourth.
            if (bytes[i] >= 0x80)
                return wxString::FromUTF8(reinterpret_cast<const char*>(bytes), count);
            small[i] = static_cast<wchar_t>(bytes[i]);
        }
        return wxString(small, count);
    }
    return wxString::FromUTF8(reinterpret_cast<const char*>(bytes), count);
}

void ColumnTextInto(wxSQLite3ResultSet& rows, int column, wxString* into)
{
    int length = 0;
    const unsigned char* bytes = rows.GetBlob(column, length);
    if (bytes == nullptr || length <= 0)
    {
        into->clear();
        return;
    }
    const std::size_t count = static_cast<std::size_t>(length);
    wchar_t small[64];
    if (count <= 64)
    {
        std::size_t i = 0;
        for (; i < count && bytes[i] < 0x80; ++i)
            small[i] = static_cast<wchar_t>(bytes[i]);
        if (i == count)
        {
            // i stops short of count at the first non-ASCII byte; the full conversion below then
            // takes over.
            into->assign(small, count);
            return;
        }
    }
    *into = wxString::FromUTF8(reinterpret_cast<const char*>(bytes), count);
}
