// The rules behind the category manager over a real year file: additions
// with the leaf rule, the usage test and deletions, the batch rewrite.

#include "fixture.h"

#include "categories/category_edits.h"

using namespace cattest;
using categories::AddOutcome;

namespace
{

class Edits : public YearTest
{
protected:
    // A year holding transactions, pending rows, defaults and budgets.
    void Fill()
    {
        Add({"Food", "Home", "Leisure"});
        // Food gets the sense 'C' so that a sense taken over from the main category can be told
        // from the 'D' a new main category receives.
        Exec(year, "UPDATE Budget SET DebitCredit='C' WHERE Categorie='Food' AND Compte=''");
        // A second Food row, for one account and with the other sense: sub-categories must follow
        // the row without account.
        Exec(year, "INSERT INTO Budget (Categorie,Montant,DebitCredit,Compte) VALUES ('Food',300,'D','Main')");
        AddMovement(year, 1, "Food");
        AddMovement(year, 2, "Home");
        AddMovement(year, 3, "Food", "D", 500, "", "MouvementsEnAttente");
        AddDefaults(year, "Baker", "Food");
        AddDefaults(year, "Landlord", "Home");
    }
};

} // namespace

TEST_F(Edits, Additions)
{
    Fill();
    struct Case
    {
        const char* what;
        const char* main;
        const char* typed;
        AddOutcome outcome;
        const char* path;
        bool leafRule;
    };
    // The cases build on each other through the same year and list: "Cake" is a second
    // sub-category only because "bread" came first, and "bREAD" is a duplicate for the same
    // reason. Keep their order. leafRule expects the first sub-category to bring along a leaf
    // named like its main category, such as Food:Food. The path is compared only for additions.
    const Case cases[] = {
        {"a main category", "", "new york", AddOutcome::Added, "New york", false},
        {"a first sub-category", "Food", "bread", AddOutcome::Added, "Food:Bread", true},
        {"a second one", "Food", "Cake", AddOutcome::Added, "Food:Cake", false},
        {"an apostrophe", "", "kid's", AddOutcome::Added, "Kid's", false},
        {"a duplicate typed in another case", "", "FOOD", AddOutcome::Exists, "Food", false},
        {"a duplicate sub-category", "Food", "bREAD", AddOutcome::Exists, "Food:Bread", false},
        {"the leaf made by hand", "Home", "home", AddOutcome::Added, "Home:Home", true},
        {"a third level", "", "Food:Bread:Rye", AddOutcome::BadName, "", false},
        {"a colon under a main category", "Home", "Rent:Flat", AddOutcome::BadName, "", false},
        {"only blanks", "", "  ", AddOutcome::BadName, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Lines before = Query("SELECT * FROM Categories ORDER BY 1");
        const auto result = categories::AddCategory(&year, c.main, c.typed, list);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.leafRule, c.leafRule);
        if (c.outcome != AddOutcome::Added)
        {
            // A refused name must leave the table as it was.
            EXPECT_EQ(Query("SELECT * FROM Categories ORDER BY 1"), before);
            continue;
        }
        EXPECT_EQ(result.path, c.path);
        // The next case is judged against this list, so it has to follow the table. For "home"
        // under Home the leaf and the new path are both Home:Home; the Index test keeps it from
        // being entered twice.
        if (result.leafRule)
            list.Add(wxString(c.main) + ":" + c.main);
        if (list.Index(result.path) == wxNOT_FOUND)
            list.Add(result.path);
        list.Sort();
    }
    // Food:Food was typed by no case: it is the leaf that came with Food:Bread. Names beginning
    // with Account are left out, as the cases do not add them.
    EXPECT_EQ(Query("SELECT Categorie, ClasseTVA FROM Categories WHERE Categorie NOT LIKE 'Account%' ORDER BY 1"),
              (Lines{"Food|0", "Food:Bread|0", "Food:Cake|0", "Food:Food|0", "Home|0", "Home:Home|0", "Kid's|0",
                     "Leisure|0", "New york|0"}));
    // Sense rows: 'D' for a main category, the main category's for a sub-category.
    EXPECT_EQ(Query("SELECT Categorie, Montant, DebitCredit, Compte FROM Budget ORDER BY Categorie, Compte"),
              (Lines{"Food|0|C|", "Food|300|D|Main", "Food:Bread|0|C|", "Food:Cake|0|C|", "Food:Food|0|C|",
                     "Home|0|D|", "Home:Home|0|D|", "Kid's|0|D|", "Leisure|0|D|", "New york|0|D|"}));
    // The first sub-category re-filed the year's rows of the main category;
    // pending rows stay.
    EXPECT_EQ(Query("SELECT Ordinal, Categorie FROM Mouvements ORDER BY 1"), (Lines{"1|Food:Food", "2|Home:Home"}));
    EXPECT_EQ(Query("SELECT Categorie FROM MouvementsEnAttente"), (Lines{"Food"}));
    // The defaults were re-filed with the movements: "Baker" went from Food to Food:Food.
    EXPECT_EQ(Query("SELECT Tier, Categorie FROM MouvementsType ORDER BY 1"),
              (Lines{"Baker|Food:Food", "Landlord|Home:Home"}));
}

TEST_F(Edits, SubCategoryOfAMainCategoryWithoutSense)
{
    Add({"Gifts"});
    // Removes the row from which the sub-categories would take their sense.
    Exec(year, "DELETE FROM Budget");
    Add({"Gifts:Toys"});
    // The sense stays empty instead of falling back to 'D', and no row is made for Gifts itself.
    EXPECT_EQ(Query("SELECT Categorie, DebitCredit FROM Budget ORDER BY 1"), (Lines{"Gifts:Gifts|", "Gifts:Toys|"}));
}

TEST_F(Edits, FailedAdditionWritesNothing)
{
    Fill();
    // The trigger makes SQLite refuse the sense row of Food:Bread, so the addition fails partway.
    year.ExecuteUpdate("CREATE TRIGGER trap BEFORE INSERT ON Budget WHEN NEW.Categorie='Food:Bread' "
                       "BEGIN SELECT RAISE(ABORT,'x'); END");
    const Lines before = Query("SELECT * FROM Categories ORDER BY 1");
    EXPECT_THROW(categories::AddCategory(&year, "Food", "Bread", list), wxSQLite3Exception);
    // All of it must be undone: neither Food:Bread nor the leaf Food:Food is left, and the
    // movement is still filed under Food.
    EXPECT_EQ(Query("SELECT * FROM Categories ORDER BY 1"), before);
    EXPECT_EQ(Query("SELECT Categorie FROM Mouvements WHERE Ordinal=1"), (Lines{"Food"}));
}

TEST_F(Edits, Suggestion)
{
    Add({"Car", "Food"});
    wxString main, rest;
    // The main category is matched whatever the case, and the remainder gets a capital: "food
    // MARKET" gives Food and Market. Where nothing follows the name, or no main category begins
    // the text, there is no suggestion.
    ASSERT_TRUE(categories::SuggestAttachment(list, "food MARKET", &main, &rest));
    EXPECT_EQ(main, "Food");
    EXPECT_EQ(rest, "Market");
    EXPECT_FALSE(categories::SuggestAttachment(list, "FOOD ", &main, &rest));
    EXPECT_FALSE(categories::SuggestAttachment(list, "Leisure", &main, &rest));
}

TEST_F(Edits, UsageTestIgnoresCaseAndTakesEveryPathBeginningWithAMainName)
{
    Add({"Car", "Car 2", "Carpet", "Car:Fuel", "Food", "Food:Bread", "100%"});
    struct Case
    {
        const char* used;
        const char* deleted;
        bool inUse;
    };
    // For a main category every path that begins with its name counts, so "Carpet" keeps "Car"
    // from being free. For a sub-category the whole path must agree apart from case: "Food:bread"
    // does, "Food:Breads" does not. "100%" checks that the percent sign is taken as a character
    // and not as a LIKE wildcard, which would match "1000".
    const Case cases[] = {
        {"Carpet", "Car", true},       {"Car 2", "Car", true},         {"Car:Fuel", "Car", true},
        {"car:fuel", "Car:Fuel", true}, {"Food:bread", "Food:Bread", true}, {"Food:Breads", "Food:Bread", false},
        {"Food", "Food:Bread", false}, {"1000", "100%", false},         {"Carpet", "Car 2", false},
    };
    long ordinal = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.used) + " / " + c.deleted);
        // Leaves a single movement per case, so that the answer can come from that one alone.
        Exec(year, "DELETE FROM Mouvements");
        AddMovement(year, ordinal++, c.used);
        EXPECT_EQ(categories::CategoryInUse(&year, c.deleted), c.inUse);
    }
    // Pending rows and other years do not count.
    Exec(year, "DELETE FROM Mouvements");
    AddMovement(year, ordinal++, "Food:Bread", "D", 10, "", "MouvementsEnAttente");
    EXPECT_FALSE(categories::CategoryInUse(&year, "Food:Bread"));
}

TEST_F(Edits, DeletionOfAMainCategoryWithItsChildren)
{
    Add({"Food", "Food:Bread", "Leisure"});
    // A budget for one account; it has to go along with the general row of the category.
    Exec(year, "INSERT INTO Budget (Categorie,Montant,DebitCredit,Compte) VALUES ('Food:Bread',40,'D','Main')");
    AddDefaults(year, "Baker", "Food:Bread");
    AddDefaults(year, "Grocer", "Food");
    AddDefaults(year, "Cinema", "Leisure");
    AddMovement(year, 1, "Food:Bread", "D", 10, "", "MouvementsEnAttente");
    const wxArrayString children = categories::ChildrenOf(list, "Food");
    // Food:Food was not asked for in Add above; it came with the first sub-category.
    EXPECT_EQ(children, wxSplit("Food:Bread,Food:Food", ','));
    const wxArrayString deleted = categories::DeleteCategory(&year, "Food", children);
    // The children come first and the main category last.
    EXPECT_EQ(deleted, wxSplit("Food:Bread,Food:Food,Food", ','));
    EXPECT_EQ(Query("SELECT Categorie FROM Categories WHERE Categorie LIKE 'F%'"), Lines{});
    EXPECT_EQ(Query("SELECT Categorie FROM Budget ORDER BY 1"), (Lines{"Leisure"}));
    // No default names a category that is gone.
    EXPECT_EQ(Query("SELECT Tier FROM MouvementsType"), (Lines{"Cinema"}));
    // Pending rows keep the name of the deleted category.
    EXPECT_EQ(Query("SELECT Categorie FROM MouvementsEnAttente"), (Lines{"Food:Bread"}));
}

TEST_F(Edits, ListAfterRenamesAndMoves)
{
    wxArrayString paths = wxSplit("Car,Car 2,Car:Fuel,Carpool,Carpool:Van,Food,Food:Bread,Home", ',');
    // Takes "Car" and what follows "Car:", and sorts the list again. "Car 2", "Carpool" and
    // "Carpool:Van" share only the letters and stay.
    categories::RenameInList(paths, "Car", "Auto");
    EXPECT_EQ(paths, wxSplit("Auto,Auto:Fuel,Car 2,Carpool,Carpool:Van,Food,Food:Bread,Home", ','));
    // Moves one sub-category under another main category; Food itself stays although it has no
    // sub-category left.
    categories::RenameInList(paths, "Food:Bread", "Home:Bread");
    EXPECT_EQ(paths, wxSplit("Auto,Auto:Fuel,Car 2,Carpool,Carpool:Van,Food,Home,Home:Bread", ','));

    // The picker's list: each main category once, neither the own one nor
    // the transfer category, in either language it may be stored in.
    const wxArrayString list =
        wxSplit(wxString::FromUTF8("Account to account transfer,Car,Car 2,Car:Fuel,Food,Food:Bread,Home,"
                                   "Virement de compte à compte"),
                ',');
    EXPECT_EQ(categories::MoveTargets(list, "Food"), wxSplit("Car,Car 2,Home", ','));
    // With no other main category there is nowhere to move to, and the list is empty.
    EXPECT_EQ(categories::MoveTargets(wxSplit("Food,Food:Bread", ','), "Food"), wxArrayString());
}

TEST_F(Edits, BatchRewrite)
{
    Add({"Food", "Home"});
    // Marks the row of Home: the 2 still there after the rewrite shows that a kept category is not
    // deleted and inserted again.
    Exec(year, "UPDATE Categories SET ClasseTVA=2 WHERE Categorie='Home'");
    wxArrayString current = wxSplit("Food,Home", ',');
    wxArrayString wanted = wxSplit("Home,Food:Bread,Food", ',');
    categories::ProcessCategoriesUpdate(&year, wanted, current);
    // The wanted list comes back sorted, while the current one gets its additions at the end. The
    // leaf rule does not apply here: Food:Bread arrives without Food:Food.
    EXPECT_EQ(wanted, wxSplit("Food,Food:Bread,Home", ','));
    EXPECT_EQ(current, wxSplit("Food,Home,Food:Bread", ','));
    EXPECT_EQ(Query("SELECT Categorie, ClasseTVA FROM Categories WHERE Categorie NOT LIKE 'Account%' ORDER BY 1"),
              (Lines{"Food|0", "Food:Bread|0", "Home|2"}));

    // A main category stays while its sub-categories do.
    wanted = wxSplit("Food:Bread", ',');
    // Home has no sub-categories and is not wanted, so it goes; Food is not wanted either, but
    // Food:Bread holds it.
    categories::ProcessCategoriesUpdate(&year, wanted, current);
    EXPECT_EQ(current, wxSplit("Food,Food:Bread", ','));

    // A failure leaves table and list as they were.
    year.ExecuteUpdate("CREATE TRIGGER trap BEFORE DELETE ON Categories BEGIN SELECT RAISE(ABORT,'x'); END");
    const Lines before = Query("SELECT * FROM Categories ORDER BY 1");
    // Calls for an insertion and for deletions, the latter stopped by the trigger. Gifts must
    // therefore be found neither in the table nor in the list afterwards.
    wanted = wxSplit("Gifts", ',');
    EXPECT_THROW(categories::ProcessCategoriesUpdate(&year, wanted, current), wxSQLite3Exception);
    EXPECT_EQ(current, wxSplit("Food,Food:Bread", ','));
    EXPECT_EQ(Query("SELECT * FROM Categories ORDER BY 1"), before);
}
