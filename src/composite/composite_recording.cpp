/*
 * Turns the edits of a composite amount into SQL on Mouvements and MouvementsEnAttente, and on
 * Tiers for card numbers. ApplyGroupChanges drives it for a stored row: it reserves ordinals, then
 * in one transaction updates, inserts and deletes elements, and ends with FinishGroup. That order
 * matters, because FinishGroup sums what is stored by then, not what was passed in. The
 * single-step functions open no transaction of their own, while DeleteGroup and ApplyGroupChanges
 * do. Small helpers turn the texts of the grids into their stored form first.
 */
#include "composite/composite_recording.h"

#include "database/bound.h"
#include "database/linkedrows.h"
#include "database/natures.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/ordinal.h"
#include "foundation/text.h"

#include <wx/intl.h>

namespace composite
{

namespace
{

// Any name but that of the pending table gives the booked one, so only these two can enter the SQL
// text that InsertElements builds.
wxString TableOf(const GroupContext& context)
{
    return context.table == "MouvementsEnAttente" ? context.table : wxString("Mouvements");
}

// A composite of membership fees only, paid in the fiscal year's last
// month: each member's next fee is anticipated. Known by its elements'
// categories, not by the words of the bank line's.
bool FeeApplies(const GroupContext& context, const std::vector<Element>& elements)
{
    // Without the test on elements, an empty list would pass the loop below and count as a group
    // of fees.
    if (context.membershipCategory.empty() || elements.empty())
        return false;
    for (const Element& e : elements)
        if (e.category != context.membershipCategory)
            return false;
    // Mid(5, 2) takes "12" out of "2024-12-31". A month that cannot be read gives no fee.
    long month = 0;
    return context.dateOperation.Mid(5, 2).ToLong(&month) && month == context.exercise.endMonth;
}

// Works on copies of the two lists, so the context stays as it was.
wxString StoredInstrument(const GroupContext& context, const wxString& shown)
{
    wxArrayString english = context.termsEnglish;
    wxArrayString local = context.termsLocal;
    return EnglishTerm(shown, &english, &local);
}

// Keeps the multi-element nature and turns any other text, such as "Split" or an empty one, into
// the plain element nature. The updated row thus stays among those the element queries find.
wxString StoredNature(const wxString& nature)
{
    return nature == nature::kMultiElement ? nature : wxString(nature::kElement);
}

// "0" stands for no ledger number in the base; ReadElements turns it back into an empty text.
wxString StoredLedger(const wxString& ledger)
{
    return ledger.empty() ? wxString("0") : ledger;
}

// For card "007" in a year starting in 2024 this stores "2024-007". An empty card leaves the
// stored number alone.
void StoreCard(wxSQLite3Database& db, const GroupContext& context, const Element& e)
{
    if (e.card.empty() || e.tier.empty())
        return;
    const wxString card = wxString::Format("%ld-%s", context.exercise.startYear, e.card);
    // The update serves a third party already in Tiers, the insert one that is not. OR IGNORE
    // skips a row only on a constraint conflict, so the pair counts on Tier being unique there.
    ExecuteBound(db, "UPDATE Tiers SET NCarte = ?2 WHERE Tier = ?1", {e.tier, card});
    ExecuteBound(db, "INSERT OR IGNORE INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?1, '', ?2)", {e.tier, card});
}

} // namespace

// This must agree with the way InsertElements counts up: three elements take 3 numbers, or 6 when
// each one brings its anticipated fee.
long ElementOrdinalsNeeded(const GroupContext& context, const std::vector<Element>& elements)
{
    const long count = static_cast<long>(elements.size());
    return FeeApplies(context, elements) ? 2 * count : count;
}

long ReserveElementOrdinals(wxSQLite3Database* db, wxSQLite3Database* globalDb, const GroupContext& context,
                            const std::vector<Element>& elements)
{
    const long needed = ElementOrdinalsNeeded(context, elements);
    // With nothing to insert the global counter is not touched, and 0 is no ordinal to use.
    if (needed == 0)
        return 0;
    return ReserveOrdinals(globalDb, needed, HighestYearOrdinal(db));
}

// Writes each element with one prepared statement and takes the numbers in sequence from
// firstOrdinal. The fee rule is evaluated again here, so the caller must have reserved for the
// same context and the same elements.
void InsertElements(wxSQLite3Database& db, const GroupContext& context, const std::vector<Element>& elements,
                    long firstOrdinal)
{
    const wxString table = TableOf(context);
    const bool fee = FeeApplies(context, elements);
    const wxString feeDay = entry::DayAfterExercise(context.exercise);
    wxSQLite3Statement insert = db.PrepareStatement(
        "INSERT INTO " + table +
        " (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
        "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
        "VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7, ?8, '', ?9, ?10, ?11, ?12)");
    long ordinal = firstOrdinal;
    for (const Element& e : elements)
    {
        const wxString instrument = StoredInstrument(context, e.instrument);
        // With fees and a first number of 100, the first element takes 100 and its fee 101, the
        // second element 102 and 103.
        insert.Bind(1, wxString::Format("%ld", ordinal++));
        insert.Bind(2, context.compte);
        insert.Bind(3, ConvertToYMD(e.date, 1));
        insert.Bind(4, instrument);
        insert.Bind(5, e.tier);
        insert.Bind(6, context.debitCredit);
        insert.Bind(7, wxString::Format("%ld", ElementCents(e.amount)));
        insert.Bind(8, e.category);
        insert.Bind(9, context.reference);
        // A new row is stored as a plain element whatever its grid nature says; only UpdateElement
        // looks at e.nature.
        insert.Bind(10, wxString(nature::kElement));
        insert.Bind(11, StoredLedger(e.ledger));
        insert.Bind(12, e.note);
        insert.ExecuteUpdate();
        // A statement that has run must be reset before SQLite accepts new values for the next
        // element.
        insert.Reset();
        // The fee row is pending even when the element is booked. Its empty Nature keeps it out of
        // the group's sum and out of the queries for elements.
        if (fee)
        {
            // A zero credit among the pending rows stands for the member's
            // next fee, on the first day of the next fiscal year.
            ExecuteBound(db,
                         "INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateComptabilisation, DateOperation, "
                         "Instrument, Tier, DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, "
                         "NumGrandLivre, NoteDetail) VALUES (?1, ?2, ?3, ?3, ?4, ?5, 'C', 0, ?6, '', ?7, '', ?8, '')",
                         {wxString::Format("%ld", ordinal++), context.compte, feeDay, instrument, e.tier, e.category,
                          _("Anticipated fee"), StoredLedger(e.ledger)});
        }
        StoreCard(db, context, e);
    }
}

// LIMIT 1 closes the whole union, so a single match in either table settles the answer; its value
// is not read.
bool NoteUsedElsewhere(wxSQLite3Database& db, const wxString& note, const wxString& ordinal)
{
    wxSQLite3Statement statement =
        db.PrepareStatement("SELECT 1 FROM Mouvements WHERE Note = ?1 AND Ordinal <> ?2 UNION ALL "
                            "SELECT 1 FROM MouvementsEnAttente WHERE Note = ?1 AND Ordinal <> ?2 LIMIT 1");
    statement.Bind(1, note);
    statement.Bind(2, ordinal);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    return rows.NextRow();
}

// The group is looked up before the first delete, as its rows are found through the data about to
// go. An exception on the way leaves before the commit.
void DeleteGroup(wxSQLite3Database& db, const wxString& compte, const wxString& reference,
                 const wxString& bankOrdinal)
{
    DbTransaction transaction(&db);
    const linked::Group group = linked::FindGroup(db, compte, reference);
    std::vector<linked::Placed> rows = group.elements;
    rows.push_back(group.bankLine);
    // The given row is listed by its own number because it may not carry the reference. If it is
    // also the group's bank line, the second delete finds nothing.
    rows.push_back({linked::TableOf(db, bankOrdinal), bankOrdinal});
    // An entry without an ordinal or a table names no row, and without a table the statement could
    // not even be built.
    for (const linked::Placed& row : rows)
        if (!row.ordinal.empty() && !row.table.empty())
            ExecuteBound(db, "DELETE FROM " + row.table + " WHERE Ordinal = ?1", {row.ordinal});
    // A second bank line under the reference goes too: the group is one thing.
    for (const char* table : {linked::kBooked, linked::kPending})
        ExecuteBound(db, wxString("DELETE FROM ") + table + " WHERE Compte = ?1 AND Note = ?2 AND Nature = " + nature::kBankLineSql,
                     {compte, reference});
    transaction.Commit();
}

// Leaves DebitCredit as it is: FinishGroup gives the elements the sense of the bank line
// afterwards. The condition on Nature keeps a bank line from being overwritten through a wrong
// ordinal, and the table that does not hold the number changes no row.
void UpdateElement(wxSQLite3Database& db, const GroupContext& context, const Element& e)
{
    if (e.ordinal.empty())
        return; // added in the same opening: the insert writes it
    // The element may be booked or pending, whatever its bank line is.
    for (const char* table : {linked::kBooked, linked::kPending})
        ExecuteBound(db,
                     wxString("UPDATE ") + table +
                         " SET Compte = ?1, DateOperation = ?2, DateComptabilisation = ?2, Instrument = ?3, "
                         "Tier = ?4, Montant = ?5, Categorie = ?6, Note = ?7, NoteDetail = ?8, Nature = ?9, "
                         "NumGrandLivre = ?10 WHERE Ordinal = ?11 AND Nature IN " + wxString(nature::kElementsSql),
                     {context.compte, ConvertToYMD(e.date, 1), StoredInstrument(context, e.instrument), e.tier,
                      wxString::Format("%ld", ElementCents(e.amount)), e.category, context.reference,
                      e.editedNote.empty() ? e.note : e.editedNote, StoredNature(e.nature), StoredLedger(e.ledger),
                      e.ordinal});
    StoreCard(db, context, e);
}

// Empty ordinals belong to elements that were never stored and are skipped.
void DeleteElements(wxSQLite3Database& db, const GroupContext&, const wxArrayString& ordinals)
{
    for (const wxString& ordinal : ordinals)
        if (!ordinal.empty())
            for (const char* table : {linked::kBooked, linked::kPending})
                ExecuteBound(db, wxString("DELETE FROM ") + table +
                                     " WHERE Ordinal = ?1 AND Nature IN " + wxString(nature::kElementsSql),
                             {ordinal});
}

// Has to come after the element writes of the same transaction, since amount, sense and even the
// survival of the bank line follow from the rows found here.
long FinishGroup(wxSQLite3Database& db, const GroupContext& context, const wxString& bankOrdinal,
                 const wxString& instrument)
{
    // The bank line decides where its group stands: elements in the other
    // table join it, and the sum takes every element, booked or pending.
    const wxString table = linked::TableOf(db, bankOrdinal);
    // The bank line is in neither table, so there is nothing to finish and no row is touched.
    if (table.empty())
        return 0;
    const wxString other = linked::OtherTable(table);
    const linked::Group group = linked::FindGroup(db, context.compte, context.reference);
    // The moves come before the sum, which reads only the bank line's table and would miss
    // elements left in the other one.
    for (const linked::Placed& element : group.elements)
        if (element.table == other)
            linked::MoveRow(db, element.ordinal, table);
    const wxString elements = " WHERE Compte = ?1 AND Note = ?2 AND Nature IN " + wxString(nature::kElementsSql);
    wxSQLite3Statement sum =
        db.PrepareStatement("SELECT COUNT(*), COALESCE(SUM(Montant), 0) FROM " + table + elements);
    sum.Bind(1, context.compte);
    sum.Bind(2, context.reference);
    wxSQLite3ResultSet sums = sum.ExecuteQuery();
    // An aggregate without GROUP BY gives exactly one row, even when no element matches, so the
    // result needs no test. COALESCE makes the sum 0 instead of NULL in that case.
    sums.NextRow();
    const int count = sums.GetInt(0);
    const long total = static_cast<long>(sums.GetInt64(1).GetValue());
    // Count and total are copied out by now, so the read is closed before the same table is
    // written.
    sums.Finalize();
    // The count decides, not the total: elements whose amounts add up to 0 still keep their bank
    // line.
    if (count == 0)
    {
        ExecuteBound(db, "DELETE FROM " + table + " WHERE Ordinal = ?1", {bankOrdinal});
        return 0;
    }
    ExecuteBound(db, "UPDATE " + table + " SET DebitCredit = ?3" + elements,
                 {context.compte, context.reference, context.debitCredit});
    // An empty text reaches the CASE below and leaves the stored instrument as it is.
    const wxString stored = instrument.empty() ? wxString() : StoredInstrument(context, instrument);
    // Elements of 1250 and 750 cents give the bank line a Montant of 2000. A row that was an
    // ordinary entry becomes a bank line here, and its own NoteDetail is emptied.
    ExecuteBound(db,
                 "UPDATE " + table +
                     " SET Nature = " + wxString(nature::kBankLineSql) + ", Note = ?1, Montant = ?2, Categorie = ?3, DebitCredit = ?4, "
                     "Instrument = CASE WHEN ?5 = '' THEN Instrument ELSE ?5 END, NoteDetail = '' "
                     "WHERE Ordinal = ?6",
                 {context.reference, wxString::Format("%ld", total), context.groupCategory, context.debitCredit,
                  stored, bankOrdinal});
    return total;
}

ApplyResult ApplyGroupChanges(wxSQLite3Database* db, wxSQLite3Database* globalDb, const GroupContext& context,
                              const wxString& bankOrdinal, const GroupChanges& changes)
{
    ApplyResult result;
    long first = 0;
    if (!changes.added.empty())
    {
        first = ReserveElementOrdinals(db, globalDb, context, changes.added);
        // No transaction is open yet, so giving up here leaves the year base as it was.
        if (first < 0)
            return result;
    }
    DbTransaction transaction(db);
    for (const Element& e : changes.modified)
        UpdateElement(*db, context, e);
    if (!changes.added.empty())
        InsertElements(*db, context, changes.added, first);
    DeleteElements(*db, context, changes.deleted);
    // Sums last, once the updated, added and deleted rows are all in their final state.
    result.totalCents = FinishGroup(*db, context, bankOrdinal, changes.instrument);
    transaction.Commit();
    // Set after the commit, so a result marked as written stands for changes that were kept.
    result.written = true;
    return result;
}

} // namespace composite
