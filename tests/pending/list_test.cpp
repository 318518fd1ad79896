// "Pending future transactions" from the main window's menu: the list of
// every account's pending rows and its right-click deletions and amount
// changes, one row or a series, a transfer's two sides, a composite group.

#include "fixture.h"
#include "seegroup.h"
#include "messages.h"
#include "pendinganswers.h"

#include "app/accounts.h"
#include "foundation/dberror.h"
#include "composite/composite_store.h"
#include "composite/compositeamount.h"
#include "pending/modifyamount.h"
#include "pending/modifyordeletefuturetransactions.h"
#include "pending/repetitionrecord.h"
#include "reports/detaildesoperations.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/grid.h>
#include <wx/testing.h>

using testsupport::ExpectMessage;
using testsupport::RunPendingEvents;

namespace pending
{
namespace
{

using Strings = std::vector<std::string>;

using testsupport::AnswerAmount;
using testsupport::AnswerQuestion;

// Runs the real main window on the files the fixture prepared. A test first records its rows, then
// calls Start, then works in the modal list through InList, and last reads the year file by its
// name. Rows must be recorded before Start, because Start closes the fixture's own handles.
class PendingListTest : public PendingTest
{
protected:
    void SetUp() override
    {
        PendingTest::SetUp();
        RecordAccount(db, "Main");
        RecordAccount(db, "Livret", "Savings");
    }
    void TearDown() override
    {
        // A test that never called Start has no frame. Destroy only schedules the deletion of a
        // wxWidgets frame, so pending events are run before the base teardown goes on.
        if (frame)
        {
            frame->ReleaseResources();
            frame->Destroy();
            RunPendingEvents();
        }
        PendingTest::TearDown();
    }

    // Pending rows as the program writes them: a monthly rent, a monthly
    // transfer from Main to Livret (both sides), a composite group with a
    // booked row that shares its note.
    void Fill()
    {
        // The transaction repeated is not itself written: with a step of one month from
        // 2030-01-05, the three copies fall on 2030-02-05, 2030-03-05 and 2030-04-05. The last
        // argument stands for today and lies before them all, so no copy is skipped.
        const RepeatedTransaction rent{"Main", "2030-01-05", "2030-01-05", "Agency", "Check", "650,00", "D",
                                       "Home:Rent", "rent", {}, {}};
        RecordRepetition(&db, &global, rent, 3, 1, "2029-01-01");
        // Three copies with a counterpart each make six rows, on the 10th of February, March and
        // April.
        const RepeatedTransaction saving{"Main", "2030-01-10", "2030-01-10", "Livret", "Transfer sent", "100,00", "D",
                                         "Account to account transfer", "saving",
                                         {"Livret", "Transfer received", "Main", "C", "Account to account transfer"},
                                 wxString()};
        RecordRepetition(&db, &global, saving, 3, 1, "2029-01-01");
        // The group's total row comes first and must equal its elements: 1000 + 2000 = 3000 cents.
        // The shared note G1 ties the three rows together, and Nature tells the total (Global)
        // from the elements (Detail).
        RecordRow(db, global, "MouvementsEnAttente",
                  {"Main", "2030-01-20", "Card", "Shop", "D", 3000, "Grouped debits", "G1", "Global"});
        RecordRow(db, global, "MouvementsEnAttente",
                  {"Main", "2030-01-20", "Card", "Shop", "D", 1000, "Food", "G1", "Detail", "bread"});
        RecordRow(db, global, "MouvementsEnAttente",
                  {"Main", "2030-01-20", "Card", "Shop", "D", 2000, "Food", "G1", "Detail", "wine"});
        // This row is in the booked table and carries the same note, so a change that looked for
        // the note in the wrong table would show.
        RecordRow(db, global, "Mouvements", {"Main", "2029-12-20", "Check", "Shop", "D", 500, "Food", "G1"});
    }

    void Start()
    {
        // The frame works through its own two handles. The fixture's are closed first, so from
        // here on the checks go through the file name and see what was really written.
        db.Close();
        global.Close();
        frame = new Accounts();
        frame->homeRoot = Folder();
        frame->Create(nullptr);
        // Stopped at once, so that the timer does not fire while a test runs its event loops.
        frame->timerStart.Stop();
        frame->dataFolder = Folder();
        frame->appName = "Tallora";
        frame->baseFile = YearFile();
        frame->db->Open(YearFile());
        frame->globalDb->Open(GlobalFile());
        frame->compte = "Main";
        frame->separatorComma = true;
        frame->listFont = *wxNORMAL_FONT;
        frame->LoadTables(frame->db);
    }

    // Opens the list from the menu, runs steps in it, then closes it.
    void InList(const std::function<void(DetailDesOperations&)>& steps)
    {
        // The steps are queued before the menu event because Menu blocks while the list is modal;
        // the queued call then runs inside the list's own event loop. EndModal at its end is what
        // lets Menu return. The flag shows that the steps were reached, since otherwise a list
        // that never opened would let the test pass without checking anything.
        bool ran = false;
        frame->CallAfter([&] {
            auto* window = dynamic_cast<DetailDesOperations*>(wxWindow::FindWindowById(ID_DETAILDESOPERATIONS));
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return window->listCtrlMouvments->RowCount() > 0; }))
                << "filled once shown";
            ran = true;
            steps(*window);
            window->EndModal(5100);
        });
        Menu();
        EXPECT_TRUE(ran);
    }
    void Menu()
    {
        // The event goes straight to the frame's handler, so no menu has to be opened on screen.
        wxCommandEvent event(wxEVT_MENU, ID_MENUITEM_GESTION_TRANSACTIONS_FUTURES);
        frame->GetEventHandler()->ProcessEvent(event);
    }

    // Finds a row by date and account together, since both sides of a transfer share their date. A
    // miss is recorded as a failure but does not stop the test, which then goes on with row 0.
    static long RowOf(DetailDesOperations& window, const wxString& date, const wxString& account)
    {
        TransactionList* list = window.listCtrlMouvments;
        for (long row = 0; row < list->RowCount(); ++row)
            if (list->Cell(row, colDate) == date && list->Cell(row, colAccount) == account)
                return row;
        ADD_FAILURE() << "no row " << date << " " << account;
        return 0;
    }
    // Builds the event by hand, with the row and the pointer position the handler reads. The
    // default x of 0 lies in the first column; a test passes a larger x to hit a column further
    // right.
    static void RightClick(DetailDesOperations& window, long row, int x = 0)
    {
        wxListEvent click(wxEVT_LIST_ITEM_RIGHT_CLICK, window.listCtrlMouvments->GetId());
        click.SetEventObject(window.listCtrlMouvments);
        click.m_itemIndex = row;
        click.m_pointDrag = wxPoint(x, 5);
        window.listCtrlMouvments->GetEventHandler()->ProcessEvent(click);
    }
    // Gives date and account of the rows that stand for a transaction. Lines without a number,
    // such as the totals, are left out, so the size of the result counts transactions and not
    // lines.
    static Strings Listed(DetailDesOperations& window)
    {
        Strings rows;
        for (long row = 0; row < window.listCtrlMouvments->RowCount(); ++row)
            if (!window.listCtrlMouvments->RowOrdinal(row).empty())
                rows.push_back((window.listCtrlMouvments->Cell(row, colDate) + " " +
                                window.listCtrlMouvments->Cell(row, colAccount))
                                   .ToStdString());
        return rows;
    }
    // The default condition 1 holds for every row. Amounts come back in cents, and on one date
    // Livret sorts before Main, which the expected lists below rely on.
    Strings Pending(const char* where = "1")
    {
        return testsupport::Rows(
            YearFile(), wxString::Format("SELECT Compte, DateOperation, Montant FROM MouvementsEnAttente WHERE %s "
                                         "ORDER BY DateOperation, Compte",
                                         where));
    }

    // Null until Start, which TearDown checks.
    Accounts* frame = nullptr;
};

// With an empty pending table the menu gives one message and leaves no list window behind.
TEST_F(PendingListTest, NoPendingRowNoList)
{
    Start();
    testsupport::MessageCatcher noData("No data for this query");
    Menu();
    EXPECT_EQ(noData.caught, 1);
    EXPECT_EQ(wxWindow::FindWindowById(ID_DETAILDESOPERATIONS), nullptr);
}

TEST_F(PendingListTest, EveryAccountListedButNoElement)
{
    Fill();
    Start();
    InList([&](DetailDesOperations& window) {
        // Fill writes twelve pending rows: three for the rent, six for the transfer, three for the
        // group. Ten are listed, because the group shows only its total row. On the 10th, Main
        // comes before Livret since the third party decides: Main's row names Livret, Livret's row
        // names Main, and L sorts before M.
        EXPECT_EQ(Listed(window),
                  (Strings{"2030-01-20 Main", "2030-02-05 Main", "2030-02-10 Main", "2030-02-10 Livret",
                           "2030-03-05 Main", "2030-03-10 Main", "2030-03-10 Livret", "2030-04-05 Main",
                           "2030-04-10 Main", "2030-04-10 Livret"}))
            << "by date, then third party";
        const long group = RowOf(window, "2030-01-20", "Main");
        EXPECT_EQ(window.listCtrlMouvments->Cell(group, colCategory), "Grouped debits");
        // The total of 3000 cents, shown with the comma set in Start.
        EXPECT_EQ(window.listCtrlMouvments->Cell(group, colDebit), "30,00");
        testsupport::ExpectNothingCutOff(&window);

        // By third party, then back by date.
        wxListEvent click(wxEVT_LIST_COL_CLICK, ID_LISTCTRL_MOUVMENTS);
        click.SetEventObject(window.listCtrlMouvments);
        click.m_col = colTier;
        window.listCtrlMouvments->GetEventHandler()->ProcessEvent(click);
        // The third parties in order are Agency, Livret, Main and Shop, with dates rising within
        // each. Main's transfer rows therefore come before Livret's, and the group, though
        // earliest by date, is last.
        EXPECT_EQ(Listed(window),
                  (Strings{"2030-02-05 Main", "2030-03-05 Main", "2030-04-05 Main", "2030-02-10 Main",
                           "2030-03-10 Main", "2030-04-10 Main", "2030-02-10 Livret", "2030-03-10 Livret",
                           "2030-04-10 Livret", "2030-01-20 Main"}));
        click.m_col = colDate;
        window.listCtrlMouvments->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(Listed(window).front(), "2030-01-20 Main");
    });
}

// One deletion: the row to click, whether only that row or also the following copies go, the
// message to expect and what remains of the transfer.
struct DeleteCase
{
    const char* name;
    const char* date;
    const char* account;
    bool thisOnly;
    const char* message;
    Strings left; // pending rows of the transfer, both sides
};

// Either side may be clicked and the other goes with it. The message counts copies and not rows:
// deleting only March removes two rows but reports 1, and deleting from March on removes four
// rows, March and April on both sides, but reports 2. February stays in both cases, as following
// copies never reach back.
const DeleteCase deleteCases[] = {
    {"ThisOnlyFromTheDebitedSide", "2030-03-10", "Main", true,
     "1 transaction deleted\nincluding the corresponding transaction in account 'Livret'.",
     {"Livret|2030-02-10|10000", "Main|2030-02-10|10000", "Livret|2030-04-10|10000", "Main|2030-04-10|10000"}},
    {"FollowingCopiesFromTheCreditedSide", "2030-03-10", "Livret", false,
     "2 transactions deleted\nincluding the corresponding transactions in account 'Main'.",
     {"Livret|2030-02-10|10000", "Main|2030-02-10|10000"}},
};

// Joins the list fixture with the case table, so each case gets new files and a new frame.
class DeleteTest : public PendingListTest, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DeleteTest, OneRowOrASeriesWithTheTransfersOtherSide)
{
    const DeleteCase& c = GetParam();
    Fill();
    Start();
    InList([&](DetailDesOperations& window) {
        // Receives what the question dialog showed, to check that it was filled from the clicked
        // row.
        ModifyOrDeleteFutureTransactionsDTX shown;
        // The dialogs are expected in this order while the right-click is handled: first the
        // question, then the message with the result.
        wxTEST_DIALOG(RightClick(window, RowOf(window, c.date, c.account)), AnswerQuestion(c.thisOnly, 5038, &shown),
                      ExpectMessage(c.message));
        EXPECT_EQ(shown.Amount, "100,00");
        // The third party of the clicked row is the account on the other side. One operand is a
        // wxString so that the texts are compared and not two pointers.
        EXPECT_EQ(shown.ThirdParty, c.account == wxString("Main") ? "Livret" : "Main");
        // Ten rows are listed and six of them belong to the transfer. With four left the list
        // holds 10 - (6 - 4) = 8 rows, with two left it holds 6.
        EXPECT_EQ(Listed(window).size(), 10 - (6 - c.left.size())) << "the list read again";
    });
    EXPECT_EQ(Pending("Categorie = 'Account to account transfer'"), c.left);
    // The rent shares the account Main with the transfer, and its three copies must not go along.
    EXPECT_EQ(Pending("Note = 'rent'").size(), 3u);
}

// The case's name becomes part of the test's name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, DeleteTest, ::testing::ValuesIn(deleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST_F(PendingListTest, ModifyTheAmountOfOneRowOrASeries)
{
    Fill();
    Start();
    InList([&](DetailDesOperations& window) {
        // Cancel at either question changes nothing.
        wxTEST_DIALOG(RightClick(window, RowOf(window, "2030-02-05", "Main")), AnswerQuestion(true, 5101));
        wxTEST_DIALOG(RightClick(window, RowOf(window, "2030-02-05", "Main")), AnswerQuestion(true, 5100),
                      AnswerAmount("1,00", 5101));

        wxTEST_DIALOG(RightClick(window, RowOf(window, "2030-03-05", "Main")), AnswerQuestion(true, 5100),
                      AnswerAmount("700,5"), ExpectMessage("1 transaction modified"));
        // The series is changed from the credited side and from March on, so April follows and
        // February keeps its amount. Four rows change, but the message counts the two copies.
        wxTEST_DIALOG(RightClick(window, RowOf(window, "2030-03-10", "Livret")), AnswerQuestion(false, 5100),
                      AnswerAmount("120"), ExpectMessage("2 transactions modified"));
    });
    // The typed 700,5 is read as 700,50 and stored as 70050 cents, on the March copy alone.
    EXPECT_EQ(Pending("Note = 'rent'"),
              (Strings{"Main|2030-02-05|65000", "Main|2030-03-05|70050", "Main|2030-04-05|65000"}));
    EXPECT_EQ(Pending("Note = 'saving'"),
              (Strings{"Livret|2030-02-10|10000", "Main|2030-02-10|10000", "Livret|2030-03-10|12000",
                       "Main|2030-03-10|12000", "Livret|2030-04-10|12000", "Main|2030-04-10|12000"}))
        << "the other side changed with it";
}

TEST_F(PendingListTest, DeletingAGroupLeavesBookedRowsSharingItsNote)
{
    Fill();
    Start();
    InList([&](DetailDesOperations& window) {
        // Answering for this row only still removes the whole group, as its elements could not
        // stand without their total.
        wxTEST_DIALOG(RightClick(window, RowOf(window, "2030-01-20", "Main")), AnswerQuestion(true, 5038),
                      ExpectMessage("Group 'G1' was deleted"));
        // The list loses one line, from ten to nine, although three rows leave the table.
        EXPECT_EQ(Listed(window).size(), 9u);
    });
    EXPECT_TRUE(Pending("Note = 'G1'").empty());
    EXPECT_EQ(testsupport::Count(YearFile(), "SELECT COUNT(*) FROM Mouvements WHERE Note = 'G1'"), 1);
}

TEST_F(PendingListTest, AGroupsNoteShowsItsElementsToRead)
{
    Fill();
    Start();
    const Strings before = Pending();
    InList([&](DetailDesOperations& window) {
        CompositeAmountDTX seen;
        // The pointer is placed just past the end of the category column. There the right-click
        // opens the group's elements instead of the question that a click at x = 0 brings up.
        wxTEST_DIALOG(RightClick(window, RowOf(window, "2030-01-20", "Main"), window.categoryColumnEnd + 5),
                      SeeGroup(&seen));
        EXPECT_EQ(seen.Mode, "DisplayOnly");
        EXPECT_EQ(seen.Note, "G1");
        EXPECT_EQ(seen.TableName, "MouvementsEnAttente");
        EXPECT_EQ(seen.DebitCredit, "D");
    });
    // The display alone writes nothing: every pending row is as before.
    EXPECT_EQ(Pending(), before);
}

// Changes the group's first element to amount (as the composite dialog does
// when its element is edited), then answers button.
class ChangeFirstElement : public wxExpectModalBase<CompositeAmount, ChangeFirstElement>
{
public:
    ChangeFirstElement(const wxString& amount, int button) : amount(amount), button(button) {}

protected:
    int OnInvoked(CompositeAmount* dialog) const override
    {
        EXPECT_EQ(dialog->dtx.Mode, "Modify");
        // The grid holds the two elements only; the total row is not among them.
        wxGrid* elements = dialog->dtx.OpenerGrid;
        EXPECT_EQ(elements->GetNumberRows(), 2);
        elements->SetCellValue(0, composite::ColAmount, amount);
        // SetCellValue raises no edit event in wxGrid, so the changed row is noted here by hand.
        // Index 0 is the element bread.
        dialog->dtx.ModifiedRows->Add(0);
        return button;
    }

private:
    wxString amount;
    int button;
};

TEST_F(PendingListTest, ModifyingAGroupWritesItsChangedElementsAndItsTotal)
{
    Fill();
    Start();
    const Strings before = Pending("Note = 'G1'");
    InList([&](DetailDesOperations& window) {
        // Lives for the whole block, so a dialog beyond the expected ones fails the test. Unlike
        // the change of a single row, the change of a group ends without a message.
        testsupport::FailOnAnyDialog noMessage;
        wxTEST_DIALOG(RightClick(window, RowOf(window, "2030-01-20", "Main")), AnswerQuestion(true, 5100),
                      ChangeFirstElement("15,00", wxID_CANCEL));
        // The cell was changed and its row noted before the cancel, so this shows that the button
        // decides and not the state of the grid.
        EXPECT_EQ(Pending("Note = 'G1'"), before) << "cancelled: nothing written";
        wxTEST_DIALOG(RightClick(window, RowOf(window, "2030-01-20", "Main")), AnswerQuestion(true, 5100),
                      ChangeFirstElement("15,00", wxID_OK));
        // The new total is worked out from the elements: 1500 + 2000 = 3500 cents.
        EXPECT_EQ(window.listCtrlMouvments->Cell(RowOf(window, "2030-01-20", "Main"), colDebit), "35,00")
            << "the list read again";
    });
    // The total row and the first element change in amount only; their other columns and the
    // second element stay. Ordering by number gives the total first, as Fill wrote it first.
    EXPECT_EQ(testsupport::Rows(YearFile(), "SELECT Nature, Montant, Instrument, Tier, Categorie, NoteDetail "
                                            "FROM MouvementsEnAttente WHERE Note = 'G1' ORDER BY Ordinal"),
              (Strings{"Global|3500|Card|Shop|Grouped debits|", "Detail|1500|Card|Shop|Food|bread",
                       "Detail|2000|Card|Shop|Food|wine"}));
    EXPECT_EQ(testsupport::Count(YearFile(), "SELECT COUNT(*) FROM Mouvements WHERE Note = 'G1' AND Montant = 500"),
              1)
        << "the booked row sharing the note stays";
}

TEST_F(PendingListTest, NothingToDeleteOrAFailureChangesNothing)
{
    Fill();
    Start();
    const Strings before = Pending();
    // none
    InList([&](DetailDesOperations& window) {
        // The totals line names no transaction.
        const long totals = window.listCtrlMouvments->RowCount() - 2;
        // Checked first, since the cases below mean something only if this line carries no number.
        ASSERT_TRUE(window.listCtrlMouvments->RowOrdinal(totals).empty());
        wxTEST_DIALOG(RightClick(window, totals), AnswerQuestion(true, 5038),
                      ExpectMessage("Technical problem. Abandon"));
        wxTEST_DIALOG(RightClick(window, totals), AnswerQuestion(true, 5100), AnswerAmount("5,00"),
                      ExpectMessage("0 transaction modified"));
        // A base that cannot be written: the series and its counterparts stay.
        frame->db->Close();
        // The frame's own handle is reopened read-only while the list is still showing rows it
        // read before. The rows can thus be clicked as usual, and only the writing fails.
        frame->db->Open(YearFile(), wxEmptyString, WXSQLITE_OPEN_READONLY);
        // Two messages are expected one after the other, the second because the deletion as a
        // whole was given up.
        wxTEST_DIALOG(RightClick(window, RowOf(window, "2030-03-10", "Main")), AnswerQuestion(false, 5038),
                      ExpectMessage("Delete failed"), ExpectMessage("Technical problem. Abandon"));
    });
    // Compares the complete table, so a counterpart deleted without its own side would show as
    // well.
    EXPECT_EQ(Pending(), before);
}

} // namespace
} // namespace pending

namespace pending
{
namespace
{

// The frame's own hooks: the booking at start-up and the horizon change.
TEST_F(PendingListTest, StartUpBookingFailureIsToldAndTheNextStartBooks)
{
    // The cut-off set below is 2025-03-10, so the first row is due and the second is not.
    RecordRow(db, global, "MouvementsEnAttente", {"Main", "2025-03-01", "Check", "Shop", "D", 500, "Food", "due"});
    RecordRow(db, global, "MouvementsEnAttente", {"Main", "2025-03-20", "Check", "Shop", "D", 500, "Food", "later"});
    Start();
    // Start does not set these fields, so the test supplies them before it calls the booking
    // directly.
    frame->cutoffDate = "2025-03-10";
    frame->exerciseEndYear = 2025;
    frame->exerciseEndMonth = 12;
    frame->nextBaseFile = NextYearFile();
    frame->globalDb->Close();
    // Only the global base is made read-only. The year base could still be written, so this checks
    // that a failure in one base leaves the rows of the other in place.
    frame->globalDb->Open(GlobalFile(), wxEmptyString, WXSQLITE_OPEN_READONLY);
    wxTEST_DIALOG(frame->ProcessMouvementsEnAttente(), ExpectMessage(DatabaseErrorMessage()));
    EXPECT_EQ(Pending(), (Strings{"Main|2025-03-01|500", "Main|2025-03-20|500"}));

    frame->globalDb->Close();
    frame->globalDb->Open(GlobalFile());
    frame->ProcessMouvementsEnAttente();
    // With the global base writable again, the same call books the due row, and the later one
    // waits.
    EXPECT_EQ(Pending(), (Strings{"Main|2025-03-20|500"}));
    EXPECT_EQ(testsupport::Rows(YearFile(), "SELECT Note FROM Mouvements"), Strings{"due"});
}

TEST_F(PendingListTest, HorizonChangeWhileASavingsAccountIsShown)
{
    // Each account gets one booked row on either side of the horizon 2025-04-15 used below.
    for (const char* account : {"Main", "Livret"})
        for (const char* date : {"2025-04-10", "2025-04-20"})
            RecordRow(db, global, "Mouvements", {account, date, "Check", "Shop", "D", 500, "Food", "n"});
    Start();
    // The two paths being equal marks the open year as the current one; the test changes this
    // further down to show a past year.
    frame->exerciseBaseFile = frame->baseFile;
    frame->compte = "Livret";
    // The view shows a savings account without horizon: "9999-99-99".
    frame->SyncMouvementsEnAttente("9999-99-99", "2025-04-15");
    // Main's row of 20 April lies after the new horizon and becomes pending, though Livret is the
    // account on view. Both of Livret's rows stay booked, the later one too.
    EXPECT_EQ(Pending(), Strings{"Main|2025-04-20|500"});
    EXPECT_EQ(testsupport::Count(YearFile(), "SELECT COUNT(*) FROM Mouvements WHERE Compte = 'Livret'"), 2);
    // No cut-off, or a past year open: nothing moves.
    frame->SyncMouvementsEnAttente("2025-04-15", "9999-99-99");
    frame->exerciseBaseFile = NextYearFile();
    frame->SyncMouvementsEnAttente("2025-04-15", "2025-04-30");
    // Neither call moved anything: the first had no cut-off as its new horizon, and the second ran
    // while another file was the current year.
    EXPECT_EQ(Pending(), Strings{"Main|2025-04-20|500"});
    frame->exerciseBaseFile = frame->baseFile;
    // The horizon of 30 April now covers the row of 20 April, so it returns to the booked table.
    frame->SyncMouvementsEnAttente("9999-99-99", "2025-04-30");
    EXPECT_TRUE(Pending().empty()) << "rows that should come back do";
}

} // namespace
} // namespace pending
