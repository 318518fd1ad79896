// Card use of the last 30 days: the rows, their total and the button's label.

#include "fixture.h"

#include "accounts/card_use.h"

using namespace accounts;
using accountstest::BaseTest;

TEST(CardUse, LabelAndRunningTotal)
{
    EXPECT_EQ(CardUseLabel(-12345), "123");
    EXPECT_EQ(CardUseLabel(-99), "0");
    EXPECT_EQ(CardUseLabel(5000), "50");
    EXPECT_EQ(CardUseLabel(-300000000000L), "3000000000");

    EXPECT_EQ(CardUseAfterEntry(-10000, "D", 2500), -12500);
    EXPECT_EQ(CardUseAfterEntry(-10000, "C", 2500), -7500);
    EXPECT_EQ(CardUseAfterEntry(-10000, "C", -2500), -7500);
    for (const char* debit : {"D", "c", "Credit", ""})
        EXPECT_EQ(CardUseAfterEntry(0, debit, 100), -100) << debit;
}

// A fiscal year starting in September: on 10 September the 30 days reach back
// into the previous year's file, which the query attaches and joins.
TEST_F(BaseTest, CardUseAcrossTheStartOfTheFiscalYear)
{
    const wxString previousFile = temp.File("Tallora2024-2025.db");
    accountstest::MakeYearFile(previousFile);
    {
        wxSQLite3Database previous;
        previous.Open(previousFile);
        previous.ExecuteUpdate(
            "INSERT INTO Mouvements (Ordinal, Compte, DateOperation, Instrument, DebitCredit, Montant) VALUES "
            "(1, 'Joe''s', '2025-08-20', 'Card debit', 'D', 4000),"
            "(2, 'Joe''s', '2025-08-05', 'Card debit', 'D', 9900),"   // more than 30 days back
            "(3, 'Other', '2025-08-25', 'Card debit', 'D', 7000)");
        previous.Close();
    }
    AddMovement(10, "Joe's", "2025-09-02", "Card debit", "D", 2500);
    AddMovement(11, "Joe's", "2025-09-05", "Card credit", "C", -1000); // stored negative: counts 10.00
    AddMovement(12, "Joe's", "2025-09-06", "Check", "D", 50000);
    AddMovement(13, "Joe's", "2025-09-11", "Card debit", "D", 800); // after today

    const wxString query = CardUseQuery(&year, "Joe's", "2025-08-11", "2025-09-10", "2025-09-01", previousFile);
    wxSQLite3ResultSet rows = year.ExecuteQuery(query);
    const long total = CardUseTotal(rows);
    EXPECT_EQ(total, -4000 - 2500 + 1000);
    EXPECT_EQ(CardUseLabel(total), "55");

    // The details list the same rows by date.
    wxSQLite3ResultSet ordered = year.ExecuteQuery(query + " ORDER BY DateOperation");
    wxArrayString dates;
    while (ordered.NextRow())
        dates.Add(ordered.GetAsString("DateOperation"));
    EXPECT_EQ(dates, wxSplit("2025-08-20,2025-09-02,2025-09-05", ','));

    // Asked again, the file attached already serves.
    wxSQLite3ResultSet again = year.ExecuteQuery(
        CardUseQuery(&year, "Joe's", "2025-08-11", "2025-09-10", "2025-09-01", previousFile));
    EXPECT_EQ(CardUseTotal(again), total);
}

TEST_F(BaseTest, CardUseWithinTheFiscalYearReadsOnlyItsFile)
{
    AddMovement(10, "Main", "2025-03-02", "Card debit", "D", 2500);
    const wxString query = CardUseQuery(&year, "Main", "2025-02-10", "2025-03-12", "2025-01-01",
                                        temp.File("missing.db"));
    EXPECT_EQ(query.Find("UNION"), wxNOT_FOUND);
    wxSQLite3ResultSet rows = year.ExecuteQuery(query);
    EXPECT_EQ(CardUseTotal(rows), -2500);
}

// Names that hold the query's own words are values like any other.
TEST_F(BaseTest, CardUseOfAccountsNamedLikeTheQuerysWords)
{
    const char* names[] = {"Visa thisDay", "30DaysBack card", "AliasEncoursCarte.Visa", "C*ompte"};
    long ordinal = 20;
    for (const char* name : names)
        AddMovement(ordinal++, name, "2025-03-02", "Card debit", "D", 2500);
    for (const char* name : names)
    {
        wxSQLite3ResultSet rows =
            year.ExecuteQuery(CardUseQuery(&year, name, "2025-02-10", "2025-03-12", "2025-01-01", ""));
        EXPECT_EQ(CardUseTotal(rows), -2500) << name;
    }
}
