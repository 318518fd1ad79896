#pragma once
// Another file attached to a connection: for the length of a scope
// (AttachedFile), or until detached.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

// ATTACH with the path and the alias bound (never spliced into the SQL),
// the file then as durable as one opened on a connection of its own: a
// commit that writes it lasts through a power cut once it is done (its
// journal's deletion is synced with the folder, as OpenDatabase asks of a
// main file). Every attach of the program goes through here. Throws as any
// statement does.
void AttachDatabase(wxSQLite3Database* db, const wxString& file, const wxString& alias);

// ATTACH with the path and the alias bound (never spliced into the SQL);
// DETACH when the object goes away, on every way out. Attaching throws as
// any statement does. Open no transaction on the connection before it: SQLite
// attaches and detaches only outside one.
class AttachedFile
{
public:
    AttachedFile(wxSQLite3Database* db, const wxString& file, const wxString& alias);
    ~AttachedFile();
    AttachedFile(const AttachedFile&) = delete;
    AttachedFile& operator=(const AttachedFile&) = delete;

    // The alias as an SQL identifier, ready to put before a table name.
    wxString Schema() const;

private:
    wxSQLite3Database* db;
    wxString alias;
};

// The columns of a table, in order, in one schema of the connection ("main"
// or an alias).
std::vector<wxString> TableColumns(wxSQLite3Database* db, const wxString& schema, const wxString& table);

// The columns that the table has in both schemas, in the order of the first.
std::vector<wxString> SharedColumns(wxSQLite3Database* db, const wxString& schema,
                                    const wxString& otherSchema, const wxString& table);
