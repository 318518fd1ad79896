#pragma once
// The writes of the transaction form. Each takes the connections and plain
// values, writes everything in one transaction of the year base (numbers
// come from the global counter, committed apart) and throws
// wxSQLite3Exception after rolling back. The form changes the frame's lists
// only after a commit, from what the result says was added.

#include "composite/composite_recording.h"
#include "entry/entry_rules.h"

#include <wx/string.h>
#include <wx/wxsqlite3.h>

namespace entry
{

// The other row of a transfer between accounts.
struct TwinRow
{
    wxString compte;     // the other account
    wxString instrument; // "Transfer received"
    wxString tier;       // this account
    wxString categorie;
};

// A new transaction with its final values (instrument and category in
// their stored form, amount in cents).
struct NewTransaction
{
    wxString compte, dateOperation, dateComptabilisation, instrument, tier, debitCredit, montant, categorie,
        rapprochement, note, numGrandLivre;
    wxString bank;        // the bank of a client cheque, added to Banks when new
    wxString cardNumber;  // the member card number as typed; empty: none
    bool groupRow = false; // a composite bank line: the third party's remembered category follows it
    bool isTransfer = false;
    TwinRow twin;
    bool rememberDefaults = false; // the third party has no remembered defaults yet
    bool associationMode = false;
    long lastCardNumber = 0; // highest card number in use (association mode)
    wxString membershipCategory;
    Exercise exercise;
    // A composite's elements: the row is then their bank line ('Global',
    // its amount their sum), written with them.
    std::vector<composite::Element> elements;
    composite::GroupContext group;
};

enum class CreationOutcome
{
    Recorded,
    NoOrdinal,    // the counter gave no number: nothing written
    BeforeYear,   // dated before the fiscal year: nothing written
};

struct CreationResult
{
    CreationOutcome outcome = CreationOutcome::Recorded;
    wxString ordinal;      // the row's number
    wxString twinOrdinal;  // the twin's, for a transfer
    wxString table;        // "Mouvements" or "MouvementsEnAttente"
    bool tierAdded = false;
    bool bankAdded = false;
    bool defaultsAdded = false;
    long lastCardNumber = 0;
};

CreationResult RecordNewTransaction(wxSQLite3Database* db, wxSQLite3Database* globalDb, const NewTransaction& t);

} // namespace entry

namespace entry
{

// A listed transaction as the form opened it and as it is now (instrument
// and category stored, amounts in cents).
struct ModifiedTransaction
{
    wxString ordinal, compte;
    wxString initialDateOperation, initialInstrument, initialTier, initialMontant, initialCategorie, initialNote;
    wxString dateOperation, instrument, debitCredit, tier, montant, categorie, note, numGrandLivre;
    bool dateChanged = false;
    bool ledgerNumberChanged = false;
    bool cardNumberShown = false; // the card field is on the form
    bool cardNumberChanged = false;
    wxString cardNumber;          // as typed
    bool applyToPending = false;  // the user asked for the pending copies too
    bool transfer = false;        // a side of a transfer (to or from any account): its twin follows
    Exercise exercise;
    wxString nextYearFile;        // next year's base, written in the same transaction when it exists
    wxString originalDateNote;    // "Original date '*' ", translated
};

struct ModificationResult
{
    bool rebuildList = false;      // the row's date changed
    wxString dateOperation, dateComptabilisation, note;
    wxString movedTo;              // "NextYear" or "MouvementsEnAttente" when a card purchase left the year
    bool tierAdded = false;
    bool notStored = false;        // the year's file no longer holds the row (it moved): nothing written
};

// The columns that changed (and only those) on the row, its transfer twin
// (date, amount, category and note) and, when asked, its pending copies
// (every changed column; their dates shifted as the row's was, in this
// year's base and next year's). A card purchase debited after the fiscal
// year moves, whole (a statement's bank line with its purchases, under its
// reference), to next year's base or the pending table. A row the file no
// longer holds is reported, nothing written. Values are bound; one
// transaction over both files.
ModificationResult RecordModification(wxSQLite3Database* db, const ModifiedTransaction& t);

// Whether the row of this number is one side of a transfer, as what is
// stored for it says (its third party is another current account), whatever
// its instrument and category (a loan's drawdown, a Life Insurance advance).
bool IsStoredTransfer(wxSQLite3Database& db, const wxString& ordinal);

// Whether the row has pending copies (same account, third party,
// instrument, amount and category).
bool PendingCopiesExist(wxSQLite3Database& db, const wxString& compte, const wxString& tier,
                        const wxString& instrument, const wxString& montant, const wxString& categorie);

} // namespace entry
