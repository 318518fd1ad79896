// The transaction form's glue to the recording functions: a new or modified
// transaction handed to entry's recording, the lists it changed, the
// accounting date of a card, and the copies of a repetition.

#include "entry/mouvementcc.h"

#include "composite/composite_store.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "foundation/ownterms.h"
#include "pending/repetition.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

// Turns the form's fields into the structures that entry's recording functions take, and brings
// their results back into dtx and the lists held in memory. Creation and modification both pass
// Recordable first, then build their structure, record it and return 0 on success or another code
// when nothing was recorded. A repetition is only chosen while the form is open and is kept in
// chosenRepetition. RecordRepetitionChosen writes it, and must run after the transaction itself is
// recorded because it uses dtx.Ordinal to find the other side of a transfer.
wxString MouvementCC::GetCardDebitDate(wxString date, wxString account)
{
    if (date.empty() || database == nullptr)
        return date;
    entry::CardDays days;
    GuardDatabase(this, {}, [&] { days = entry::ReadCardDays(*database, account); });
    return entry::CardDebitDate(date, days);
}

// The result depends on the day, the instrument and the account now in dtx, so callers must set
// those first and call again after changing one. Without a day or a database the operation date
// comes back unchanged.
wxString MouvementCC::AccountingDateNow()
{
    if (dtx.DateOperation.empty() || database == nullptr)
        return dtx.DateOperation;
    entry::CardDays days;
    GuardDatabase(this, {}, [&] { days = entry::ReadCardDays(*database, dtx.Compte); });
    return entry::AccountingDate(dtx.DateOperation, dtx.Instrument, days);
}

// Adds to the lists in memory what the recording reports as added, so they need not be read again.
// Any list may be null, and the names are compared with case, so "Shop" and "shop" are two
// entries.
void MouvementCC::ApplyLists(const entry::CreationResult& result, const entry::NewTransaction& t)
{
    if (result.tierAdded && dtx.ThirdPartyList != nullptr && dtx.ThirdPartyList->Index(t.tier, true) == wxNOT_FOUND)
    {
        dtx.ThirdPartyList->Add(t.tier);
        dtx.ThirdPartyList->Sort();
    }
    if (result.bankAdded && dtx.BankList != nullptr && dtx.BankList->Index(t.bank, true) == wxNOT_FOUND)
    {
        dtx.BankList->Add(t.bank);
        dtx.BankList->Sort();
    }
    if (!pendingLedgerNumber.empty() && dtx.LedgerNumberList != nullptr &&
        dtx.LedgerNumberList->Index(pendingLedgerNumber, true) == wxNOT_FOUND)
        dtx.LedgerNumberList->Add(pendingLedgerNumber);
    // These four lists are parallel: ApplyPrototype finds a name's index in the first and reads
    // the others at that index. They therefore grow together or not at all, and are not sorted as
    // the lists above are.
    if (result.defaultsAdded && dtx.PrototypeTiers != nullptr && dtx.PrototypeInstruments != nullptr &&
        dtx.PrototypeCategories != nullptr && dtx.PrototypeBanks != nullptr)
    {
        dtx.PrototypeTiers->Add(t.tier);
        dtx.PrototypeInstruments->Add(t.instrument);
        dtx.PrototypeCategories->Add(t.categorie);
        dtx.PrototypeBanks->Add(t.bank);
    }
    // Kept in the form because the next creation passes it on in its own structure.
    lastCardNumber = result.lastCardNumber;
}

bool MouvementCC::Recordable()
{
    // Nothing is recorded while the form fails its check.
    CheckOk();
    return buttonOk->IsEnabled();
}

// Returns 0 when recorded, 1 when no ordinal could be had and the user was told, and 2 when the
// form fails its check, the amount or day is unusable, or the outcome is BeforeYear. The lists and
// the results in dtx are updated only after the refusals have been ruled out.
int MouvementCC::RecordCreation()
{
    if (!Recordable())
        return 2;

    entry::NewTransaction t;
    t.compte = dtx.Compte;
    t.tier = TierText();
    // The amount travels as text holding whole cents; parsing it here rejects text that is no
    // number before anything is recorded.
    t.montant = MontantToCentimesToString(textCtrlMVMontant->GetValue(), dtx.SeparatorComma);
    wxLongLong_t cents = 0;
    if (t.montant.empty() || !t.montant.ToLongLong(&cents) || dtx.DateOperation.empty())
        return 2;
    t.instrument = dtx.Instrument;
    t.debitCredit = dtx.DebitCredit;
    wxString note = dtx.Note;
    if (t.instrument == "Update value" || t.instrument == "Year-end value")
    {
        t.debitCredit = "C";
        note = _("Recorded value: ") + MontantToEurosToString(static_cast<long>(cents), true);
    }
    // A note typed by the user takes the place of both dtx.Note and the generated text.
    if (!textCtrlMVCCNote->GetValue().empty())
        note = textCtrlMVCCNote->GetValue();
    t.numGrandLivre = ledgerNumberChanged ? textCtrlCCNumGL->GetValue() : wxString("0");
    // "Update value" keeps the "C" set above. "Year-end value" does go through SenseOf, with that
    // "C" handed over as the current sense; for other instruments an empty sense is handed over as
    // "D".
    if (t.instrument != "Update value")
        t.debitCredit = entry::SenseOf(t.instrument, instrumentNames, instrumentSenses,
                                       t.debitCredit.empty() ? wxString("D") : t.debitCredit);
    t.categorie = StoredTerm(textCtrlMVCategorie->GetValue());
    t.note = IsStoredForm(t.categorie, "Membership Fee") ? wxString() : note;
    t.dateOperation = dtx.DateOperation;
    entry::CardDays days = entry::ReadCardDays(*database, dtx.Compte);
    // Derived from the final day and instrument, whatever was chosen first.
    t.dateComptabilisation = entry::AccountingDate(t.dateOperation, t.instrument, days);
    t.rapprochement = dtx.Rapprochement;
    // A hidden field counts as empty, so text left in it from an earlier choice is not recorded.
    t.bank = textCtrlMVBank->IsShown() ? textCtrlMVBank->GetValue() : wxString();
    t.cardNumber = textCtrlCCNumCarte->IsShown() ? textCtrlCCNumCarte->GetValue() : wxString();
    t.groupRow = groupRow;
    t.isTransfer = isTransfer;
    t.twin = twin;
    // The other side of a transfer takes this side's category unless one was set for it, as
    // happens when the credited account is a life insurance.
    t.twin.categorie = StoredTerm(twin.categorie.empty() ? textCtrlMVCategorie->GetValue() : twin.categorie);
    // Defaults are to be remembered only for a third party that has none yet; existing ones are
    // not replaced from here.
    t.rememberDefaults =
        dtx.PrototypeTiers == nullptr || dtx.PrototypeTiers->Index(t.tier, true) == wxNOT_FOUND;
    t.associationMode = dtx.AssociationMode;
    t.lastCardNumber = lastCardNumber;
    t.membershipCategory = dtx.MembershipCategory;
    t.exercise = ExerciseOf();
    // Replaces the sense, note, category and amount prepared above. The amount field still had to
    // hold a valid number to get this far, although the sum of the elements is what gets recorded:
    // elements of 1500 and 250 cents give "1750".
    if (groupRow && gridCompositeItems->GetNumberRows() > 0)
    {
        // A new composite: its bank line in the sense chosen in the dialog,
        // under the reference, with every element of the grid.
        wxArrayInt rows;
        for (int r = 0; r < gridCompositeItems->GetNumberRows(); ++r)
            rows.Add(r);
        t.elements = ElementsAt(rows);
        t.debitCredit = dtx.DebitCredit.empty() ? wxString("D") : dtx.DebitCredit;
        t.note = textCtrlMVCCNote->GetValue();
        t.categorie = dtx.Categorie;
        t.group = GroupContextOf(t.note);
        // Set after GroupContextOf, so the group and its bank line carry the same sense.
        t.group.debitCredit = t.debitCredit;
        long sum = 0;
        for (const composite::Element& e : t.elements)
            sum += composite::ElementCents(e.amount);
        t.montant = wxString::Format("%ld", sum);
    }

    const entry::CreationResult result = entry::RecordNewTransaction(database, globalDatabase, t);
    if (result.outcome == entry::CreationOutcome::NoOrdinal)
    {
        wxMessageBox(_("Update Error in Ordinals\n\nOperation abandoned"), _("Message"), wxOK | wxCENTRE, this);
        return 1;
    }
    if (result.outcome == entry::CreationOutcome::BeforeYear)
        return 2;
    ApplyLists(result, t);
    dtx.Tier = t.tier;
    // After a creation this holds the amount in cents, as it was recorded, not the text of the
    // field.
    dtx.Montant = t.montant;
    dtx.DebitCredit = t.debitCredit;
    dtx.Note = t.note;
    dtx.NumGrandLivre = t.numGrandLivre;
    dtx.Ordinal = result.ordinal;
    dtx.Categorie = t.categorie;
    dtx.DateComptabilisation = t.dateComptabilisation;
    // Without a card number the former dtx.NCarte stays.
    if (!t.cardNumber.empty())
        dtx.NCarte = t.cardNumber;
    newOrdinal = result.twinOrdinal;
    dtx.TableName = result.table;
    return 0;
}

// Returns 0 when recorded, 2 when the form fails its check, and 3 when the row is no longer stored
// and the list has to be read again. The structure carries the initial values beside the new ones,
// so changes can be told by comparison.
int MouvementCC::RecordModificationOfGlobalRecord()
{
    if (!Recordable())
        return 2;
    entry::ModifiedTransaction t;
    t.ordinal = dtx.Ordinal;
    t.compte = dtx.Compte;
    t.initialDateOperation = initialDateOperation;
    t.initialInstrument = initialInstrument;
    t.initialTier = initialTier;
    // Initial amount and category go through the same conversions as the new ones below; otherwise
    // a mere difference in writing would count as a change.
    t.initialMontant = MontantToCentimesToString(initialMontant, dtx.SeparatorComma);
    t.initialCategorie = StoredTerm(initialCategorie);
    t.initialNote = initialNote;
    // An emptied day or instrument falls back to the initial one, so a modification doesn't blank
    // either of them.
    t.dateOperation = dtx.DateOperation.empty() ? initialDateOperation : dtx.DateOperation;
    t.instrument = dtx.Instrument.empty() ? initialInstrument : StoredTerm(dtx.Instrument);
    // A modification keeps the row's sense when its instrument is not offered here.
    t.debitCredit = entry::SenseOf(t.instrument, instrumentNames, instrumentSenses, dtx.DebitCredit);
    t.tier = TierText();
    t.montant = MontantToCentimesToString(textCtrlMVMontant->GetValue(), dtx.SeparatorComma);
    t.categorie = StoredTerm(textCtrlMVCategorie->GetValue());
    t.note = textCtrlMVCCNote->GetValue();
    t.numGrandLivre = textCtrlCCNumGL->GetValue();
    // The flag alone is not enough: a day changed and then put back counts as unchanged. The card
    // number below follows the same rule.
    t.dateChanged = dateChanged && t.dateOperation != initialDateOperation;
    t.ledgerNumberChanged = ledgerNumberChanged;
    t.cardNumberShown = textCtrlCCNumCarte->IsShown();
    t.cardNumberChanged = cardNumberChanged && textCtrlCCNumCarte->GetValue() != initialCardNumber;
    t.cardNumber = textCtrlCCNumCarte->GetValue();
    // Its other side follows, found by their link.
    t.transfer = transferRow;
    t.exercise = ExerciseOf();
    t.nextYearFile = dtx.NextBaseFile;
    // Handed over with its '*' still in place, unlike the messages below, where this method puts
    // the date in itself.
    t.originalDateNote = _("Original date '*' ");
    const bool changes = t.dateChanged || t.montant != t.initialMontant || t.instrument != t.initialInstrument ||
                         t.tier != t.initialTier || t.categorie != t.initialCategorie || t.note != t.initialNote;
    // The question comes only when pending copies exist, the row is no composite, and one of the
    // six compared values differs. A new ledger or card number alone doesn't raise it.
    if (pendingCopiesExist && !groupRow && changes)
        t.applyToPending =
            wxMessageBox(_("Apply to pending transactions?"), wxEmptyString, wxYES_NO, this) == wxYES;

    const entry::ModificationResult result = entry::RecordModification(database, t);
    if (result.notStored)
    {
        // Moved to another year's file since the list showed it: nothing
        // is written, and the list is read again.
        wxMessageBox(_("This transaction is no longer recorded: the list is read again."), _("Message"),
                     wxOK | wxCENTRE, this);
        dtx.RebuildList = true;
        return 3;
    }
    if (result.tierAdded && dtx.ThirdPartyList != nullptr && dtx.ThirdPartyList->Index(t.tier, true) == wxNOT_FOUND)
    {
        dtx.ThirdPartyList->Add(t.tier);
        dtx.ThirdPartyList->Sort();
    }
    // The day and the note are taken from the result, not from the structure sent, so that dtx
    // shows what the recording reports.
    dtx.DateOperation = result.dateOperation;
    // An empty accounting date in the result means the one in dtx stays valid.
    if (!result.dateComptabilisation.empty())
        dtx.DateComptabilisation = result.dateComptabilisation;
    dtx.Tier = t.tier;
    dtx.Montant = textCtrlMVMontant->GetValue();
    dtx.Instrument = t.instrument;
    dtx.DebitCredit = t.debitCredit;
    dtx.Categorie = t.categorie;
    dtx.Note = result.note;
    dtx.NumGrandLivre = t.numGrandLivre;
    dtx.RebuildList = dtx.RebuildList || result.rebuildList;
    // Any destination other than "NextYear" is announced as a pending transaction, so a new kind
    // of destination needs its own message here.
    if (!result.movedTo.empty())
    {
        wxString message = result.movedTo == "NextYear"
                               ? _("Transaction recorded in next year base, dated *")
                               : _("Transaction recorded in 'Pending future transactions', dated *");
        message.Replace("*", result.dateOperation);
        wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
    }
    return 0;
}

int MouvementCC::TraitementOperationCarte(wxString, long)
{
    // A card purchase is rewritten inside the modification's own transaction
    // (entry::RecordModification), both year files together.
    return 0;
}

void MouvementCC::OnBUTTONMVCCRepetitionClick(wxCommandEvent&)
{
    // Enabled only while OK is: the fields hold a recordable transaction.
    // The copies chosen wait for the form's OK; the form stays as it is.
    PendingRepetition chosen;
    if (OpenRepetition(this, database, globalDatabase, RepetitionSource(), dtx.Font, dtx.DbTermsEnglish,
                       dtx.DbTermsLocal, dtx.DateDisplayMode, &chosen) != wxID_OK)
        return;
    chosenRepetition = chosen;
    // Remembered so that RecordRepetitionChosen can tell whether the dialog changed the day.
    repetitionBaseDate = dtx.DateOperation;
}

// Reads the fields as they stand at the moment of the call. It serves twice, to fill the dialog
// and again when the copies are recorded, so edits made between the two reach the copies.
RepeatedTransaction MouvementCC::RepetitionSource()
{
    RepeatedTransaction t;
    t.compte = dtx.Compte;
    t.dateOperation = dtx.DateOperation;
    t.dateComptabilisation = AccountingDateNow();
    t.tier = TierText();
    t.instrument = dtx.Instrument;
    t.montant = textCtrlMVMontant->GetValue();
    t.debitCredit = entry::SenseOf(dtx.Instrument, instrumentNames, instrumentSenses,
                                   dtx.DebitCredit.empty() ? wxString("D") : dtx.DebitCredit);
    t.categorie = StoredTerm(textCtrlMVCategorie->GetValue());
    t.note = textCtrlMVCCNote->GetValue();
    return t;
}

void MouvementCC::RecordRepetitionChosen()
{
    if (chosenRepetition.count <= 0)
        return;
    // The copies repeat the transaction as recorded; the dates the dialog
    // took from booked copies stay.
    PendingRepetition copies = chosenRepetition;
    const RepeatedTransaction recorded = RepetitionSource();
    const RepeatedTransaction chosen = copies.transaction;
    copies.transaction = recorded;
    // An equal day means the dialog left it alone, so the recorded day is used even if the form's
    // day was altered after the dialog closed. A different day was set by the dialog, and it is
    // kept together with its own accounting date.
    if (chosen.dateOperation != repetitionBaseDate)
    {
        copies.transaction.dateOperation = chosen.dateOperation;
        copies.transaction.dateComptabilisation = chosen.dateComptabilisation;
    }
    // Reset before the database work, so the choice is dropped even when a step below fails.
    chosenRepetition = PendingRepetition();
    // A transfer's copies each get their other side, as the recorded row's
    // link shows it (any kind of transfer).
    copies.transaction.ordinal = dtx.Ordinal;
    // If the other side can't be read, no copy is recorded at all, rather than copies of a
    // transfer with one side missing.
    if (!GuardDatabase(this, {}, [&] { copies.transaction.counterpart = CounterpartOf(*database, dtx.Ordinal); }))
        return;
    RecordChosenRepetition(this, database, globalDatabase, copies, wxDateTime::Today().FormatISODate(),
                           dtx.DateDisplayMode);
}
