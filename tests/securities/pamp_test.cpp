// The weighted average purchase price of a share.

#include "fixture.h"

#include "securities/pamp.h"

#include <wx/testing.h>

using namespace securitiestest;

namespace
{

class AverageTest : public SecuritiesTest
{
};

TEST_F(AverageTest, PurchasesFoldInAndTakingOneOutRestoresTheAverage)
{
    AddShare("ACME");
    struct Step
    {
        long held; // the count before the operation
        long quantity, cost, fees;
        double average;
        const char* position;
    };
    const Step steps[] = {
        {0, 10, 10000, 250, 10.25, "0|10|10.25"},
        {10, 10, 12000, 0, 11.125, "10|20|11.125"},
        {20, 0, 0, 0, 11.125, "20|20|11.125"},               // a sale folds nothing
        {20, -10, -12000, 0, 10.25, "20|10|10.25"},          // the second purchase taken out
        {10, -10, -10000, -250, 0.0, "10|0|0.0"},            // the holding emptied
        {0, 5, 5000, 0, 10.0, "0|5|10.0"},                   // a free attribution valued 50,00
    };
    for (const Step& step : steps)
    {
        Exec(global, wxString::Format("UPDATE Titres SET Nombre = %ld", step.held));
        EXPECT_DOUBLE_EQ(RecalculPAMP(&global, "ACME", step.quantity, step.cost, step.fees), step.average);
        EXPECT_EQ(Position("ACME"), step.position) << step.quantity << " " << step.cost;
    }
}

TEST_F(AverageTest, TextFormReadsStoredTextsAndWritesAPoint)
{
    AddShare("L'OREAL");
    AddShare("ACME");
    EXPECT_DOUBLE_EQ(RecalculPAMP(&global, "L'OREAL", wxString("10"), wxString("10000"), wxString("250")), 10.25);
    AddToShareCount(&global, "L'OREAL", 10);
    EXPECT_DOUBLE_EQ(RecalculPAMP(&global, "L'OREAL", wxString(""), wxString(""), wxString("")), 10.25);
    EXPECT_EQ(Position("L'OREAL"), "10|10|10.25");
    // 1/3: written with six decimals, whatever the language's separator.
    RecalculPAMP(&global, "ACME", wxString("3"), wxString("100"), wxString("0"));
    EXPECT_EQ(Scalar(global, "SELECT CAST(PAMP AS TEXT) FROM Titres WHERE Nom = 'ACME'"), "0.333333");
}

TEST_F(AverageTest, AnAverageWrittenWithACommaIsReadAsItsValue)
{
    AddShare("ACME");
    // As a French interface once wrote it.
    Exec(global, "UPDATE Titres SET Nombre = 10, NombrePamp = 10, PAMP = '10,250000'");
    EXPECT_DOUBLE_EQ(RecalculPAMP(&global, "ACME", 10, 12000, 0), 11.125);
    EXPECT_EQ(Position("ACME"), "10|20|11.125");
    EXPECT_DOUBLE_EQ(ReadStoredNumber("10,25"), 10.25);
    EXPECT_DOUBLE_EQ(ReadStoredNumber(" 10.5 "), 10.5);
    EXPECT_DOUBLE_EQ(ReadStoredNumber(""), 0.0);
    EXPECT_DOUBLE_EQ(ReadStoredNumber("abc"), 0.0);
}

TEST_F(AverageTest, AFailedUpdateSaysSoAndLeavesTheShareAsItWas)
{
    AddShare("ACME");
    RecalculPAMP(&global, "ACME", 10, 10000, 250);
    global.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON Titres BEGIN SELECT RAISE(ABORT, 'refused'); END");
    double result = 0;
    wxTEST_DIALOG(result = RecalculPAMP(&global, "ACME", 10, 12000, 0),
                  testsupport::ExpectMessage("Update PAMP failed"));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Position("ACME"), "|10|10.25");
    // The throwing form leaves the rollback to the caller's transaction.
    EXPECT_THROW(FoldIntoAverage(&global, "ACME", 1, 1, 1), wxSQLite3Exception);
}

} // namespace
