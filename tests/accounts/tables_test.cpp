// Credit cards, loan limits and currency codes.

#include "fixture.h"

#include "accounts/cards_and_limits.h"

using namespace accounts;
using accountstest::BaseTest;
using Strings = std::vector<std::string>;

// The card number alone identifies a card. Both the number and the account hold an apostrophe
// here, so they must reach the table and come back unchanged.
TEST_F(BaseTest, CardsAreStoredAsTyped)
{
    InsertCard(&year, {"12'4", "Joe's"});
    InsertCard(&year, {"98765", "Main"});
    // The account differs from the stored row and only the number repeats, yet the insert must
    // throw.
    EXPECT_THROW(InsertCard(&year, {"12'4", "Main"}), wxSQLite3Exception);

    // The first string names the row by its old number. The pair gives both new values, so number
    // and account change in one call.
    UpdateCard(&year, "98765", {"4321", "Joe's"});
    std::vector<CardRow> cards = LoadCards(&year);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].carte, "4321");
    EXPECT_EQ(cards[1].compte, "Joe's");

    // The remaining card belongs to Joe's too, so a delete matching the account alone would empty
    // the table.
    DeleteCard(&year, {"12'4", "Joe's"});
    EXPECT_EQ(Rows("SELECT Carte, Compte FROM CartesDeCredit"), Strings{"4321|Joe's"});
}

TEST_F(BaseTest, LoanLimitOfOneLoanAccount)
{
    AddCurrent("Car loan", "Loan");
    AddCurrent("O'Brien loan", "Loan");
    AddCurrent("Main");
    // Main was added without the Loan type and must stay out of the list.
    EXPECT_EQ(LoanAccounts(&year), wxSplit("Car loan,O'Brien loan", ','));

    SetLoanLimit(&year, "O'Brien loan", 700);
    EXPECT_EQ(Rows("SELECT Compte, AuthorizedLimit FROM ComptesCourants ORDER BY Compte"),
              (Strings{"Car loan|0", "Main|0", "O'Brien loan|700"}));
}

TEST_F(BaseTest, CurrencyCodes)
{
    wxArrayString listed = CurrencyCodes(&global);
    EXPECT_EQ(listed, wxSplit("EUR,GBP,JPY,USD", ','));
    EXPECT_FALSE(AddCurrencyCode(&global, "EUR", listed));
    // only three capital letters make a code
    for (const char* typed : {"12 ", "'; ", "Dol", "chf", "CH", "CHFR", "C-F"})
        EXPECT_FALSE(AddCurrencyCode(&global, typed, listed)) << typed;
    EXPECT_EQ(CurrencyCodes(&global), listed);
    EXPECT_TRUE(AddCurrencyCode(&global, "CHF", listed));
    // CHF was added last and comes back first, so the codes are in alphabetical order, not
    // insertion order.
    EXPECT_EQ(CurrencyCodes(&global), wxSplit("CHF,EUR,GBP,JPY,USD", ','));
}

TEST_F(BaseTest, PrincipalCurrencyIsStoredWhollyOrNotAtAll)
{
    StorePrincipalCurrency(&global, "USD");
    wxSQLite3ResultSet row = global.ExecuteQuery("SELECT PrincipalCurrency FROM Preferences");
    ASSERT_TRUE(row.NextRow());
    EXPECT_EQ(row.GetAsString(0), "USD");
    // Ends the read, so no statement is open on this connection while the failing write is undone.
    row.Finalize();

    // An AFTER trigger fires once the row has changed, so finding USD afterwards shows that the
    // write was undone.
    ForceGlobalFailure("AFTER UPDATE ON Preferences");
    EXPECT_THROW(StorePrincipalCurrency(&global, "GBP"), wxSQLite3Exception);
    // Autocommit being on again means the exception left no transaction open.
    EXPECT_TRUE(global.GetAutoCommit());
    wxSQLite3ResultSet after = global.ExecuteQuery("SELECT PrincipalCurrency FROM Preferences");
    ASSERT_TRUE(after.NextRow());
    EXPECT_EQ(after.GetAsString(0), "USD");
}
