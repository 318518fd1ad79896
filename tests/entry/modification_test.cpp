// Recording a modification: only the changed columns, the twin of a
// transfer, the pending copies in both year files, a card purchase leaving
// the year; values that look like SQL stay values.

#include "fixture.h"

#include "entry/entry_recording.h"

using namespace entry;
using namespace entrytest;
using testsupport::Rows;

namespace
{

// Each test records a row with RecordNewTransaction, turns the same NewTransaction into a
// ModifiedTransaction with Unchanged, edits a few fields and passes it to RecordModification. The
// result is read back from db and, where a test creates one, from next year's file.
class ModificationTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        // "15" and "5" are the card cutoff and debit days. The card purchase test depends on them:
        // a purchase after the 15th is debited on the 5th of the next month.
        RecordAccount(db, "Main", "Checking", "15", "5");
        RecordAccount(db, "Savings", "Savings");
    }

    // Start year and month, end year and month, label. A row dated 2026-01-01 or later falls
    // beyond this year and is recorded in MouvementsEnAttente.
    static Exercise Year2025() { return {2025, 1, 2025, 12, "2025"}; }

    NewTransaction Row(const wxString& date, const wxString& instrument = "Check")
    {
        NewTransaction t;
        t.compte = "Main";
        t.dateOperation = t.dateComptabilisation = date;
        t.instrument = instrument;
        t.tier = "Shop";
        t.debitCredit = "D";
        t.montant = "10000";
        t.categorie = "Food";
        // The one-letter note lets the first test find it in a dumped row as "|n|".
        t.note = "n";
        t.numGrandLivre = "7";
        t.exercise = Year2025();
        return t;
    }

    // The modification of a recorded row with nothing changed yet.
    static ModifiedTransaction Unchanged(const NewTransaction& n, const wxString& ordinal)
    {
        ModifiedTransaction t;
        t.ordinal = ordinal;
        t.compte = n.compte;
        // Each initial value is set together with its current value, so a test that edits the
        // current one afterwards makes the pair differ. A new date also needs dateChanged, which
        // is not derived here.
        t.initialDateOperation = t.dateOperation = n.dateOperation;
        t.initialInstrument = t.instrument = n.instrument;
        t.initialTier = t.tier = n.tier;
        t.initialMontant = t.montant = n.montant;
        t.initialCategorie = t.categorie = n.categorie;
        t.initialNote = t.note = n.note;
        t.debitCredit = n.debitCredit;
        t.exercise = Year2025();
        // The '*' is replaced by the purchase date when a card row leaves the year, and the
        // trailing space separates the text from the existing note: "Original date '2025-12-20'
        // n".
        t.originalDateNote = "Original date '*' ";
        return t;
    }

    // Builds the path without creating the file. Tests that need the file call MakeYearFile, and
    // one card case relies on its absence.
    wxString NextFile() const { return temp.File("Tallora2026.db"); }

    // One statement on next year's file (a trigger's body holds a ";").
    void OnNextFile(const wxString& sql)
    {
        wxSQLite3Database next;
        next.Open(NextFile());
        next.ExecuteUpdate(sql);
        // Closed at once so that this connection is not still holding the file when
        // RecordModification reaches it.
        next.Close();
    }
};

} // namespace

TEST_F(ModificationTest, OnlyTheChangedColumnsAndNotesThatLookLikeSql)
{
    const NewTransaction n = Row("2025-03-05");
    const wxString ordinal = RecordNewTransaction(&db, &global, n).ordinal;
    // Unchanged carries none of these three columns, so an update that rewrote the whole row would
    // lose them and the comparison below would fail.
    db.ExecuteUpdate("UPDATE Mouvements SET Rapprochement = 'R1', Nature = '', NoteDetail = 'd'");
    const std::vector<std::string> before = Table("Mouvements");
    for (const char* note : {"it's Mouvements WHERE Compte='x'", "Compte; DROP TABLE Tiers", "plain"})
    {
        SCOPED_TRACE(note);
        ModifiedTransaction t = Unchanged(n, ordinal);
        t.note = note;
        RecordModification(&db, t);
        std::string expected = before[0];
        // Swaps the three characters "|n|" for the new note between its separators and leaves the
        // rest of the row as it was. With "plain" the expected row differs from before[0] in that
        // one column.
        expected.replace(expected.find("|n|"), 3, std::string("|") + note + "|");
        EXPECT_EQ(Table("Mouvements"), std::vector<std::string>{expected});
        // Puts back the note that initialNote still names, so each pass starts from the same
        // stored row.
        db.ExecuteUpdate("UPDATE Mouvements SET Note = 'n'");
    }
    // The table named in the DROP TABLE note still exists and holds its single third party.
    EXPECT_EQ(testsupport::Count(db, "SELECT COUNT(*) FROM Tiers"), 1);
}

TEST_F(ModificationTest, TheTwinOfATransferTakesDateAmountCategoryAndNoteOnly)
{
    NewTransaction n = Row("2025-03-05", "Transfer sent");
    n.tier = "Savings";
    n.categorie = "Account to account transfer";
    n.isTransfer = true;
    // The twin's account, instrument, third party and category. Its side is not given: it is the
    // opposite of the main row's, here "C" against "D".
    n.twin = {"Savings", "Transfer received", "Main", "Account to account transfer"};
    const CreationResult created = RecordNewTransaction(&db, &global, n);
    // Marks the twin alone. The mark must survive on Savings and must not appear on Main.
    db.ExecuteUpdate("UPDATE Mouvements SET Rapprochement = 'r' WHERE Compte = 'Savings'");
    ModifiedTransaction t = Unchanged(n, created.ordinal);
    t.transfer = true;
    t.montant = "12000";
    t.dateOperation = "2025-03-07";
    t.dateChanged = true;
    t.tier = "Savings";
    t.instrument = "Transfer sent";
    RecordModification(&db, t);
    // Sorting by account puts Main first. Both rows take the new date and amount, while the twin
    // keeps its own instrument, third party, side and mark.
    EXPECT_EQ(Rows(db, "SELECT Compte, DateOperation, Instrument, Tier, DebitCredit, Montant, Rapprochement FROM "
                       "Mouvements ORDER BY Compte"),
              (std::vector<std::string>{"Main|2025-03-07|Transfer sent|Savings|D|12000|",
                                        "Savings|2025-03-07|Transfer received|Main|C|12000|r"}));
}

TEST_F(ModificationTest, PendingCopiesShiftInBothFilesOrNotAtAll)
{
    testsupport::MakeYearFile(NextFile());
    const NewTransaction n = Row("2025-03-05");
    const wxString ordinal = RecordNewTransaction(&db, &global, n).ordinal;
    // Same account, third party and details as the row above but dated after the fiscal year, so
    // it becomes the pending copy in this year's file.
    RecordNewTransaction(&db, &global, Row("2026-01-05"));
    {
        wxSQLite3Database next;
        next.Open(NextFile());
        RecordAccount(next, "Main", "Checking", "15", "5");
        NewTransaction later = Row("2027-02-05");
        // Next year's file has its own fiscal year. 2027-02-05 lies beyond 2026, so this row is
        // pending there too.
        later.exercise = {2026, 1, 2026, 12, "2026"};
        RecordNewTransaction(&next, &global, later);
        next.Close();
    }
    ModifiedTransaction t = Unchanged(n, ordinal);
    t.dateOperation = "2025-03-07";
    t.dateChanged = true;
    t.applyToPending = true;
    t.nextYearFile = NextFile();
    t.note = "moved";

    // Answered No: the copies stay as they were.
    t.applyToPending = false;
    RecordModification(&db, t);
    EXPECT_EQ(Rows(db, "SELECT DateOperation, Note FROM MouvementsEnAttente"),
              std::vector<std::string>{"2026-01-05|n"});
    // The call above did change the recorded row. This restores the values held in the initial
    // fields, so the same modification can be applied again.
    db.ExecuteUpdate("UPDATE Mouvements SET DateOperation = '2025-03-05', DateComptabilisation = '2025-03-05', "
                     "Note = 'n'");
    t.applyToPending = true;

    // A failure in next year's file leaves both files as they were.
    OnNextFile("CREATE TRIGGER Injected BEFORE UPDATE ON MouvementsEnAttente BEGIN SELECT RAISE(ABORT, 'x'); END");
    const std::vector<std::string> before = Dump();
    EXPECT_THROW(RecordModification(&db, t), wxSQLite3Exception);
    EXPECT_EQ(Dump(), before);
    // Next year's file is read separately, since its pending copy must also keep its old date.
    EXPECT_EQ(testsupport::Rows(NextFile(), "SELECT DateOperation FROM MouvementsEnAttente"),
              std::vector<std::string>{"2027-02-05"});
    OnNextFile("DROP TRIGGER Injected");

    // Catches the exception to show SQLite's own message in the test report.
    try
    {
        RecordModification(&db, t);
    }
    catch (const wxSQLite3Exception& e)
    {
        FAIL() << e.GetMessage().utf8_string();
    }
    // The recorded row went from the 5th to the 7th. Each copy makes the same two-day move within
    // its own month and year, and both date columns follow.
    EXPECT_EQ(Rows(db, "SELECT DateOperation, DateComptabilisation, Note FROM MouvementsEnAttente"),
              std::vector<std::string>{"2026-01-07|2026-01-07|moved"});
    EXPECT_EQ(testsupport::Rows(NextFile(), "SELECT DateOperation, DateComptabilisation, Note FROM "
                                            "MouvementsEnAttente"),
              std::vector<std::string>{"2027-02-07|2027-02-07|moved"});
    // The next file must be detached afterwards. SQLite refuses to attach a second database under
    // a name still in use.
    EXPECT_EQ(testsupport::Count(db, "SELECT COUNT(*) FROM pragma_database_list WHERE name = 'NextYear'"), 0);
}

TEST_F(ModificationTest, ACardPurchaseDebitedNextYearMovesWhole)
{
    struct Case
    {
        bool nextFile;
        bool fail;
    };
    // The failing case runs with next year's file because its trigger lives there. The last case
    // has no such file.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, false}})
    {
        SCOPED_TRACE(c.nextFile ? "with next year's file" : "without");
        testsupport::Exec(db, "DELETE FROM Mouvements; DELETE FROM MouvementsEnAttente");
        // Deleting the file also removes the trigger left by the failing case, which would
        // otherwise block the next one.
        if (wxFileExists(NextFile()))
            wxRemoveFile(NextFile());
        if (c.nextFile)
            testsupport::MakeYearFile(NextFile());
        const NewTransaction n = Row("2025-12-10", "Card debit");
        const wxString ordinal = RecordNewTransaction(&db, &global, n).ordinal;
        db.ExecuteUpdate("UPDATE Mouvements SET NoteDetail = 'detail', Nature = ''");
        ModifiedTransaction t = Unchanged(n, ordinal);
        // The 20th is past the cutoff of 15, so the debit moves from December to 2026-01-05,
        // outside the fiscal year.
        t.dateOperation = "2025-12-20";
        t.dateChanged = true;
        // Set even when the file does not exist. The row then goes to this year's
        // MouvementsEnAttente instead.
        t.nextYearFile = NextFile();
        if (c.fail)
        {
            // Blocks the insert into next year's Mouvements. The original row must then still be
            // in this year's file, or the purchase would be lost.
            OnNextFile("CREATE TRIGGER Injected BEFORE INSERT ON Mouvements BEGIN SELECT RAISE(ABORT, 'x'); END");
            const std::vector<std::string> before = Dump();
            EXPECT_THROW(RecordModification(&db, t), wxSQLite3Exception);
            EXPECT_EQ(Dump(), before);
            EXPECT_EQ(testsupport::Count(NextFile(), "SELECT COUNT(*) FROM Mouvements"), 0);
            continue;
        }
        const ModificationResult result = RecordModification(&db, t);
        EXPECT_EQ(testsupport::Count(db, "SELECT COUNT(*) FROM Mouvements"), 0);
        // The moved row keeps its ordinal and NoteDetail. One date is the debit day, the other the
        // first day after the fiscal year, and the purchase date survives in the note.
        const std::string expected = (ordinal + "|Main|2026-01-05|2026-01-01|Card debit|Shop|D|10000|Food||"
                                                "Original date '2025-12-20' n||7|detail")
                                         .utf8_string();
        if (c.nextFile)
        {
            EXPECT_EQ(result.movedTo, "NextYear");
            EXPECT_EQ(testsupport::Rows(NextFile(), "SELECT * FROM Mouvements"), std::vector<std::string>{expected});
        }
        else
        {
            EXPECT_EQ(result.movedTo, "MouvementsEnAttente");
            EXPECT_EQ(Table("MouvementsEnAttente"), std::vector<std::string>{expected});
        }
    }
}

TEST_F(ModificationTest, TheMemberCardIsWrittenOnlyWhenShownAndChanged)
{
    const NewTransaction n = Row("2025-03-05");
    const wxString ordinal = RecordNewTransaction(&db, &global, n).ordinal;
    struct Case
    {
        bool shown, changed;
        const char* typed;
        const char* stored;
    };
    // The cases build on each other, as they change the same third party. The first two must leave
    // the initial "0", the third stores 17 as "2025-017", and the last has a number to erase.
    const Case cases[] = {
        {true, false, "", "0"},
        {false, true, "17", "0"},
        {true, true, "17", "2025-017"},
        {true, true, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ModifiedTransaction t = Unchanged(n, ordinal);
        t.cardNumberShown = c.shown;
        t.cardNumberChanged = c.changed;
        t.cardNumber = c.typed;
        RecordModification(&db, t);
        EXPECT_EQ(testsupport::Scalar(db, "SELECT NCarte FROM Tiers WHERE Tier = 'Shop'"), c.stored);
    }
}
