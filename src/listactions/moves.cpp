/*
 * Moves a booked row or a securities row to another account together with its linked rows, and
 * dissolves a composite into ordinary rows. The linked helpers say which rows belong together;
 * each changing function finds them, refuses what must not move alone, updates by number and
 * commits last. An early return therefore leaves the rows as they were, and for the two moves the
 * outcome tells the caller why.
 */
#include "listactions/moves.h"

#include "database/attached.h"
#include "database/bound.h"
#include "database/linkedrows.h"
#include "database/natures.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "foundation/ordinal.h"
#include "listactions/savedrows.h"
#include "securities/share_positions.h"

namespace
{

// table and set become part of the SQL text, so they must be fixed by code, not typed by a user.
// values fill the question marks of set in order, and the ordinal goes last for the WHERE.
void SetColumns(wxSQLite3Database* db, const wxString& table, const wxString& ordinal, const wxString& set,
                std::vector<wxString> values)
{
    values.push_back(ordinal);
    ExecuteBound(*db, "UPDATE " + table + " SET " + set + " WHERE Ordinal = ?", values);
}

// The search keeps each account once, in order of first change, however many linked rows share it.
void Followed(MoveResult& result, const wxString& account)
{
    for (const wxString& named : result.followed)
        if (named == account)
            return;
    result.followed.push_back(account);
}

} // namespace

MoveResult MoveTransaction(wxSQLite3Database* db, const wxString& ordinal, const wxString& target)
{
    MoveResult result;
    DbTransaction transaction(db);
    const linked::Linked links = linked::RowsWith(*db, ordinal);
    // Only a booked row is listed, and moved from the list.
    if (links.kind == linked::RowKind::missing || links.row.table != linked::kBooked)
        return result;
    switch (links.kind)
    {
    case linked::RowKind::bankLine:
    case linked::RowKind::element:
        result.outcome = MoveOutcome::Grouped;
        return result;
    case linked::RowKind::securitiesCash:
        result.outcome = MoveOutcome::CashOfSecurities;
        result.account = links.securitiesAccount;
        return result;
    case linked::RowKind::transferSide:
        if (target == links.values.tier)
        {
            result.outcome = MoveOutcome::OtherSidesAccount;
            result.account = target;
            return result;
        }
        // The other side names its new account.
        if (!links.twin.ordinal.empty())
        {
            // For a row in A whose Tier is B, a move to C sets the twin's Tier to C and lists B as
            // followed. The row itself then gets Compte C and keeps Tier B.
            SetColumns(db, links.twin.table, links.twin.ordinal, "Tier = ?", {target});
            Followed(result, links.values.tier);
        }
        break;
    default:
        break;
    }
    // A fresh MoveResult drops the accounts gathered so far, because without Commit the twin's
    // change does not stand either.
    if (ExecuteBound(*db, "UPDATE Mouvements SET Compte = ? WHERE Ordinal = ?", {target, ordinal}) != 1)
        return MoveResult();
    transaction.Commit();
    result.outcome = MoveOutcome::Moved;
    return result;
}

MoveResult MoveSecuritiesTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb, const wxString& ordinal,
                                     const wxString& target)
{
    MoveResult result;
    SavedRow row;
    if (!ReadRowByOrdinal(db, "MouvementsTitres", ordinal, &row))
        return result;
    const wxString operation = row.Text("Operation");
    const bool move = linked::IsMoveOfShares(operation);
    // A move of shares names its other side's account in its note.
    if (move && target == row.Text("Note"))
    {
        result.outcome = MoveOutcome::OtherSidesAccount;
        result.account = target;
        return result;
    }
    // The number is drawn before any row is touched, so a counter that gives no positive number
    // stops the move cleanly.
    const wxString number = GetNewOrdinal(globalDb);
    long check = 0;
    if (!number.ToLong(&check) || check <= 0)
    {
        result.outcome = MoveOutcome::NoNumber;
        return result;
    }
    const wxString globalAlias = "MovesGlobal";
    // SQLite refuses ATTACH inside a transaction, so the global file is attached before one
    // begins.
    AttachedFile global(db, globalDb->GetDatabaseFilename("main"), globalAlias);
    DbTransaction transaction(db);
    // The linked rows are looked up under the old number, which the UPDATE below replaces.
    const linked::SecuritiesOperation linkedRows = linked::OperationOf(*db, ordinal);
    if (ExecuteBound(*db, "UPDATE MouvementsTitres SET Ordinal = ?, Compte = ? WHERE Ordinal = ?",
                     {number, target, ordinal}) != 1)
        return result;
    const wxString source = row.Text("Compte");
    const wxString targetCash =
        FirstBound(*db, "SELECT CompteAssocie FROM ComptesTitres WHERE Compte = ?", target);
    if (!linkedRows.otherSide.empty())
    {
        SetColumns(db, "MouvementsTitres", linkedRows.otherSide, "Note = ?", {target});
        Followed(result, row.Text("Note"));
    }
    for (const linked::Placed& cash : linkedRows.cash)
    {
        SavedRow stored;
        if (!ReadRowByOrdinal(db, cash.table, cash.ordinal, &stored))
            continue;
        // A trade's cash row, or the fees this side paid, come from the new
        // account's cash account; fees the other side paid stay its own.
        const bool paidHere = !move || row.Number("Frais") > 0;
        // A trade in S1 has a cash row in X with Tier S1. Moved to S2, whose CompteAssocie is Y,
        // that cash row gets Compte Y and Tier S2. Without a CompteAssocie it stays in X and only
        // its Tier changes.
        const wxString account = paidHere && !targetCash.empty() ? targetCash : stored.Text("Compte");
        const wxString tier = stored.Text("Tier") == source ? target : stored.Text("Tier");
        if (account == stored.Text("Compte") && tier == stored.Text("Tier"))
            continue;
        SetColumns(db, cash.table, cash.ordinal, "Compte = ?, Tier = ?", {account, tier});
        Followed(result, account);
    }
    // The new number puts the row after the others of its day.
    RecountShare(db, globalAlias, row.Text("Titre"));
    transaction.Commit();
    result.outcome = MoveOutcome::Moved;
    result.newOrdinal = number;
    return result;
}

bool IsStoredCompositeLine(wxSQLite3Database* db, const wxString& ordinal)
{
    SavedRow row;
    return ReadRowByOrdinal(db, "Mouvements", ordinal, &row) && nature::IsBankLine(row.Text("Nature"));
}

int UngroupComposite(wxSQLite3Database* db, const wxString& ordinal)
{
    DbTransaction transaction(db);
    SavedRow line;
    if (!ReadRowByOrdinal(db, "Mouvements", ordinal, &line) || !nature::IsBankLine(line.Text("Nature")))
        return -1;
    // Its elements, booked or pending, become ordinary rows where they stand.
    const std::vector<linked::Placed> elements =
        linked::FindGroup(*db, line.Text("Compte"), line.Text("Note")).elements;
    // The elements are collected before the bank line is deleted, since its Compte and Note are
    // what finds them. A null NoteDetail becomes an empty Note.
    for (const linked::Placed& element : elements)
        ExecuteBound(*db,
                     "UPDATE " + element.table + " SET Nature = '', Note = IFNULL(NoteDetail, '') WHERE Ordinal = ?",
                     {element.ordinal});
    if (ExecuteBound(*db, "DELETE FROM Mouvements WHERE Ordinal = ?", {ordinal}) != 1)
        return -1;
    transaction.Commit();
    // Zero is a valid answer, for a bank line without elements.
    return static_cast<int>(elements.size());
}
