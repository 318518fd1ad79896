// A composite amount is one thing in every operation: edited from the form
// or from the pending list, deleted from the form, the list or the pending
// list, its reference checked and its deletion undone, whichever table
// holds each of its rows.

#include "fixture.h"

#include "elementdialog.h"
#include "../entry/fixture.h"

#include "categories/category_edits.h"
#include "composite/compositeamount.h"
#include "composite/compositeamountitem.h"
#include "entry/mouvementcc.h"
#include "pending/moves.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace linkedtest
{
namespace
{

using testsupport::ClickButton;

class CompositeTest : public LinkedTest
{
protected:
    void SetUp() override
    {
        LinkedTest::SetUp();
        wxArrayString none;
        categories::AddCategory(frame->db, wxString(), "Gifts", none);
        frame->LoadTables(frame->db);
    }

    // Rows as an older version's horizon left them: moved one by one, by their own dates.
    void MoveAlone(const wxString& ordinal, bool toPending)
    {
        wxArrayString one;
        one.Add(ordinal);
        ASSERT_FALSE(toPending ? MoveToEnAttente(frame->db, &one) : MoveFromEnAttente(frame->db, &one));
    }

    static void ClickGridRow(CompositeAmount* dialog, int row)
    {
        wxGridEvent event(dialog->grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, dialog->grid, row, 1);
        dialog->grid->GetEventHandler()->ProcessEvent(event);
    }

    // The list's Modify on the bank line (the account shown): the form opens on it, its
    // composite button runs the steps in the composite dialog, then the
    // form is left with Cancel (the composite is written at once).
    void EditFromForm(const wxString& line, const std::function<void(CompositeAmount*)>& steps,
                      entrytest::DialogScript& script)
    {
        frame->LoadInstruments(frame->compteType);
        ClickRow(line);
        script.On(ID_MOUVEMENTCC, [](wxDialog* dialog) {
            auto* form = static_cast<MouvementCC*>(dialog);
            ASSERT_TRUE(testsupport::RunEventLoopUntil([form] { return form->listBoxMVInstrument->GetCount() > 0; },
                                                       20000));
            ClickButton(form, ID_BUTTON_COMPOSITE_AMOUNT);
            // The form may have ended already (its composite deleted).
            if (form->IsModal())
                ClickButton(form, wxID_CANCEL);
        });
        script.On(ID_COMPOSITEAMOUNT, [steps](wxDialog* dialog) { steps(static_cast<CompositeAmount*>(dialog)); });
        wxCommandEvent event;
        frame->OnLISTCTRLModifyRepeat(event);
    }
};

TEST_F(CompositeTest, AnElementEditedFromTheFormKeepsTheBankLineTheSumOfBothTables)
{
    const wxString line = Composite("Main", "2025-03-05", "REM-2", {{"2025-03-01", 6000}, {"2025-04-20", 4000}});
    Show("Main");
    MoveAlone(Elements("REM-2")[1], true); // the post-dated cheque
    entrytest::DialogScript script;
    script.On(ID_COMPOSITEAMOUNTITEM, [](wxDialog* dialog) {
        auto* item = static_cast<CompositeAmountItem*>(dialog);
        item->textNote->SelectAll();
        testsupport::TypeInto(item->textNote, "first cheque");
        ClickButton(item, ID_BUTTON_CAI_OK);
    });
    EditFromForm(
        line,
        [](CompositeAmount* dialog) {
            ASSERT_EQ(dialog->grid->GetNumberRows(), 2) << "the pending cheque is part of the remittance";
            EXPECT_EQ(dialog->textTotal->GetValue(), "100,00");
            ClickGridRow(dialog, 0);
            ClickButton(dialog, ID_BUTTON_CA_OK);
        },
        script);
    EXPECT_EQ(Montant(line), "10000");
    EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM Mouvements WHERE NoteDetail = 'first cheque'"), 1);
    EXPECT_EQ(GroupRows("REM-2").size(), 3u);
    testsupport::ExpectLinkedRowsWhole(*frame->db);
}

TEST_F(CompositeTest, ADeferredCardStatementEditedFromThePendingListCountsItsBookedPurchases)
{
    // Its bank line pending on the debit day, its purchases booked.
    const wxString line = Composite("Main", "2025-04-05", "CARD-03",
                                    {{"2025-03-01", 3000, "Shop A"}, {"2025-03-04", 2000, "Shop B"}}, "D");
    MoveAlone(line, true);
    entrytest::DialogScript script;
    script.On(ID_MODIFYORDELETEFUTURETRANSACTIONS, [](wxDialog* dialog) {
        auto* question = static_cast<ModifyOrDeleteFutureTransactions*>(dialog);
        question->radioThisOnly->SetValue(true);
        wxCommandEvent chosen(wxEVT_RADIOBUTTON, ID_RADIOBUTTON_MODFT_THIS_ONLY);
        question->GetEventHandler()->ProcessEvent(chosen);
        ClickButton(question, ID_BUTTON_MODFT_MODIFY);
    });
    script.On(ID_COMPOSITEAMOUNT, [](wxDialog* dialog) {
        auto* composite = static_cast<CompositeAmount*>(dialog);
        EXPECT_EQ(composite->grid->GetNumberRows(), 2);
        ClickButton(composite, ID_BUTTON_CA_NEW_COMPONENT);
        EXPECT_EQ(composite->textTotal->GetValue(), "55,00");
        ClickButton(composite, ID_BUTTON_CA_OK);
    });
    script.On(ID_COMPOSITEAMOUNTITEM, [](wxDialog* dialog) {
        auto* item = static_cast<CompositeAmountItem*>(dialog);
        testsupport::FillElement(item, "2025-03-06", "Employer", "5,00");
        ClickButton(item, ID_BUTTON_CAI_OK);
    });
    frame->LoadInstruments("Checking");
    InPendingList([&](DetailDesOperations& window) { RightClick(window, PendingRowOf(window, line)); });
    EXPECT_EQ(Montant(line), "5500");
    EXPECT_EQ(GroupRows("CARD-03").size(), 4u);
    testsupport::ExpectLinkedRowsWhole(*frame->db);
}

// Where a deletion starts, on a group whose rows stand in both tables.
enum class DeletedFrom
{
    list,
    form,
    pendingList,
    ungrouped, // the list's ungroup: the elements stay as ordinary rows
};

struct DeletionCase
{
    const char* name;
    DeletedFrom from;
    bool linePending;    // the bank line pending, its first element booked; else the other way round
    bool multi;          // the second element marked 'Multi'
};

const DeletionCase deletionCases[] = {
    {"FromTheList", DeletedFrom::list, false, true},
    {"FromTheFormByItsLastElement", DeletedFrom::form, false, false},
    {"FromThePendingList", DeletedFrom::pendingList, true, true},
    {"UngroupedFromTheList", DeletedFrom::ungrouped, false, false},
};

class CompositeDeletionTest : public CompositeTest, public ::testing::WithParamInterface<DeletionCase>
{
};

TEST_P(CompositeDeletionTest, TakesEveryRowOfTheGroupWhereverItStands)
{
    const DeletionCase& c = GetParam();
    const wxString line = Composite("Main", "2025-03-05", "REM-4", {{"2025-03-01", 6000}, {"2025-03-02", 4000}});
    const std::vector<wxString> elements = Elements("REM-4");
    // Shown first: its load would put the group back together.
    if (c.from != DeletedFrom::pendingList)
        Show("Main");
    if (c.multi)
        MarkMulti(line, 1);
    MoveAlone(c.linePending ? line : elements[1], true);
    ASSERT_EQ(Where(line), c.linePending ? "pending" : "booked");

    switch (c.from)
    {
    case DeletedFrom::list:
        DeleteFromList(line);
        break;
    case DeletedFrom::form: {
        entrytest::DialogScript script;
        EditFromForm(
            line,
            [](CompositeAmount* dialog) {
                wxTEST_DIALOG(ClickGridRow(dialog, 0), testsupport::AnswerElement(kElementDeleted));
                wxTEST_DIALOG(ClickGridRow(dialog, 0), testsupport::AnswerElement(kElementDeleted),
                              testsupport::AnswerMessage());
            },
            script);
        EXPECT_EQ(frame->answer, 5038);
        break;
    }
    case DeletedFrom::ungrouped: {
        ClickRow(line);
        wxCommandEvent event;
        wxTEST_DIALOG(frame->OnLISTCTRLDeleteUngroup(event), listtest::AnswerMoveDelete(kResultUngroup));
        break;
    }
    case DeletedFrom::pendingList:
        InPendingList([&](DetailDesOperations& window) {
            wxTEST_DIALOG(RightClick(window, PendingRowOf(window, line)), AnswerQuestion(true, 5038),
                          testsupport::ExpectMessage("Group 'REM-4' was deleted"));
        });
        break;
    }
    EXPECT_EQ(GroupRows("REM-4"), Strings());
    const wxString elementsLeft = "SELECT COUNT(*) FROM (SELECT Note FROM Mouvements UNION ALL SELECT Note FROM "
                                  "MouvementsEnAttente) WHERE Note LIKE 'element %'";
    EXPECT_EQ(testsupport::Count(*frame->db, elementsLeft), c.from == DeletedFrom::ungrouped ? 2 : 0);
    testsupport::ExpectLinkedRowsWhole(*frame->db);
    // Nothing left to be booked later and counted alone.
    SetToday("2025-12-31");
    Show("Main");
    EXPECT_EQ(GroupRows("REM-4"), Strings());
}

INSTANTIATE_TEST_SUITE_P(Deletions, CompositeDeletionTest, ::testing::ValuesIn(deletionCases),
                         [](const ::testing::TestParamInfo<DeletionCase>& info) { return info.param.name; });

// A reference is taken by any row of either table, and by next year's file.
TEST_F(CompositeTest, AReferenceIsInUseWhereverARowHoldsIt)
{
    ASSERT_EQ(Where(Record("Main", "2026-01-10", 1500, "D", "Shop", "NEXT-1")), "pending");
    Composite("Main", "2025-04-05", "REM-5", {{"2025-03-01", 1000}});
    Show("Main"); // the remittance goes pending, whole
    ASSERT_EQ(Where(Elements("REM-5").front()), "pending");
    {
        wxSQLite3Database next;
        testsupport::OpenNewYearBase(next, temp.File("Tallora2026.db"));
        testsupport::YearRecorder(next, *frame->globalDb, 2026)
            .Row("Main", "2026-02-01", "Check", "Shop", "D", 100, "Food", "NEXT-2");
        next.Close();
    }
    for (const char* reference : {"NEXT-1", "REM-5", "NEXT-2"})
        EXPECT_TRUE(composite::ReferenceInUse(*frame->db, reference)) << reference;
    EXPECT_FALSE(composite::ReferenceInUse(*frame->db, "REM-NEW"));
}

TEST_F(CompositeTest, UndoPutsADeletedGroupBackOnlyWhileItsReferenceIsFree)
{
    for (const bool taken : {false, true})
    {
        SCOPED_TRACE(taken ? "reference taken again" : "reference free");
        const wxString line =
            Composite("Main", "2025-03-05", "REM-6", {{"2025-03-01", 6000}, {"2025-04-20", 4000}});
        Show("Main");
        MoveAlone(Elements("REM-6")[1], true);
        const Strings before = GroupRows("REM-6");
        DeleteFromList(line);
        ASSERT_EQ(GroupRows("REM-6"), Strings());
        ASSERT_TRUE(frame->buttonUndo->IsEnabled());
        wxCommandEvent event;
        if (!taken)
        {
            frame->OnBUTTONUndoClick(event);
            // Every row back under its number, then placed whole by the reload.
            Strings back;
            for (const std::string& row : before)
                back.push_back("booked" + row.substr(row.find('|')));
            EXPECT_EQ(GroupRows("REM-6"), back);
            testsupport::ExpectLinkedRowsWhole(*frame->db);
            // Ready for the second round: the group goes for good.
            Show("Main");
            DeleteFromList(line);
            continue;
        }
        const wxString other = Composite("Main", "2025-03-08", "REM-6", {{"2025-03-07", 700}});
        wxTEST_DIALOG(frame->OnBUTTONUndoClick(event),
                      testsupport::ExpectMessage(
                          "The deletion cannot be undone: its reference is now used by another transaction."));
        EXPECT_FALSE(frame->buttonUndo->IsEnabled());
        EXPECT_EQ(GroupRows("REM-6").size(), 2u) << "only the new composite";
        EXPECT_EQ(Where(other), "booked");
        testsupport::ExpectLinkedRowsWhole(*frame->db);
    }
}

} // namespace
} // namespace linkedtest
