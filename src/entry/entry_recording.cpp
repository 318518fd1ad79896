#include "entry/entry_recording.h"

#include "database/transaction.h"
#include "foundation/dates.h"
#include "foundation/ordinal.h"
#include "thirdparties/bound.h"

#include <wx/intl.h>

namespace entry
{

static bool RowExists(wxSQLite3Database& db, const wxString& sql, const wxString& value)
{
    bool found = false;
    FirstBound(db, sql, value, &found);
    return found;
}

static void InsertRow(wxSQLite3Database& db, const wxString& table, const wxString& ordinal, const wxString& compte,
                      const wxString& dateComptabilisation, const wxString& dateOperation, const wxString& instrument,
                      const wxString& tier, const wxString& sense, const wxString& montant, const wxString& categorie,
                      const wxString& mark, const wxString& note, const wxString& ledger)
{
    ExecuteBound(db,
                 "INSERT INTO " + table +
                     " (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
                     "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, '', ?12, '')",
                 {ordinal, compte, dateComptabilisation, dateOperation, instrument, tier, sense, montant, categorie,
                  mark, note, ledger});
}

CreationResult RecordNewTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb, const NewTransaction& t)
{
    CreationResult result;
    result.lastCardNumber = t.lastCardNumber;
    const Exercise& ex = t.exercise;
    const bool within = WithinExercise(ex.startYear, ex.startMonth, ex.endYear, ex.endMonth, t.dateOperation);
    if (!within && DateBeforeExercise(t.dateOperation, ex))
    {
        result.outcome = CreationOutcome::BeforeYear;
        return result;
    }
    result.table = within ? "Mouvements" : "MouvementsEnAttente";

    DbTransaction transaction(db);
    if (!t.bank.empty() && !RowExists(*db, "SELECT Name FROM Banks WHERE Name = ?", t.bank))
    {
        ExecuteBound(*db, "INSERT INTO Banks (Name) VALUES (?)", {t.bank});
        result.bankAdded = true;
    }
    if (t.groupRow)
        ExecuteBound(*db, "UPDATE MouvementsType SET Categorie = ?1 WHERE Tier = ?2", {t.categorie, t.tier});
    if (!RowExists(*db, "SELECT Tier FROM Tiers WHERE Tier = ?", t.tier))
    {
        wxString card = "0";
        if (t.associationMode)
        {
            ++result.lastCardNumber;
            card = wxString::Format("%ld-%03ld", ex.startYear, result.lastCardNumber);
        }
        ExecuteBound(*db, "INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?1, '', ?2)", {t.tier, card});
        result.tierAdded = true;
    }

    result.ordinal = GetNewOrdinal(globalDb);
    if (result.ordinal == "-1")
    {
        result.outcome = CreationOutcome::NoOrdinal;
        return result;
    }
    InsertRow(*db, result.table, result.ordinal, t.compte, t.dateComptabilisation, t.dateOperation, t.instrument,
              t.tier, t.debitCredit, t.montant, t.categorie, t.rapprochement, t.note, t.numGrandLivre);

    long month = 0;
    t.dateOperation.Mid(5, 2).ToLong(&month);
    if (within && !t.membershipCategory.empty() && t.categorie == t.membershipCategory && month == ex.endMonth)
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
        InsertRow(*db, result.table, result.twinOrdinal, t.twin.compte, t.dateComptabilisation, t.dateOperation,
                  t.twin.instrument, t.twin.tier, "C", t.montant, t.twin.categorie, t.rapprochement, t.note, "0");
    }
    if (t.rememberDefaults && !t.tier.empty() && !t.instrument.empty() && !t.categorie.empty() &&
        !RowExists(*db, "SELECT Tier FROM MouvementsType WHERE Tier = ?", t.tier))
    {
        ExecuteBound(*db, "INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES (?1, ?2, ?3, ?4)",
                     {t.tier, t.instrument, t.categorie, t.bank});
        result.defaultsAdded = true;
    }
    if (!t.cardNumber.empty())
    {
        long number = 0;
        size_t n = 0;
        while (n < t.cardNumber.length() && t.cardNumber[n] >= '0' && t.cardNumber[n] <= '9')
            ++n;
        t.cardNumber.Left(n).ToLong(&number);
        ExecuteBound(*db, "UPDATE Tiers SET NCarte = ?1 WHERE Tier = ?2",
                     {wxString::Format("%ld-%03ld", ex.startYear, number), t.tier});
    }
    transaction.Commit();
    return result;
}

} // namespace entry
