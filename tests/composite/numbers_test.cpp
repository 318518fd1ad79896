// Member card numbers, the family of a split and the type-ahead of the
// element dialog's third party.

#include "fixture.h"

#include "composite/element_rules.h"

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

using namespace compositetest;

namespace
{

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
        EXPECT_EQ(list.Last(), c.next);
    }
}

TEST_F(CompositeTest, TheYearsHighestCardReadsItsNumberAsANumber)
{
    EXPECT_EQ(composite::HighestCardNumber(db, 2024), 0);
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
    EXPECT_EQ(composite::SplitCents(1001), std::make_pair(501L, 500L));
    EXPECT_EQ(composite::SplitCents(1000), std::make_pair(500L, 500L));
    EXPECT_EQ(composite::SplitCents(-1001), std::make_pair(-501L, -500L));
}

TEST(TypeAhead, KeySequences)
{
    wxFrame frame(nullptr, wxID_ANY, "type-ahead");
    auto* field = new wxTextCtrl(&frame, wxID_ANY);
    auto* list = new wxListBox(&frame, wxID_ANY);
    list->Append(wxArrayString(3, std::array<wxString, 3>{"Dubois", "Dupont", "Durand"}.data()));

    struct Key
    {
        wchar_t character;
        int code;
    };
    const Key left{0, WXK_LEFT}, right{0, WXK_RIGHT}, back{0, WXK_BACK};
    struct Case
    {
        const char* name;
        wxString start;          // the field as set-up left it
        std::vector<Key> keys;
        const char* field;
        long caret;
    };
    const Case cases[] = {
        {"dup", "", {{'d', 0}, {'u', 0}, {'p', 0}}, "Dupont", 3},
        {"dup then z", "", {{'d', 0}, {'u', 0}, {'p', 0}, {'z', 0}}, "Dupz", 4},
        {"no match is written as a name", "", {{'j', 0}, {'e', 0}, {' ', 0}, {'d', 0}, {'e', 0}}, "Je de", 5},
        {"left gives back part of the name", "", {{'d', 0}, {'u', 0}, {'p', 0}, {'o', 0}, left}, "Dupont", 3},
        {"left at the start empties", "", {{'d', 0}, left}, "", 0},
        {"right lengthens the typed part", "", {{'d', 0}, {'u', 0}, {'r', 0}, right}, "Durand", 4},
        {"right with nothing typed does nothing", "Dupont", {right}, "Dupont", -1},
        {"backspace over an existing element empties it", "Dupont", {back}, "", 0},
        {"a key over an existing element starts afresh", "Dupont", {{'d', 0}}, "Dubois", 1},
        {"a name shorter than the typed text never matches", "", {{'d', 0}, {'u', 0}, {'b', 0}, {'o', 0},
                                                                    {'i', 0}, {'s', 0}, {'e', 0}},
         "Duboise", 7},
    };
    for (const Case& c : cases)
    {
        field->ChangeValue(c.start);
        wxString prefix;
        long long length = 0;
        for (const Key& key : c.keys)
            composite::ProcessKeyEvent(key.character, key.code, field, list, &prefix, &length);
        EXPECT_EQ(field->GetValue(), wxString(c.field)) << c.name;
        if (c.caret >= 0)
        {
            EXPECT_EQ(field->GetInsertionPoint(), c.caret) << c.name;
        }
    }
}

} // namespace
