#include "database/attached.h"

#include "database/yearfiles.h"
#include "database/yearwatch.h"

#include <algorithm>

void AttachDatabase(wxSQLite3Database* db, const wxString& file, const wxString& alias)
{
    wxSQLite3Statement attach = db->PrepareStatement("ATTACH DATABASE ? AS ?");
    attach.Bind(1, file);
    attach.Bind(2, alias);
    attach.ExecuteUpdate();
    // An attached file keeps SQLite's default otherwise: its journal's
    // deletion, which ends a commit that writes it alone, would not be synced
    // and a power cut soon after could bring the journal back and roll the
    // commit back at the next opening.
    try
    {
        db->ExecuteUpdate("PRAGMA " + QuoteSqlIdentifier(alias) + ".synchronous = EXTRA");
    }
    catch (const wxSQLite3Exception&)
    {
        wxSQLite3Statement detach = db->PrepareStatement("DETACH DATABASE ?");
        detach.Bind(1, alias);
        detach.ExecuteUpdate();
        throw;
    }
}

AttachedFile::AttachedFile(wxSQLite3Database* db, const wxString& file, const wxString& alias)
    : db(db), alias(alias)
{
    AttachDatabase(db, file, alias);
    yearwatch::WatchAttached(*db, alias, file);
}

AttachedFile::~AttachedFile()
{
    try
    {
        yearwatch::UnwatchAttached(*db, alias);
        wxSQLite3Statement detach = db->PrepareStatement("DETACH DATABASE ?");
        detach.Bind(1, alias);
        detach.ExecuteUpdate();
    }
    catch (const wxSQLite3Exception&)
    {
        // Only an open transaction keeps it attached; its owner ends it first.
    }
}

wxString AttachedFile::Schema() const
{
    return QuoteSqlIdentifier(alias);
}

std::vector<wxString> TableColumns(wxSQLite3Database* db, const wxString& schema, const wxString& table)
{
    std::vector<wxString> names;
    wxSQLite3ResultSet info = db->ExecuteQuery("PRAGMA " + QuoteSqlIdentifier(schema) + ".table_info(" +
                                               QuoteSqlIdentifier(table) + ")");
    while (info.NextRow())
        names.push_back(info.GetAsString(1));
    return names;
}

std::vector<wxString> SharedColumns(wxSQLite3Database* db, const wxString& schema,
                                    const wxString& otherSchema, const wxString& table)
{
    const std::vector<wxString> other = TableColumns(db, otherSchema, table);
    std::vector<wxString> shared;
    for (const wxString& name : TableColumns(db, schema, table))
        if (std::find(other.begin(), other.end(), name) != other.end())
            shared.push_back(name);
    return shared;
}
