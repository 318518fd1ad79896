// Loading the reference lists of the main window from a year base, with the
// mends it writes there.

#include "harness.h"

#include "database/referencelists.h"
#include "fixture.h"

using namespace startup;

namespace
{

// Each test gets a new year base with empty tables. It inserts its rows, calls Load and then
// compares both the lists in memory and what the load wrote back to the base.
class ReferenceListsTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        // Opening a path that does not exist yet creates the base.
        db.Open(temp.File("Tallora2025.db"));
        Exec(db, yearTables);
    }
    void TearDown() override { db.Close(); }

    // The lists persist between calls, so a second Load shows whether old entries are replaced.
    // The three names select the categories for securities transactions.
    ReferenceListsOutcome Load()
    {
        return LoadReferenceLists(db, lists, {"Investment", "Revenues", "Dividends"});
    }

    wxSQLite3Database db;
    ReferenceLists lists;
};

} // namespace

// The lists are filled beforehand, so emptiness afterwards proves that loading clears them even
// when the tables have no rows.
TEST_F(ReferenceListsTest, EmptyBaseGivesEmptyListsAndWritesNothing)
{
    lists.allAccounts.Add("left from another year");
    lists.tiers.Add("left from another year");
    lists.nbAccounts = 3;
    // SQLite counts the rows changed on this connection since it was opened. An equal count before
    // and after means that no row was inserted, updated or deleted.
    const wxString changesBefore = Scalar(db, "SELECT total_changes()");
    Load();
    EXPECT_EQ(lists.nbAccounts, 0);
    EXPECT_TRUE(lists.allAccounts.IsEmpty());
    EXPECT_TRUE(lists.tiers.IsEmpty());
    EXPECT_TRUE(lists.categoryNames.IsEmpty());
    EXPECT_EQ(Scalar(db, "SELECT total_changes()"), changesBefore);
}

TEST_F(ReferenceListsTest, AccountsAndGroupsInTheirOrders)
{
    // The rows go in out of rank order, so the expected Main, Shares, Savings can only come from
    // sorting by rank, not from the order of insertion.
    Exec(db, "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Savings', 'Savings', 2);"
             "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Main', 'Checking', 0);"
             "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Shares', 'Stocks', 1);"
             "INSERT INTO ComptesCourants (Compte, RANK) VALUES ('Savings', 2);"
             "INSERT INTO ComptesCourants (Compte, RANK) VALUES ('Main', 0);"
             "INSERT INTO ComptesTitres (Compte, Rank) VALUES ('Shares', 1);"
             "INSERT INTO CompositeAccounts VALUES ('Zeta:Main');"
             "INSERT INTO CompositeAccounts VALUES ('Alpha:Savings');"
             "INSERT INTO ComptesConsolides VALUES ('Family:Main');"
             "INSERT INTO ComptesConsolides VALUES ('Both:Savings');"
             "INSERT INTO CompositeCategories VALUES ('Home:Rent');"
             "INSERT INTO CompositeTiers VALUES ('Energy:Edf')");
    Load();
    Load(); // a second load (a change of year) replaces, never appends
    EXPECT_EQ(lists.nbAccounts, 3);
    EXPECT_EQ(Texts(lists.allAccounts), (Strings{"Main", "Shares", "Savings"}));
    EXPECT_EQ(Texts(lists.allAccountsTypes), (Strings{"Checking", "Stocks", "Savings"}));
    EXPECT_EQ(Texts(lists.currentAccounts), (Strings{"Main", "Savings"}));
    EXPECT_EQ(Texts(lists.stockAccounts), (Strings{"Shares"}));
    // groups by name, then the consolidated accounts' rows as stored
    EXPECT_EQ(Texts(lists.accountGroups),
              (Strings{"Alpha:Savings", "Zeta:Main", "Family:Main", "Both:Savings"}));
    // The same consolidated accounts appear here by name, while in accountGroups they keep their
    // stored order.
    EXPECT_EQ(Texts(lists.consolidatedAccounts), (Strings{"Both:Savings", "Family:Main"}));
    EXPECT_EQ(Texts(lists.categoryGroups), (Strings{"Home:Rent"}));
    EXPECT_EQ(Texts(lists.tierGroups), (Strings{"Energy:Edf"}));
}

// A category such as Food:Restaurant needs its main category Food as a row of its own. Car has two
// subcategories but is added once, Home exists already, and Leisure has no subcategory and needs
// nothing.
TEST_F(ReferenceListsTest, MissingMainCategoriesAreAddedOnce)
{
    Exec(db, "INSERT INTO Categories VALUES ('Food:Restaurant', 3);"
             "INSERT INTO Categories VALUES ('Leisure', 2);"
             "INSERT INTO Categories VALUES ('Car:Fuel', 1);"
             "INSERT INTO Categories VALUES ('Car:Insurance', 1);"
             "INSERT INTO Categories VALUES ('Home', 0);"
             "INSERT INTO Categories VALUES ('Home:Rent', 0)");
    const ReferenceListsOutcome outcome = Load();
    // Reported by name, although Food:Restaurant was stored before the Car rows.
    EXPECT_EQ(Texts(outcome.insertedMainCategories), (Strings{"Car", "Food"}));
    EXPECT_EQ(Texts(lists.categoryNames),
              (Strings{"Car", "Car:Fuel", "Car:Insurance", "Food", "Food:Restaurant", "Home",
                       "Home:Rent", "Leisure"}));
    // The added rows get class 0, not the class of their subcategories (3 for Food:Restaurant, 1
    // for Car:Fuel).
    EXPECT_EQ(Rows(db, "SELECT Categorie, ClasseTVA FROM Categories ORDER BY Categorie"),
              (Strings{"Car|0", "Car:Fuel|1", "Car:Insurance|1", "Food|0", "Food:Restaurant|3",
                       "Home|0", "Home:Rent|0", "Leisure|2"}));

    // the base is whole now: a second load writes nothing
    EXPECT_TRUE(Load().insertedMainCategories.IsEmpty());
}

TEST_F(ReferenceListsTest, FailedCategoryInsertIsRolledBackAndLoadingGoesOn)
{
    Exec(db, "INSERT INTO Categories VALUES ('Food:Restaurant', 0);"
             "INSERT INTO Categories VALUES ('Car:Fuel', 0);"
             "INSERT INTO Tiers (Tier) VALUES ('Bakery')");
    // ABORT undoes only the refused statement and leaves an open transaction as it is. Car,
    // inserted just before, goes away only if the loader itself rolls back.
    db.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON Categories WHEN NEW.Categorie = 'Food'"
                     " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const ReferenceListsOutcome outcome = Load();
    EXPECT_TRUE(outcome.categoryInsertFailed);
    // all or nothing: Car, inserted before Food failed, is gone too
    EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM Categories"), "2");
    // The list in memory still offers Car and Food, though the base holds neither, and the third
    // parties are loaded after the failure.
    EXPECT_EQ(Texts(lists.categoryNames), (Strings{"Car", "Car:Fuel", "Food", "Food:Restaurant"}));
    EXPECT_EQ(Texts(lists.tiers), (Strings{"Bakery"}));
    // Autocommit is on again, so no transaction was left open to swallow later writes.
    EXPECT_TRUE(db.GetAutoCommit());
}

// Investment is taken with its subcategories, but from Revenues only Dividends. "Investments"
// merely begins with the same letters and "investment" differs in case, so neither belongs; a
// plain prefix or a case-blind match would let one of them in.
TEST_F(ReferenceListsTest, CategoriesOfSecuritiesTransactions)
{
    Exec(db, "INSERT INTO Categories VALUES ('Investment', 0);"
             "INSERT INTO Categories VALUES ('Investment:Shares', 0);"
             "INSERT INTO Categories VALUES ('Investments', 0);"
             "INSERT INTO Categories VALUES ('Revenues', 0);"
             "INSERT INTO Categories VALUES ('Revenues:Dividends', 0);"
             "INSERT INTO Categories VALUES ('Revenues:Interest', 0);"
             "INSERT INTO Categories VALUES ('investment', 0)");
    Load();
    EXPECT_EQ(Texts(lists.mainCategoryNames),
              (Strings{"Investment", "Investment:Shares", "Revenues:Dividends"}));
}

// Words get a capital, also after an apostrophe, while "de" stays small. Transactions refer to a
// third party by its name as text, so a rename has to reach Mouvements, MouvementsEnAttente and
// MouvementsType too, or their rows would point to a name that no longer exists.
TEST_F(ReferenceListsTest, ThirdPartiesTakeTheirNormalNameEverywhere)
{
    Exec(db, "INSERT INTO Tiers (Tier) VALUES ('JEAN DUPONT');"
             "INSERT INTO Tiers (Tier) VALUES ('l''eau de paris');"
             "INSERT INTO Tiers (Tier) VALUES ('tiers mouvements');"
             "INSERT INTO Tiers (Tier) VALUES ('Bakery');"
             "INSERT INTO Mouvements (Ordinal, Tier) VALUES (1, 'JEAN DUPONT');"
             "INSERT INTO Mouvements (Ordinal, Tier) VALUES (2, 'l''eau de paris');"
             "INSERT INTO Mouvements (Ordinal, Tier) VALUES (3, 'tiers mouvements');"
             "INSERT INTO Mouvements (Ordinal, Tier) VALUES (4, 'Bakery');"
             "INSERT INTO MouvementsEnAttente (Ordinal, Tier) VALUES (5, 'l''eau de paris');"
             "INSERT INTO MouvementsType (Tier, Instrument) VALUES ('tiers mouvements', 'Check')");
    const ReferenceListsOutcome outcome = Load();
    // Three of the four: Bakery has its normal form already and is not counted.
    EXPECT_EQ(outcome.renamedTiers.GetCount(), 3u);
    EXPECT_EQ(Texts(lists.tiers),
              (Strings{"Bakery", "Jean Dupont", "L'Eau de Paris", "Tiers Mouvements"}));
    EXPECT_EQ(Rows(db, "SELECT Tier FROM Tiers ORDER BY Tier"),
              (Strings{"Bakery", "Jean Dupont", "L'Eau de Paris", "Tiers Mouvements"}));
    EXPECT_EQ(Rows(db, "SELECT Tier FROM Mouvements ORDER BY Ordinal"),
              (Strings{"Jean Dupont", "L'Eau de Paris", "Tiers Mouvements", "Bakery"}));
    EXPECT_EQ(Scalar(db, "SELECT Tier FROM MouvementsEnAttente"), "L'Eau de Paris");
    EXPECT_EQ(Scalar(db, "SELECT Tier FROM MouvementsType"), "Tiers Mouvements");
}

// "EDF" would become "Edf", which is already a third party: the two are
// merged instead of failing on the unique name at every start.
TEST_F(ReferenceListsTest, ClashWithAnExistingNormalNameMergesTheTwo)
{
    // Each of the two rows holds a detail the other lacks: Edf the card number, EDF the note. The
    // merged row must keep both. NCarte is declared INT, but SQLite stores "2024-7" as text
    // because it is no number.
    Exec(db, "INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ('Edf', '', '2024-7');"
             "INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ('EDF', 'contract 12', '');"
             "INSERT INTO Mouvements (Ordinal, Tier) VALUES (1, 'EDF');"
             "INSERT INTO Mouvements (Ordinal, Tier) VALUES (2, 'Edf');"
             "INSERT INTO MouvementsEnAttente (Ordinal, Tier) VALUES (3, 'EDF');"
             "INSERT INTO MouvementsType VALUES ('EDF', 'Direct debit', 'Energy', 'B1');"
             "INSERT INTO MouvementsType VALUES ('Edf', 'Check', 'Home:Energy', 'B2')");
    ReferenceListsOutcome outcome;
    ASSERT_NO_THROW(outcome = Load());
    // The name that disappeared is reported, not the one that stays.
    EXPECT_EQ(Texts(outcome.mergedTiers), (Strings{"EDF"}));
    EXPECT_EQ(Texts(lists.tiers), (Strings{"Edf"}));
    EXPECT_EQ(Rows(db, "SELECT Tier, InfoDivers, NCarte FROM Tiers"),
              (Strings{"Edf|contract 12|2024-7"}));
    // UNION ALL keeps duplicates, so all three transactions are seen; a plain UNION would collapse
    // them into a single row.
    EXPECT_EQ(Rows(db, "SELECT Tier FROM Mouvements UNION ALL SELECT Tier FROM MouvementsEnAttente"),
              (Strings{"Edf", "Edf", "Edf"}));
    // one set of defaults stays: the normal name's own
    EXPECT_EQ(Rows(db, "SELECT * FROM MouvementsType"), (Strings{"Edf|Check|Home:Energy|B2"}));

    // and the next start loads quietly
    outcome = Load();
    // The merge is stored in the base, so the second load finds nothing left to merge or rename.
    EXPECT_TRUE(outcome.mergedTiers.IsEmpty());
    EXPECT_TRUE(outcome.renamedTiers.IsEmpty());
}

// One rename fails partway through its tables while another succeeds. BAKERY must stay as stored
// everywhere, and shop must still become Shop, so a failure undoes its own rename only.
TEST_F(ReferenceListsTest, FailedRenameKeepsTheStoredName)
{
    Exec(db, "INSERT INTO Tiers (Tier) VALUES ('BAKERY');"
             "INSERT INTO Tiers (Tier) VALUES ('shop');"
             "INSERT INTO Mouvements (Ordinal, Tier) VALUES (1, 'BAKERY');"
             "INSERT INTO MouvementsEnAttente (Ordinal, Tier) VALUES (2, 'BAKERY')");
    // The refusal comes from the pending transactions, a different table from Tiers, so the test
    // covers a rename that touches several tables and fails in one of them.
    db.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON MouvementsEnAttente"
                     " WHEN OLD.Tier = 'BAKERY' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ReferenceListsOutcome outcome;
    ASSERT_NO_THROW(outcome = Load());
    EXPECT_EQ(Texts(outcome.unchangedTiers), (Strings{"BAKERY"}));
    // The list shows the name the base really holds; showing "Bakery" would match no stored row.
    EXPECT_EQ(Texts(lists.tiers), (Strings{"BAKERY", "Shop"}));
    // rolled back as a whole: Tiers and Mouvements still say BAKERY
    EXPECT_EQ(Rows(db, "SELECT Tier FROM Tiers ORDER BY Tier"), (Strings{"BAKERY", "Shop"}));
    EXPECT_EQ(Scalar(db, "SELECT Tier FROM Mouvements"), "BAKERY");
    EXPECT_TRUE(db.GetAutoCommit());
}
