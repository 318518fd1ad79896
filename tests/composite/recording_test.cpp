// Composite amounts as they are stored: bank line and elements written
// together, the account counting the one and the reports the others.

#include "frenchcatalogue.h"
#include "fixture.h"

#include "composite/composite_recording.h"
#include "composite/composite_store.h"
#include "entry/entry_recording.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

using namespace compositetest;
using composite::Element;
using testsupport::Count;
using testsupport::Rows;
using testsupport::Scalar;

namespace
{

// Adds to the fixture a composite recorded in a single call, and triggers that make a chosen write
// fail so that rollback can be checked.
class CompositeRecording : public CompositeTest
{
protected:
    // A new composite as the transaction form records it at its OK.
    entry::CreationResult RecordNew(const wxString& reference, const std::vector<Element>& elements,
                                    const wxString& date = "2025-03-15")
    {
        entry::NewTransaction t;
        t.compte = account;
        t.dateOperation = t.dateComptabilisation = date;
        t.instrument = "Deposit";
        t.tier = "Bank";
        t.debitCredit = "C";
        t.montant = "1"; // the elements decide
        t.note = reference;
        t.numGrandLivre = "0";
        t.exercise.startYear = t.exercise.endYear = 2025;
        t.elements = elements;
        wxArrayString categories;
        for (const Element& e : elements)
            categories.Add(e.category);
        // The same category goes to the transaction and to its group context, so both describe one
        // bank line.
        t.categorie = composite::CompositeCategory(categories, true);
        t.group = Context(reference, date);
        t.group.groupCategory = t.categorie;
        return entry::RecordNewTransaction(&db, &global, t);
    }

    // The trigger stays until Heal drops it and refuses each 'Detail' insert meanwhile. A 'Global'
    // row still passes, so the failure comes from an element.
    void FailNextElementInsert()
    {
        db.ExecuteUpdate("CREATE TRIGGER fail BEFORE INSERT ON Mouvements WHEN NEW.Nature = 'Detail' "
                         "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    }
    // With no WHEN clause, this refuses every update of Mouvements, bank line and elements alike.
    // It shares the name "fail" with the other triggers, so Heal must run before another one is
    // created.
    void FailNextUpdate()
    {
        db.ExecuteUpdate("CREATE TRIGGER fail BEFORE UPDATE ON Mouvements "
                         "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    }
    void Heal() { db.ExecuteUpdate("DROP TRIGGER fail"); }

    // Nature = 'Global' is 1 for the bank line and 0 for the others, so descending order puts the
    // bank line first and the elements follow by Ordinal.
    std::vector<std::string> Group(const wxString& reference)
    {
        return Rows(db, "SELECT Tier, Montant, Nature, DebitCredit, NoteDetail, NumGrandLivre FROM Mouvements "
                        "WHERE Note = '" + reference + "' ORDER BY Nature = 'Global' DESC, Ordinal");
    }
};

TEST_F(CompositeRecording, ANewCompositeOfThreeElementsIsOneBankLineAndItsElements)
{
    const entry::CreationResult result =
        RecordNew("REM-1", {MakeElement("03-03-2025", "Dupont", "12,50", "Gifts", "cheque 1"),
                            MakeElement("04-03-2025", "Martin", "20,00", "Gifts"),
                            MakeElement("05-03-2025", "Durand", "0,01", "Gifts")});
    ASSERT_EQ(result.outcome, entry::CreationOutcome::Recorded);
    // The bank line holds the sum of the elements, 1250 + 2000 + 1 = 3251 cents, and not the
    // amount of 1 that RecordNew passes.
    EXPECT_EQ(Group("REM-1"), (std::vector<std::string>{"Bank|3251|Global|C||0", "Dupont|1250|Detail|C|cheque 1|0",
                                                        "Martin|2000|Detail|C||0", "Durand|1|Detail|C||0"}));
    // The plural "s" is added to the shared category as it stands, so "Gifts" becomes "Giftss".
    EXPECT_EQ(Scalar(db, "SELECT Categorie FROM Mouvements WHERE Nature = 'Global'"), "Grouped Giftss");
    // The element's day-first date is stored year first, in both date columns, and is its own date
    // rather than the bank line's 15 March.
    EXPECT_EQ(Scalar(db, "SELECT DateOperation || DateComptabilisation FROM Mouvements WHERE Tier = 'Martin'"),
              "2025-03-042025-03-04");
    ExpectGroupsWhole();

    // A failure in any element writes nothing, bank line included.
    const std::vector<std::string> before = Dump();
    FailNextElementInsert();
    EXPECT_THROW(RecordNew("REM-2", {MakeElement("03-03-2025", "Dupont", "1,00", "Gifts")}), wxSQLite3Exception);
    Heal();
    // An equal dump covers every table, so it would also reveal a leftover outside Mouvements.
    EXPECT_EQ(Dump(), before);
}

// Starts from 10,00 + 20,00 + 30,00. The first write raises Dupont to 15,00, drops Martin and adds
// Petit at 5,00: 1500 + 3000 + 500 = 5000 cents. The second drops Petit and lowers Durand to 1,00:
// 1500 + 100 = 1600.
TEST_F(CompositeRecording, AStoredCompositeChangedByAddEditAndDeleteInOneWriteAndOverTwo)
{
    const wxString bank = RecordComposite("REM-3", {MakeElement("03-03-2025", "Dupont", "10,00", "Gifts"),
                                                   MakeElement("04-03-2025", "Martin", "20,00", "Gifts"),
                                                   MakeElement("05-03-2025", "Durand", "30,00", "Gifts")});
    std::vector<Element> stored = composite::ReadElements(db, "REM-3");
    ASSERT_EQ(stored.size(), 3u);

    composite::GroupChanges changes;
    stored[0].amount = "15,00";
    // The new note goes in editedNote, and it is this text that Group reads back from NoteDetail.
    stored[0].editedNote = "corrected";
    stored[0].ledger = "";
    changes.modified = {stored[0]};
    changes.added = {MakeElement("06-03-2025", "Petit", "5,00", "Gifts")};
    // Deletions are given by Ordinal, which only elements read back from the base carry here; that
    // is why the group is read first.
    changes.deleted.Add(stored[1].ordinal);
    composite::GroupContext context = Context("REM-3");
    context.groupCategory = "Grouped Giftss";
    const composite::ApplyResult first = composite::ApplyGroupChanges(&db, &global, context, bank, changes);
    EXPECT_TRUE(first.written);
    EXPECT_EQ(first.totalCents, 5000);
    EXPECT_EQ(Group("REM-3"), (std::vector<std::string>{"Bank|5000|Global|C||0", "Dupont|1500|Detail|C|corrected|0",
                                                        "Durand|3000|Detail|C||0", "Petit|500|Detail|C||0"}));
    ExpectGroupsWhole();

    // A second opening: the stored group as read again, changed again.
    stored = composite::ReadElements(db, "REM-3");
    ASSERT_EQ(stored.size(), 3u);
    composite::GroupChanges second;
    second.deleted.Add(stored[2].ordinal);
    stored[1].amount = "1,00";
    second.modified = {stored[1]};
    EXPECT_EQ(composite::ApplyGroupChanges(&db, &global, context, bank, second).totalCents, 1600);
    EXPECT_EQ(Group("REM-3"), (std::vector<std::string>{"Bank|1600|Global|C||0", "Dupont|1500|Detail|C|corrected|0",
                                                        "Durand|100|Detail|C||0"}));
    ExpectGroupsWhole();

    // A failure in the bank line's update leaves the elements as they were.
    const std::vector<std::string> before = Dump();
    second.added = {MakeElement("06-03-2025", "Roux", "5,00", "Gifts")};
    // Petit was already deleted by the write above, so only Durand's change and the new element
    // Roux are left in the set.
    second.deleted.Clear();
    FailNextUpdate();
    EXPECT_THROW(composite::ApplyGroupChanges(&db, &global, context, bank, second), wxSQLite3Exception);
    Heal();
    EXPECT_EQ(Dump(), before);
}

TEST_F(CompositeRecording, AnOrdinaryRowDetailedBecomesTheBankLineOfItsElements)
{
    // The row starts as a plain deposit of 10000 cents and its ordinal is then passed as the bank
    // line; no second row is made for the group.
    const wxString ordinary = RecordOrdinary("2025-03-15", "Bank", "10000", "REM-4");
    composite::GroupChanges changes;
    changes.added = {MakeElement("03-03-2025", "Dupont", "12,00", "Gifts"),
                     MakeElement("03-03-2025", "Martin", "8,00", "Food")};
    composite::GroupContext context = Context("REM-4");
    EXPECT_EQ(composite::ApplyGroupChanges(&db, &global, context, ordinary, changes).totalCents, 2000);
    // The row's own 100,00 no longer counts: the bank line is its elements.
    EXPECT_EQ(Group("REM-4"), (std::vector<std::string>{"Bank|2000|Global|C||0", "Dupont|1200|Detail|C||0",
                                                        "Martin|800|Detail|C||0"}));
    ExpectGroupsWhole();
}

TEST_F(CompositeRecording, AnEmptiedCompositeLosesBankLineAndElementsTogether)
{
    const wxString bank = RecordComposite("REM-5", {MakeElement("03-03-2025", "Dupont", "10,00", "Gifts"),
                                                   MakeElement("04-03-2025", "Martin", "20,00", "Gifts")});
    // A row with another reference, there to show that deleting REM-5 leaves the rest of the
    // account alone.
    RecordOrdinary("2025-03-16", "Other", "700", "REM-6");

    const std::vector<std::string> before = Dump();
    // Only the bank line's deletion is refused, so the elements could go if the two were not
    // deleted in one transaction. The dump must still show them.
    db.ExecuteUpdate("CREATE TRIGGER fail BEFORE DELETE ON Mouvements WHEN OLD.Nature = 'Global' "
                     "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_THROW(composite::DeleteGroup(db, "Current", "REM-5", bank), wxSQLite3Exception);
    Heal();
    EXPECT_EQ(Dump(), before);

    // The same call succeeds once the trigger is dropped, since the failed attempt left the group
    // whole.
    composite::DeleteGroup(db, "Current", "REM-5", bank);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Mouvements WHERE Note = 'REM-5'"), 0);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Mouvements WHERE Note = 'REM-6'"), 1);
    ExpectGroupsWhole();

    // Deleting every element through the changes deletes the bank line too.
    const wxString other = RecordComposite("REM-7", {MakeElement("03-03-2025", "Dupont", "10,00", "Gifts")});
    composite::GroupChanges changes;
    // REM-7 has a single element, so this one deletion empties the group and the total returned is
    // 0.
    changes.deleted.Add(composite::ReadElements(db, "REM-7")[0].ordinal);
    EXPECT_EQ(composite::ApplyGroupChanges(&db, &global, Context("REM-7"), other, changes).totalCents, 0);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Mouvements WHERE Note = 'REM-7'"), 0);
    ExpectGroupsWhole();
}

TEST_F(CompositeRecording, ElementsKeepTheirNoteLedgerNumberCardAndMulti)
{
    // The apostrophe checks that names are quoted properly on their way into SQL.
    Element withCard = MakeElement("03-03-2025", "O'Neil", "10,00", "0 Cotisation", "his note");
    withCard.card = "007";
    withCard.ledger = "";
    Element multi = MakeElement("03-03-2025", "Dupont", "4,00", "0 Cotisation");
    multi.ledger = "12";
    const wxString bank = RecordComposite("REM-8", {withCard, multi});
    // The card is kept in the payee's row of Tiers with the year in front, while ReadElements
    // gives it back as plain "007".
    EXPECT_EQ(Scalar(db, "SELECT NCarte FROM Tiers WHERE Tier = 'O''Neil'"), "2025-007");
    std::vector<Element> stored = composite::ReadElements(db, "REM-8");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].card, "007");
    EXPECT_EQ(stored[0].note, "his note");
    // An empty ledger number comes back empty, although the column holds 0 for it, as the last
    // check shows.
    EXPECT_EQ(stored[0].ledger, "");
    EXPECT_EQ(stored[1].ledger, "12");

    stored[1].nature = "Multi";
    stored[1].ledger = "";
    composite::GroupChanges changes;
    changes.modified = {stored[1]};
    composite::ApplyGroupChanges(&db, &global, Context("REM-8"), bank, changes);
    // An emptied ledger number is stored as the number 0, never a text.
    EXPECT_EQ(Scalar(db, "SELECT Nature || '/' || typeof(NumGrandLivre) || NumGrandLivre FROM Mouvements "
                         "WHERE Tier = 'Dupont'"),
              "Multi/integer0");
}

TEST(CompositeCategory, FromTheElementsCategories)
{
    struct Case
    {
        std::vector<const char*> categories;
        bool credit;
        const char* expected;
    };
    // Equal categories give "Grouped", the name and an "s". A leading number moves to the front
    // and the blank after it stays, hence the two spaces in "60 Grouped  Achatss". Differing
    // categories fall back to a general name chosen by the credit flag, even when both start with
    // a 6.
    const Case cases[] = {
        {{"Shopping", "Shopping"}, false, "Grouped Shoppings"},
        {{"60 Achats", "60 Achats", "60 Achats"}, false, "60 Grouped  Achatss"},
        {{"0 Cotisation"}, true, "0 Grouped  Cotisations"},
        {{"Home repairs"}, false, "Grouped Home repairss"},
        {{"Shopping", "Food"}, false, "Grouped debits"},
        {{"Shopping", "Food"}, true, "Grouped credits"},
        {{"60 Achats", "6 Frais"}, true, "Grouped credits"},
    };
    for (const Case& c : cases)
    {
        wxArrayString categories;
        for (const char* category : c.categories)
            categories.Add(category);
        // The failure message reads the first category, so each case needs at least one.
        EXPECT_EQ(composite::CompositeCategory(categories, c.credit), c.expected) << c.categories[0];
    }
}

using French = testsupport::FrenchCatalogue;

// A fee recorded in the last month of the fiscal year leaves a pending line dated the day after
// that year ends: 10 August 2025, in a year from September 2024 to August 2025, gives 1 September
// 2025. In November of a calendar year there is none. The French cases expect the same dates.
TEST_F(CompositeRecording, AnAnticipatedFeeIsDatedTheFirstDayOfTheNextFiscalYear)
{
    struct Case
    {
        long startYear, startMonth, endYear, endMonth;
        const char* date;
        bool french;
        const char* expected; // the pending line's date; empty: none
    };
    const Case cases[] = {
        {2025, 1, 2025, 12, "2025-12-10", false, "2026-01-01"},
        {2024, 9, 2025, 8, "2025-08-10", false, "2025-09-01"},
        {2025, 1, 2025, 12, "2025-12-10", true, "2026-01-01"},
        {2024, 9, 2025, 8, "2025-08-10", true, "2025-09-01"},
        {2025, 1, 2025, 12, "2025-11-10", false, ""},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // Lives for one pass of the loop, so a case without French does not inherit the catalogue
        // of the one before.
        std::unique_ptr<French> french;
        if (c.french)
        {
            french = std::make_unique<French>();
            ASSERT_TRUE(french->loaded);
        }
        // The cases share one base, so each needs its own reference to keep its group apart.
        const wxString reference = wxString::Format("FEE-%d", ++n);
        composite::GroupContext context = Context(reference, c.date);
        // Context fills in only the years, both 2025; the months and a fiscal year spanning two
        // calendar years have to be set here.
        context.exercise.startYear = c.startYear;
        context.exercise.startMonth = c.startMonth;
        context.exercise.endYear = c.endYear;
        context.exercise.endMonth = c.endMonth;
        wxArrayString categories;
        categories.Add("0 Cotisation");
        context.groupCategory = composite::CompositeCategory(categories, true);
        // The element's date is the same in every case, so the differing results come from the
        // bank line's date and the fiscal year.
        const std::vector<Element> elements = {MakeElement("10-12-2025", "Dupont", "30,00", "0 Cotisation")};
        const wxString bank = RecordOrdinary(c.date, "Bank", "0", reference);
        composite::GroupChanges changes;
        changes.added = elements;
        composite::ApplyGroupChanges(&db, &global, context, bank, changes);
        // The Ordinal condition leaves out pending lines of earlier cases, which are for Dupont
        // too. group_concat would join a second line to the first, so a duplicate fails the
        // comparison. The pending line carries an amount of 0, not the 30,00 of the element.
        EXPECT_EQ(Scalar(db, "SELECT group_concat(DateOperation || '|' || Tier || '|' || Montant || '|' || DebitCredit) "
                             "FROM MouvementsEnAttente WHERE Tier = 'Dupont' AND Ordinal > " +
                                 bank),
                  c.expected[0] ? wxString(c.expected) + "|Dupont|0|C" : wxString())
            << c.date << (c.french ? " in French" : "");
    }
    ExpectGroupsWhole();
}

} // namespace
