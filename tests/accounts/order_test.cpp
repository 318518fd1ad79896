// The account list's writes: the order of the accounts and their deletion.

#include "fixture.h"

#include "accounts/account_order.h"

using namespace accounts;
using accountstest::BaseTest;
using Strings = std::vector<std::string>;

using AccountList = BaseTest;

// The rank is an account's place in the whole list, counted from 0, and it is the same number in
// the table of its own kind. Shares is the only securities account, yet its rank there is 3 and
// not 0. The two lists passed by pointer are rewritten in the same order, so that a name and its
// type stay at the same index.
TEST_F(AccountList, AppliedOrderRanksEveryTable)
{
    AddCurrent("Main");
    AddStocks("Shares", "Main");
    AddCurrent("L'Epargne", "Savings");
    // The consolidated account has no row in ComptesCourants or ComptesTitres, so its rank is held
    // in TousLesComptes alone.
    Exec("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('All', 'Consolidation', 3)");
    LoadLists();

    ApplyAccountOrder(&year, wxSplit("All,L'Epargne,Main,Shares", ','), &all, &types);

    EXPECT_EQ(Rows("SELECT Compte, Rank FROM TousLesComptes ORDER BY Rank"),
              (Strings{"All|0", "L'Epargne|1", "Main|2", "Shares|3"}));
    // L'Epargne carries an apostrophe, so a name pasted unescaped into the SQL text would break
    // the statement.
    EXPECT_EQ(Rows("SELECT Compte, RANK FROM ComptesCourants ORDER BY RANK"), (Strings{"L'Epargne|1", "Main|2"}));
    EXPECT_EQ(Rows("SELECT Compte, Rank FROM ComptesTitres"), Strings{"Shares|3"});
    EXPECT_EQ(all, wxSplit("All,L'Epargne,Main,Shares", ','));
    EXPECT_EQ(types, wxSplit("Consolidation,Savings,Checking,Stocks", ','));
}

// Swapping two accounts has to change both ranks. The trigger stops only the row of Main, which
// comes second in the new order, so a rank already written for Other has to be undone as well.
TEST_F(AccountList, FailedApplyStoresNoRankAndKeepsTheLists)
{
    AddCurrent("Main");
    AddCurrent("Other");
    LoadLists();
    ForceFailure("BEFORE UPDATE ON TousLesComptes WHEN NEW.Compte='Main'");
    const Strings before = Snapshot();

    EXPECT_THROW(ApplyAccountOrder(&year, wxSplit("Other,Main", ','), &all, &types), wxSQLite3Exception);

    EXPECT_EQ(Snapshot(), before);
    // The lists may change only once the base has accepted the whole order. Otherwise the screen
    // would show an order that the next load does not find.
    EXPECT_EQ(all, wxSplit("Main,Other", ','));
    EXPECT_EQ(types, wxSplit("Checking,Checking", ','));
}

// Other starts at rank 2 and drops by one with each deletion, to 1 and then to 0. Both deletions
// run on the same lists, so the second depends on what the first left in them.
TEST_F(AccountList, DeletedAccountLeavesRanksWithoutGaps)
{
    AddCurrent("First");
    // Shares is tied to Other and not to First. Tied to First, it would make the first deletion
    // end in AssociatedWithSecurities.
    AddStocks("Shares", "Other");
    AddCurrent("Other", "Loan");
    LoadLists();

    EXPECT_EQ(DeleteAccount(&year, "First", Lists()), DeleteOutcome::Deleted);
    EXPECT_EQ(DeleteAccount(&year, "Shares", Lists()), DeleteOutcome::Deleted);

    EXPECT_EQ(Rows("SELECT Compte, Rank FROM TousLesComptes"), Strings{"Other|0"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComptesCourants WHERE Compte='First'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComptesTitres"), 0);
    EXPECT_EQ(all, wxSplit("Other", ','));
    EXPECT_EQ(types, wxSplit("Loan", ','));
    EXPECT_EQ(current, wxSplit("Other", ','));
    EXPECT_TRUE(stocks.empty());
}

// Each account is held by a different thing: a booked row, a trade, a securities account that
// names it, or a pending row. A refusal must leave base and lists alone.
TEST_F(AccountList, AccountsInUseAreNotDeleted)
{
    AddCurrent("Booked");
    AddCurrent("Cash");
    // Cash has no movement of its own. Only this association keeps it from being deleted.
    AddStocks("Traded", "Cash");
    AddCurrent("Pending");
    AddMovement(1, "Booked", "2025-01-10", "Check", "D", 100);
    AddMovement(2, "Pending", "2026-01-10", "Check", "D", 100, "Shop", "Food", "MouvementsEnAttente");
    // Traded appears in no cash row, so the check for a securities account has to look into
    // MouvementsTitres.
    Exec("INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre) VALUES "
         "(3, 'Traded', '2025-03-01', 'Buy', 'ACME', 10)");
    LoadLists();
    const Strings before = Snapshot();

    EXPECT_EQ(DeleteAccount(&year, "Booked", Lists()), DeleteOutcome::HasTransactions);
    EXPECT_EQ(DeleteAccount(&year, "Traded", Lists()), DeleteOutcome::HasTransactions);
    EXPECT_EQ(DeleteAccount(&year, "Cash", Lists()), DeleteOutcome::AssociatedWithSecurities);
    // Pending rows hold the account as booked ones do: deleted, it would
    // leave them under a name no account has.
    EXPECT_EQ(DeleteAccount(&year, "Pending", Lists()), DeleteOutcome::HasTransactions);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(all.size(), 4u);
}

// "Home" and "Home 2" are two consolidated accounts: deleting one leaves
// every row of the other.
TEST_F(AccountList, DeletedConsolidatedAccountTakesOnlyItsOwnRows)
{
    AddCurrent("A");
    AddCurrent("B");
    // The bare name stands for the account itself and "name:member" for each account in it. A
    // match on the prefix "Home" alone would also take "Home 2" and "Home 2:B"; the colon has to
    // be part of the comparison.
    Exec("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Home');"
         "INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Home:A');"
         "INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Home 2');"
         "INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Home 2:B');"
         "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Home', 'Consolidation', 2);"
         "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Home 2', 'Consolidation', 3)");
    LoadLists();
    // "Home" ranked first, the account the start shows
    ApplyAccountOrder(&year, wxSplit("Home,A,B,Home 2", ','), &all, &types);

    // A consolidated account has its own outcome, distinct from Deleted, because the rows it loses
    // are in ComptesConsolides.
    EXPECT_EQ(DeleteAccount(&year, "Home", Lists()), DeleteOutcome::ConsolidatedDeleted);

    EXPECT_EQ(Rows("SELECT CompteConsolide FROM ComptesConsolides ORDER BY 1"), (Strings{"Home 2", "Home 2:B"}));
    // ranks 0..n-1 again: a rank 0 for the next start
    EXPECT_EQ(Rows("SELECT Compte, Rank FROM TousLesComptes ORDER BY Rank"),
              (Strings{"A|0", "B|1", "Home 2|2"}));
    // The consolidated entries are held in two lists, and both must lose "Home" and "Home:A". A
    // and B remain accounts in their own right.
    EXPECT_EQ(consolidated, wxSplit("Home 2,Home 2:B", ','));
    EXPECT_EQ(accountGroups, wxSplit("Home 2,Home 2:B", ','));
    EXPECT_EQ(all, wxSplit("A,B,Home 2", ','));
    EXPECT_EQ(types, wxSplit("Checking,Checking,Consolidation", ','));
}
