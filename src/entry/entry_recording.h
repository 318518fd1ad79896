#pragma once
// The writes of the transaction form. Each takes the connections and plain
// values, writes everything in one transaction of the year base (numbers
// come from the global counter, committed apart) and throws
// wxSQLite3Exception after rolling back. The form changes the frame's lists
// only after a commit, from what the result says was added.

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
