/*
 * Writes what the user enters or changes in a transaction form to the year base, with everything
 * that depends on it: bank, third party, remembered defaults, transfer twin, composite elements
 * and pending copies. Creation picks the target table from the date, draws numbers from the global
 * base and inserts the rows. Modification first reads the stored row, gathers the changed columns
 * in separate lists for the row, its twin and its pending copies, then runs one UPDATE per list
 * and moves the row if its card debit falls after the fiscal year. Both report through a result
 * struct whose contents count only once Commit has been reached.
 */
#include "entry/entry_recording.h"

#include "database/bound.h"
#include "database/linkedrows.h"
#include "database/natures.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "foundation/dates.h"
#include "foundation/ordinal.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <utility>
#include <vector>

namespace entry
{

// The parameters follow the order of the value list, not that of the columns: the ledger number is
// bound as ?12 and the nature as ?13, while the SQL names Nature first. A new column needs its
// number matched in both places. An omitted nature is stored as an empty text, which later marks
// the row as an ordinary one.
static void InsertRow(wxSQLite3Database& db, const wxString& table, const wxString& ordinal, const wxString& compte,
                      const wxString& dateComptabilisation, const wxString& dateOperation, const wxString& instrument,
                      const wxString& tier, const wxString& sense, const wxString& montant, const wxString& categorie,
                      const wxString& mark, const wxString& note, const wxString& ledger,
                      const wxString& nature = wxString())
{
    ExecuteBound(db,
                 "INSERT INTO " + table +
                     " (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
                     "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?13, ?12, '')",
                 {ordinal, compte, dateComptabilisation, dateOperation, instrument, tier, sense, montant, categorie,
                  mark, note, ledger, nature});
}

CreationResult RecordNewTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb, const NewTransaction& t)
{
    // The caller's highest card number is copied first, so that each way out, early ones included,
    // gives back a usable value.
    CreationResult result;
    result.lastCardNumber = t.lastCardNumber;
    const Exercise& ex = t.exercise;
    const bool within = WithinExercise(ex.startYear, ex.startMonth, ex.endYear, ex.endMonth, t.dateOperation);
    // A date outside the fiscal year is either refused, when earlier, or sent to the pending
    // table, when later. Nothing has been drawn or written yet at this point.
    if (!within && DateBeforeExercise(t.dateOperation, ex))
    {
        result.outcome = CreationOutcome::BeforeYear;
        return result;
    }
    result.table = within ? "Mouvements" : "MouvementsEnAttente";

    // A composite's numbers in one batch, before the year base's transaction.
    composite::GroupContext group = t.group;
    // The elements must land in the same table as their bank line, so the group's copy takes the
    // table chosen above.
    group.table = result.table;
    long firstElement = 0;
    if (!t.elements.empty())
    {
        firstElement = composite::ReserveElementOrdinals(db, globalDb, group, t.elements);
        if (firstElement < 0)
        {
            result.outcome = CreationOutcome::NoOrdinal;
            return result;
        }
    }

    // Each return from here on that skips Commit abandons the bank, third party and rows written
    // so far. The added flags may already be true by then, so they are to be read only when the
    // outcome is Recorded.
    DbTransaction transaction(db);
    if (!t.bank.empty() && !HasBoundRow(*db, "SELECT Name FROM Banks WHERE Name = ?", t.bank))
    {
        ExecuteBound(*db, "INSERT INTO Banks (Name) VALUES (?)", {t.bank});
        result.bankAdded = true;
    }
    // The UPDATE touches a third party that already has remembered defaults; for one without any
    // it matches no row and does nothing.
    if (t.groupRow)
        ExecuteBound(*db, "UPDATE MouvementsType SET Categorie = ?1 WHERE Tier = ?2", {t.categorie, t.tier});
    if (!HasBoundRow(*db, "SELECT Tier FROM Tiers WHERE Tier = ?", t.tier))
    {
        // In association mode a new third party gets the next member number at once: with a start
        // year of 2024 and a highest number of 16, the card is "2024-017". Otherwise the column
        // takes "0".
        wxString card = "0";
        if (t.associationMode)
        {
            ++result.lastCardNumber;
            card = wxString::Format("%ld-%03ld", ex.startYear, result.lastCardNumber);
        }
        ExecuteBound(*db, "INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?1, '', ?2)", {t.tier, card});
        result.tierAdded = true;
    }

    // The counter signals failure with the text "-1", not with an exception, so each number drawn
    // has to be tested before it is used.
    result.ordinal = GetNewOrdinal(globalDb);
    if (result.ordinal == "-1")
    {
        result.outcome = CreationOutcome::NoOrdinal;
        return result;
    }
    InsertRow(*db, result.table, result.ordinal, t.compte, t.dateComptabilisation, t.dateOperation, t.instrument,
              t.tier, t.debitCredit, t.montant, t.categorie, t.rapprochement, t.note, t.numGrandLivre,
              t.elements.empty() ? wxString() : wxString(nature::kBankLine));
    // The elements use the numbers reserved before the transaction, starting at firstElement. The
    // group is finished last because it needs the bank line's own number.
    if (!t.elements.empty())
    {
        composite::InsertElements(*db, group, t.elements, firstElement);
        composite::FinishGroup(*db, group, result.ordinal, wxString());
    }

    long month = 0;
    t.dateOperation.Mid(5, 2).ToLong(&month);
    // A membership fee paid in the last month of the fiscal year also prepares next year's: a
    // pending credit of 0 dated the first day after the year. For a year ending in December 2024,
    // a fee of 2024-12-10 adds a row dated 2025-01-01. A payment in an earlier month, or one
    // already dated past the year, adds none.
    if (within && IsMembershipFee(t.categorie, t.membershipCategory) && month == ex.endMonth)
    {
        const wxString feeOrdinal = GetNewOrdinal(globalDb);
        if (feeOrdinal == "-1")
        {
            result.outcome = CreationOutcome::NoOrdinal;
            return result;
        }
        const wxString day = DayAfterExercise(ex);
        InsertRow(*db, "MouvementsEnAttente", feeOrdinal, t.compte, day, day, t.instrument, t.tier, "C", "0",
                  t.categorie, wxString(), _("Anticipated fee"), t.numGrandLivre);
    }
    if (t.isTransfer)
    {
        // The twin goes where the row goes, so that both leave the pending
        // table together.
        result.twinOrdinal = GetNewOrdinal(globalDb);
        if (result.twinOrdinal == "-1")
        {
            result.outcome = CreationOutcome::NoOrdinal;
            return result;
        }
        // The twin repeats the amount, both dates, the reconciliation mark and the note, but is a
        // credit on the other account, with its own instrument, third party and category and a
        // ledger number of "0".
        InsertRow(*db, result.table, result.twinOrdinal, t.twin.compte, t.dateComptabilisation, t.dateOperation,
                  t.twin.instrument, t.twin.tier, "C", t.montant, t.twin.categorie, t.rapprochement, t.note, "0");
    }
    // The table is asked again even though the caller set rememberDefaults, so a third party
    // already there does not get a second row.
    if (t.rememberDefaults && !t.tier.empty() && !t.instrument.empty() && !t.categorie.empty() &&
        !HasBoundRow(*db, "SELECT Tier FROM MouvementsType WHERE Tier = ?", t.tier))
    {
        ExecuteBound(*db, "INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES (?1, ?2, ?3, ?4)",
                     {t.tier, t.instrument, t.categorie, t.bank});
        result.defaultsAdded = true;
    }
    // This comes after the third party's insertion, so that the row exists and a typed number
    // replaces the one given automatically. The counter in the result stays raised in that case.
    if (!t.cardNumber.empty())
        ExecuteBound(*db, "UPDATE Tiers SET NCarte = ?1 WHERE Tier = ?2",
                     {CardNumberText(ex.startYear, t.cardNumber), t.tier});
    transaction.Commit();
    return result;
}

} // namespace entry

namespace entry
{

namespace
{

using Values = std::vector<std::pair<wxString, wxString>>;

// "A = ?, B = ?" and the values, in order.
wxString SetList(const Values& columns, std::vector<wxString>* values)
{
    // Column names go into the SQL text and so must come from the code; the values are only bound.
    // For Montant and Tier the result is "Montant = ?, Tier = ?". Values are added behind what the
    // vector holds, and callers then push the row number for the WHERE clause. An empty list would
    // give an invalid UPDATE, so callers test for it first.
    wxString set;
    for (const auto& column : columns)
    {
        set += (set.empty() ? "" : ", ") + column.first + " = ?";
        values->push_back(column.second);
    }
    return set;
}

// A text that is no date comes back as it was. A month step that lands on a missing day stops at
// the month's end: 2025-01-31 plus one month gives 2025-02-28.
wxString ShiftDate(const wxString& iso, const wxDateSpan& span)
{
    wxDateTime date = IsoToDateTime(iso);
    if (!date.IsValid())
        return iso;
    date.Add(span);
    return date.FormatISODate();
}

} // namespace

bool IsStoredTransfer(wxSQLite3Database& db, const wxString& ordinal)
{
    return linked::RowsWith(db, ordinal).kind == linked::RowKind::transferSide;
}

bool PendingCopiesExist(wxSQLite3Database& db, const wxString& compte, const wxString& tier,
                        const wxString& instrument, const wxString& montant, const wxString& categorie)
{
    // Dates and notes take no part in the comparison, since copies of a repeated transaction
    // differ in date. The other five columns must match exactly.
    wxSQLite3Statement statement = db.PrepareStatement(
        "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Compte = ?1 AND Tier = ?2 AND Instrument = ?3 AND "
        "Montant = ?4 AND Categorie = ?5");
    statement.Bind(1, compte);
    statement.Bind(2, tier);
    statement.Bind(3, instrument);
    statement.Bind(4, montant);
    statement.Bind(5, categorie);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    const bool found = rows.NextRow() && rows.GetInt(0) > 0;
    rows.Finalize();
    return found;
}

ModificationResult RecordModification(wxSQLite3Database* db, const ModifiedTransaction& t)
{
    ModificationResult result;
    result.dateOperation = t.dateOperation;
    result.note = t.note;
    // The file's existence is tested here because a configured path alone does not mean that next
    // year's base has been created.
    const bool nextYear = !t.nextYearFile.empty() && wxFileExists(t.nextYearFile);

    // The files beside: next year's where a card purchase goes and the
    // copies go on; a transfer's other side is sought in both.
    const linked::YearFilesBeside beside(
        *db, nextYear && (t.dateChanged || t.instrument != t.initialInstrument || t.applyToPending || t.transfer),
        t.transfer);
    // Declared after the files beside, the transaction is destroyed before them on each way out,
    // so it has ended by the time they are released.
    DbTransaction transaction(db);

    // The row as stored: a list may still show one that moved since.
    wxString storedSense, storedNote, storedNature;
    linked::TransferSide storedSide; // the row as stored: its other side is found by it
    {
        // The inner block ends the statement and its result set before the updates below begin.
        // The stored values are kept because the twin has to be found by what the base holds, not
        // by the form's new values.
        wxSQLite3Statement stored = db->PrepareStatement(
            "SELECT DebitCredit, IFNULL(Note, ''), IFNULL(Nature, ''), Compte, IFNULL(Tier, ''), DateOperation, "
            "Montant, Categorie FROM Mouvements WHERE Ordinal = ?");
        stored.Bind(1, t.ordinal);
        wxSQLite3ResultSet found = stored.ExecuteQuery();
        if (!found.NextRow())
        {
            result.notStored = true;
            return result;
        }
        storedSense = found.GetAsString(0);
        storedNote = found.GetAsString(1);
        storedNature = found.GetAsString(2);
        storedSide = {found.GetAsString(3), found.GetAsString(4), found.GetAsString(5), found.GetAsString(6),
                      storedSense,          found.GetAsString(7), storedNote};
    }
    const bool bankLine = nature::IsBankLine(storedNature);

    // The other side of a transfer, found by the row as stored; booked or
    // pending, as its account's horizon put it, here or in a year beside.
    linked::Placed twinPlace;
    wxString twinSchema = "main";
    // A row with a nature, such as a composite's bank line, is not searched for a twin. The search
    // stops at the first schema that gives one, and that schema's name must go with the table name
    // in the later UPDATE.
    if (t.transfer && storedNature.empty())
        for (const wxString& schema : beside.Schemas())
        {
            twinPlace = linked::FindTwin(*db, storedSide, linked::kBooked, wxArrayString(), schema);
            if (!twinPlace.ordinal.empty())
            {
                twinSchema = schema;
                break;
            }
        }

    // The lists differ on purpose: the twin has its own instrument, sense and third party, so
    // those changes go to the row and the copies only, and a changed ledger number goes to the row
    // alone.
    Values row;     // the row's changed columns
    Values twin;    // what the twin of a transfer takes
    Values copies;  // what the pending copies take, dates apart
    const CardDays days = ReadCardDays(*db, t.compte);
    bool leaves = false; // a card purchase debited after the fiscal year
    // A changed instrument recomputes the dates too, since switching to or from a card moves the
    // accounting date even when the operation date stays.
    if (t.dateChanged || t.instrument != t.initialInstrument)
    {
        result.dateComptabilisation = AccountingDate(t.dateOperation, t.instrument, days);
        // ISO dates compare correctly as text. With a cut-off of 15 and a debit day of 5, a card
        // purchase of 2024-12-20 is debited on 2025-01-05, past 2024-12-31, so it leaves and its
        // operation date becomes 2025-01-01. "Card credit" rows get a debit date as well but do
        // not leave.
        if (t.instrument == "Card debit" && result.dateComptabilisation > LastDayOfExercise(t.exercise))
        {
            // Debited after the fiscal year: the purchase belongs to the next
            // one. A card statement's bank line keeps its reference, which
            // its purchases share.
            leaves = true;
            if (!bankLine)
            {
                // The date as entered survives only in the note, because the operation date is
                // about to be replaced: "Original date '2024-12-20' " comes before the user's
                // text.
                wxString prefix = t.originalDateNote;
                prefix.Replace("*", t.dateOperation);
                result.note = prefix + t.note;
            }
            result.dateOperation = DayAfterExercise(t.exercise);
        }
        row.emplace_back("DateOperation", result.dateOperation);
        row.emplace_back("DateComptabilisation", result.dateComptabilisation);
    }
    if (t.ledgerNumberChanged)
        row.emplace_back("NumGrandLivre", t.numGrandLivre);
    if (t.montant != t.initialMontant)
    {
        row.emplace_back("Montant", t.montant);
        twin.emplace_back("Montant", t.montant);
        copies.emplace_back("Montant", t.montant);
    }
    // The sense depends on the instrument, so the two columns are written together.
    if (t.instrument != t.initialInstrument)
    {
        row.emplace_back("Instrument", t.instrument);
        row.emplace_back("DebitCredit", t.debitCredit);
        copies.emplace_back("Instrument", t.instrument);
        copies.emplace_back("DebitCredit", t.debitCredit);
    }
    if (t.tier != t.initialTier)
    {
        row.emplace_back("Tier", t.tier);
        copies.emplace_back("Tier", t.tier);
        bool known = false;
        FirstBound(*db, "SELECT Tier FROM Tiers WHERE Tier = ?", t.tier, &known);
        if (!known)
        {
            ExecuteBound(*db, "INSERT INTO Tiers (Tier) VALUES (?)", {t.tier});
            result.tierAdded = true;
        }
    }
    if (t.categorie != t.initialCategorie)
    {
        row.emplace_back("Categorie", t.categorie);
        twin.emplace_back("Categorie", t.categorie);
        copies.emplace_back("Categorie", t.categorie);
    }
    // The test uses the note with its date prefix, so a leaving purchase is updated even if the
    // user left the note alone. The twin and the copies receive the user's text without that
    // prefix.
    if (result.note != t.initialNote)
    {
        row.emplace_back("Note", result.note);
        twin.emplace_back("Note", t.note);
        copies.emplace_back("Note", t.note);
    }

    if (!row.empty())
    {
        std::vector<wxString> values;
        const wxString set = SetList(row, &values);
        values.push_back(t.ordinal);
        // The row count tells whether the row was really changed. The list is rebuilt only for a
        // new operation date, which can alter the row's place in it.
        const int changed = ExecuteBound(*db, "UPDATE Mouvements SET " + set + " WHERE Ordinal = ?", values);
        result.rebuildList = changed == 1 && t.dateOperation != t.initialDateOperation;

        // Both dates of the other side take the entered date, with no card delay.
        if (t.transfer && !twinPlace.ordinal.empty())
        {
            Values side = twin;
            if (t.dateChanged)
            {
                side.emplace_back("DateOperation", t.dateOperation);
                side.emplace_back("DateComptabilisation", t.dateOperation);
            }
            if (!side.empty())
            {
                std::vector<wxString> twinValues;
                const wxString twinSet = SetList(side, &twinValues);
                twinValues.push_back(twinPlace.ordinal);
                ExecuteBound(*db, "UPDATE " + twinSchema + "." + twinPlace.table + " SET " + twinSet +
                                      " WHERE Ordinal = ?", twinValues);
            }
        }

        // The move comes after the UPDATE, so the row arrives with its new dates and note.
        if (leaves)
        {
            // The row leaves the year with the rows linked to it (a
            // statement's purchases): into next year's file, or else into
            // the pending rows, whence next year's file takes it.
            result.rebuildList = true;
            if (beside.NextAttached())
            {
                yearline::MoveRequest move;
                move.to = "NextYear";
                long long number = 0;
                t.ordinal.ToLongLong(&number);
                move.rows.booked.push_back(wxLongLong(number));
                move.landBooked = true;
                yearline::MoveRows(*db, move);
                result.movedTo = "NextYear";
            }
            else
            {
                // Without next year's file, the number is first widened to its whole group, so
                // that a bank line and its purchases are moved together.
                for (const wxString& ordinal : linked::WithWholeGroups(*db, linked::kBooked, wxArrayString(1, &t.ordinal)))
                    linked::MoveRow(*db, ordinal, linked::kPending);
                result.movedTo = "MouvementsEnAttente";
            }
        }

        if (t.applyToPending && (!copies.empty() || t.dateChanged))
        {
            // Copies of the row (never a composite's rows), each with its
            // other side as it stands before either changes.
            linked::SeriesKey key(t.compte, t.initialInstrument, t.initialTier, t.initialMontant, t.initialCategorie);
            key.withNote = false;
            // The shift is kept as calendar units, not as a number of days. Moving the row from
            // 2025-03-05 to 2025-04-10 is one month and five days, which takes a copy of
            // 2025-06-05 to 2025-07-10.
            const wxDateSpan span = t.dateChanged ? IsoToDateTime(t.dateOperation).DiffAsDateSpan(
                                                        IsoToDateTime(t.initialDateOperation))
                                                  : wxDateSpan();
            // The copies go on past the year's end, into next year's file.
            for (const wxString& schema : beside.Schemas())
            {
                if (schema == "LastYear")
                    continue;
                // Serves a copy and its other side alike. The two dates are shifted separately,
                // which keeps the gap between purchase and debit roughly as it was. When only the
                // third party changed, the twin's list is empty and the early return avoids an
                // UPDATE with no columns.
                const auto change = [&](const wxString& table, const wxString& ordinal, const Values& values,
                                        const wxString& operation, const wxString& accounting) {
                    Values set = values;
                    if (t.dateChanged)
                    {
                        set.emplace_back("DateOperation", ShiftDate(operation, span));
                        set.emplace_back("DateComptabilisation", ShiftDate(accounting, span));
                    }
                    if (set.empty())
                        return;
                    std::vector<wxString> bound;
                    const wxString list = SetList(set, &bound);
                    bound.push_back(ordinal);
                    ExecuteBound(*db, "UPDATE " + schema + "." + table + " SET " + list + " WHERE Ordinal = ?", bound);
                };
                for (const linked::SeriesCopy& copy : linked::SeriesCopies(*db, key, schema))
                {
                    wxString otherOperation, otherAccounting;
                    if (!copy.twin.ordinal.empty())
                    {
                        // The other side's own dates are read because they can differ from the
                        // copy's, and each side is shifted from its own.
                        wxSQLite3Statement dates = db->PrepareStatement(
                            "SELECT DateOperation, DateComptabilisation FROM " + schema + "." + copy.twin.table +
                            " WHERE Ordinal = ?");
                        dates.Bind(1, copy.twin.ordinal);
                        wxSQLite3ResultSet row = dates.ExecuteQuery();
                        if (row.NextRow())
                        {
                            otherOperation = row.GetAsString(0);
                            otherAccounting = row.GetAsString(1);
                        }
                    }
                    change("MouvementsEnAttente", copy.ordinal, copies, copy.dateOperation, copy.dateComptabilisation);
                    if (!copy.twin.ordinal.empty())
                        change(copy.twin.table, copy.twin.ordinal, twin, otherOperation, otherAccounting);
                }
            }
        }
    }

    // Outside the block for changed columns, so a new card number is saved even when the row
    // itself is unchanged. It goes to the third party now on the form, which was added above if it
    // was new.
    if (t.cardNumberShown && t.cardNumberChanged)
        ExecuteBound(*db, "UPDATE Tiers SET NCarte = ?1 WHERE Tier = ?2",
                     {CardNumberText(t.exercise.startYear, t.cardNumber), t.tier});
    transaction.Commit();
    return result;
}

} // namespace entry
