#pragma once
// One year file on the real main frame, driven by seeded random steps of
// what a user does with rows that go together, and what the test recorded
// of it: each thing the user made (a transfer of any kind, a composite, a
// card purchase, a securities operation, a repeated copy) with the rows it
// counts in each account. The steps act through the program's own
// recordings, the frame's handlers and the pending list's window, their
// dialogs answered as a user would; the test foresees, by rules of its own,
// what each step must leave (which things go whole, which rows follow), and
// checks the files against that and against the linked rows' rules
// (wholeness.h) after every step.

#include "fixture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testsupport
{
class FrenchCatalogue;
}

namespace linkedtest::sequences
{

enum class Op
{
    Transfer,         // between two current accounts
    Loan,             // a loan's drawdown or repayment
    LifeInsurance,    // a Life Insurance advance or buy-up, from the policy
    Remittance,       // a cheque remittance (a composite credit)
    ExpenseNote,      // an expense note (a composite debit, an element marked 'Multi' at times)
    Card,             // a card purchase
    CardStatement,    // a card's statement (a composite of card purchases)
    Purchase,         // securities: a purchase with fees
    Sale,             // a sale with fees
    Dividend,         // a dividend
    ShareMove,        // a move of shares to another securities account, with fees at times
    FormChange,       // the transaction form's change of a listed row (amount, date or note)
    SecuritiesChange, // the securities form's change of an operation (amount or date)
    PendingAmount,    // the pending list's new amount (this one, or with its following copies)
    PendingDelete,    // the pending list's deletion (this one, or with its following copies)
    ListDelete,       // the account list's deletion
    Undo,             // the account list's Undo
    Move,             // the account list's Move to another account
    Repeat,           // the repetition of a listed row
    Show,             // an account shown (its horizon moves rows between the tables)
    CashAccount,      // a securities account's cash account changed
    Language,         // the program run in the other language from now on
    Count
};

// A step as drawn: its operation and numbers the run reads as it needs them
// (an account, a row, a date, an amount), so that a step still means
// something once others are dropped.
struct Step
{
    Op op = Op::Show;
    std::size_t index = 0; // its place in the sequence drawn: amounts and notes are unique by it
    std::uint32_t n[4] = {};
};

std::string Describe(const Step& step);

// What the user made, as the test recorded it.
struct Leg
{
    wxString ordinal;
    wxString account;
    long long cents = 0; // signed: a credit counts up
};

struct Thing
{
    std::string what;
    std::vector<wxString> rows; // every row of it, elements and securities rows included
    std::vector<Leg> legs;      // the rows that count in an account (a composite: its bank line)
    bool transfer = false;      // two sides, each naming the other's account
    wxString securities;        // a securities operation: the account its cash or fee row names
};

class World : public LinkedTest
{
public:
    explicit World(bool french);
    ~World() override;
    void TestBody() override {}

    // Runs a step; false when it found nothing to act on. What went wrong
    // while it ran (a throw, a database error said, a dialog no user meets,
    // the program's outcome against what the test foresaw) goes to failures,
    // each line led by its category in brackets.
    bool Run(const Step& step, std::vector<std::string>* failures);
    // The files against the rules and against what the test recorded.
    std::vector<std::string> Check();

private:
    struct Stored
    {
        wxString table, ordinal, compte, tier, date, accounting, instrument, sense, categorie, note, nature;
        long long montant = 0;
        long long Signed() const { return sense == "C" ? montant : -montant; }
    };

    std::optional<Stored> Read(const wxString& ordinal);
    std::vector<Stored> RowsWhere(const wxString& condition);
    std::set<wxString> AllOrdinals();
    int OwnerOf(const wxString& ordinal) const;
    // The thing a step made: every row that appeared since before; legs
    // checked against what the user asked (cents by account).
    void Made(const std::string& what, const std::set<wxString>& before, bool transfer, const wxString& securities,
              const std::map<wxString, long long>& asked, std::vector<std::string>* failures);
    void Forget(int id);
    wxString CashAccountOf(const wxString& securities);
    // A listed row of a current account, or a securities row, made by a step.
    std::optional<Stored> PickBooked(std::uint32_t n, bool composites);
    wxString PickSecurities(std::uint32_t n, bool tradesOnly);
    bool ShowFor(const wxString& account, const wxString& ordinal, std::vector<std::string>* failures);
    void Language(bool french);

    bool RecordThing(const Step& step, std::vector<std::string>* failures);
    bool RecordSecurities(const Step& step, std::vector<std::string>* failures);
    bool ChangeInForm(const Step& step, std::vector<std::string>* failures);
    bool ChangeSecurities(const Step& step, std::vector<std::string>* failures);
    bool InThePendingList(const Step& step, std::vector<std::string>* failures);
    bool DeleteInList(const Step& step, std::vector<std::string>* failures);
    bool UndoLast(std::vector<std::string>* failures);
    bool MoveRow(const Step& step, std::vector<std::string>* failures);
    bool RepeatRow(const Step& step, std::vector<std::string>* failures);
    bool ChangeCashAccount(std::vector<std::string>* failures);

    std::map<int, Thing> things;
    int nextThing = 1;
    std::vector<Leg> baseline; // the rows the year starts with
    std::optional<std::pair<int, Thing>> lastDeleted; // what Undo brings back
    std::unique_ptr<testsupport::FrenchCatalogue> french;
};

} // namespace linkedtest::sequences
