// The report and budget items follow the open fiscal year's content.

#include "app_support.h"

#include <wx/menu.h>

using namespace apptest;
using testsupport::TempDir;

namespace
{

// Decides what last year's file holds. NoFile writes none, though the frame is still given its
// path. OlderRowsOnly writes one row dated 2024-03-02, and RowsAfterStart adds one dated
// 2025-09-12.
enum LastYear
{
    NoFile,
    RowsAfterStart, // rows dated after the fiscal year's first month this year
    OlderRowsOnly,
};

// One situation and the six menu states expected from it. The initialisers are positional, so a
// new field must go into each row at the same place.
struct Case
{
    const char* name;
    bool calendar;
    bool yearRows;
    bool budget;
    int accounts;
    LastYear lastYear;
    const char* folder; // data folder under the temporary folder
    bool message;       // "Incoherent bases" shown
    // expected: 10034, 10035, 10036, 10040, 10023, 10025
    bool byCategory, byThirdParty, budgetReport, global, modifyBudget, fromLastYear;
};

// Outside the missing-file row, the expectations follow a pattern. The global report needs two
// accounts, budget changes need a budget row, and creation from last year needs last year's file.
// The two reports by category and third party are on for a calendar year even when it is empty.
// Another year needs rows of its own or recent ones in last year's file. The budget report needs
// both those reports and a budget.
const Case cases[] = {
    {"calendar year, nothing yet", true, false, false, 1, NoFile, "Tallora/", false,
     true, true, false, false, false, false},
    {"calendar year, full", true, true, true, 2, RowsAfterStart, "Tallora/", false,
     true, true, true, true, true, true},
    {"other year, rows this year", false, true, true, 2, NoFile, "Tallora/", false,
     true, true, true, true, true, false},
    {"other year, last year has recent rows", false, false, true, 2, RowsAfterStart, "Tallora/", false,
     true, true, true, true, true, true},
    {"other year, last year has older rows only", false, false, true, 2, OlderRowsOnly, "Tallora/", false,
     false, false, false, true, true, true},
    // The menus keep their state when last year's file is missing.
    {"other year, no last year's file", false, false, false, 1, NoFile, "Tallora/", true,
     true, true, true, true, true, true},
    // The year in the folder's name is not last year's.
    {"other year, folder named after the year", false, false, true, 2, RowsAfterStart, "Books2024/", false,
     true, true, true, true, true, true},
};

class CheckMenusTest : public ::testing::Test
{
protected:
    // Google Test runs TearDown before it destroys the members, so the folder outlives the frame
    // that uses it.
    TempDir home;
    Accounts* frame = nullptr;

    void SetUp() override { frame = MakeFrame(home.Path()); }
    void TearDown() override { DisposeFrame(frame); }

    // Creates the year file with only three tables. Accounts are named A0, A1 and so on, and the
    // budget row and all movements belong to A0, so at least one account is expected.
    static void MakeYearFile(const wxString& path, int accounts, bool budget,
                             const std::vector<const char*>& dates)
    {
        wxSQLite3Database file;
        file.Open(path);
        file.ExecuteUpdate("CREATE TABLE TousLesComptes (Compte TEXT, Type TEXT, Rank INT)");
        file.ExecuteUpdate("CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte TEXT, "
                           "DateOperation TEXT)");
        file.ExecuteUpdate("CREATE TABLE Budget (Compte TEXT, Categorie TEXT, Montant INT)");
        for (int i = 0; i < accounts; ++i)
            file.ExecuteUpdate(wxString::Format("INSERT INTO TousLesComptes VALUES ('A%d','Checking',%d)", i, i));
        if (budget)
            file.ExecuteUpdate("INSERT INTO Budget VALUES ('A0','Food',100)");
        for (const char* date : dates)
            file.ExecuteUpdate(wxString::Format("INSERT INTO Mouvements (Compte, DateOperation) "
                                                "VALUES ('A0','%s')", date));
        file.Close();
    }
};

} // namespace

TEST_F(CheckMenusTest, ItemsFollowTheYearsContent)
{
    // One frame serves all the rows, so each pass must set the dates, paths and menu states again,
    // or the previous row would leak into it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so that NoFile cannot find a file left by an earlier one.
        TempDir root;
        const wxString folder = root.Path() + c.folder;
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);

        // Today is in March 2025; the other fiscal year runs September to August.
        frame->SetToday(wxDateTime(15, wxDateTime::Mar, 2025));
        // March 2025 lies in the fiscal year September 2024 to August 2025, hence the start year
        // 2024 for the non-calendar case.
        frame->exerciseStartMonth = c.calendar ? 1 : 9;
        frame->exerciseEndMonth = c.calendar ? 12 : 8;
        frame->exerciseStartYear = c.calendar ? 2025 : 2024;
        frame->lastExerciseStartYear = c.calendar ? 2024 : 2023;
        const wxString thisYear = folder + (c.calendar ? "Tallora2025.db" : "Tallora2024-2025.db");
        const wxString lastYear = folder + (c.calendar ? "Tallora2024.db" : "Tallora2023-2024.db");
        frame->baseFile = thisYear;
        frame->lastYearBaseFile = lastYear;

        // 2025-01-05 falls inside both calendar 2025 and the 2024-2025 fiscal year, so the same
        // date works for both kinds.
        MakeYearFile(thisYear, c.accounts, c.budget,
                     c.yearRows ? std::vector<const char*>{"2025-01-05"} : std::vector<const char*>{});
        if (c.lastYear == RowsAfterStart)
            MakeYearFile(lastYear, 1, false, {"2024-03-02", "2025-09-12"});
        else if (c.lastYear == OlderRowsOnly)
            MakeYearFile(lastYear, 1, false, {"2024-03-02"});

        // All six items start enabled. An item found disabled was therefore turned off by
        // CheckMenus, and the missing-file row can show that nothing was touched.
        for (int id : {10034, 10035, 10036, 10040, 10023, 10025})
            frame->menuBar->Enable(id, true);
        frame->db->Open(thisYear);

        SeenMessage seen;
        if (c.message)
        {
            wxTEST_DIALOG(frame->CheckMenus(frame->db), AnswerMessage(wxOK, &seen));
        }
        else
        {
            // Optional, because wxTEST_DIALOG otherwise fails when no dialog appears, which is the
            // wanted outcome here.
            wxTEST_DIALOG(frame->CheckMenus(frame->db), ExpectNoDialog().Optional());
        }
        // The same connection opens another file in the next pass, and this one's folder is
        // removed at the end of the loop body.
        frame->db->Close();

        if (c.message)
        {
            EXPECT_EQ(seen.text, "Incoherent bases for a non-standard year.\n\nReport abandoned.");
            EXPECT_EQ(seen.caption, "Message");
        }
        EXPECT_EQ(frame->menuBar->IsEnabled(10034), c.byCategory);
        EXPECT_EQ(frame->menuBar->IsEnabled(10035), c.byThirdParty);
        EXPECT_EQ(frame->menuBar->IsEnabled(10036), c.budgetReport);
        EXPECT_EQ(frame->menuBar->IsEnabled(10040), c.global);
        EXPECT_EQ(frame->menuBar->IsEnabled(10023), c.modifyBudget);
        EXPECT_EQ(frame->menuBar->IsEnabled(10025), c.fromLastYear);
        // Both outcomes are accepted: no connection object at all, or one that has been closed
        // again.
        EXPECT_FALSE(frame->lastYearDb != nullptr && frame->lastYearDb->IsOpen());
    }
}

TEST_F(CheckMenusTest, DatabaseErrorIsCaughtAndLastYearClosed)
{
    TempDir root;
    const wxString thisYear = root.File("Tallora2024-2025.db");
    const wxString lastYear = root.File("Tallora2023-2024.db");
    // No movements this year, so the answer depends on last year's file and the failing query is
    // reached.
    MakeYearFile(thisYear, 2, true, {});
    // Last year's file has no Mouvements table: the query there fails.
    {
        // The block ends the connection's life, so the file is closed before CheckMenus opens it.
        wxSQLite3Database file;
        file.Open(lastYear);
        file.ExecuteUpdate("CREATE TABLE Other (x)");
    }
    frame->SetToday(wxDateTime(15, wxDateTime::Mar, 2025));
    frame->exerciseStartMonth = 9;
    frame->exerciseEndMonth = 8;
    frame->exerciseStartYear = 2024;
    frame->lastExerciseStartYear = 2023;
    frame->baseFile = thisYear;
    frame->lastYearBaseFile = lastYear;
    frame->db->Open(thisYear);

    SeenMessage seen;
    wxTEST_DIALOG(frame->CheckMenus(frame->db), AnswerMessage(wxOK, &seen));
    EXPECT_EQ(seen.text, "Database Error\n\nTransaction not recorded");
    EXPECT_EQ(seen.caption, "Message");
    // Asserted because the next line dereferences it.
    ASSERT_NE(frame->lastYearDb, nullptr);
    EXPECT_FALSE(frame->lastYearDb->IsOpen());
    frame->db->Close();
}
