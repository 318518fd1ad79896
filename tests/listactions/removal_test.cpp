// The list after a row left it, without reading the account again: the
// summary lines, the stripes and the totals on short lists.

#include "fixture.h"

#include "listactions/listrows.h"
#include "view/columnsets.h"

namespace listtest
{

// The account opens at 0, so the net shown is simply credits less debits.
class RemovalTest : public ListActionsTest
{
protected:
    void SetUp() override
    {
        ListActionsTest::SetUp();
        AddAccount("Bank", "Checking", 0);
        LoadLists();
    }

    // Removes the row as a deletion does, through the row's stored values.
    void Remove(const wxString& ordinal)
    {
        // The stored row supplies the values to take off the totals, so it must still be in the
        // file when this runs. The call works on the list; a test that reads the account again has
        // to delete the stored row itself.
        SavedRow row;
        ASSERT_TRUE(ReadRowByOrdinal(frame->db, "Mouvements", ordinal, &row));
        bool valuation = false;
        ASSERT_TRUE(RemoveListedTransaction(*frame, row, &valuation));
    }
};

TEST_F(RemovalTest, TwoRowsLeaveOneWithoutSummaryLines)
{
    const wxString debit = AddRow("Bank", "2025-01-05", "Card debit", "D", 1250);
    AddRow("Bank", "2025-01-06", "Check deposit", "C", 2000);
    Show("Bank");
    ASSERT_EQ(frame->listCtrlMouvements->RowCount(), 4); // two rows, Totals, Net
    Remove(debit);
    // Totals and Net make no sense for a single transaction, so both leave with the second one:
    // four lines become one.
    EXPECT_EQ(frame->listCtrlMouvements->RowCount(), 1);
    EXPECT_EQ(Cell(0, colCredit), "20,00");
    // The remaining row moves up to position 0 and has to take the colour of the first stripe.
    EXPECT_EQ(frame->listCtrlMouvements->GetItemBackgroundColour(0), frame->lightGreen);
}

TEST_F(RemovalTest, ThreeRowsKeepTrueTotalsNetAndStripes)
{
    AddRow("Bank", "2025-01-05", "Card debit", "D", 1250);
    const wxString middle = AddRow("Bank", "2025-01-06", "Card debit", "D", 3000);
    AddRow("Bank", "2025-01-07", "Check deposit", "C", 2000);
    AddRow("Bank", "2025-03-20", "Check deposit", "C", 100); // after today
    Show("Bank");
    Remove(middle);
    // Must follow Remove, which reads this row, and precede the next Show, which would otherwise
    // list it again.
    testsupport::Exec(*frame->db, "DELETE FROM Mouvements WHERE Ordinal=" + middle);
    // Text, background and text colour are joined for each line, so a wrong stripe or a wrong
    // colour on the row after today fails as a wrong amount does.
    std::vector<std::string> shown;
    for (long i = 0; i < frame->listCtrlMouvements->RowCount(); ++i)
        shown.push_back((Line(i) + " " +
                         frame->listCtrlMouvements->GetItemBackgroundColour(i).GetAsString(wxC2S_HTML_SYNTAX) + " " +
                         frame->listCtrlMouvements->GetItemTextColour(i).GetAsString(wxC2S_HTML_SYNTAX))
                            .utf8_string());
    Show("Bank");
    std::vector<std::string> fresh;
    for (long i = 0; i < frame->listCtrlMouvements->RowCount(); ++i)
        fresh.push_back((Line(i) + " " +
                         frame->listCtrlMouvements->GetItemBackgroundColour(i).GetAsString(wxC2S_HTML_SYNTAX) + " " +
                         frame->listCtrlMouvements->GetItemTextColour(i).GetAsString(wxC2S_HTML_SYNTAX))
                            .utf8_string());
    EXPECT_EQ(shown, fresh);
    // Three transactions fill positions 0 to 2, Totals is at 3 and Net at 4. The count on Totals
    // ends in 3, and the net is 2000 + 100 - 1250 = 850, shown as 8,50.
    EXPECT_EQ(Cell(3, colOperation).Right(1), "3");
    EXPECT_EQ(Cell(4, colCredit), "8,50");
}

} // namespace listtest
