// A series of copies is its account, instrument, third party, amount,
// sense, category and note: deleting "this and following copies" takes its
// own copies and their transfer twins, never another series' nor a
// composite's element.

#include "fixture.h"

#include <algorithm>

namespace linkedtest
{
namespace
{

using testsupport::ExpectMessage;

class SeriesTest : public LinkedTest
{
protected:
    Strings Copies(const wxString& note)
    {
        return testsupport::Rows(*frame->db, "SELECT Compte, DateOperation, Montant FROM MouvementsEnAttente "
                                             "WHERE Note = '" + note + "' ORDER BY DateOperation, Compte");
    }
    wxString CopyOf(const wxString& account, const wxString& date, const wxString& note)
    {
        return testsupport::Scalar(*frame->db, "SELECT Ordinal FROM MouvementsEnAttente WHERE Compte = '" + account +
                                                   "' AND DateOperation = '" + date + "' AND Note = '" + note + "'");
    }
};

TEST_F(SeriesTest, TwoStandingOrdersOfOneDayKeepEachOthersCopies)
{
    for (const char* child : {"Pocket money Ann", "Pocket money Tom"})
        Repeat("Main", "2025-04-10", "Savings", "Transfer sent", 2000, "Account to account transfer", child, 3);
    const Strings tom = Copies("Pocket money Tom");
    ASSERT_EQ(tom.size(), 6u) << "three copies, each with its twin";

    InPendingList([&](DetailDesOperations& window) {
        wxTEST_DIALOG(RightClick(window, PendingRowOf(window, CopyOf("Main", "2025-06-10", "Pocket money Ann"))),
                      AnswerQuestion(false, 5038),
                      ExpectMessage("2 transactions deleted\nincluding the corresponding transactions in account "
                                    "'Savings'."));
    });
    EXPECT_EQ(Copies("Pocket money Ann"), (Strings{"Main|2025-05-10|2000", "Savings|2025-05-10|2000"}));
    EXPECT_EQ(Copies("Pocket money Tom"), tom);
    testsupport::ExpectLinkedRowsWhole(*frame->db);

    // From the other side, this copy only: its twin goes with it, Tom's stays.
    InPendingList([&](DetailDesOperations& window) {
        wxTEST_DIALOG(RightClick(window, PendingRowOf(window, CopyOf("Savings", "2025-05-10", "Pocket money Ann"))),
                      AnswerQuestion(true, 5038),
                      ExpectMessage("1 transaction deleted\nincluding the corresponding transaction in account "
                                    "'Main'."));
    });
    EXPECT_EQ(Copies("Pocket money Ann"), Strings());
    EXPECT_EQ(Copies("Pocket money Tom"), tom);
    testsupport::ExpectLinkedRowsWhole(*frame->db);
}

TEST_F(SeriesTest, ACompositesMultiElementIsNoCopyOfASeries)
{
    // A pending card statement whose element is marked 'Multi', then a
    // standing order that looks the same (its note is the reference).
    const wxString line = Composite("Main", "2025-06-15", "Club", {{"2025-06-15", 3000, "Club"}}, "D");
    MarkMulti(line, 0);
    Show("Main");
    const Strings group = GroupRows("Club");
    ASSERT_EQ(group.size(), 2u);
    ASSERT_TRUE(std::any_of(group.begin(), group.end(),
                            [](const std::string& row) { return row.rfind("pending|Multi|3000|", 0) == 0; }));

    Repeat("Main", "2025-04-15", "Club", "Card debit", 3000, "Food", "Club", 3);
    EXPECT_EQ(GroupRows("Club"), group) << "the repetition replaces its own copies only";
    InPendingList([&](DetailDesOperations& window) {
        wxTEST_DIALOG(RightClick(window, PendingRowOf(window, CopyOf("Main", "2025-05-15", "Club"))),
                      AnswerQuestion(false, 5038), ExpectMessage("3 transactions deleted\n"));
    });
    EXPECT_EQ(GroupRows("Club"), group);
    testsupport::ExpectLinkedRowsWhole(*frame->db);
}

} // namespace
} // namespace linkedtest
