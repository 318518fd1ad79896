// Closing the program: the question about ticked reconciliation marks, the
// validation it may run, and what is closed on the way out.

#include "app_support.h"

#include "app/information.h"

using namespace apptest;
using testsupport::TempDir;

namespace
{

// Opens a small year file in a real frame and closes that frame with a chosen answer. Once a close
// goes through, the frame is deleted and the pointer must be null, so tests that call Close
// directly have to clear it themselves.
class CloseTest : public ::testing::Test
{
protected:
    TempDir home;
    wxString yearFile;
    Accounts* frame = nullptr;

    void SetUp() override
    {
        yearFile = home.File("Tallora2025.db");
        wxSQLite3Database setup;
        setup.Open(yearFile);
        setup.ExecuteUpdate("CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte CHAR(32), "
                            "Rapprochement TEXT)");
        // Joe's has two ticks (1 and 2), an unmarked row (3) and a validated one (4). Rows 5 and 6
        // are ticks of other accounts, there to show how far a validation reaches.
        setup.ExecuteUpdate("INSERT INTO Mouvements VALUES (1, 'Joe''s', 'r')");
        setup.ExecuteUpdate("INSERT INTO Mouvements VALUES (2, 'Joe''s', 'r')");
        setup.ExecuteUpdate("INSERT INTO Mouvements VALUES (3, 'Joe''s', '')");
        setup.ExecuteUpdate("INSERT INTO Mouvements VALUES (4, 'Joe''s', 'R-01')");
        setup.ExecuteUpdate("INSERT INTO Mouvements VALUES (5, 'Savings', 'r')");
        setup.ExecuteUpdate("INSERT INTO Mouvements VALUES (6, 'Other', 'r')");
        setup.Close();

        frame = MakeFrame(home.Path());
        frame->db->Open(yearFile);
        frame->baseFile = yearFile;
        frame->compte = "Joe's";
        // Set by hand to match rows 1 and 2, as the rows were written straight to the file. Tests
        // that want no question set it to zero.
        frame->nbRapprochesNonValides = 2;
        frame->SetToday(wxDateTime(15, wxDateTime::Mar, 2025));
    }
    void TearDown() override
    {
        // Null after a completed close, when DisposeFrame would be handed a deleted window.
        if (frame != nullptr)
            DisposeFrame(frame);
    }

    // The marks as the file holds them, by transaction number.
    std::map<int, wxString> Marks()
    {
        std::map<int, wxString> marks;
        // A connection of its own sees only what was committed, and it still works when the frame
        // is gone.
        wxSQLite3Database check;
        check.Open(yearFile);
        wxSQLite3ResultSet rows = check.ExecuteQuery("SELECT Ordinal, Rapprochement FROM Mouvements");
        while (rows.NextRow())
            marks[rows.GetInt(0)] = rows.GetString(1);
        return marks;
    }

    // Closes as the window manager would; true when the frame is going.
    bool CloseAnswering(int answer, SeenMessage* seen = nullptr)
    {
        wxTEST_DIALOG(frame->Close(), AnswerMessage(answer, seen));
        // Read before the pending events run, because they delete the frame.
        const bool going = frame->IsClosing();
        if (going)
        {
            testsupport::RunPendingEvents();
            frame = nullptr;
        }
        return going;
    }
};

} // namespace

TEST_F(CloseTest, CancelKeepsTheProgramRunning)
{
    SeenMessage seen;
    EXPECT_FALSE(CloseAnswering(wxCANCEL, &seen));
    EXPECT_EQ(seen.text, "There are reconciled transactions which have not been validated.\n\n"
                         "Should they be validated before closing the application?");
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_TRUE(seen.style & wxYES_NO);
    EXPECT_TRUE(seen.style & wxCANCEL);
    EXPECT_EQ(frame->answer, wxCANCEL);
    // A cancelled close must release nothing: the database stays open and the locale is kept.
    ASSERT_NE(frame->db, nullptr);
    EXPECT_TRUE(frame->db->IsOpen());
    EXPECT_NE(frame->locale, nullptr);
    EXPECT_EQ(Marks()[1], "r");
    // Asked again, the question comes back.
    EXPECT_FALSE(CloseAnswering(wxCANCEL));
}

TEST_F(CloseTest, YesValidatesTheDisplayedAccountsTicksWithLastMonth)
{
    EXPECT_TRUE(CloseAnswering(wxYES));
    auto marks = Marks();
    // Today is 15 March, so the mark names month 02. Only the ticks of Joe's change, while the
    // empty mark, R-01 and the other accounts' ticks stay as they were.
    EXPECT_EQ(marks[1], "R-02");
    EXPECT_EQ(marks[2], "R-02");
    EXPECT_EQ(marks[3], "");
    EXPECT_EQ(marks[4], "R-01");
    EXPECT_EQ(marks[5], "r");
    EXPECT_EQ(marks[6], "r");
}

TEST_F(CloseTest, JanuaryMarksNameDecember)
{
    frame->SetToday(wxDateTime(10, wxDateTime::Jan, 2026));
    EXPECT_TRUE(CloseAnswering(wxYES));
    // The month before January is 12, not 0, and the mark carries no year.
    EXPECT_EQ(Marks()[1], "R-12");
}

TEST_F(CloseTest, ConsolidatedViewValidatesEveryMember)
{
    // In this view compte holds an SQL condition with the apostrophe doubled, while the member
    // list holds the plain names. Other belongs to neither, so its tick must stay.
    frame->compte = "(Compte='Joe''s' OR Compte='Savings')";
    frame->consolidatedMembers.Add("Joe's");
    frame->consolidatedMembers.Add("Savings");
    frame->viewKind = Accounts::ViewKind::consolidated;
    EXPECT_TRUE(CloseAnswering(wxYES));
    auto marks = Marks();
    EXPECT_EQ(marks[1], "R-02");
    EXPECT_EQ(marks[5], "R-02");
    EXPECT_EQ(marks[6], "r");
}

TEST_F(CloseTest, NoLeavesTheTicksForTheNextRun)
{
    // The close still goes through, and the marks are left alone.
    EXPECT_TRUE(CloseAnswering(wxNO));
    EXPECT_EQ(Marks()[1], "r");
}

TEST_F(CloseTest, WithoutTicksNothingIsAskedAndWorkTablesGo)
{
    // Made through the frame's own connection, so they are in the file that the closing has to
    // clean.
    frame->db->ExecuteUpdate("CREATE TABLE InstrumentsOld (x)");
    frame->db->ExecuteUpdate("CREATE TABLE DetailNoteDeFrais (x)");
    frame->nbRapprochesNonValides = 0;
    wxTEST_DIALOG(frame->Close(), ExpectNoDialog().Optional());
    EXPECT_TRUE(frame->IsClosing());
    // Close has only queued the deletion, so the members can still be read until the pending
    // events run.
    EXPECT_EQ(frame->db, nullptr);
    EXPECT_EQ(frame->globalDb, nullptr);
    EXPECT_EQ(frame->locale, nullptr);
    testsupport::RunPendingEvents();
    frame = nullptr;

    wxSQLite3Database check;
    check.Open(yearFile);
    EXPECT_FALSE(check.TableExists("InstrumentsOld"));
    EXPECT_FALSE(check.TableExists("DetailNoteDeFrais"));
    EXPECT_TRUE(check.TableExists("Mouvements"));
}

TEST_F(CloseTest, FailedValidationKeepsTheProgramOpen)
{
    // Without the table the validation cannot write. Two dialogs follow in this order: the
    // question, answered yes, then the error message.
    frame->db->ExecuteUpdate("DROP TABLE Mouvements");
    SeenMessage failure;
    wxTEST_DIALOG(frame->Close(), AnswerMessage(wxYES), AnswerMessage(wxOK, &failure));
    EXPECT_EQ(failure.text, "Database Error\n\nTransaction not recorded");
    EXPECT_EQ(failure.caption, "Message");
    EXPECT_FALSE(frame->IsClosing());
    EXPECT_TRUE(frame->db->IsOpen());
    // Without validating, it closes.
    EXPECT_TRUE(CloseAnswering(wxNO));
}

TEST_F(CloseTest, NoticeWindowAndReportsGoWithTheProgram)
{
    frame->nbRapprochesNonValides = 0;
    frame->windowInformation = new Information(frame);
    // Has no parent, so it would not go as a child of the main frame. The closing has to find it
    // by its id.
    new wxFrame(nullptr, 10498, "Report");
    frame->Close();
    EXPECT_EQ(frame->windowInformation, nullptr);
    // Checked before the pending events run, so the report must already be out of reach when Close
    // returns.
    EXPECT_EQ(wxWindow::FindWindowById(10498), nullptr);
    testsupport::RunPendingEvents();
    frame = nullptr;
}
