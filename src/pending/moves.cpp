/*
 * Carries listed rows from one of the two transaction tables to the other inside a single database
 * transaction. The two wrappers fix the direction and leave the work to Move, where true means
 * failure.
 */
#include "pending/moves.h"

#include "database/linkedrows.h"
#include "database/transaction.h"

#include <wx/msgdlg.h>

namespace
{

const char* const booked = linked::kBooked;
const char* const pending = linked::kPending;

bool KnownTable(const wxString& name)
{
    return name == booked || name == pending;
}

} // namespace

bool Move(wxSQLite3Database* db, const wxArrayString& ordinals, const wxString& toTable,
          const wxString& fromTable)
{
    // Only the two tables of the same shape; never a name from elsewhere.
    if (!KnownTable(toTable) || !KnownTable(fromTable) || toTable == fromTable)
        return true;
    try
    {
        // Declared inside the try, so this object is already destroyed when the catch block runs.
        // An empty list commits an empty transaction and counts as success.
        DbTransaction transaction(db);
        for (const wxString& ordinal : ordinals)
            linked::MoveRow(*db, ordinal, toTable);
        transaction.Commit();
        return false;
    }
    catch (const wxSQLite3Exception&)
    {
        RollbackQuietly(db);
        wxMessageBox("Move from 'MouvementsEnAttente' to 'Mouvements' failed", "Message", wxOK | wxCENTRE);
        return true;
    }
}

// The list is dereferenced without a test, so it must not be null.
bool MoveToEnAttente(wxSQLite3Database* db, const wxArrayString* ordinals)
{
    return Move(db, *ordinals, pending, booked);
}

bool MoveFromEnAttente(wxSQLite3Database* db, const wxArrayString* ordinals)
{
    return Move(db, *ordinals, booked, pending);
}
