// Moves of rows between the booked and the pending table.

#include "dbhelpers.h"
#include "harness.h"
#include "messages.h"

#include "foundation/ordinal.h"
#include "pending/moves.h"

#include <wx/testing.h>

using testsupport::AnswerMessage;
using testsupport::SeenMessage;

namespace
{

// Needs a year base only, as the moves keep the rows' numbers and take no new ones.
class MovesTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        testsupport::OpenNewYearBase(db, temp.File("Tallora2025.db"));
        // Apostrophes in the account and the note test the quoting. Dates and one number differ
        // from row to row, and row 2 alone is Global, so a column lost or swapped in a move shows
        // in the snapshots.
        for (int i = 1; i <= 3; ++i)
            db.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", wxString::Format("%d", i), "O'Neil",
                                                "2025-04-0" + wxString::Format("%d", i), "2025-04-1" + wxString::Format("%d", i),
                                                "Check", "Shop", "D", "1234", "Food:Bread", "r", "note's",
                                                static_cast<long>(40 + i), i == 2 ? "Global" : "", "detail"));
    }
    void TearDown() override
    {
        db.Close();
        DataFolderTest::TearDown();
    }
    std::vector<std::string> Table(const char* table)
    {
        return testsupport::Rows(db, wxString("SELECT * FROM ") + table + " ORDER BY Ordinal");
    }
    wxSQLite3Database db;
};

TEST_F(MovesTest, RowsMoveWholeBothWays)
{
    const std::vector<std::string> before = Table("Mouvements");
    wxArrayString numbers;
    numbers.Add("1");
    numbers.Add("3");
    numbers.Add("3");   // listed twice: moved once
    numbers.Add("999"); // not there: no error
    // The moves return true on failure, so false means success here.
    EXPECT_FALSE(MoveToEnAttente(&db, &numbers));
    // Whole rows are compared, each with its old number: rows 1 and 3 moved and row 2 stayed.
    EXPECT_EQ(Table("MouvementsEnAttente"), (std::vector<std::string>{before[0], before[2]}));
    EXPECT_EQ(Table("Mouvements"), std::vector<std::string>{before[1]});
    EXPECT_EQ(numbers.size(), 4u) << "the list is left as it was";

    EXPECT_FALSE(MoveFromEnAttente(&db, &numbers));
    // The same list brings them back, with its double and its unknown number again harmless, and
    // nothing is duplicated.
    EXPECT_EQ(Table("Mouvements"), before);
    EXPECT_TRUE(Table("MouvementsEnAttente").empty());
    const wxArrayString none;
    EXPECT_FALSE(MoveToEnAttente(&db, &none)) << "an empty list is no error";
}

TEST_F(MovesTest, AFailureMovesNothing)
{
    // The second row's number already stands in the pending table (damaged data).
    db.ExecuteUpdate(CreateSQLMouvement(false, "MouvementsEnAttente", "2", "X", "2025-05-01", "2025-05-01", "Check",
                                        "Shop", "D", "1", "Food", "", "", "0", "", ""));
    // Taken after the clashing row was added, so both tables are known just before the attempt.
    const std::vector<std::string> booked = Table("Mouvements");
    const std::vector<std::string> pending = Table("MouvementsEnAttente");
    wxArrayString numbers;
    numbers.Add("1");
    numbers.Add("2");
    bool failed = false;
    SeenMessage seen;
    // Row 1 could move by itself; row 2 meets its own number in the target table. That both tables
    // end unchanged shows that the list moves as a whole or not at all.
    wxTEST_DIALOG(failed = MoveToEnAttente(&db, &numbers), AnswerMessage(wxOK, &seen));
    EXPECT_TRUE(failed);
    EXPECT_EQ(seen.text, "Move from 'MouvementsEnAttente' to 'Mouvements' failed");
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_EQ(Table("Mouvements"), booked);
    EXPECT_EQ(Table("MouvementsEnAttente"), pending);
    EXPECT_TRUE(Move(&db, numbers, "Mouvements; DROP TABLE Tiers", "Mouvements")) << "only the two tables";
}

} // namespace
