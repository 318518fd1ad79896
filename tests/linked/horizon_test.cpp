// The display horizon moves a composite amount whole, by its bank line's
// date, whichever way and whichever mover (the account view's load and
// redisplay, the preferences, the booking at start-up); rows of the next
// fiscal year stay pending.

#include "fixture.h"

namespace linkedtest
{
namespace
{

enum class Mover
{
    load,        // the account shown (its horizon moves its rows)
    refresh,     // a row entered since the account was shown, then the list redrawn
    preferences, // a new horizon confirmed in the preferences
    startUp,     // the booking of due pending rows when the bases open
};

// One move: on that day, that mover, and where every row of the group ends.
struct Step
{
    const char* today;
    Mover mover;
    const char* where;
};

struct HorizonCase
{
    const char* name;
    const char* line;               // the bank line's date
    std::vector<const char*> parts; // its elements' dates
    std::vector<Step> steps;
};

const HorizonCase horizonCases[] = {
    {"ARemittanceDueAfterTheHorizonTakesItsChequesAlong", "2025-04-05", {"2025-03-01", "2025-03-02"},
     {{"2025-03-12", Mover::load, "pending"}, {"2025-03-25", Mover::load, "booked"}}},
    {"TodaysRemittanceKeepsItsPostDatedChequeBooked", "2025-03-12", {"2025-03-10", "2025-05-20"},
     {{"2025-03-12", Mover::load, "booked"}}},
    {"AGroupComesBackWholeWhenItsBankLineIsDue", "2025-04-05", {"2025-04-01", "2025-06-01"},
     {{"2025-03-12", Mover::load, "pending"}, {"2025-03-25", Mover::load, "booked"}}},
    {"ANewCompositeBeyondTheHorizonLeavesTheListWhole", "2025-04-05", {"2025-03-01"},
     {{"2025-03-12", Mover::refresh, "pending"}}},
    {"PreferencesMoveGroupsWhole", "2025-04-05", {"2025-03-01", "2025-06-01"},
     {{"2025-03-12", Mover::preferences, "pending"}, {"2025-03-25", Mover::preferences, "booked"}}},
    {"StartUpBooksADueGroupWhole", "2025-04-05", {"2025-03-01", "2025-06-01"},
     {{"2025-03-12", Mover::load, "pending"}, {"2025-04-01", Mover::startUp, "booked"}}},
    {"NextYearsRowsStayPendingWhenTheHorizonCrossesTheYearsEnd", "2026-01-02", {"2025-12-28"},
     {{"2025-12-20", Mover::load, "pending"}, {"2025-12-24", Mover::preferences, "pending"}}},
    {"NextYearsRowsAreNotBookedAtStartUpIntoThisYear", "2026-01-02", {"2025-12-28"},
     {{"2025-12-24", Mover::startUp, "pending"}}},
};

class HorizonTest : public LinkedTest, public ::testing::WithParamInterface<HorizonCase>
{
protected:
    void Move(Mover mover, const wxString& line)
    {
        switch (mover)
        {
        case Mover::load:
            Show("Main");
            break;
        case Mover::refresh:
            frame->enteredOrdinals.Add(line);
            frame->RefreshDisplay("Main", wxString(), false, false);
            break;
        case Mover::preferences:
            frame->SyncMouvementsEnAttente(frame->cutoffDate, frame->HorizonFor("Checking"));
            break;
        case Mover::startUp:
            frame->cutoffDate = frame->HorizonFor("Checking");
            frame->ProcessMouvementsEnAttente();
            break;
        }
    }

    // Where the group's rows are (the start-up booking gives them new numbers).
    Strings Places(const wxString& reference)
    {
        Strings places;
        for (const std::string& row : GroupRows(reference))
            places.push_back(row.substr(0, row.find('|')));
        return places;
    }
};

TEST_P(HorizonTest, TheBankLineDecidesForItsElements)
{
    const HorizonCase& c = GetParam();
    SetToday(c.steps.front().today);
    // The account is shown before the group is entered, as the form enters it.
    Show("Main");
    std::vector<Part> parts;
    for (const char* date : c.parts)
        parts.push_back({date, 2500});
    const wxString line = Composite("Main", c.line, "REM-1", parts);

    for (const Step& step : c.steps)
    {
        SetToday(step.today);
        Move(step.mover, line);
        EXPECT_EQ(Places("REM-1"), Strings(c.parts.size() + 1, step.where)) << step.today;
        testsupport::ExpectLinkedRowsWhole(*frame->db);
    }
    // The list shows the bank line exactly when it is booked (the start-up
    // booking gave it a new number).
    Show("Main");
    const wxString shown = testsupport::Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Note = 'REM-1' "
                                                           "AND Nature = 'Global'");
    EXPECT_EQ(!shown.empty() && RowOf(shown) >= 0, Places("REM-1").front() == "booked");
}

INSTANTIATE_TEST_SUITE_P(Movers, HorizonTest, ::testing::ValuesIn(horizonCases),
                         [](const ::testing::TestParamInfo<HorizonCase>& info) { return info.param.name; });

} // namespace
} // namespace linkedtest
