// The statement date, the validated mark of the month, and the look at a
// year file that the refresh timer takes without SQLite.

#include "dbhelpers.h"
#include "harness.h"

#include "foundation/ordinal.h"
#include "reconciliation/statementperiod.h"

namespace
{

// A statement counts as issued once its day is reached: with day 15, 20 March gives 15 February,
// but 10 March still gives 15 January. Day 99 means the real end of the month before, 29 February
// in 2024. Day 31 is not shortened, so February gets 2025-02-31, a text for comparing rather than
// a calendar date.
TEST(StatementPeriod, StatementDates)
{
    const struct
    {
        const char* today;
        long day;
        const char* expected;
    } cases[] = {
        {"2025-03-20", 15, "2025-02-15"}, {"2025-03-10", 15, "2025-01-15"}, {"2025-02-10", 15, "2024-12-15"},
        {"2025-01-05", 99, "2024-12-31"}, {"2025-03-15", 15, "2025-02-15"}, {"2024-03-01", 99, "2024-02-29"},
        {"2025-03-31", 31, "2025-02-31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatementDate(c.today, c.day), c.expected) << c.today << " day " << c.day;
}

TEST(StatementPeriod, ValidationMarkOfThePreviousMonth)
{
    EXPECT_EQ(ValidationMarkOfPreviousMonth("2025-03-12"), "R-02");
    // January goes back to month 12; the mark carries no year.
    EXPECT_EQ(ValidationMarkOfPreviousMonth("2025-01-12"), "R-12");
    EXPECT_EQ(ValidationMarkOfPreviousMonth("2025-12-01"), "R-11");
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class RefreshLookTest : public testsupport::DataFolderTest
{
};

TEST_F(RefreshLookTest, OwnAndOtherWritesAreToldApart)
{
    const wxString file = temp.File("Tallora2025.db");
    wxSQLite3Database db;
    testsupport::OpenNewYearBase(db, file);
    const long counter = FileChangeCounter(file);
    const long version = DataVersion(&db);
    EXPECT_NE(counter, -1);
    EXPECT_EQ(FileChangeCounter(file), counter);

    db.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", "1", "A", "2025-01-01", "2025-01-01", "Check", "T", "D",
                                        "1", "C", "", "", "0", "", ""));
    // The counter in the file moves with any write, while the data version of a connection moves
    // only for writes made by others. Both are needed to tell a change of one's own from a foreign
    // one.
    EXPECT_NE(FileChangeCounter(file), counter);
    EXPECT_EQ(DataVersion(&db), version) << "the connection's own write";

    testsupport::Exec(file, CreateSQLMouvement(false, "Mouvements", "2", "A", "2025-01-01", "2025-01-01", "Check",
                                               "T", "D", "1", "C", "", "", "0", "", ""));
    EXPECT_NE(DataVersion(&db), version);
    EXPECT_EQ(FileChangeCounter(temp.File("missing.db")), -1);

    // Dates are compared as text, so the 32nd is a bound that lies after every day of January.
    EXPECT_TRUE(HasUnmatchedBefore(&db, "A", "2025-01-32"));
    ValidateTickedMarks(&db, "A", false, "R-01");
    db.ExecuteUpdate("UPDATE Mouvements SET Rapprochement='R-01'");
    EXPECT_FALSE(HasUnmatchedBefore(&db, "A", "2025-01-32"));
    db.Close();
}

} // namespace
