// Recording securities operations: new entries, their failures, modifications
// and the move of shares between two securities accounts.

#include "fixture.h"
#include "securitiesentry.h"

#include "securities/pamp.h"
#include "securities/securities_recording.h"

#include <string>
#include <vector>

using namespace securitiestest;
using Strings = std::vector<std::string>;

namespace
{

// Amounts are in hundredths: 10 shares at a cost of 10000 are stored with a price of 10.0. The
// operation also serves as the category, except for dividends. The apostrophes in both accounts
// and in the share make every statement built from an entry cope with quotes in its values.
SecuritiesEntry Entry(const wxString& operation, long quantity, long cost, long fees, const wxString& note = "",
                      const wxString& share = "L'AIR")
{
    SecuritiesEntry entry = testsupport::SecuritiesOperation("Broker's", "Bank's", "2026-03-02", operation, share,
                                                             quantity, cost, fees,
                                                             operation == "Dividends" ? "" : operation);
    entry.note = note;
    // For dividends the cost argument is the amount received, so Entry("Dividends", 0, 1234, 0) is
    // a dividend of 12.34. The stored row leaves count, cost and fees empty.
    if (operation == "Dividends")
        entry.dividend = cost;
    return entry;
}

// Works on the year file, which holds the securities and cash rows, and the global file, which
// holds each share's count and average. One recording may write to both, so the tests look at
// both.
class SecuritiesRecordingTest : public RecordingTest
{
protected:
    // Ordered by Ordinal, so that back() is the row recorded last.
    Strings SecuritiesRows()
    {
        return Rows(year, "SELECT Compte, Operation, Titre, Nombre, CoutTitres, Frais, Cours, Categorie, Note, "
                          "Dividends FROM MouvementsTitres ORDER BY Ordinal");
    }
    Strings CashRows()
    {
        return Rows(year, "SELECT Compte, Instrument, Tier, DebitCredit, Montant, Categorie, Note FROM Mouvements "
                          "ORDER BY Ordinal");
    }
    // Everything both files hold that an operation may touch.
    Strings Everything()
    {
        // Whole rows are read, ordinals included, so a change in any column shows up when two
        // results are compared. The number counter is not part of it.
        Strings all = Rows(year, "SELECT * FROM MouvementsTitres ORDER BY Ordinal");
        for (const std::string& row : Rows(year, "SELECT * FROM Mouvements ORDER BY Ordinal"))
            all.push_back(row);
        for (const std::string& row : Rows(global, "SELECT * FROM Titres ORDER BY Nom"))
            all.push_back(row);
        return all;
    }
};

// The cases run in order on the same files, and each expected position depends on the operations
// before it. The purchase costs 10000 plus 250 of fees, so the average is 10250 / 10 = 10.25; the
// sale brings in 10000 less 250, which is 9750.
TEST_F(SecuritiesRecordingTest, EachOperationWritesItsRowsCountAndAverage)
{
    struct Case
    {
        SecuritiesEntry entry;
        const char* securitiesRow;
        const char* cashRow; // "" when none
        // Shares held, shares counted in the average, and the average itself, separated by bars.
        const char* position;
    };
    const Case cases[] = {
        {Entry("Buy", 10, 10000, 250, "it's"), "Broker's|Buy|L'AIR|10|10000|250|10.0|Buy|it's|",
         "Bank's|Transfer sent|Broker's|D|10250|Shares bought|10 L'AIR", "10|10|10.25"},
        {Entry("Sell", 10, 10000, 250), "Broker's|Sell|L'AIR|-10|10000|250|10.0|Sell||",
         // Nothing held: nothing to average, the last average kept.
         "Bank's|Transfer received|Broker's|C|9750|Shares sold|10 L'AIR", "0|0|10.25"},
        {Entry("Dividends", 0, 1234, 0), "Broker's|Dividends|L'AIR|||||||1234",
         "Bank's|Transfer received|Broker's|C|1234|Revenues:Dividends|L'AIR", "0|0|10.25"},
        // After an emptied holding the next purchase starts from its own price.
        {Entry("No-cost shares addition", 5, 5000, 0), "Broker's|No-cost shares addition|L'AIR|5|5000|0|10.0|"
                                                       "No-cost shares addition||",
         "", "5|5|10.0"},
        {Entry("No-cost shares withdrawal", 2, 2000, 0), "Broker's|No-cost shares withdrawal|L'AIR|-2|2000|0|10.0|"
                                                         "No-cost shares withdrawal||",
         "", "3|3|10.0"},
    };
    // The five operations write five securities rows, and three of them write a cash row too,
    // which brings the counter to 8.
    for (const Case& c : cases)
    {
        // Taken before recording, to show that free additions and withdrawals leave the cash table
        // alone.
        const long before = Count(year, "SELECT COUNT(*) FROM Mouvements");
        const StoredSecuritiesRow row = RecordSecuritiesEntry(&year, &global, c.entry);
        EXPECT_EQ(SecuritiesRows().back(), c.securitiesRow);
        // Each operation occurs once in the table, so its highest ordinal is that of the row just
        // written, which the call must return for later modifications.
        EXPECT_EQ(Scalar(year, "SELECT MAX(Ordinal) FROM MouvementsTitres WHERE Operation='" + c.entry.operation + "'"),
                  row.ordinal);
        if (*c.cashRow)
            EXPECT_EQ(CashRows().back(), c.cashRow) << c.entry.operation;
        else
            EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Mouvements"), before) << c.entry.operation;
        EXPECT_EQ(Position("L'AIR"), c.position) << c.entry.operation;
    }
    // Every number came from the one counter, none twice.
    EXPECT_EQ(Scalar(global, "SELECT Ordinal FROM Ordinals"), "8");
}

// The note is part of the comparison: two equal purchases on one day can both be recorded if their
// notes differ.
TEST_F(SecuritiesRecordingTest, TheSameOperationTwiceIsADuplicateUnlessItsNoteDiffers)
{
    const SecuritiesEntry buy = Entry("Buy", 10, 10000, 250, "l'ordre");
    EXPECT_FALSE(IsDuplicateEntry(&year, buy));
    RecordSecuritiesEntry(&year, &global, buy);
    EXPECT_TRUE(IsDuplicateEntry(&year, buy));
    SecuritiesEntry other = buy;
    other.note = "l'ordre 2";
    EXPECT_FALSE(IsDuplicateEntry(&year, other));
    // A dividend row has no count, cost or fees, so the duplicate must be found although those
    // columns are empty.
    const SecuritiesEntry dividend = Entry("Dividends", 0, 1234, 0);
    RecordSecuritiesEntry(&year, &global, dividend);
    EXPECT_TRUE(IsDuplicateEntry(&year, dividend));
}

// RefusalOf gives a reason, or an empty text when the entry is accepted. Fees equal to the amount
// of a sale are accepted, as 100 less 100 leaves zero, but 101 would leave a negative receipt.
TEST_F(SecuritiesRecordingTest, WhatTheFormRefuses)
{
    struct Case
    {
        SecuritiesEntry entry;
        bool refused;
    };
    SecuritiesEntry transfer = Entry("Transfer sent", 3, 0, 0);
    // Apart from the field cleared below, this is a valid purchase, so that field alone can cause
    // the refusal.
    SecuritiesEntry noShare = Entry("Buy", 1, 100, 0);
    noShare.share.clear();
    SecuritiesEntry noDate = Entry("Buy", 1, 100, 0);
    noDate.date.clear();
    const Case cases[] = {
        {Entry("Buy", 10, 10000, 0), false},
        {Entry("Buy", 0, 10000, 0), true},           // no shares
        {Entry("Sell", -10, 10000, 0), true},        // the operation gives the sign
        {Entry("Buy", 10, -100, 0), true},           // negative cost
        {Entry("Buy", 10, 100, -5), true},           // negative fees
        {Entry("Sell", 10, 100, 101), true},         // fees above the sale's amount
        {Entry("Sell", 10, 100, 100), false},
        {Entry("Dividends", 0, 1234, 0), false},
        {Entry("Dividends", 0, -1234, 0), true},
        {Entry("Hold", 1, 1, 0), true},
        {transfer, true},                            // no receiving account
        {noShare, true},
        {noDate, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!RefusalOf(c.entry).empty(), c.refused) << c.entry.operation << " " << c.entry.quantity;
}

// An operation spans two database files, so an error in one must also undo what was already
// written in the other.
TEST_F(SecuritiesRecordingTest, AFailureAtAnyWriteLeavesBothFilesAsTheyWere)
{
    RecordSecuritiesEntry(&year, &global, Entry("Buy", 10, 10000, 250));
    const Strings before = Everything();
    struct Fault
    {
        bool onGlobal;
        const char* trigger;
    };
    // Each trigger aborts one kind of write: the securities row, the cash row, the average or the
    // count. A trigger has to be created in the file that holds its table, which is what onGlobal
    // selects.
    const Fault faults[] = {
        {false, "CREATE TRIGGER fault BEFORE INSERT ON MouvementsTitres BEGIN SELECT RAISE(ABORT,'x'); END"},
        {false, "CREATE TRIGGER fault BEFORE INSERT ON Mouvements BEGIN SELECT RAISE(ABORT,'x'); END"},
        {true, "CREATE TRIGGER fault BEFORE UPDATE OF PAMP ON Titres BEGIN SELECT RAISE(ABORT,'x'); END"},
        {true, "CREATE TRIGGER fault BEFORE UPDATE OF Nombre ON Titres BEGIN SELECT RAISE(ABORT,'x'); END"},
    };
    for (const Fault& fault : faults)
    {
        wxSQLite3Database& db = fault.onGlobal ? global : year;
        db.ExecuteUpdate(fault.trigger);
        EXPECT_THROW(RecordSecuritiesEntry(&year, &global, Entry("Buy", 5, 6000, 0)), wxSQLite3Exception)
            << fault.trigger;
        EXPECT_EQ(Everything(), before) << fault.trigger;
        // Every trigger has the same name, so it must go before the next is created; left in
        // place, it would also make the following case fail for the wrong reason.
        db.ExecuteUpdate("DROP TRIGGER fault");
    }

    // The global file held by another program: nothing is written either.
    {
        wxSQLite3Database other;
        other.Open(GlobalPath());
        // An exclusive transaction on a second connection locks the global file, so the recording
        // cannot write there and must leave the year file untouched as well.
        other.Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
        EXPECT_THROW(RecordSecuritiesEntry(&year, &global, Entry("Buy", 5, 6000, 0)), wxSQLite3Exception);
        // Frees the lock, which the successful recording further down needs.
        other.Rollback();
    }
    EXPECT_EQ(Everything(), before);
    // The failures must not leave a transaction open or a count half changed. The purchases now
    // add up to 10250 + 12000 = 22250 for 20 shares, an average of 11.125.
    RecordSecuritiesEntry(&year, &global, Entry("Buy", 10, 12000, 0));
    EXPECT_EQ(Position("L'AIR"), "20|20|11.125");
}

// Each case is recorded twice: directly with the new values in a second pair of files, and with
// the old values then modified in the fixture's pair. Both pairs must end up the same.
TEST_F(SecuritiesRecordingTest, AModificationLeavesWhatANewEntryOfTheNewValuesWrites)
{
    struct Case
    {
        const char* name;
        SecuritiesEntry first;
        SecuritiesEntry changed;
    };
    // The pairs cover a change of amount, of sign, and of kind, where a cash row has to disappear
    // or appear. In the first case 30000 for 20 shares and 15250 for 12 make 45250 / 32, an
    // average of 14.140625.
    const Case cases[] = {
        {"buy quantity and cost", Entry("Buy", 10, 10000, 250), Entry("Buy", 12, 15000, 250)},
        {"sale fees", Entry("Sell", 10, 10000, 250), Entry("Sell", 10, 10000, 400)},
        {"sale -10 to -8", Entry("Sell", 10, 10000, 0), Entry("Sell", 8, 8000, 0)},
        {"buy to sell", Entry("Buy", 10, 10000, 250), Entry("Sell", 10, 10000, 250)},
        {"sell to free withdrawal", Entry("Sell", 10, 10000, 0), Entry("No-cost shares withdrawal", 10, 10000, 0)},
        {"free addition to buy", Entry("No-cost shares addition", 4, 400, 0), Entry("Buy", 4, 400, 10)},
        {"dividend amount", Entry("Dividends", 0, 1234, 0), Entry("Dividends", 0, 1500, 0)},
    };
    for (const Case& c : cases)
    {
        // Expected: a fresh pair of files given an earlier purchase, then the new values.
        auto prepare = [&](wxSQLite3Database& y, wxSQLite3Database& g) {
            // Leaves 20 shares at 15.00 before the tested entry, so that the sales and the
            // withdrawal do not empty the holding and the average has something to combine with.
            RecordSecuritiesEntry(&y, &g, Entry("Buy", 20, 30000, 0, "earlier"));
        };
        // Declared before the two databases, so the directory is removed after they are destroyed.
        testsupport::TempDir other;
        wxSQLite3Database y2, g2;
        testsupport::OpenNewYearBase(y2, other.File("Tallora2026.db"));
        testsupport::OpenNewGlobalBase(g2, other.File("Tallora.db"));
        // The new global file needs the share's row first, because a position is written by
        // updating that row.
        InsertShare(&g2, ShareFields{"L'AIR", "", "", "EUR", "NYSE"});
        prepare(y2, g2);
        RecordSecuritiesEntry(&y2, &g2, c.changed);

        // The fixture's files serve all the cases, so the rows and the position of the previous
        // case are cleared.
        Exec(year, "DELETE FROM MouvementsTitres; DELETE FROM Mouvements");
        Exec(global, "UPDATE Titres SET Nombre=NULL, NombrePamp=NULL, PAMP=NULL");
        prepare(year, global);
        const StoredSecuritiesRow first = RecordSecuritiesEntry(&year, &global, c.first);
        // The row to change is found by its ordinal. The old entry's effect on count, average and
        // cash has to be taken out before that of the new values goes in.
        RecordSecuritiesChange(&year, &global, first.ordinal, c.changed);

        auto expectedRows = [&](wxSQLite3Database& y, const char* sql) { return Rows(y, sql); };
        // Ordinal sets the order but is not selected: the counter of the fixture's files keeps
        // rising from case to case, so the numbers differ between the two pairs.
        const char* securities = "SELECT Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, Frais, Cours, "
                                 "Categorie, Note, Dividends FROM MouvementsTitres ORDER BY Ordinal";
        const char* cash = "SELECT Compte, DateOperation, Instrument, Tier, DebitCredit, Montant, Categorie, Note "
                           "FROM Mouvements ORDER BY Ordinal";
        EXPECT_EQ(Rows(year, securities), expectedRows(y2, securities)) << c.name;
        EXPECT_EQ(Rows(year, cash), expectedRows(y2, cash)) << c.name;
        EXPECT_EQ(Rows(global, "SELECT Nombre, NombrePamp FROM Titres WHERE Nom='L''AIR'"),
                  Rows(g2, "SELECT Nombre, NombrePamp FROM Titres WHERE Nom='L''AIR'"))
            << c.name;
        // The average is stored with six decimals: taking one out is exact to those.
        EXPECT_NEAR(ReadStoredNumber(Scalar(global, "SELECT PAMP FROM Titres WHERE Nom='L''AIR'")),
                    ReadStoredNumber(Scalar(g2, "SELECT PAMP FROM Titres WHERE Nom='L''AIR'")), 2e-6)
            << c.name;
        y2.Close();
        g2.Close();
    }
}

// The two purchases write cash rows with the same amount and the same note, "10 L'AIR". Changing
// the second must alter exactly one of them, and the average becomes 21000 / 20 = 10.5.
TEST_F(SecuritiesRecordingTest, ChangingOneOfTwoIdenticalBuysLeavesTheOthersCashRow)
{
    RecordSecuritiesEntry(&year, &global, Entry("Buy", 10, 10000, 0, "a"));
    const StoredSecuritiesRow second = RecordSecuritiesEntry(&year, &global, Entry("Buy", 10, 10000, 0, "b"));
    RecordSecuritiesChange(&year, &global, second.ordinal, Entry("Buy", 10, 11000, 0, "b"));
    EXPECT_EQ(Rows(year, "SELECT Montant, Note FROM Mouvements ORDER BY Montant"),
              (Strings{"10000|10 L'AIR", "11000|10 L'AIR"}));
    EXPECT_EQ(Position("L'AIR"), "20|20|10.5");
}

TEST_F(SecuritiesRecordingTest, AFailedModificationChangesNothing)
{
    const StoredSecuritiesRow buy = RecordSecuritiesEntry(&year, &global, Entry("Buy", 10, 10000, 250));
    const Strings before = Everything();
    // The count goes from 10 to 12, so the modification has to update this column and meets the
    // trigger. The rows in the year file must then be as before.
    global.ExecuteUpdate("CREATE TRIGGER fault BEFORE UPDATE OF Nombre ON Titres BEGIN SELECT RAISE(ABORT,'x'); END");
    EXPECT_THROW(RecordSecuritiesChange(&year, &global, buy.ordinal, Entry("Buy", 12, 12000, 0)), wxSQLite3Exception);
    EXPECT_EQ(Everything(), before);
}

// A move changes which account holds the shares, not how many there are or what they cost. The two
// rows, -4 and 4, cancel out, and the 300 of fees stay out of the average.
TEST_F(SecuritiesRecordingTest, AMoveWritesBothSidesAndTheFeesKeepingCountAndAverage)
{
    RecordSecuritiesEntry(&year, &global, Entry("Buy", 10, 10000, 250));
    SecuritiesEntry move = Entry("Transfer sent", 4, 0, 300);
    // Replaces the category that Entry copied from the operation.
    move.category = "Account to account transfer";
    // Required for a move: the form refuses one without it. Each side's row then names the other
    // account in its note.
    move.receivingAccount = "Other's";
    RecordSecuritiesEntry(&year, &global, move);
    EXPECT_EQ(Rows(year, "SELECT Compte, Operation, Titre, Nombre, CoutTitres, Frais, Categorie, Note FROM "
                         "MouvementsTitres WHERE Operation LIKE 'Transfer%' ORDER BY Ordinal"),
              (Strings{"Broker's|Transfer sent|L'AIR|-4|0|300|Account to account transfer|Other's",
                       "Other's|Transfer received|L'AIR|4|0|0|Account to account transfer|Broker's"}));
    // The fees leave the sending side's bank account as a debit of their own, since no purchase or
    // sale amount can absorb them.
    EXPECT_EQ(CashRows().back(), "Bank's|Direct debit|Broker's|D|300|Account to account transfer|Shares transfer");
    EXPECT_EQ(Position("L'AIR"), "10|10|10.25");
}

} // namespace
