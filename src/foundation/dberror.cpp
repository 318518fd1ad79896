#include "foundation/dberror.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

wxString DatabaseErrorMessage()
{
    return _("Database Error\n\nTransaction not recorded");
}

void ShowDatabaseError(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message.empty() ? DatabaseErrorMessage() : message, _("Message"),
                 wxOK | wxCENTRE, parent);
}

void RollbackQuietly(wxSQLite3Database* db)
{
    if (db == nullptr || !db->IsOpen())
        return;
    try
    {
        if (db->GetAutoCommit())
            return;
        db->Rollback();
    }
    catch (const wxSQLite3Exception&)
    {
        // Nothing more can be done; the caller reports the failure.
    }
}

void CloseQuietly(wxSQLite3Database* db)
{
    if (db == nullptr || !db->IsOpen())
        return;
    try
    {
        db->Close();
    }
    catch (const wxSQLite3Exception&)
    {
    }
}

void EndQuietly(wxSQLite3Database* db, bool* inTransaction)
{
    if (*inTransaction)
        RollbackQuietly(db);
    *inTransaction = false;
    CloseQuietly(db);
}

namespace
{

ConnectionWatch& Watch()
{
    static ConnectionWatch watch;
    return watch;
}

void OpenConnection(wxSQLite3Database& db, const wxString& file, int flags)
{
    // Each connection is used by the main thread alone: SQLite need not lock
    // around every call (a long list reads a million column values).
    db.Open(file, wxString(), flags | WXSQLITE_OPEN_NOMUTEX);
    db.SetBusyTimeout(kBusyWaitMs);
    // A commit ends when the journal is deleted; SQLite syncs the folder
    // after that deletion only at this level. Without it a power cut soon
    // after a commit can bring the journal back, and the next opening rolls
    // the commit back: work reported done, and relied on, would be gone.
    if ((flags & WXSQLITE_OPEN_READONLY) == 0)
        db.ExecuteUpdate("PRAGMA synchronous = EXTRA");
}

} // namespace

void OpenDatabaseUnwatched(wxSQLite3Database& db, const wxString& file, int flags)
{
    OpenConnection(db, file, flags);
    if ((flags & WXSQLITE_OPEN_READONLY) == 0 && Watch().never != nullptr)
        Watch().never(db);
}

void OpenDatabase(wxSQLite3Database& db, const wxString& file, int flags)
{
    OpenConnection(db, file, flags);
    // Every connection that may write a year file goes through here.
    if ((flags & WXSQLITE_OPEN_READONLY) == 0 && Watch().watch != nullptr)
        Watch().watch(db);
}

void SetConnectionWatch(const ConnectionWatch& watch)
{
    Watch() = watch;
}
