// The groups manager's edits in each of its modes.

#include "fixture.h"

#include "accounts/group_edits.h"
#include "accounts/group_rows.h"

using namespace accounts;
using accountstest::BaseTest;
using Strings = std::vector<std::string>;

// Runs the group functions on the fixture's database and compares two results after each edit: the
// rows in the group tables and the caller's in-memory lists. A group is stored as a heading row
// "Home" and one row "Home:A" per member, so membership, loading and deletion rest on how a row's
// text is split. Lists() bundles pointers to the lists an edit must keep in step. A consolidated
// group is also an account, so its edits reach TousLesComptes and the account lists as well.
// Forced SQL failures then show that table and list stay as they were.
TEST(GroupRows, MembershipIsByExactName)
{
    EXPECT_TRUE(BelongsToGroup("Home", "Home"));
    EXPECT_TRUE(BelongsToGroup("Home:A", "Home"));
    // "Home 2" starts with "Home", but a space follows instead of a colon or the end, so a plain
    // prefix comparison would wrongly accept it.
    EXPECT_FALSE(BelongsToGroup("Home 2", "Home"));
    EXPECT_FALSE(BelongsToGroup("Home 2:B", "Home"));
    EXPECT_FALSE(BelongsToGroup("Homework:C", "Home"));
    // The colon is the separator; the dot belongs to the member and stays in it.
    EXPECT_EQ(MemberOfRow("Food:Main.Sub"), "Main.Sub");
    EXPECT_EQ(GroupOfRow("Food:Main.Sub"), "Food");
}

namespace
{

class Groups : public BaseTest
{
protected:
    // Hands out pointers to the fixture's own lists, so an edit changes what the test then reads
    // from all, types and accountGroups. The groups list belongs to the calling test and must
    // outlive the call.
    GroupLists Lists(wxArrayString* groups)
    {
        GroupLists lists;
        lists.groups = groups;
        lists.all = &all;
        lists.types = &types;
        lists.accountGroups = &accountGroups;
        return lists;
    }
};

struct ModeCase
{
    int mode;
    const char* table;
    const char* column;
    const char* member;
};

} // namespace

// Add, transfer and delete write the mode's own table and keep the group list
// in step; a name is written with only its first letter in capitals.
TEST_F(Groups, EditsInEveryMode)
{
    // One row per mode. The apostrophe in "O'Neil", like the one in the group's name, must come
    // through the SQL unharmed.
    const ModeCase cases[] = {
        {GroupCategories, "CompositeCategories", "CompositeCategorie", "Food.Market"},
        {GroupThirdParties, "CompositeTiers", "CompositeTier", "O'Neil"},
        {GroupAccounts, "CompositeAccounts", "CompositeAccount", "Main"},
        {GroupConsolidated, "ComptesConsolides", "CompteConsolide", "Main"},
    };
    AddCurrent("Main");
    for (const ModeCase& c : cases)
    {
        SCOPED_TRACE(c.table);
        // Reloaded in each round, so the lists start from what the previous mode left in the base.
        LoadLists();
        wxArrayString groups;
        const wxString select = wxString("SELECT ") + c.column + " FROM " + c.table + " ORDER BY 1";

        // GroupNameForm turns "KID'S THINGS" into "Kid's things". The lower-case spelling below
        // takes the same form, so the second add meets the first one's row.
        EXPECT_EQ(AddGroup(&year, c.mode, GroupNameForm("KID'S THINGS"), "EUR", Lists(&groups)),
                  AddGroupOutcome::Added);
        EXPECT_EQ(AddGroup(&year, c.mode, GroupNameForm("kid's things"), "EUR", Lists(&groups)),
                  AddGroupOutcome::GroupExists);
        wxArrayString existing;
        // The result holds the members really added: one here, none when the call is repeated. The
        // repeated member goes to existing instead, which ends up holding it once.
        EXPECT_EQ(AddMembers(&year, c.mode, "Kid's things", wxSplit(c.member, ','), Lists(&groups), &existing).size(),
                  1u);
        EXPECT_EQ(AddMembers(&year, c.mode, "Kid's things", wxSplit(c.member, ','), Lists(&groups), &existing).size(),
                  0u);
        EXPECT_EQ(existing, wxSplit(c.member, ','));
        // The heading is a prefix of its member row, so ORDER BY 1 returns it first.
        const Strings written{"Kid's things", ("Kid's things:" + wxString(c.member)).utf8_string()};
        EXPECT_EQ(Rows(select), written);
        EXPECT_EQ(groups, wxSplit(wxString("Kid's things,Kid's things:") + c.member, ','));

        // groups is both the set of rows to delete and, through Lists, the list to be emptied, so
        // the call has to get through its names while that list shrinks.
        DeleteGroupRows(&year, c.mode, groups, Lists(&groups));
        EXPECT_TRUE(Rows(select).empty());
        EXPECT_TRUE(groups.empty());
    }
}

TEST_F(Groups, ConsolidatedAccountIsAnAccount)
{
    AddCurrent("Main");
    AddCurrent("Other");
    LoadLists();
    wxArrayString groups;

    EXPECT_EQ(AddGroup(&year, GroupConsolidated, "Family", "EUR", Lists(&groups)), AddGroupOutcome::Added);
    // Rank 2 because Main and Other hold ranks 0 and 1; Rows joins the columns of a row with a
    // bar.
    EXPECT_EQ(Rows("SELECT Type, Rank, Currency FROM TousLesComptes WHERE Compte='Family'"),
              Strings{"Consolidation|2|EUR"});
    // all and types run in parallel: the entry at one index names the account, the entry at the
    // same index in the other gives its type.
    EXPECT_EQ(all, wxSplit("Main,Other,Family", ','));
    EXPECT_EQ(types, wxSplit("Checking,Checking,Consolidation", ','));

    // Its name may not be one of another account: its deletion would take
    // that account's row with it.
    EXPECT_EQ(AddGroup(&year, GroupConsolidated, "Main", "EUR", Lists(&groups)), AddGroupOutcome::AccountExists);
    // A colon in the name would make it read as member "b" of group "A".
    EXPECT_EQ(AddGroup(&year, GroupConsolidated, "A:b", "EUR", Lists(&groups)), AddGroupOutcome::BadName);
    // Only Family's heading is there, so neither refused add wrote a row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComptesConsolides"), 1);

    // The list of members already present is optional, hence the null pointer.
    AddMembers(&year, GroupConsolidated, "Family", wxSplit("Main", ','), Lists(&groups), nullptr);
    EXPECT_EQ(accountGroups, wxSplit("Family,Family:Main", ','));
    // Deleting the heading row also removes the account: its row in TousLesComptes and its entries
    // in all and types go, while Main, a mere member, stays an account.
    DeleteGroupRows(&year, GroupConsolidated, wxSplit("Family:Main,Family", ','), Lists(&groups));
    EXPECT_EQ(Rows("SELECT Compte FROM TousLesComptes ORDER BY Rank"), (Strings{"Main", "Other"}));
    EXPECT_EQ(all, wxSplit("Main,Other", ','));
    EXPECT_EQ(types, wxSplit("Checking,Checking", ','));
    EXPECT_TRUE(accountGroups.empty());
}

TEST_F(Groups, ConsolidatedAccountOverTwoCurrencies)
{
    AddCurrent("Euro 1", "Checking", "EUR");
    AddCurrent("Euro 2", "Checking", "EUR");
    AddCurrent("Dollar", "Checking", "USD");
    AddCurrent("Euro savings", "Savings", "EUR");
    LoadLists();
    wxArrayString groups;

    // Two checking accounts in EUR give the currency once.
    EXPECT_EQ(CheckingCurrencies(&year), wxSplit("EUR,USD", ','));
    // "Euro savings" is in EUR too but is left out, since its type is not Checking.
    EXPECT_EQ(CheckingAccountsOfCurrency(&year, "EUR"), wxSplit("Euro 1,Euro 2", ','));
    EXPECT_EQ(CheckingAccountsOfCurrency(&year, "USD"), wxSplit("Dollar", ','));

    AddGroup(&year, GroupConsolidated, "Euros", "EUR", Lists(&groups));
    // Empty although the group was created with EUR: the currency comes from the members, and
    // there are none yet. The account's own row does carry EUR, as the last check shows.
    EXPECT_EQ(ConsolidatedCurrency(&year, "Euros"), "");
    AddMembers(&year, GroupConsolidated, "Euros", wxSplit("Euro 1,Euro 2", ','), Lists(&groups), nullptr);
    EXPECT_EQ(ConsolidatedCurrency(&year, "Euros"), "EUR");
    EXPECT_EQ(AccountCurrency(&year, "Dollar"), "USD");
    EXPECT_EQ(Scalar("SELECT Currency FROM TousLesComptes WHERE Compte='Euros'"), "EUR");
}

TEST_F(Groups, HomeIsNotHome2)
{
    Exec("INSERT INTO CompositeAccounts VALUES ('Home');"
         "INSERT INTO CompositeAccounts VALUES ('Home:A');"
         "INSERT INTO CompositeAccounts VALUES ('Home 2');"
         "INSERT INTO CompositeAccounts VALUES ('Home 2:B')");

    // A match on the start of the text would return all four rows here.
    EXPECT_EQ(LoadGroupRows(&year, GroupAccounts, "Home"), wxSplit("Home,Home:A", ','));
    EXPECT_EQ(LoadGroupRows(&year, GroupAccounts, "Home 2"), wxSplit("Home 2,Home 2:B", ','));
    // Without a group name the rows of every group are loaded.
    EXPECT_EQ(LoadGroupRows(&year, GroupAccounts).size(), 4u);
}

// A row already in the table but missing from the caller's list is reported
// as existing and not written twice; a failing write changes nothing.
TEST_F(Groups, FailedEditsLeaveListAndBaseInAgreement)
{
    Exec("INSERT INTO CompositeTiers VALUES ('Shops')");
    wxArrayString groups;
    // groups is empty at this point, so the answer can only come from the table.
    EXPECT_EQ(AddGroup(&year, GroupThirdParties, "Shops", "", Lists(&groups)), AddGroupOutcome::GroupExists);

    groups.Add("Shops");
    // The trigger refuses Zed and lets Ann through. Ann must still be missing afterwards, which
    // requires both inserts to stand or fall together.
    ForceFailure("BEFORE INSERT ON CompositeTiers WHEN NEW.CompositeTier='Shops:Zed'");
    EXPECT_THROW(AddMembers(&year, GroupThirdParties, "Shops", wxSplit("Ann,Zed", ','), Lists(&groups), nullptr),
                 wxSQLite3Exception);
    EXPECT_EQ(Rows("SELECT CompositeTier FROM CompositeTiers"), Strings{"Shops"});
    EXPECT_EQ(groups, wxSplit("Shops", ','));

    // The trigger has to go before the same two members can be added for real.
    DropFailure();
    AddMembers(&year, GroupThirdParties, "Shops", wxSplit("Ann,Zed", ','), Lists(&groups), nullptr);
    // Here the refusal hits the heading, named last, so the two member rows must survive with it:
    // three rows in all.
    ForceFailure("BEFORE DELETE ON CompositeTiers WHEN OLD.CompositeTier='Shops'");
    EXPECT_THROW(DeleteGroupRows(&year, GroupThirdParties, wxSplit("Shops:Ann,Shops:Zed,Shops", ','), Lists(&groups)),
                 wxSQLite3Exception);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CompositeTiers"), 3);
    EXPECT_EQ(groups, wxSplit("Shops,Shops:Ann,Shops:Zed", ','));
}
