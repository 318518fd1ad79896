// What a right click means, as a table; then the same facts read from a real
// list (summary lines, the "Totals to-date" line, a composite known by its
// stored row), and the totals of a selection.

#include "fixture.h"

#include "listactions/listrows.h"
#include "listactions/menuchoice.h"
#include "composite/compositeamount.h"
#include "view/columnsets.h"

#include <wx/button.h>

namespace listtest
{

// The facts are filled in by hand, so the choice is checked without a frame, a list or a file. Two
// kinds of rule are pinned down: which side a click exactly on a column bound falls, and which
// fact wins when several hold at once.
TEST(ClickChoice, FollowsColumnBoundsSelectionAndRow)
{
    // Rec column 100..140, category ends at 300.
    auto facts = [](int x, int selected, bool transaction, bool composite = false, bool toDate = false,
                    bool modifiable = true, bool securities = false) {
        ClickFacts f;
        f.x = x;
        f.recStart = 100;
        f.recEnd = 140;
        f.categoryEnd = 300;
        f.selected = selected;
        // The table's rows without a selection also count as clicks on a row; the empty list
        // further down is what leaves this fact at its default.
        f.onRow = true;
        f.transaction = transaction;
        f.composite = composite;
        f.toDateLine = toDate;
        f.modifiable = modifiable;
        f.securities = securities;
        return f;
    };
    struct Row
    {
        const char* name;
        ClickFacts facts;
        ClickAction action;
    };
    // The bounds are exclusive. Rec runs from 101 to 139: x = 101 toggles the mark, while 100 and
    // 140 open the row menu. The note starts at 301, so a composite clicked at 300 still gets its
    // menu. A selection of two outranks the Rec column: x = 120 toggles with one row selected and
    // opens the selection menu with two.
    const Row table[] = {
        {"note of a composite", facts(301, 1, true, true), ClickAction::compositeDisplay},
        {"note of an ordinary row", facts(301, 1, true), ClickAction::nothing},
        {"category's right edge itself", facts(300, 1, true, true), ClickAction::compositeMenu},
        {"note of a summary line", facts(301, 1, false), ClickAction::nothing},
        {"inside Rec", facts(101, 1, true), ClickAction::toggleMark},
        {"Rec's left bound", facts(100, 1, true), ClickAction::rowMenu},
        {"Rec's right bound", facts(140, 1, true), ClickAction::rowMenu},
        {"Rec of a Totals line", facts(120, 1, false), ClickAction::nothing},
        {"Rec with two selected", facts(120, 2, true), ClickAction::selectionMenu},
        {"to-date line", facts(50, 1, false, false, true), ClickAction::toDateMenu},
        {"to-date line in a selection", facts(50, 3, false, false, true), ClickAction::nothing},
        {"ordinary row", facts(50, 1, true), ClickAction::rowMenu},
        {"composite bank line", facts(50, 1, true, true), ClickAction::compositeMenu},
        {"Totals line", facts(50, 1, false), ClickAction::nothing},
        {"selection", facts(50, 2, true), ClickAction::selectionMenu},
        {"no selection, account not modifiable", facts(50, 0, true, false, false, false),
         ClickAction::notModifiable},
        {"no selection, in Rec", facts(120, 0, true), ClickAction::reconcileNoRow},
        {"no selection, cash row check", facts(50, 0, true), ClickAction::securitiesCheck},
        {"no selection, securities list", facts(50, 0, true, false, false, true, true), ClickAction::nothing},
    };
    for (const Row& row : table)
        EXPECT_EQ(ChooseClickAction(row.facts), row.action) << row.name;

    // The remaining facts keep their defaults, so this also fixes what a fresh ClickFacts means:
    // no row and no selection give no action, until the account is marked as not modifiable.
    ClickFacts empty;
    empty.x = 50;
    empty.recStart = 100;
    empty.recEnd = 140;
    empty.categoryEnd = 300;
    EXPECT_EQ(ChooseClickAction(empty), ClickAction::nothing) << "empty list";
    empty.modifiable = false;
    EXPECT_EQ(ChooseClickAction(empty), ClickAction::notModifiable);
}

TEST(ClickChoice, MenusHoldTheirItems)
{
    // Reduces a menu to its item numbers in order, so that an item added, dropped or moved makes
    // the comparison fail.
    auto ids = [](ClickAction action, bool statement) {
        std::vector<int> result;
        for (const PopupItem& item : PopupItems(action, statement))
            result.push_back(item.id);
        return result;
    };
    EXPECT_EQ(ids(ClickAction::rowMenu, false), (std::vector<int>{10078, 10079}));
    EXPECT_EQ(ids(ClickAction::compositeMenu, false), (std::vector<int>{10078, 10080}));
    EXPECT_EQ(ids(ClickAction::toDateMenu, false), (std::vector<int>{10079}));
    // Number 10079 also stands in the row menu, so the number alone does not tell what this line's
    // single item says; the label is checked too.
    EXPECT_EQ(PopupItems(ClickAction::toDateMenu, false).front().label, "Delete");
    EXPECT_EQ(ids(ClickAction::selectionMenu, false), (std::vector<int>{10082}));
    // A statement puts one more item ahead of the usual one. An action that opens no menu, such as
    // toggling a mark, must give an empty list.
    EXPECT_EQ(ids(ClickAction::selectionMenu, true), (std::vector<int>{10083, 10082}));
    EXPECT_TRUE(PopupItems(ClickAction::toggleMark, true).empty());
}

TEST(Totals, NegativeTotalsKeepTheirCents)
{
    // Amounts are in cents. The case -50 matters most: integer division by 100 gives 0, which
    // carries no sign, so the minus has to be written separately. For -750 both the quotient -7
    // and the remainder -50 are negative, and the sign must still appear once.
    const std::pair<long long, const char*> table[] = {
        {-750, "-7,50"}, {-50, "-0,50"}, {0, "0,00"}, {5, "0,05"}, {123456, "1234,56"}, {-100, "-1,00"}};
    for (const auto& [cents, text] : table)
        EXPECT_EQ(TotalText(cents), text) << cents;
    // Debits come first and credits are subtracted from them: 1250 - 2000 = -750, shown as -7,50.
    EXPECT_EQ(TotalMessage(1250, 2000),
              "Total = -7,50 \n\nTotal debits = 12,50 \nTotal credits = 20,00 \n\nClick any line to remove selection");
}

namespace
{

// Keeps what the composite display was given, and closes it.
class SeeComposite : public wxExpectModalBase<CompositeAmount, SeeComposite>
{
public:
    // Both pointers are borrowed: the variables behind them must outlive the code run under
    // wxTEST_DIALOG.
    explicit SeeComposite(CompositeAmountDTX* seen, wxString* title) : seen(seen), title(title) {}

protected:
    // Runs in place of showing the dialog, and the returned code becomes the result of ShowModal.
    // The method is const, so what it sees goes out through the pointers, copied while the dialog
    // still exists.
    int OnInvoked(CompositeAmount* dialog) const override
    {
        *seen = dialog->dtx;
        *title = dialog->GetTitle();
        return wxID_CANCEL;
    }

private:
    CompositeAmountDTX* seen;
    wxString* title;
};

} // namespace

class ListClickTest : public ListActionsTest
{
protected:
    void SetUp() override
    {
        // The order counts: the base class prepares the frame and files, the account exists before
        // the lists are loaded, and Show comes last so that the list includes the rows just
        // written.
        ListActionsTest::SetUp();
        AddAccount("Bank", "Checking", 10000);
        LoadLists();
        // The category begins with "Grouped" on purpose: a test on the category's text would take
        // this ordinary row for a composite.
        plain = AddRow("Bank", "2025-01-05", "Card debit", "D", 1250, "Bakery", "Grouped purchases");
        composite = AddComposite("Bank", "2025-02-01", "Remittance 1", {2000, 3000});
        AddRow("Bank", "2025-03-11", "Check deposit", "C", 2000, "Gift", "Gifts");
        Show("Bank");
    }
    // These are the numbers of the stored rows, not positions in the list; RowOf turns them into
    // positions.
    wxString plain, composite;
};

TEST_F(ListClickTest, FactsComeFromTheStoredRowAndTheLinesOwnNumber)
{
    const long plainRow = RowOf(plain);
    Click(plainRow);
    ClickFacts f = GatherClickFacts(*frame, plainRow, 10);
    EXPECT_TRUE(f.transaction);
    EXPECT_FALSE(f.composite) << "a category holding Grouped is an ordinary row";
    EXPECT_EQ(ChooseClickAction(f), ClickAction::rowMenu);

    Click(RowOf(composite));
    // Just past the category's right edge, so the click lands in the note, where a composite opens
    // its display instead of its menu.
    f = GatherClickFacts(*frame, RowOf(composite), frame->categoryColumnEnd + 5);
    EXPECT_TRUE(f.composite);
    EXPECT_EQ(ChooseClickAction(f), ClickAction::compositeDisplay);

    // The "Totals" and "Net" lines: no toggle, no menu.
    const long totals = frame->listCtrlMouvements->RowCount() - 2;
    ASSERT_EQ(Cell(totals, colDate), "Totals");
    Click(totals);
    // The middle of Rec would toggle a transaction's mark, and x = 10 below would open its menu;
    // on the summary line both must come to nothing.
    f = GatherClickFacts(*frame, totals, (frame->recColumnStart + frame->recColumnEnd) / 2);
    EXPECT_EQ(ChooseClickAction(f), ClickAction::nothing);
    f = GatherClickFacts(*frame, totals, 10);
    EXPECT_EQ(ChooseClickAction(f), ClickAction::nothing);
}

TEST_F(ListClickTest, RightClicksOnTheNoteAndInTheRecColumn)
{
    // Click sets the selection first, because an event built by hand does not select a row as a
    // real click would. The handler is then called directly with the row and the x position.
    auto rightClick = [&](long row, int x) {
        Click(row);
        wxListEvent event(wxEVT_LIST_ITEM_RIGHT_CLICK, ID_LISTCTRL_MOUVEMENTS);
        event.m_itemIndex = row;
        event.m_pointDrag = wxPoint(x, 5);
        frame->OnLISTCTRLMouvmentsRightClick(event);
    };
    CompositeAmountDTX seen;
    wxString title;
    wxTEST_DIALOG(rightClick(RowOf(composite), frame->categoryColumnEnd + 10), SeeComposite(&seen, &title));
    EXPECT_EQ(seen.Mode, "DisplayOnly");
    EXPECT_EQ(seen.Note, "Remittance 1");
    // The bank line's amount is the sum of its elements: 2000 + 3000 = 5000 cents.
    EXPECT_EQ(seen.Montant, "50,00");
    EXPECT_EQ(title, "Details composite credit");

    // A validated mark is asked about first; the counts and the balance follow.
    testsupport::Exec(*frame->db, "UPDATE Mouvements SET Rapprochement='R-02' WHERE Ordinal=" + plain);
    // The mark was changed directly in the file, so the account is shown again before the balance
    // is taken as the starting point.
    Show("Bank");
    const long reconciled = frame->soldeReconciled;
    const int rec = (frame->recColumnStart + frame->recColumnEnd) / 2;
    wxTEST_DIALOG(rightClick(RowOf(plain), rec),
                  testsupport::ExpectMessage("The reconciliation was validated; sure you want to remove it?",
                                             "Message", wxYES));
    EXPECT_EQ(Cell(RowOf(plain), colRec), "");
    EXPECT_EQ(testsupport::Scalar(*frame->db, "SELECT Rapprochement FROM Mouvements WHERE Ordinal=" + plain), "");
    // The row is a debit that had lowered the reconciled balance; removing its mark gives the 1250
    // cents back.
    EXPECT_EQ(frame->soldeReconciled, reconciled + 1250);
    // The mark is now empty, so this click sets a plain "r" and no question is expected. It is the
    // one mark not yet validated, which makes the count 1 and enables the button.
    rightClick(RowOf(plain), rec);
    EXPECT_EQ(Cell(RowOf(plain), colRec), "r");
    EXPECT_EQ(frame->nbRapprochesNonValides, 1);
    EXPECT_TRUE(frame->buttonValiderSolde->IsEnabled());
}

TEST_F(ListClickTest, ToDateLineIsKnownByItsRow)
{
    // The date must be set before the refresh that places the line, and the line's position read
    // after it. It falls between the rows of 5 January and 1 February.
    frame->totalsToDateText = "2025-01-31";
    frame->RefreshDisplay(frame->compte, frame->cutoffDate, false, true);
    const long line = frame->totalsToDateOrdinal;
    ASSERT_TRUE(IsToDateLine(frame->listCtrlMouvements, line));
    Click(line);
    EXPECT_EQ(ChooseClickAction(GatherClickFacts(*frame, line, 10)), ClickAction::toDateMenu);
    // A transaction row where the line used to be is not the line.
    EXPECT_FALSE(IsToDateLine(frame->listCtrlMouvements, line - 1));
}

TEST_F(ListClickTest, TotalizeSkipsSummaryLinesAndPrintsNegativeTotals)
{
    TransactionList* list = frame->listCtrlMouvements;
    // Selects the summary lines too. Had Totals been added in, the debits would be 2500 instead of
    // 1250; the credits are 5000 for the composite and 2000 for the gift.
    for (long i = 0; i < list->RowCount(); ++i)
        list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    long debits = 0, credits = 0;
    frame->TotalizeSelectedRows(&debits, &credits);
    EXPECT_EQ(debits, 1250);
    EXPECT_EQ(credits, 7000);

    // The mask names the selected state, so a value of 0 clears it. Rows without a debit and lines
    // without a number are deselected, which leaves the card debit of 1250 alone.
    for (long i = 0; i < list->RowCount(); ++i)
        list->SetItemState(i, list->Cell(i, colDebit).empty() || list->RowOrdinal(i).empty() ? 0 : wxLIST_STATE_SELECTED,
                           wxLIST_STATE_SELECTED);
    wxCommandEvent event;
    wxTEST_DIALOG(frame->OnLISTCTRLTotalize(event),
                  testsupport::ExpectMessage("Total = 12,50 \n\nTotal debits = 12,50 \nTotal credits = 0,00 \n\n"
                                             "Click any line to remove selection"));
}

} // namespace listtest
