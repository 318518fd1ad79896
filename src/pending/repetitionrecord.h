#pragma once
// The rules behind the repetition dialog: the count typed, the count up to
// the end of the year, and the recording of the copies as pending rows.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

// More copies than this at once are refused: a slip of the keyboard must not
// write millions of rows (fifty years of monthly copies).
constexpr long kMaxRepeatCount = 600;

enum class CountText
{
    Empty,     // nothing typed
    Number,    // a count (0 or less records nothing)
    TooLarge,  // above kMaxRepeatCount
    NotNumber, // "Must be a number"
};

// Reads the count field: an optional "+" or "-", then decimal digits only.
// A lone sign, and a negative number beyond 64 bits, give Number with 0.
CountText ReadRepeatCount(const wxString& text, long* count);

// The other side of a transfer as stored beside the repeated row: each copy
// gets its own, with these values (an empty account: none).
struct RepeatedCounterpart
{
    wxString compte, instrument, tier, debitCredit, categorie;
};

// The transaction to repeat, in plain values.
struct RepeatedTransaction
{
    wxString compte, dateOperation, dateComptabilisation; // dates ISO
    wxString tier;                                        // for a transfer, the other account
    wxString instrument;                                  // stored (English) form
    wxString montant;                                     // display text, "," or "."
    wxString debitCredit, categorie, note;
    RepeatedCounterpart counterpart;
    wxString ordinal; // the recorded row repeated (empty: none): it and its other side are no copies
};

// The other side of the recorded row of this number, found by their link
// (a transfer of any kind: ordinary, a loan's, a Life Insurance advance or
// buy-up); none for any other row.
RepeatedCounterpart CounterpartOf(wxSQLite3Database& db, const wxString& ordinal);

// The end-of-year computation: from the booked rows matching the
// transaction (amount, category, third party, instrument and note; any
// account), newest first, the base dates and month and the interval.
struct YearEndCount
{
    bool matched = false; // a booked row matched: its dates replace the transaction's
    wxString dateOperation, dateComptabilisation;
    int monthStep = 0;    // months between the two newest matches; 0 when not taken from them
    long count = 0;       // copies up to December
};
// defaultStep (1 or 3) serves when fewer than two matches give an interval.
YearEndCount CountToYearEnd(wxSQLite3Database* db, const RepeatedTransaction& transaction, int defaultStep);

struct RepetitionResult
{
    long recorded = 0;             // copies written (counterparts not counted)
    std::vector<wxString> skipped; // copy dates before today, not written
};

// Writes copies 1..count of the transaction, every monthStep months, into the
// pending table, each with its counterpart when the transaction has one;
// first removes the pending series that repeat the same transaction and its
// counterpart (never the row repeated and its other side), each copy with
// its other side wherever it stands, in next year's file too when it
// exists. Copies dated before today are skipped.
// Nothing at all is changed when no copy falls on or after today. One
// transaction on db; the numbers come in one batch from globalDb, in the
// order copy, counterpart, copy, ... Throws after the rollback.
RepetitionResult RecordRepetition(wxSQLite3Database* db, wxSQLite3Database* globalDb,
                                  const RepeatedTransaction& transaction, long count, int monthStep,
                                  const wxString& todayIso);
