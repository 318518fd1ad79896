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
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    return rows.Eof() ? wxString() : rows.GetAsString(0);
}

bool HasRow(wxSQLite3Database& db, const wxString& sql)
{
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    return !rows.Eof();
}
