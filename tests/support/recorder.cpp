/*
 * Fills a year's accounts for tests through the program's own recording code rather than by
 * writing rows itself. The methods for rows, card payments, transfers and composites start from
 * one common transaction, change what their kind needs and pass it to entry::RecordNewTransaction,
 * where any outcome but Recorded fails the test. Repetitions take another path, through
 * RecordRepetition. All of them use the databases, year and start month given to the constructor.
 */
#include "recorder.h"

#include "composite/composite_recording.h"
#include "database/linkedrows.h"
#include "entry/entry_recording.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "pending/repetitionrecord.h"

#include <gtest/gtest.h>

namespace testsupport
{

namespace
{

entry::NewTransaction Transaction(long year, long startMonth, const wxString& account, const wxString& date,
                                  const wxString& instrument, const wxString& tier, const wxString& sense, long cents,
                                  const wxString& category, const wxString& note)
{
    entry::NewTransaction t;
    t.compte = account;
    // Both dates start out the same; Card then replaces the accounting date.
    t.dateOperation = t.dateComptabilisation = date;
    t.instrument = instrument;
    t.tier = tier;
    t.debitCredit = sense;
    // Plain digits in cents, so 1250 stays "1250"; composite elements and repetitions take
    // formatted text from MontantToEurosToString instead.
    t.montant = wxString::Format("%ld", cents);
    t.categorie = category;
    t.note = note;
    t.numGrandLivre = "0";
    t.rememberDefaults = true;
    t.exercise.startYear = t.exercise.endYear = year;
    t.exercise.label = wxString::Format("%ld", year);
    // A year that does not start in January runs into the next one: 2024 with start month 4 ends
    // in month 3 of 2025 and is labelled "2024-2025". With start month 1, the months keep their
    // defaults and the label is "2024".
    if (startMonth > 1)
    {
        t.exercise.startMonth = startMonth;
        t.exercise.endYear = year + 1;
        t.exercise.endMonth = startMonth - 1;
        t.exercise.label = wxString::Format("%ld-%ld", year, year + 1);
    }
    return t;
}

wxString Recorded(wxSQLite3Database& db, wxSQLite3Database& global, const entry::NewTransaction& t)
{
    const entry::CreationResult result = entry::RecordNewTransaction(&db, &global, t);
    // An expectation, not an assertion: the ordinal is returned even after a failure, and the test
    // goes on.
    EXPECT_EQ(result.outcome, entry::CreationOutcome::Recorded) << t.compte << " " << t.dateOperation;
    return result.ordinal;
}

} // namespace

YearRecorder::YearRecorder(wxSQLite3Database& db, wxSQLite3Database& global, long year, long startMonth)
    : db(db), global(global), year(year), startMonth(startMonth)
{
}

wxString YearRecorder::Row(const wxString& account, const wxString& date, const wxString& instrument,
                           const wxString& tier, const wxString& sense, long cents, const wxString& category,
                           const wxString& note)
{
    return Recorded(db, global, Transaction(year, startMonth, account, date, instrument, tier, sense, cents, category, note));
}

wxString YearRecorder::Card(const wxString& account, const wxString& date, const wxString& tier, long cents,
                            const wxString& category)
{
    entry::NewTransaction t = Transaction(year, startMonth, account, date, "Card debit", tier, "D", cents, category, wxString());
    // Worked out from the account's card days as db holds them now, so they must be set before the
    // payment is recorded.
    t.dateComptabilisation = entry::AccountingDate(date, t.instrument, entry::ReadCardDays(db, account));
    return Recorded(db, global, t);
}

wxString YearRecorder::Transfer(const wxString& from, const wxString& to, const wxString& date, long cents,
                                const wxString& category, const wxString& note, wxString* twin,
                                const wxString& instrument)
{
    entry::NewTransaction t = Transaction(year, startMonth, from, date, instrument, to, "D", cents, category, note);
    t.isTransfer = true;
    // The other side of the transfer: from and to change places, under the same category.
    t.twin = {to, "Transfer received", from, category};
    // Calls the recording directly rather than through Recorded, which would return only the first
    // ordinal and lose the twin's.
    const entry::CreationResult result = entry::RecordNewTransaction(&db, &global, t);
    EXPECT_EQ(result.outcome, entry::CreationOutcome::Recorded) << from << " " << date;
    if (twin != nullptr)
        *twin = result.twinOrdinal;
    return result.ordinal;
}

wxString YearRecorder::Composite(const wxString& account, const wxString& date, const wxString& sense,
                                 const wxString& reference, const std::vector<Part>& parts)
{
    entry::NewTransaction t = Transaction(year, startMonth, account, date, sense == "D" ? "Card debit" : "Deposit",
                                          sense == "D" ? "Grouped debits" : "Grouped credits", sense, 1, wxString(),
                                          reference);
    wxArrayString categories;
    for (const Part& part : parts)
    {
        composite::Element element;
        // A part without a date of its own takes the composite's.
        element.date = ConvertFromYMD(part.date.empty() ? date : part.date, 1);
        element.tier = part.tier;
        element.instrument = t.instrument;
        element.amount = MontantToEurosToString(part.cents, true);
        element.category = part.category;
        element.note = part.note;
        element.nature = "Detail";
        t.elements.push_back(element);
        categories.Add(part.category);
    }
    // Depends on the categories of all the parts, so it must follow the loop, and the group below
    // copies it.
    t.categorie = composite::CompositeCategory(categories, sense == "C");
    t.group.compte = account;
    t.group.debitCredit = sense;
    t.group.reference = reference;
    t.group.groupCategory = t.categorie;
    t.group.dateOperation = date;
    t.group.exercise = t.exercise;
    return Recorded(db, global, t);
}

// Checks nothing itself: it returns how many copies were recorded, for the test to compare. If
// tier is a current account, the counterpart gets the opposite sense and the opposite transfer
// instrument: a "D" sent becomes a "C" received.
long YearRecorder::Repeat(const wxString& account, const wxString& date, const wxString& tier, const wxString& sense,
                          long cents, const wxString& category, long count, const wxString& today,
                          const wxString& note, const wxString& instrument)
{
    RepeatedTransaction repeated;
    repeated.compte = account;
    repeated.dateOperation = repeated.dateComptabilisation = date;
    repeated.tier = tier;
    repeated.instrument = instrument;
    repeated.montant = MontantToEurosToString(cents, true);
    repeated.debitCredit = sense;
    repeated.categorie = category;
    repeated.note = note;
    // To another current account the form records a transfer: its copies
    // each get the other side the form would have written beside the row.
    if (linked::IsCurrentAccount(db, tier))
        repeated.counterpart = {tier, instrument == "Transfer received" ? "Transfer sent" : "Transfer received",
                                account, sense == "D" ? "C" : "D", category};
    return RecordRepetition(&db, &global, repeated, count, 1, today).recorded;
}

} // namespace testsupport
