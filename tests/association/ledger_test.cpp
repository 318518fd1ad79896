// The general ledger: its rows over a real October-September year base, the
// spans of months over a data folder's bases, and the dialog as a user
// drives it.

#include "fixture.h"

#include "association/grandlivre.h"
#include "association/ledger.h"
#include "foundation/dberror.h"
#include "printing/gridexport.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/textfile.h>
#include <wx/utils.h>

using namespace association;
using assoc::Row;
using testsupport::AnswerMessage;
using testsupport::SeenMessage;
using Strings = std::vector<std::string>;

namespace
{

// Checks a general ledger at three levels: the rows computed from a year base, the helpers that
// turn months into date bounds, and the dialog driven while it is modal. FillYear stores the
// movements, Run opens the dialog on the settings from Dtx and hands it to a step, and Joined and
// GridLines flatten rows to text with | between cells, so one list of expected lines serves both
// the computed rows and the grid. The span test builds its own bases on disk instead and notes
// each row with its month, so the note column alone shows which months were read.
Strings Joined(const std::vector<TextRow>& rows)
{
    Strings lines;
    for (const TextRow& row : rows)
    {
        wxString line;
        for (std::size_t c = 0; c < row.size(); ++c)
            line << (c ? "|" : "") << row[c];
        lines.push_back(line.utf8_string());
    }
    return lines;
}

// With column left at -1 a row becomes its cells joined by |, the same form Joined gives; with a
// column number it becomes that one cell, so a test can compare the movement numbers (1) or the
// notes (4) alone.
Strings GridLines(wxGrid* grid, int column = -1)
{
    Strings lines;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
    {
        wxString line;
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            if (column < 0 || c == column)
                line << (column < 0 && c ? "|" : "") << grid->GetCellValue(r, c);
        lines.push_back(line.utf8_string());
    }
    return lines;
}

// Rows are stored through paths from YearPath, while the dialog gets its base as a file path in
// Dtx and not as the fixture's open db.
class LedgerTest : public assoc::AssociationTest
{
protected:
    // The year 2024-2025 of two accounts: rows at both ends of the year and
    // outside it, a composite amount, a row without Nature, an amount of 0.
    void FillYear()
    {
        const wxString year = YearPath("2024-2025");
        // Movement numbers follow the order of insertion, so these rows are 1 to 9 and the
        // expected lines refer to them by those numbers. Rows 1 and 8 fall one day outside the
        // fiscal year, rows 2 and 7 on its first and last day. Row 4 is the 30,00 total whose
        // details are rows 5 and 6.
        Add(year, {
                      {"Bank", "2024-09-30", "C", 500, "Early", "Dons", "before"},
                      {"Bank", "2024-10-01", "C", 1234, "Alice", "0 Cotisation", "fee", 17},
                      {"Bank", "2024-10-02", "D", 1234, "Shop", "Fournitures", "paper", 0},
                      {"Bank", "2025-01-15", "C", 3000, "Remise", "Grouped credits", "REM1", 0, "Global"},
                      {"Bank", "2025-01-15", "C", 1000, "Bob", "A Dons", "REM1", 0, "Detail"},
                      {"Bank", "2025-01-15", "C", 2000, "Carol", "B Ventes", "REM1", 3, "Detail"},
                      {"Bank", "2025-09-30", "D", 750, "Hall", "Location", "last day"},
                      {"Bank", "2025-10-01", "D", 999, "Hall", "Location", "after"},
                      {"Cash", "2024-11-05", "D", 0, "Nobody", "Divers", "zero"},
                  });
        // Added last, so it gets number 10; it must be listed although it has no Nature, unlike
        // the Global row, which must not be.
        AddWithoutNature(year, {"Cash", "2025-02-01", "C", 250, "Dan", "Dons", "imported"});
    }

    // The fiscal year runs from October to September, so its start month is greater than its end
    // month. HeaderText is the text found between brackets in the label of the "Current exercise"
    // button, and BaseFile is the base that choice lists.
    GrandLivreDTX Dtx() const
    {
        GrandLivreDTX dtx;
        dtx.DataFolder = temp.Path();
        dtx.ExerciseStartYear = "2024";
        dtx.ExerciseEndYear = "2025";
        dtx.ExerciseStartMonth = 10;
        dtx.ExerciseEndMonth = 9;
        dtx.ExportFolder = temp.Path();
        dtx.HeaderText = "October 2024 - September 2025";
        dtx.BaseFile = YearPath("2024-2025");
        return dtx;
    }

    // Shows the ledger and runs step inside it; gives the dialog's end code.
    int Run(const std::function<void(GrandLivre&)>& step)
    {
        GrandLivre dialog(nullptr, ID_GRANDLIVRE, "General ledger");
        dialog.dtxGrandLivre = Dtx();
        // ShowModal blocks, so the step is queued first and runs once the dialog's own event loop
        // is turning. The captured references stay valid because Run does not return before
        // ShowModal does.
        dialog.CallAfter([&] {
            step(dialog);
            // A step may already have closed the dialog through one of its buttons; it is ended
            // here only if still modal, which keeps the end code the button gave.
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        });
        return dialog.ShowModal();
    }
};

// Sorted by account, then date, with one balance running on across accounts: Cash starts from the
// 22,50 that Bank ended with. Row 4 is absent because its details already count: 10,00 + 20,00.
// The totals are 12,34 + 7,50 = 19,84 debit and 12,34 + 10,00 + 20,00 + 2,50 = 44,84 credit, which
// leaves 25,00. A balance of zero is blank (row 3), as is a piece number of 0, but a movement of
// zero shows 0,00 (row 9).
const Strings fiscalYearLines = {
    "Bank|2||2024-10-01|fee|17|0 Cotisation|Alice||12,34|12,34",
    "Bank|3||2024-10-02|paper||Fournitures|Shop|12,34||",
    "Bank|5||2025-01-15|REM1||A Dons|Bob||10,00|10,00",
    "Bank|6||2025-01-15|REM1|3|B Ventes|Carol||20,00|30,00",
    "Bank|7||2025-09-30|last day||Location|Hall|7,50||22,50",
    "Cash|9||2024-11-05|zero||Divers|Nobody|0,00||22,50",
    "Cash|10||2025-02-01|imported||Dons|Dan||2,50|25,00",
    "||||||||19,84|44,84|25,00",
};

} // namespace

TEST_F(LedgerTest, FiscalYearRowsBalanceAndTotals)
{
    FillYear();
    // Dates are compared as text, so day 00 sorts before the 1st and day 32 after the 31st: both
    // end days of the year are inside whatever the length of the last month.
    EXPECT_EQ(Joined(LedgerLines(ReadLedger(&db, "2024-10-00", "2025-09-32"))), fiscalYearLines);
    // Without movements there is still a totals row, its eleven cells blank rather than 0,00.
    EXPECT_EQ(Joined(LedgerLines({})), (Strings{"||||||||||"}));
}

TEST_F(LedgerTest, BoundsAndTheMonthsOfAFiscalYear)
{
    EXPECT_EQ(LowerBound(2024, 10), "2024-10-00");
    EXPECT_EQ(UpperBound(2025, 9), "2025-09-32");
    const struct
    {
        const char* label;
        long month;
        // With a fiscal year starting in month 10, months 10 to 12 belong to the first year of the
        // label and months 1 to 9 to the second. A label of a single year gives that year for
        // March too, and a label that holds no year gives 0.
        long year;
    } cases[] = {{"2024-2025", 10, 2024}, {"2024-2025", 12, 2024}, {"2024-2025", 1, 2025},
                 {"2024-2025", 9, 2025},  {"2024", 3, 2024},       {"bad", 3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CalendarYearOf(c.label, c.month, 10), c.year) << c.label << " " << c.month;
}

// The open year generated, then a second time for a shorter span: only the
// second listing shows; the export names the listed period.
TEST_F(LedgerTest, DialogListsTheYearThenAShorterSpanAndExportsIt)
{
    FillYear();
    // A fixed clock makes the produced date in the export's title and file name predictable.
    ExportClock() = [] { return wxDateTime(5, wxDateTime::Mar, 2025, 14, 5); };
    int ended = Run([&](GrandLivre& dialog) {
        EXPECT_EQ(dialog.radioButtonGLExerciceEnCours->GetLabel(),
                  "Current exercise (October 2024 - September 2025)");
        EXPECT_FALSE(dialog.gridGL->IsShown());
        EXPECT_FALSE(dialog.buttonGLExcel->IsEnabled());
        testsupport::ExpectNothingCutOff(&dialog);
        assoc::Click(&dialog, ID_BUTTON_GL_PRODUIRE);
        EXPECT_EQ(GridLines(dialog.gridGL), fiscalYearLines);
        EXPECT_TRUE(dialog.gridGL->IsShown());
        // The busy cursor shown while reading must be gone once the listing is done.
        EXPECT_FALSE(wxIsBusy());
        testsupport::ExpectNothingCutOff(&dialog);

        // Touching a span choice is enough to leave "Current exercise", without a click on another
        // radio button.
        assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_DEB, "2024-2025");
        EXPECT_FALSE(dialog.radioButtonGLExerciceEnCours->GetValue());
        assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_DEB, "11");
        assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_FIN, "2024-2025");
        // Three of the four choices are made, so there is no complete span to list yet.
        EXPECT_FALSE(dialog.buttonGLProduire->IsEnabled());
        assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_FIN, "02");
        assoc::Click(&dialog, ID_BUTTON_GL_PRODUIRE);
        // November to February keeps rows 5, 6, 9 and 10; the blank last entry is the totals row.
        // Rows of the first listing must be gone, not followed by the new ones.
        EXPECT_EQ(GridLines(dialog.gridGL, 1), (Strings{"5", "6", "9", "10", ""}));
        // The span holds credits of 10,00 + 20,00 + 2,50 and a debit of zero, so the debit total
        // is blank and the balance equals the credit total.
        EXPECT_EQ(GridLines(dialog.gridGL).back(), "|||||||||32,50|32,50");
        testsupport::ExpectNothingCutOff(&dialog);
        wxTEST_DIALOG(assoc::Click(&dialog, ID_BUTTON_GL_EXCEL), AnswerMessage());
    });
    // Run itself ends a dialog left open with wxID_CANCEL, which is 5101, so 5100 can only come
    // from the export button closing the dialog.
    EXPECT_EQ(ended, 5100);
    const wxString file = temp.File("GL 2024-11 - 2025-02  Document produced on 2025-03-05 14h05.csv");
    wxTextFile written(file);
    ASSERT_TRUE(written.Open());
    // A title, the column labels, four movements and the totals make seven lines; the totals are
    // thus at index 6. Each cell is followed by a semicolon, the last one included.
    ASSERT_EQ(written.GetLineCount(), 7u);
    EXPECT_EQ(written[0], "GL 2024-11 - 2025-02  Document produced on 2025-03-05 14h05");
    EXPECT_EQ(written[1], "Account;Mvt #;Journal;Date;Note;Piece #;Category;Label;Debit amount;Credit amount;"
                          "Cumulated balance;");
    EXPECT_EQ(written[2], "Bank;5;;2025-01-15;REM1;;A Dons;Bob;;10,00;10,00;");
    EXPECT_EQ(written[6], ";;;;;;;;;32,50;32,50;");
    // The clock is shared by the whole program, so the real one is put back for the tests that run
    // later.
    ExportClock() = [] { return wxDateTime::Now(); };

    // "Finished" writes nothing.
    ended = Run([&](GrandLivre& dialog) { assoc::Click(&dialog, ID_BUTTON_GL_END); });
    EXPECT_EQ(ended, 5101);
}

// Spans over a data folder of three two-year bases and copies in a
// sub-folder: the folder's own bases are offered, a month falls in the
// calendar year its fiscal year gives it, every base of the span is read,
// nothing is ever created.
TEST_F(LedgerTest, SpansOverTheDataFolderBases)
{
    // The base is closed before its file is removed, so that MakeYear can build 2024-2025 afresh
    // along with the other two.
    db.Close();
    wxRemoveFile(YearPath("2024-2025"));
    const char* labels[] = {"2022-2023", "2023-2024", "2024-2025"};
    for (const char* label : labels)
    {
        MakeYear(label);
        // One row on the 1st of each month of the fiscal year, noted "YYYY-MM".
        long first = 0;
        wxString(label).Left(4).ToLong(&first);
        std::vector<Row> rows;
        for (int i = 0; i < 12; ++i)
        {
            // Turns the position in the fiscal year into a calendar month: i = 0 gives 10 of the
            // first year, i = 3 gives 1 of the second, and i = 11 gives 9 of the second.
            const long year = first + (i >= 3 ? 1 : 0), month = (9 + i) % 12 + 1;
            const wxString month7 = wxString::Format("%ld-%02ld", year, month);
            rows.push_back({"Bank", month7 + "-01", "C", 100, "T", "Dons", month7});
        }
        Add(YearPath(label), rows);
    }
    wxMkdir(temp.File("backup"));
    // A year the folder itself lacks and a second copy of one it has: reading the sub-folder would
    // offer 2021-2022 or list 2024-2025 twice.
    wxCopyFile(YearPath("2023-2024"), temp.File("backup/Tallora2021-2022.db"));
    wxCopyFile(YearPath("2024-2025"), temp.File("backup/Tallora2024-2025.db"));
    // Taken before any dialog opens and compared after all the spans, so a base created along the
    // way would show.
    const Strings files = Files();

    // Builds the expected notes month by month. Counting in year * 12 + month lets the comparison
    // cross a year end, and the step sets the month before the year: from 2023-12 the month
    // becomes 1, which then moves the year to 2024.
    const auto months = [](long year, long month, long endYear, long endMonth) {
        Strings notes;
        for (; year * 12 + month <= endYear * 12 + endMonth; month = month % 12 + 1, year += month == 1)
            notes.push_back(wxString::Format("%ld-%02ld", year, month).utf8_string());
        notes.push_back(""); // the totals row
        return notes;
    };
    const wxString refused = "The end must come after the start";
    const struct
    {
        const char* startLabel;
        const char* startMonth;
        const char* endLabel;
        const char* endMonth;
        wxString message; // empty: the span is listed
        // The labels are fiscal years, so June of 2022-2023 is June 2023, and the third span reads
        // all three bases up to March 2025. The end must be strictly later than the start, so June
        // to June is refused. February to November of 2023-2024 is refused as well, although 11 is
        // greater than 2, because it means February 2024 to November 2023.
        Strings notes;
    } cases[] = {
        {"2023-2024", "10", "2023-2024", "09", "", months(2023, 10, 2024, 9)},
        {"2023-2024", "11", "2023-2024", "02", "", months(2023, 11, 2024, 2)},
        {"2022-2023", "06", "2024-2025", "03", "", months(2023, 6, 2025, 3)},
        {"2023-2024", "06", "2023-2024", "07", "", months(2024, 6, 2024, 7)},
        {"2023-2024", "06", "2023-2024", "03", refused, {}},
        {"2023-2024", "06", "2023-2024", "06", refused, {}},
        {"2023-2024", "02", "2023-2024", "11", refused, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.startLabel) + " " + c.startMonth + " - " + c.endLabel + " " + c.endMonth);
        Run([&](GrandLivre& dialog) {
            std::vector<std::string> offered;
            for (const wxString& entry : dialog.choiceGLAnneeDeb->GetStrings())
                offered.push_back(entry.utf8_string());
            EXPECT_EQ(offered, (Strings{"2022-2023", "2023-2024", "2024-2025"}));
            assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_DEB, c.startLabel);
            assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_DEB, c.startMonth);
            assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_FIN, c.endLabel);
            SeenMessage said;
            // The span is checked as soon as its last choice is made, before any listing. The
            // message is optional because a valid span brings none, which leaves the text empty
            // like the expected one.
            wxTEST_DIALOG(assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_FIN, c.endMonth),
                          AnswerMessage(wxOK, &said).Optional());
            EXPECT_EQ(said.text, c.message);
            EXPECT_EQ(dialog.buttonGLProduire->IsEnabled(), c.message.empty());
            // Leaves the step only; Run then closes the dialog and the loop goes on with the next
            // span.
            if (!c.message.empty())
                return;
            assoc::Click(&dialog, ID_BUTTON_GL_PRODUIRE);
            EXPECT_EQ(GridLines(dialog.gridGL, 4), c.notes);
        });
    }
    EXPECT_EQ(Files(), files);

    // "Current exercise" goes back to the base handed over.
    Run([&](GrandLivre& dialog) {
        assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_DEB, "2022-2023");
        assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_DEB, "10");
        assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_FIN, "2022-2023");
        assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_FIN, "12");
        assoc::Click(&dialog, ID_BUTTON_GL_PRODUIRE);
        EXPECT_EQ(GridLines(dialog.gridGL, 4), months(2022, 10, 2022, 12));
        dialog.radioButtonGLExerciceEnCours->SetValue(true);
        // Setting a radio button's value from code sends no event, so the one a user's click would
        // cause is sent by hand.
        wxCommandEvent selected(wxEVT_RADIOBUTTON, ID_RADIOBUTTON_GL_EXERCICE_EN_COURS);
        dialog.radioButtonGLExerciceEnCours->GetEventHandler()->ProcessEvent(selected);
        assoc::Click(&dialog, ID_BUTTON_GL_PRODUIRE);
        EXPECT_EQ(GridLines(dialog.gridGL, 4), months(2024, 10, 2025, 9));
    });

    // A base of the span gone: said, nothing created, the dialog still usable.
    wxRemoveFile(YearPath("2023-2024"));
    // The missing base lies in the middle of the span, and both ends can still be chosen; its
    // absence is reported when the listing is asked for, with the year named.
    Run([&](GrandLivre& dialog) {
        assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_DEB, "2022-2023");
        assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_DEB, "10");
        assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_FIN, "2024-2025");
        assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_FIN, "09");
        SeenMessage said;
        wxTEST_DIALOG(assoc::Click(&dialog, ID_BUTTON_GL_PRODUIRE), AnswerMessage(wxOK, &said));
        EXPECT_EQ(said.text, "The base of 2023-2024 cannot be found: it was moved or deleted.");
        EXPECT_EQ(said.caption, "Message");
        EXPECT_TRUE(dialog.buttonGLProduire->IsEnabled());
        EXPECT_FALSE(wxIsBusy());
    });
    // Opening a missing file with SQLite creates an empty one by default, so the file must still
    // be absent after the failed listing.
    EXPECT_FALSE(wxFileExists(YearPath("2023-2024")));

    // A base that cannot be read: the fixed message, the dialog still usable.
    {
        // The name makes the year selectable, but the content has no SQLite header. The inner
        // block closes the file, so its bytes are on disk before the dialog reads it.
        wxFile broken(YearPath("2023-2024"), wxFile::write);
        broken.Write(wxString(std::string(4096, 'x')));
    }
    Run([&](GrandLivre& dialog) {
        assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_DEB, "2023-2024");
        assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_DEB, "10");
        assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_FIN, "2023-2024");
        assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_FIN, "09");
        SeenMessage said;
        wxTEST_DIALOG(assoc::Click(&dialog, ID_BUTTON_GL_PRODUIRE), AnswerMessage(wxOK, &said));
        EXPECT_EQ(said.text, DatabaseErrorMessage());
        EXPECT_TRUE(dialog.buttonGLProduire->IsEnabled());
        EXPECT_FALSE(wxIsBusy());
        // The same dialog then lists a readable year, which shows that the failure left nothing
        // behind that blocks the next listing.
        assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_DEB, "2024-2025");
        assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_DEB, "10");
        assoc::Choose(&dialog, ID_CHOICE_GL_ANNEE_FIN, "2024-2025");
        assoc::Choose(&dialog, ID_CHOICE_GL_MOIS_FIN, "11");
        assoc::Click(&dialog, ID_BUTTON_GL_PRODUIRE);
        EXPECT_EQ(GridLines(dialog.gridGL, 4), (Strings{"2024-10", "2024-11", ""}));
    });
}
