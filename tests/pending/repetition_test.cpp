// Repetition of a transaction as pending copies: the count typed, the count
// up to December, and the recording, on real year files.

#include "fixture.h"
#include "recorder.h"

#include "foundation/amounts.h"
#include "foundation/ordinal.h"
#include "pending/repetitionrecord.h"

namespace pending
{
namespace
{

using Strings = std::vector<std::string>;

// Three outcomes besides empty: a number, a number too large, and text that is no number. Up to
// 600 is accepted. A sign alone reads as 0, and a negative number too long for 64 bits also gives
// 0, which is no error because a count below one records nothing.
TEST(RepeatCount, TypedTexts)
{
    const struct
    {
        const char* text;
        CountText read;
        long count;
    } cases[] = {
        {"", CountText::Empty, 0},
        {"3", CountText::Number, 3},
        {"+3", CountText::Number, 3},
        {"007", CountText::Number, 7},
        {"-2", CountText::Number, -2},
        {"-", CountText::Number, 0},
        {"+", CountText::Number, 0},
        {"600", CountText::Number, 600},
        {"601", CountText::TooLarge, 0},
        {"99999999999999999999", CountText::TooLarge, 0},           // beyond 64 bits
        {"-99999999999999999999", CountText::Number, 0},            // records nothing either way
        {" 3", CountText::NotNumber, 0},
        {"3a", CountText::NotNumber, 0},
        {"2.5", CountText::NotNumber, 0},
        {"+-3", CountText::NotNumber, 0},
    };
    for (const auto& c : cases)
    {
        // Starts at a value no case expects, so the check also proves that the count is set when
        // the text is refused.
        long count = 99;
        EXPECT_EQ(ReadRepeatCount(c.text, &count), c.read) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
}

// Works on the fixture's open handles without a main window, and records the accounts both series
// refer to, as a transfer's other side must be an account.
class RepetitionTest : public PendingTest
{
protected:
    void SetUp() override
    {
        PendingTest::SetUp();
        RecordAccount(db, "Main");
        RecordAccount(db, "Savings", "Savings");
    }
    // A booked row as the form records it.
    void Book(const wxString& account, const wxString& date, const RepeatedTransaction& t)
    {
        // Account and date come from the caller and the rest from the transaction. The amount text
        // is turned into cents, for example 650,00 into 65000.
        RecordRow(db, global, "Mouvements",
                  {account, date, t.instrument, t.tier, t.debitCredit, EurosToLong(t.montant), t.categorie,
                   t.note});
    }
    // Ordering by number gives the rows in the order they were written, which the tests of
    // transfers depend on.
    Strings Pending(const wxString& columns = "Compte, DateOperation, DateComptabilisation, Instrument, Tier, "
                                              "DebitCredit, Montant, Categorie, Note")
    {
        return testsupport::Rows(db, "SELECT " + columns + " FROM MouvementsEnAttente ORDER BY Ordinal");
    }
    // The accounting date is two days after the operation date, so a test can see that each is
    // moved by itself. The empty counterpart means there is no other side.
    RepeatedTransaction rent{"Main", "2028-01-31", "2028-02-02", "Agency", "Check", "650,00", "D",
                             "Home:Rent", "Flat's rent", {}, {}};
    // The inner braces describe the other side: its account, instrument, third party, direction
    // and category.
    RepeatedTransaction transfer{"Main", "2028-01-10", "2028-01-10", "Savings", "Transfer sent", "100,00", "D",
                                 "Account to account transfer", "Monthly saving",
                                 {"Savings", "Transfer received", "Main", "C", "Account to account transfer"},
                                 wxString()};
    // A transfer as the form records it (its other side in `to`); gives the
    // row's number.
    wxString RecordTransfer(const wxString& from, const wxString& to, const wxString& instrument,
                            const wxString& category, const wxString& note)
    {
        // The amount is given in cents and matches the 100,00 that the tests repeat.
        return testsupport::YearRecorder(db, global, 2028)
            .Transfer(from, to, "2028-01-10", 10000, category, note, nullptr, instrument);
    }
};

TEST_F(RepetitionTest, CopiesKeepTheDayWherePossibleAndSkipThePast)
{
    // Each copy is counted from the first date and not from the copy before it. From 31 January
    // the copies are 29 February, then 31 March again, not 29 March; a month too short takes its
    // last day. A copy dated before today is skipped and not replaced by a later one, so three
    // asked may give two written.
    const struct
    {
        const char* name;
        const char* date;
        long count;
        int step;
        const char* today;
        Strings written;  // operation dates
        Strings skipped;
    } cases[] = {
        {"monthly from 31 January of a leap year", "2028-01-31", 3, 1, "2027-06-01",
         {"2028-02-29", "2028-03-31", "2028-04-30"}, {}},
        {"quarterly from 30 November", "2028-11-30", 2, 3, "2027-06-01", {"2029-02-28", "2029-05-30"}, {}},
        {"the first copy before today", "2028-01-31", 3, 1, "2028-03-01", {"2028-03-31", "2028-04-30"},
         {"2028-02-29"}},
        {"today itself is accepted", "2028-01-31", 2, 1, "2028-02-29", {"2028-02-29", "2028-03-31"}, {}},
    };
    // The check after the loop reads the rows left by the last case.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        db.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        RepeatedTransaction t = rent;
        // Only the operation date varies; the accounting date stays 2028-02-02, so a step of one
        // month gives 2028-03-02 in the first copy.
        t.dateOperation = c.date;
        const RepetitionResult result = RecordRepetition(&db, &global, t, c.count, c.step, c.today);
        EXPECT_EQ(result.recorded, static_cast<long>(c.written.size()));
        EXPECT_EQ(result.skipped, std::vector<wxString>(c.skipped.begin(), c.skipped.end()));
        EXPECT_EQ(Pending("DateOperation"), c.written);
    }
    // Every other column as the form gave it: the amount in cents, the
    // accounting date moved alike, an open reconciliation mark.
    EXPECT_EQ(Pending("Compte, DateComptabilisation, Instrument, Tier, DebitCredit, Montant, Categorie, "
                      "Rapprochement, Note, Nature, NumGrandLivre, NoteDetail")[0],
              "Main|2028-03-02|Check|Agency|D|65000|Home:Rent||Flat's rent||0|");
}

TEST_F(RepetitionTest, ARepeatReplacesItsSeriesButOnlyWhenItHasCopiesToWrite)
{
    RecordRepetition(&db, &global, rent, 3, 1, "2027-06-01");
    // Other pending rows that only look alike stay.
    RecordRow(db, global, "MouvementsEnAttente", {"Main", "2028-06-30", "Check", "Agency", "D", 65000, "Home:Rent", "other"});
    // Same account, amount and note as the series, but with a Nature of its own; the row before
    // differs in its note alone. Neither may be taken for a copy.
    RecordRow(db, global, "MouvementsEnAttente",
              {"Main", "2028-06-30", "Check", "Agency", "D", 65000, "Home:Rent", "Flat's rent", "Detail"});
    const Strings others = testsupport::Rows(db, "SELECT * FROM MouvementsEnAttente WHERE DateOperation = '2028-06-30'");

    // Every copy before today: the series in place is kept.
    const RepetitionResult none = RecordRepetition(&db, &global, rent, 2, 1, "2029-01-01");
    // Asked on 2029-01-01, the copies of 29 February and 31 March 2028 both lie in the past.
    // Nothing would be written, so nothing is deleted.
    EXPECT_EQ(none.recorded, 0);
    EXPECT_EQ(none.skipped.size(), 2u);
    // The three copies of the first run and the two rows that only look alike.
    EXPECT_EQ(testsupport::Count(db, "SELECT COUNT(*) FROM MouvementsEnAttente"), 5);

    // A new run replaces the series whatever its dates, never doubles it.
    RecordRepetition(&db, &global, rent, 2, 3, "2027-06-01");
    // Three months apart, the copies fall on 30 April and 31 July. The first run had a copy on 30
    // April too, so a series left in place would show that date twice. The empty Nature keeps the
    // similar Detail row out of the result.
    EXPECT_EQ(testsupport::Rows(db, "SELECT DateOperation FROM MouvementsEnAttente WHERE Note = 'Flat''s rent' AND "
                                    "Nature = '' ORDER BY DateOperation"),
              (Strings{"2028-04-30", "2028-07-31"}));
    EXPECT_EQ(testsupport::Rows(db, "SELECT * FROM MouvementsEnAttente WHERE DateOperation = '2028-06-30'"), others);

    // Nothing asked, nothing touched.
    const Strings before = Table("MouvementsEnAttente");
    // Zero and a negative count are both reached from typed text, since ReadRepeatCount passes
    // them on as numbers.
    for (long count : {0L, -2L})
        EXPECT_EQ(RecordRepetition(&db, &global, rent, count, 1, "2027-06-01").recorded, 0);
    EXPECT_EQ(Table("MouvementsEnAttente"), before);
}

TEST_F(RepetitionTest, ATransferRepeatsBothSidesFromEitherSide)
{
    // Asking for a number uses it up, so the first row written gets the one after it.
    const long next = std::stol(GetNewOrdinal(&global).ToStdString()) + 1;
    // The result counts copies: three are reported although six rows are written.
    EXPECT_EQ(RecordRepetition(&db, &global, transfer, 3, 1, "2027-06-01").recorded, 3);
    // Numbers in the order copy, counterpart, copy, counterpart, ...
    Strings expected;
    for (int k = 0; k < 3; ++k)
    {
        // For k = 1 this gives 2028-03-10, with the numbers next + 2 for the copy and next + 3 for
        // its counterpart.
        const wxString date = wxString::Format("2028-%02d-10", 2 + k);
        expected.push_back(wxString::Format("%ld|Main|%s|Transfer sent|Savings|D", next + 2 * k, date).ToStdString());
        expected.push_back(
            wxString::Format("%ld|Savings|%s|Transfer received|Main|C", next + 2 * k + 1, date).ToStdString());
    }
    EXPECT_EQ(Pending("Ordinal, Compte, DateOperation, Instrument, Tier, DebitCredit"), expected);

    // Again: both series replaced.
    RecordRepetition(&db, &global, transfer, 1, 1, "2027-06-01");
    // One copy was asked this time, and the March and April rows are gone on both sides.
    EXPECT_EQ(Pending("Compte, DateOperation, Instrument, Tier, DebitCredit"),
              (Strings{"Main|2028-02-10|Transfer sent|Savings|D", "Savings|2028-02-10|Transfer received|Main|C"}));

    // Repeated from the credited side: the counterpart is the debited one,
    // and it replaces the same series.
    const RepeatedTransaction received{"Savings", "2028-01-10", "2028-01-10", "Main", "Transfer received", "100,00",
                                       "C", "Account to account transfer", "Monthly saving",
                                       {"Main", "Transfer sent", "Savings", "D", "Account to account transfer"},
                                 wxString()};
    RecordRepetition(&db, &global, received, 2, 1, "2027-06-01");
    // The side being repeated is written first, so Savings now leads each pair. The earlier
    // February pair is not there twice, which shows that the series was recognised from its other
    // side.
    EXPECT_EQ(Pending("Compte, DateOperation, Instrument, Tier, DebitCredit"),
              (Strings{"Savings|2028-02-10|Transfer received|Main|C", "Main|2028-02-10|Transfer sent|Savings|D",
                       "Savings|2028-03-10|Transfer received|Main|C", "Main|2028-03-10|Transfer sent|Savings|D"}));
}

// The other side of every kind of transfer is found by its link, whatever
// its instrument and category, in either language: a loan's drawdown, a
// Life Insurance advance or buy-up; each copy gets its own.
TEST_F(RepetitionTest, EveryKindOfTransferRepeatsBothSides)
{
    // Added here because the base setup has only a current and a savings account.
    RecordAccount(db, "Mortgage", "Loan");
    RecordAccount(db, "Policy", "Life Insurance");
    // Instrument and category vary on the sending side, while the receiving side is the same for
    // all four.
    const struct
    {
        const char* name;
        const char* from;
        const char* instrument;
        const char* category; // UTF-8
    } cases[] = {
        {"a loan's drawdown", "Mortgage", "Transfer sent", "Loan acct to current acct"},
        {"a loan's drawdown written in French", "Mortgage", "Transfer sent", "Du compte de prêt au compte courant"},
        {"a Life Insurance advance", "Policy", "Advance", "Investment:Advance"},
        {"a Life Insurance buy-up written in French", "Policy", "Buy up", "Placement:Rachat"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both tables are emptied, so neither a linked row nor a copy of the case before can be
        // found.
        db.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        db.ExecuteUpdate("DELETE FROM Mouvements");
        // One category holds an accented letter, so the bytes are read as UTF-8 and not in the
        // current locale.
        const wxString category = wxString::FromUTF8(c.category);
        const wxString row = RecordTransfer(c.from, "Main", c.instrument, category, "monthly");
        // The counterpart is looked up from the booked row's number, and that number is handed on
        // with the transaction as its last field.
        RepeatedTransaction repeated{c.from, "2028-01-10", "2028-01-10", "Main", c.instrument, "100,00", "D",
                                     category, "monthly", CounterpartOf(db, row), row};
        EXPECT_EQ(RecordRepetition(&db, &global, repeated, 2, 1, "2027-06-01").recorded, 2);
        // A pattern with the date left open, filled in below for February and March.
        const wxString own = wxString(c.from) + "|%s|" + c.instrument + "|Main|D";
        const wxString theirs = wxString("Main|%s|Transfer received|") + c.from + "|C";
        EXPECT_EQ(Pending("Compte, DateOperation, Instrument, Tier, DebitCredit"),
                  (Strings{wxString::Format(own, "2028-02-10").utf8_string(),
                           wxString::Format(theirs, "2028-02-10").utf8_string(),
                           wxString::Format(own, "2028-03-10").utf8_string(),
                           wxString::Format(theirs, "2028-03-10").utf8_string()}));
        testsupport::ExpectLinkedRowsWhole(db);
    }
    // A third party that is no current account gets no other side.
    db.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
    // Agency is a third party and not an account, although the instrument is that of a transfer.
    const wxString paid = RecordRow(db, global, "Mouvements",
                                    {"Main", "2028-01-10", "Transfer sent", "Agency", "D", 10000, "Home:Rent", "rent"});
    const RepeatedTransaction payment{"Main", "2028-01-10", "2028-01-10", "Agency", "Transfer sent", "100,00",
                                      "D", "Home:Rent", "rent", CounterpartOf(db, paid), paid};
    EXPECT_TRUE(payment.counterpart.compte.empty());
    EXPECT_EQ(RecordRepetition(&db, &global, payment, 2, 1, "2027-06-01").recorded, 2);
    // Two copies give two rows, one each, with no counterpart beside them.
    EXPECT_EQ(Pending("Compte").size(), 2u);
}

TEST_F(RepetitionTest, AFailureHalfwayChangesNothing)
{
    // Puts a series in place that the failing runs would have to replace.
    RecordRepetition(&db, &global, transfer, 2, 1, "2027-06-01");
    const Strings before = Table("MouvementsEnAttente");
    // The trigger refuses the counterpart of the third copy. By then five new rows have gone in:
    // both sides for February and March, and Main's for April. ABORT undoes only the failing
    // statement, so the rest comes back only if the recording undoes its whole transaction.
    db.ExecuteUpdate("CREATE TRIGGER forced BEFORE INSERT ON MouvementsEnAttente WHEN NEW.DateOperation = "
                     "'2028-04-10' AND NEW.Compte = 'Savings' BEGIN SELECT RAISE(ABORT, 'forced'); END");
    EXPECT_THROW(RecordRepetition(&db, &global, transfer, 4, 1, "2027-06-01"), wxSQLite3Exception);
    // Old rows are compared with their numbers, so a series deleted and written anew would not
    // pass.
    EXPECT_EQ(Table("MouvementsEnAttente"), before);

    // No transaction numbers: nothing deleted either.
    db.ExecuteUpdate("DROP TRIGGER forced");
    global.Close();
    // The year base stays writable; only the source of the numbers fails.
    global.Open(GlobalFile(), wxEmptyString, WXSQLITE_OPEN_READONLY);
    EXPECT_THROW(RecordRepetition(&db, &global, transfer, 4, 1, "2027-06-01"), wxSQLite3Exception);
    EXPECT_EQ(Table("MouvementsEnAttente"), before);
}

TEST_F(RepetitionTest, CountToTheEndOfTheYear)
{
    // The step is the distance in months between the two newest matches, and the count is how many
    // such steps from the newest still fall in its year. January and March give a step of 2 and
    // leave May, July, September and November, so 4. Two in one month give 0 and 0. With a single
    // match the reported step is 0, but the count uses the default: from May by one month, June to
    // December, so 7.
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> booked; // account, date
        int defaultStep;
        bool matched;
        int step;
        long count;
    } cases[] = {
        {"March after February", {{"Main", "2028-02-15"}, {"Main", "2028-03-15"}}, 3, true, 1, 9},
        {"March after January", {{"Main", "2028-01-15"}, {"Savings", "2028-03-15"}}, 1, true, 2, 4},
        {"January after December", {{"Main", "2027-12-15"}, {"Main", "2028-01-15"}}, 3, true, 1, 11},
        {"two in one month", {{"Main", "2028-11-02"}, {"Main", "2028-11-20"}}, 3, true, 0, 0},
        {"one match", {{"Main", "2028-05-15"}}, 1, true, 0, 7},
        {"no match, December", {}, 1, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        db.ExecuteUpdate("DELETE FROM Mouvements");
        // The second case books one row in Savings although the transaction belongs to Main, and
        // both count: the account does not matter for a match.
        for (const auto& [account, date] : c.booked)
            Book(account, date, rent);
        // A row differing only in its note is no match.
        Book("Main", "2028-10-15", RepeatedTransaction{rent.compte, "", "", rent.tier, rent.instrument, rent.montant,
                                                       rent.debitCredit, rent.categorie, "other", {}, {}});
        RepeatedTransaction t = rent;
        // This date matters only when nothing matches. December leaves no month in the year, hence
        // the count of 0 in the last case.
        t.dateOperation = t.dateComptabilisation = "2028-12-05";
        const YearEndCount found = CountToYearEnd(&db, t, c.defaultStep);
        EXPECT_EQ(found.matched, c.matched);
        EXPECT_EQ(found.monthStep, c.step);
        EXPECT_EQ(found.count, c.count);
        if (c.matched)
        {
            // The cases list their rows by rising date, so the last one is the newest. The row
            // with the other note must not take its place, even where its October date is later.
            EXPECT_EQ(found.dateOperation, c.booked.back().second) << "the newest match's dates";
        }
    }
}

} // namespace
} // namespace pending
