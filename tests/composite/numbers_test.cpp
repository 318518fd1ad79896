// Member card numbers and the family of a split.

#include "fixture.h"

#include "composite/element_rules.h"

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

using namespace compositetest;

namespace
{

// The next number is one above the larger of the seed and the list's highest: {"7"} with seed 41
// gives 42. It is padded to three digits, but 999 grows to 1000. A text such as "abc" counts for
// nothing, so numbering starts at 001.
TEST(CardNumbers, FollowTheHighestWhateverItsZeros)
{
    struct Case
    {
        std::vector<const char*> list;
        long seed;
        const char* next;
    };
    const Case cases[] = {
        {{"039", "041"}, 0, "042"}, {{"999"}, 0, "1000"}, {{}, 0, "001"}, {{}, 41, "042"}, {{"7"}, 41, "042"},
        {{"abc"}, 0, "001"},
    };
    for (const Case& c : cases)
    {
        wxArrayString list;
        for (const char* n : c.list)
            list.Add(n);
        EXPECT_EQ(composite::NextCardNumber(&list, c.seed), c.next);
        // The number is also appended to the list, so a second call would continue from it.
        EXPECT_EQ(list.Last(), c.next);
    }
}

TEST_F(CompositeTest, TheYearsHighestCardReadsItsNumberAsANumber)
{
    EXPECT_EQ(composite::HighestCardNumber(db, 2024), 0);
    // As text "2024-17" sorts above "2024-041"; as numbers 41 wins over 17. The 900 belongs to
    // 2023, and '' and '0' carry no year.
    for (const char* row : {"('A', '', '2024-17')", "('B', '', '2024-041')", "('C', '', '2024-017')",
                            "('D', '', '2023-900')", "('E', '', '')", "('F', '', '0')"})
        db.ExecuteUpdate(wxString("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ") + row);
    EXPECT_EQ(composite::HighestCardNumber(db, 2024), 41);
    EXPECT_EQ(composite::HighestCardNumber(db, 2025), 0);
}

TEST(SplitRules, FamilyAndParts)
{
    EXPECT_EQ(composite::FamilyPrefix("Dupont Jean"), "Dupont");
    EXPECT_EQ(composite::FamilyPrefix("Le Gall Anne"), "Le Gall");
    EXPECT_EQ(composite::FamilyPrefix("Le Gall"), "Le Gall");
    EXPECT_EQ(composite::FamilyPrefix("Dupont"), "Dupont");
    EXPECT_EQ(composite::FamilyPrefix("D'Arc Jeanne"), "D'Arc");
    // The odd cent goes to the first part and the sign is kept, so the parts add up to the whole.
    EXPECT_EQ(composite::SplitCents(1001), std::make_pair(501L, 500L));
    EXPECT_EQ(composite::SplitCents(1000), std::make_pair(500L, 500L));
    EXPECT_EQ(composite::SplitCents(-1001), std::make_pair(-501L, -500L));
}

} // namespace
