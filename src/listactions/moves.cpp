#include "listactions/moves.h"

#include "database/attached.h"
#include "database/bound.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "foundation/ordinal.h"
#include "listactions/savedrows.h"
#include "securities/share_positions.h"

MoveOutcome MoveTransaction(wxSQLite3Database* db, const wxString& ordinal, const wxString& target)
{
    DbTransaction transaction(db);
    if (ExecuteBound(*db, "UPDATE Mouvements SET Compte = ? WHERE Ordinal = ?", {target, ordinal}) != 1)
        return MoveOutcome::NotStored;
    transaction.Commit();
    return MoveOutcome::Moved;
}

MoveOutcome MoveSecuritiesTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb, const wxString& ordinal,
                                      const wxString& target, wxString* newOrdinal)
{
    SavedRow row;
    if (!ReadRowByOrdinal(db, "MouvementsTitres", ordinal, &row))
        return MoveOutcome::NotStored;
    const wxString number = GetNewOrdinal(globalDb);
    long check = 0;
    if (!number.ToLong(&check) || check <= 0)
        return MoveOutcome::NoNumber;
    const wxString globalAlias = "MovesGlobal";
    AttachedFile global(db, globalDb->GetDatabaseFilename("main"), globalAlias);
    DbTransaction transaction(db);
    if (ExecuteBound(*db, "UPDATE MouvementsTitres SET Ordinal = ?, Compte = ? WHERE Ordinal = ?",
                     {number, target, ordinal}) != 1)
        return MoveOutcome::NotStored;
    // The new number puts the row after the others of its day.
    RecountShare(db, globalAlias, row.Text("Titre"));
    transaction.Commit();
    *newOrdinal = number;
    return MoveOutcome::Moved;
}

bool IsStoredCompositeLine(wxSQLite3Database* db, const wxString& ordinal)
{
    SavedRow row;
    return ReadRowByOrdinal(db, "Mouvements", ordinal, &row) && row.Text("Nature") == "Global";
}

int UngroupComposite(wxSQLite3Database* db, const wxString& ordinal)
{
    DbTransaction transaction(db);
    SavedRow line;
    if (!ReadRowByOrdinal(db, "Mouvements", ordinal, &line) || line.Text("Nature") != "Global")
        return -1;
    // Its elements, booked or pending, become ordinary rows where they stand.
    const std::vector<linked::Placed> elements =
        linked::FindGroup(*db, line.Text("Compte"), line.Text("Note")).elements;
    for (const linked::Placed& element : elements)
        ExecuteBound(*db,
                     "UPDATE " + element.table + " SET Nature = '', Note = IFNULL(NoteDetail, '') WHERE Ordinal = ?",
                     {element.ordinal});
    if (ExecuteBound(*db, "DELETE FROM Mouvements WHERE Ordinal = ?", {ordinal}) != 1)
        return -1;
    transaction.Commit();
    return static_cast<int>(elements.size());
}
