#include "pending/moves.h"

#include "database/transaction.h"

#include <wx/msgdlg.h>

namespace
{

const char* const booked = "Mouvements";
const char* const pending = "MouvementsEnAttente";
const char* const columns = "Ordinal,Compte,DateComptabilisation,DateOperation,Instrument,Tier,DebitCredit,"
                            "Montant,Categorie,Rapprochement,Note,Nature,NumGrandLivre,NoteDetail";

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
        DbTransaction transaction(db);
        wxSQLite3Statement copy = db->PrepareStatement(wxString::Format(
            "INSERT INTO %s (%s) SELECT %s FROM %s WHERE Ordinal = ?", toTable, columns, columns, fromTable));
        wxSQLite3Statement remove =
            db->PrepareStatement(wxString::Format("DELETE FROM %s WHERE Ordinal = ?", fromTable));
        for (const wxString& ordinal : ordinals)
        {
            copy.Bind(1, ordinal);
            copy.ExecuteUpdate();
            copy.Reset();
            remove.Bind(1, ordinal);
            remove.ExecuteUpdate();
            remove.Reset();
        }
        copy.Finalize();
        remove.Finalize();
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

bool MoveToEnAttente(wxSQLite3Database* db, const wxArrayString* ordinals)
{
    return Move(db, *ordinals, pending, booked);
}

bool MoveFromEnAttente(wxSQLite3Database* db, const wxArrayString* ordinals)
{
    return Move(db, *ordinals, booked, pending);
}
