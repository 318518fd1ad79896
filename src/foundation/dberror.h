#pragma once
// What every handler does when the database fails: roll back what is open
// and show a fixed message with the caption "Message". The exception's own
// text is never shown to the user.

#include <wx/string.h>
#include <wx/window.h>
#include <wx/wxsqlite3.h>

#include <initializer_list>

// The usual fixed message (translated at the point of use).
wxString DatabaseErrorMessage();

// Shows message (DatabaseErrorMessage() when empty) in an OK box captioned
// "Message".
void ShowDatabaseError(wxWindow* parent = nullptr, const wxString& message = wxString());

// How long a statement waits for a file that another connection or program
// holds before it fails: a few seconds, not the wrapper's minute of a frozen
// window.
constexpr int kBusyWaitMs = 3000;

// Opens db on file (read-write, created when missing, unless flags say
// otherwise) with that wait, a connection that writes with each commit
// lasting through a power cut. Throws wxSQLite3Exception like Open.
// A connection that may write is handed to the database layer's watch
// (SetConnectionWatch): a year file's writes carry the balances of later
// years.
void OpenDatabase(wxSQLite3Database& db, const wxString& file,
                  int flags = WXSQLITE_OPEN_READWRITE | WXSQLITE_OPEN_CREATE);

// The same without the watch: for the work that carries those balances
// itself.
void OpenDatabaseUnwatched(wxSQLite3Database& db, const wxString& file,
                           int flags = WXSQLITE_OPEN_READWRITE | WXSQLITE_OPEN_CREATE);

// What the database layer does with each connection opened here, set once
// by that layer as the program starts (database/yearwatch.cpp), so that this
// floor calls nothing above it: watch a connection that may write, or keep
// one from ever being watched (the work that carries balances itself).
struct ConnectionWatch
{
    void (*watch)(wxSQLite3Database&) = nullptr;
    void (*never)(wxSQLite3Database&) = nullptr;
};
void SetConnectionWatch(const ConnectionWatch& watch);

// Rolls back the open transaction of db, if there is one; never throws.
void RollbackQuietly(wxSQLite3Database* db);

// Closes db when it is open; never throws: a failure here must not stop
// the program, nor the work that ends with it.
void CloseQuietly(wxSQLite3Database* db);

// Ends one connection of a work over several files: rolls back what it
// holds open when *inTransaction (then clears it) and closes it.
void EndQuietly(wxSQLite3Database* db, bool* inTransaction);

// Runs body; when it throws wxSQLite3Exception, rolls back every connection
// of dbs, shows the fixed message and gives false. Gives true otherwise.
// For event and timer handlers, which must never let the exception escape.
template <class Body>
bool GuardDatabase(wxWindow* parent, std::initializer_list<wxSQLite3Database*> dbs, Body&& body,
                   const wxString& message = wxString())
{
    try
    {
        body();
        return true;
    }
    catch (const wxSQLite3Exception&)
    {
        for (wxSQLite3Database* db : dbs)
            RollbackQuietly(db);
        ShowDatabaseError(parent, message);
        return false;
    }
}
