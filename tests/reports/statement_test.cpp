// The former statement: its periods, the year files a period covers (any
// year open, September-August years, a folder holding a quote), the main
// list showing only validated rows, nothing left attached; and the
// statement layout dialog's ranks, written for its own account only.

#include "answer.h"
#include "../view/viewfixture.h"

#include "foundation/ordinal.h"
#include "reports/presentationreleve.h"
#include "reports/selectbankstatement.h"
#include "reports/statement.h"
#include "view/transactionlist.h"

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/listbox.h>

using testsupport::AnswerMessage;
using testsupport::SeenMessage;

namespace
{

// StartDates lists twelve starts, newest first and one month apart, so entry 11 lies eleven months
// before entry 0: 2025-01-15 leads back to 2024-02-15.
TEST(StatementPeriods, StartDatesAndEnds)
{
    struct Case
    {
        const char* latest;
        long day;
        const char* first;
        const char* last;
    };
    // With day 15, a latest date on the 15th itself gives the period begun a month earlier, across
    // the new year in the third case. Day 1 gives the period starting on that very day, and day 99
    // also gives starts on the first of the month.
    const Case cases[] = {
        {"2025-02-15", 15, "2025-01-15", "2024-02-15"},
        {"2025-02-28", 99, "2025-02-01", "2024-03-01"},
        {"2025-01-15", 15, "2024-12-15", "2024-01-15"},
        {"2025-01-01", 1, "2025-01-01", "2024-02-01"},
    };
    for (const Case& c : cases)
    {
        const wxArrayString dates = statement::StartDates(c.latest, c.day);
        // Must stop the test here, since entries 0 and 11 are read next.
        ASSERT_EQ(dates.size(), 12u) << c.latest;
        EXPECT_EQ(dates[0], c.first) << c.latest;
        EXPECT_EQ(dates[11], c.last) << c.latest;
    }
    EXPECT_TRUE(statement::StartDates(wxString(), 15).empty());
    // 2025-03-32 is no calendar day. Compared as text it sorts after 2025-03-31 and before
    // 2025-04-01, so the whole of March lies below it.
    EXPECT_EQ(statement::EndDate("2025-03-01"), "2025-03-32");
    EXPECT_EQ(statement::EndDate("2024-12-15"), "2025-01-15");
    // With years starting in month 9, August 2024 still belongs to 2023-2024, while December 2024
    // falls in 2024-2025.
    EXPECT_EQ(statement::FiscalLabelOfDay("2024-12-15", 9), "2024-2025");
    EXPECT_EQ(statement::FiscalLabelOfDay("2024-08-31", 9), "2023-2024");
}

TEST(StatementPeriods, OtherFilesAreTheExistingYearsOfThePeriodButTheOpenOne)
{
    testsupport::TempDir temp;
    // The quote in the folder name would end an SQL string literal early if the path were pasted
    // in unescaped.
    const wxString folder = temp.File("it's/");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    // Calendar and two-year labels lie side by side, so the starting month passed to OtherFiles
    // has to decide which kind of name is looked for.
    for (const char* label : {"2024", "2025", "2023-2024", "2024-2025"})
        testsupport::MakeYearFile(folder + "Tallora" + label + ".db");
    // A past year open: the next year's file, never the open one again.
    EXPECT_EQ(statement::OtherFiles(folder, "Tallora", folder + "Tallora2024.db", 1, "2024-12-15", "2025-01-15"),
              wxArrayString(1, folder + "Tallora2025.db"));
    // Both ends of this period fall in 2024, the year already open, so no second file is needed.
    EXPECT_TRUE(
        statement::OtherFiles(folder, "Tallora", folder + "Tallora2024.db", 1, "2024-11-15", "2024-12-15").empty());
    // September to August years.
    EXPECT_EQ(statement::OtherFiles(folder, "Tallora", folder + "Tallora2024-2025.db", 9, "2024-08-15",
                                    "2024-09-15"),
              wxArrayString(1, folder + "Tallora2023-2024.db"));
    // A year without its file is skipped, never made.
    EXPECT_TRUE(statement::OtherFiles(folder, "Tallora", folder + "Tallora2025.db", 1, "2025-12-15", "2026-01-15")
                    .empty());
    // SQLite creates a missing base when it is opened with the default flags, so even an attempt
    // to read 2026 would leave a file behind.
    EXPECT_FALSE(wxFileName::FileExists(folder + "Tallora2026.db"));
}

// Picks a starting date in the statement chooser, noting what it offered.
class PickStart : public wxExpectModalBase<SelectBankStatement, PickStart>
{
public:
    PickStart(const wxString& start, wxArrayString* offered) : start(start), offered(offered) {}

protected:
    // Runs in place of the modal loop, and its return value becomes the result of ShowModal. The
    // method is const, so what was offered goes out through a pointer.
    int OnInvoked(SelectBankStatement* dialog) const override
    {
        // The dialog is answered before it is ever shown, so the list has to be filled by hand
        // before it is read.
        dialog->TransferDataToWindow();
        *offered = dialog->listBoxDates->GetStrings();
        EXPECT_FALSE(dialog->buttonOk->IsEnabled());
        // Selecting from code sends no event in wxWidgets. The list box event is therefore built
        // and sent below, and only then is OK expected to be enabled.
        dialog->listBoxDates->SetStringSelection(start);
        wxCommandEvent event(wxEVT_LISTBOX, ID_LISTBOX_SELECT_BANK_STATEMENT);
        dialog->ProcessWindowEvent(event);
        EXPECT_TRUE(dialog->buttonOk->IsEnabled());
        return wxID_OK;
    }

private:
    wxString start;
    // Belongs to the caller and must outlive the dialog call.
    wxArrayString* offered;
};

class FormerStatement : public viewtest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        AddAccount("O'Neil");
        // Four January rows differ in their last mark and date: R2501 inside the period, r, no
        // mark, and R2501 on the 20th, past a period ending on the 15th.
        AddRow("O'Neil", "2025-01-10", "Card", "D", 1000, "Shop", "Food", "R2501");
        AddRow("O'Neil", "2025-01-12", "Card", "D", 2000, "Shop", "Food", "r");
        AddRow("O'Neil", "2025-01-13", "Card", "D", 3000, "Shop", "Food");
        AddRow("O'Neil", "2025-01-20", "Card", "D", 4000, "Shop", "Food", "R2501");
        const wxString last = temp.File("Tallora2024.db");
        testsupport::MakeYearFile(last);
        wxSQLite3Database lastYear;
        lastYear.Open(last);
        // The ordinal comes from the same global base the frame uses, although the row goes into
        // last year's file.
        lastYear.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", GetNewOrdinal(frame->globalDb), "O'Neil",
                                                  "2024-12-20", "2024-12-20", "Card", "Shop", "D", "5000", "Food",
                                                  "R2412", wxString(), "0", wxString(), wxString()));
        // Closed here so that the test holds no connection of its own to the file when the
        // statement reads it.
        lastYear.Close();
        frame->appName = "Tallora";
        frame->LoadTables(frame->db);
        LoadLists();
        Show("O'Neil");
        frame->jourReleve = 15;
        frame->releveStartDate = "2025-01-15";
    }
};

TEST_F(FormerStatement, ListsTheValidatedRowsOfBothYearsAndDetachesThem)
{
    wxArrayString offered;
    SeenMessage seen;
    wxCommandEvent event;
    // The expectations are met in order: first the chooser, then the message. A missing or
    // additional dialog fails the test.
    wxTEST_DIALOG(frame->OnMENUITEMReleveDeCompteClick(event), PickStart("2024-12-15", &offered),
                  AnswerMessage(wxOK, &seen));
    // SetUp gave day 15 and 2025-01-15, and the newest start offered is 2024-12-15, as in the
    // third case of StartDatesAndEnds.
    EXPECT_EQ(offered[0], "2024-12-15");
    EXPECT_EQ(seen.text, "Uncheck Bank statement for normal display");
    EXPECT_TRUE(frame->checkBoxPresentationReleve->GetValue());
    const std::vector<wxString> dates = Column(1);
    // The December row of last year's file and January's validated row up
    // to the 15th; the ticked and open rows are not shown.
    ASSERT_GE(dates.size(), 2u);
    EXPECT_EQ(dates[0], "2024-12-20");
    EXPECT_EQ(dates[1], "2025-01-10");
    EXPECT_EQ(std::count(dates.begin(), dates.end(), "2025-01-12"), 0);
    EXPECT_EQ(testsupport::Rows(*frame->db, "SELECT name FROM pragma_database_list WHERE name != 'main' AND name "
                                           "!= 'temp'"),
              std::vector<std::string>{});
}

TEST_F(FormerStatement, ChooserShowsItsDatesWhole)
{
    SelectBankStatement dialog(frame);
    SelectBankStatementDTX data;
    data.Font = frame->listFont;
    data.StatementDay = 99;
    data.StatementStartDate = "2025-03-28";
    dialog.dtxSelectBankStatement = data;
    dialog.TransferDataToWindow();
    // Shown without a modal loop, so that the controls have their real sizes when they are
    // measured.
    dialog.Show();
    EXPECT_EQ(dialog.listBoxDates->GetString(0), "2025-03-01");
    testsupport::ExpectNothingCutOff(&dialog);
    dialog.Hide();
}

TEST_F(FormerStatement, CancelChangesNothing)
{
    const std::vector<wxString> before = Column(1);
    wxCommandEvent event;
    // Only the chooser is expected: a message after Cancel would fail the test as an unexpected
    // dialog.
    wxTEST_DIALOG(frame->OnMENUITEMReleveDeCompteClick(event), CloseWith<SelectBankStatement>(wxID_CANCEL));
    EXPECT_EQ(Column(1), before);
}

TEST_F(FormerStatement, LayoutRanksAreWrittenForTheAccountOnly)
{
    frame->db->ExecuteUpdate("INSERT INTO PresentationReleve (Compte, Instrument, Rank) VALUES ('Bank', 'Card', 1)");
    const wxArrayString instruments = statement::InstrumentsOfType(frame->db, "Checking Pro");
    // The cases give up to three ranks, each paired by position with an instrument.
    ASSERT_GE(instruments.size(), 3u);
    struct Case
    {
        std::vector<const char*> ranks;
        int written;
    };
    // The order of the ranks counts: 1, 3, 2 writes two rows, not three, and a 2 without a 1
    // writes none. A leading space is accepted, and so are fewer ranks than instruments.
    const Case cases[] = {{{"1", "2", "3"}, 3}, {{"1", "3", "2"}, 2}, {{"2", "", "x"}, 0}, {{" 1", "2"}, 2}};
    for (const Case& c : cases)
    {
        wxArrayString ranks;
        for (const char* rank : c.ranks)
            ranks.Add(rank);
        EXPECT_EQ(statement::SaveLayout(frame->db, "O'Neil", instruments, ranks), c.written);
        // The count equals this case's rows alone, going 3, 2, 0, 2, so each save replaces the
        // account's former layout instead of adding to it.
        EXPECT_EQ(testsupport::Scalar(*frame->db, "SELECT COUNT(*) FROM PresentationReleve WHERE Compte = 'O''Neil'"),
                  wxString::Format("%d", c.written));
    }
    // The row inserted for Bank at the start must survive the four saves made for the other
    // account.
    EXPECT_EQ(testsupport::Scalar(*frame->db, "SELECT COUNT(*) FROM PresentationReleve WHERE Compte = 'Bank'"), "1");

    PresentationReleve dialog(frame);
    PresentationReleveDTX data;
    data.Database = frame->db;
    data.Compte = "O'Neil";
    data.AccountType = "Checking Pro";
    data.Font = frame->applicationFont;
    // The data has to be in place before TransferDataToWindow, which builds the grid from it.
    dialog.dtxPresentationReleve = data;
    dialog.TransferDataToWindow();
    EXPECT_EQ(dialog.gridRanks->GetNumberRows(), static_cast<int>(instruments.size()));
    dialog.gridRanks->SetCellValue(0, 0, "1");
    testsupport::ClickButton(&dialog, wxID_OK);
    EXPECT_EQ(testsupport::Scalar(*frame->db, "SELECT Instrument FROM PresentationReleve WHERE Compte = 'O''Neil'"),
              instruments[0]);
    dialog.Show();
    testsupport::ExpectNothingCutOff(&dialog);
    dialog.Hide();
}

} // namespace
