// The statement-matching window as the user meets it: made once by the
// start-up, shown by "Reconcile", run on a statement file, closed into its
// results file; and the close of the program with ticks still open.

#include "../view/viewfixture.h"

#include "app/settings.h"
#include "csv.h"
#include "dbhelpers.h"
#include "recorder.h"
#include "foundation/ordinal.h"
#include "reconciliation/rapprochement.h"
#include "reconciliation/rapprochementdtx.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/grid.h>

#include <unistd.h>

namespace
{

using testsupport::AnswerMessage;
using testsupport::ExpectMessage;

// Binary mode keeps CR LF and single ISO 8859-1 bytes as given, which the statements below depend
// on. The file is closed on return, before the window reads it.
void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

std::string ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    // An empty file has no first byte to read into, so the read is left out and an empty string is
    // returned.
    if (!bytes.empty())
        file.Read(&bytes[0], bytes.size());
    return bytes;
}

// Runs the real frame with its start-up and menu handler, on the fixture's databases. The matching
// window has its own connection to the year file, so the tests check its work through the frame's
// connection or in the file itself.
class WindowTest : public viewtest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        AddAccount("Bank", "Checking", 100000, "15");
        AddAccount("Other", "Checking", 0, "15");
        LoadLists();
        // The lists are filled by hand so that the window has exactly two accounts and two years
        // to offer, whatever was loaded before.
        frame->currentAccounts.Clear();
        frame->currentAccounts.Add("Bank");
        frame->currentAccounts.Add("Other");
        frame->qifFiles.Clear();
        frame->qifFiles.Add("2024");
        frame->qifFiles.Add("2025");
        // The start-up finds its folder and leaves the databases to the fixture.
        wxFileName::Mkdir(temp.Path() + CurrentUserName() + "/Desktop/Tallora", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        frame->startDataBaseHook = [](const wxString&) { return false; };
        StartUp();
    }
    // Can be called again in a test to repeat the start-up. The message box is optional because it
    // does not have to appear, and the folder and name are set afterwards so that the window looks
    // for its files in the test's folder.
    void StartUp()
    {
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK).Optional());
        frame->dataFolder = temp.Path();
        frame->appName = "Tallora";
    }
    // Goes through the menu handler and lets pending events run, so the window is in the state the
    // user would see. Later calls return the window made by the first one.
    Rapprochement* OpenWindow()
    {
        wxCommandEvent menu(wxEVT_MENU, ID_MENUITEM_GESTION_RECONCILE);
        frame->OnMENUITEMGestionReconcileClick(menu);
        testsupport::RunPendingEvents();
        return frame->dialogRapprochement;
    }
    // The window opened on a statement of 2025, matched as "Process" does.
    Rapprochement* ProcessedWindow(const wxString& statement)
    {
        Rapprochement* window = OpenWindow();
        window->SetStatementFile(statement);
        EXPECT_TRUE(window->ChooseYear("2025"));
        EXPECT_TRUE(window->ProcessStatement());
        return window;
    }
    // Reads through the frame's connection and not the window's, so a mark shows here only once
    // the window's write has reached the file.
    wxString Mark(const wxString& ordinal)
    {
        return testsupport::Scalar(*frame->db, "SELECT Rapprochement FROM Mouvements WHERE Ordinal=" + ordinal);
    }
    // Counts real children of the frame, which would reveal a second window even if the frame's
    // pointer still named the first.
    int WindowsOfMatching() const
    {
        int count = 0;
        for (wxWindow* child : frame->GetChildren())
            count += wxDynamicCast(child, Rapprochement) != nullptr ? 1 : 0;
        return count;
    }
};

TEST_F(WindowTest, MadeOnceShownWithEachAccountAndYearOnce)
{
    // The start makes no window the user has not asked for.
    EXPECT_EQ(frame->dialogRapprochement, nullptr);
    EXPECT_EQ(WindowsOfMatching(), 0);
    Rapprochement* first = OpenWindow();
    RapprochementDTX* dtx = frame->dtxRapprochement;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(dtx, nullptr);
    EXPECT_TRUE(first->IsShown());
    first->Close();
    // Repeating the start-up must keep the same window and data object. A new pair would leave the
    // first window behind as a child of the frame.
    StartUp(); // after an OK of the preferences
    EXPECT_EQ(frame->dialogRapprochement, first);
    EXPECT_EQ(frame->dtxRapprochement, dtx);
    EXPECT_EQ(WindowsOfMatching(), 1);
    // The data object holds the addresses of the frame's own list and database, not copies, so
    // they have to be current after the start-up has run again.
    EXPECT_EQ(dtx->AccountList, &frame->currentAccounts);
    EXPECT_EQ(dtx->Database, frame->db);

    Rapprochement* window = OpenWindow();
    EXPECT_EQ(window, first);
    window->Close();
    window = OpenWindow();
    ASSERT_TRUE(window->IsShown());
    // After several openings there are still two entries, so the list is rebuilt or left alone but
    // not added to. The account is chosen in advance; the year is left for the user.
    EXPECT_EQ(window->choiceCompte->GetCount(), 2u);
    EXPECT_EQ(window->choiceCompte->GetStringSelection(), "Bank");
    EXPECT_EQ(window->accountName, "Bank");
    EXPECT_EQ(window->choiceAnnee->GetCount(), 2u);
    EXPECT_EQ(window->choiceAnnee->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(window->dtx.DbFilePrefix, temp.Path() + "Tallora");
    testsupport::ExpectNothingCutOff(window);
    window->Hide();
}

TEST_F(WindowTest, ProcessNeedsAccountFileAndAnOpenableYear)
{
    Rapprochement* window = OpenWindow();
    // The window is brought to a known empty state first. ApplyEnablingRule works from these
    // fields, so it has to be called after they are changed directly.
    window->statementFile.clear();
    window->yearLabel.clear();
    window->ApplyEnablingRule();
    EXPECT_FALSE(window->buttonRapProcess->IsEnabled());
    // The path is enough for the rule; no file of that name has been written. The button stays
    // disabled because the year is missing.
    window->SetStatementFile(temp.File("statement.txt"));
    EXPECT_FALSE(window->buttonRapProcess->IsEnabled());
    // A year without its file: said, nothing made, still disabled.
    wxTEST_DIALOG(EXPECT_FALSE(window->ChooseYear("2023")),
                  ExpectMessage("The file '" + temp.File("Tallora2023.db") + "' cannot be found"));
    window->ApplyEnablingRule();
    // Opening a missing SQLite file would normally create it, so the test makes sure that a
    // mistaken year leaves no empty database behind.
    EXPECT_FALSE(wxFileName::FileExists(temp.File("Tallora2023.db")));
    window->yearLabel.clear();
    window->ApplyEnablingRule();
    EXPECT_FALSE(window->buttonRapProcess->IsEnabled());
    EXPECT_TRUE(window->ChooseYear("2025"));
    window->ApplyEnablingRule();
    EXPECT_TRUE(window->buttonRapProcess->IsEnabled());
    window->Hide();
}

TEST_F(WindowTest, ProcessTicksTheStatementAndClosingAppendsBlocks)
{
    const wxString salary = AddRow("Bank", "2025-02-05", "Transfer received", "C", 234567, "Boss", "Pay");
    const wxString cheque1 = AddRow("Bank", "2025-02-09", "Check", "D", 4500);
    const wxString cheque2 = AddRow("Bank", "2025-02-09", "Check", "D", 4500);
    // This row is already validated with R-01. The statement still finds it, and its mark goes
    // back to "r".
    const wxString card = AddRow("Bank", "2025-02-11", "Card debit", "D", 1234, "Café", "Food", "R-01");
    const wxString otherAccount = AddRow("Other", "2025-02-11", "Card debit", "D", 1234);
    const wxString statement = temp.File("statement.txt");
    // ISO 8859-1 (0xA0 a no-break space), CR LF; the heading line is never
    // read as a transaction.
    WriteBytes(statement, "09.02 09.02 CHEQUE 1 45,00\r\n"
                          "VIREMENTS RECUS\r\n"
                          "05.02 05.02 VIR SEPA RECU /DE ACME; PAYROLL 2\xA0" "345,67\r\n"
                          "CHEQUES EMIS\r\n"
                          "09.02 09.02 CHEQUE 1234567 45,00\r\n"
                          "09.02 09.02 CHEQUE 1234568 45,00\r\n"
                          "PAIEMENTS PAR CARTE\r\n"
                          "11.02 11.02 FACTURE CARTE DU 10/02 CAF\xC9 12,34\r\n"
                          "12.02 12.02 NO AMOUNT HERE\r\n");
    Rapprochement* window = ProcessedWindow(statement);
    ASSERT_FALSE(HasFailure());
    for (const wxString& ordinal : {salary, cheque1, cheque2, card})
        EXPECT_EQ(Mark(ordinal), "r") << ordinal;
    EXPECT_EQ(Mark(otherAccount), "");

    // The columns are date, label, instrument, debit, credit and mark. Five statement lines are
    // listed, and an empty row follows them, which makes six.
    wxGrid* grid = window->gridRap;
    ASSERT_EQ(grid->GetNumberRows(), 6);
    EXPECT_EQ(grid->GetCellValue(0, 1), "DE ACME; PAYROLL");
    EXPECT_EQ(grid->GetCellValue(0, 4), "2345,67");
    EXPECT_EQ(grid->GetCellValue(3, 1), "02 11.02 FACTURE CARTE DU 10/02 CAF");
    EXPECT_EQ(grid->GetCellValue(3, 3), "12,34");
    // The line without an amount is listed as not read, and matches nothing.
    EXPECT_EQ(grid->GetCellValue(4, 0), "12.02");
    EXPECT_EQ(grid->GetCellValue(4, 2), "Card debit");
    EXPECT_EQ(grid->GetCellValue(4, 3), "not read");
    EXPECT_EQ(grid->GetCellValue(4, 5), "");
    EXPECT_EQ(grid->GetCellValue(5, 0), "");
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(grid->GetCellValue(row, 5), "r") << row;
    testsupport::ExpectNothingCutOff(window);

    // A right click marks a grid row only.
    WriteBytes(statement, "heading\nCHEQUES EMIS\n20.02 20.02 CHEQUE 7 99,00\n");
    ASSERT_TRUE(window->ProcessStatement());
    ASSERT_EQ(grid->GetNumberRows(), 2) << "a new run starts from an empty grid";
    // The event is made for row 0 and column 2, yet the mark appears in column 5: the row is what
    // counts, not the cell that was clicked. No transaction of 99,00 exists, so the tick cannot
    // come from the matching.
    wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, grid, 0, 2);
    window->OnCellRightClick(click);
    EXPECT_EQ(grid->GetCellValue(0, 5), "r");

    const wxString results = temp.File("ExcelDir/Rapprochement-2025.csv");
    window->Close();
    EXPECT_FALSE(window->IsShown());
    // Opening and closing without a new run writes the same block a second time. The grid is kept
    // between the two, and closing adds to the results file without looking for an earlier copy.
    window = OpenWindow();
    window->Close();
    const wxString text = wxString::FromUTF8(ReadBytes(results).c_str());
    // The column labels in the interface's language, as the grid shows them.
    const wxString block = "statement.txt 2025-02\nDate;Third party;Instrument;Debit;Credit;Rec\n"
                           "20.02;02 20.02 CHEQUE;Check;99,00;;r\n;;;;;\n";
    EXPECT_EQ(text, block + block);
}

// A cheque remittance is one line of the statement: matched and validated,
// its elements take its marks, and the month is seen as reconciled.
TEST_F(WindowTest, AMatchedRemittanceIsReconciledWithItsElements)
{
    testsupport::YearRecorder record(*frame->db, *frame->globalDb, 2025);
    // The two elements of 60,00 and 40,00 make the 100,00 of the statement line. Neither equals
    // that amount by itself, so the line can only match the whole.
    const wxString remittance = record.Composite("Bank", "2025-02-12", "C", "REM-1",
                                                 {{"Alice", 6000, "Gifts"}, {"Bob", 4000, "Gifts"}});
    // The row of the whole is sorted before its elements, so the expected lists have a fixed
    // order.
    const wxString lines = "SELECT Nature || ':' || Rapprochement FROM Mouvements WHERE Note = 'REM-1' ORDER BY Nature = 'Global' DESC, Ordinal";
    ASSERT_EQ(testsupport::Rows(*frame->db, lines), (std::vector<std::string>{"Global:", "Detail:", "Detail:"}));
    const wxString statement = temp.File("statement.txt");
    WriteBytes(statement, "heading\nDEPOT CHEQUES\n12.02 12.02 REMISE 2 CHEQUES 100,00\n");
    Rapprochement* window = ProcessedWindow(statement);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Mark(remittance), "r");
    // The line matched one row, but the elements must be ticked with it; otherwise the validation
    // that follows would mark a part of the remittance only.
    EXPECT_EQ(testsupport::Rows(*frame->db, lines), (std::vector<std::string>{"Global:r", "Detail:r", "Detail:r"}));
    window->Hide();

    Show("Bank");
    wxMouseEvent validate(wxEVT_LEFT_DOWN);
    // The handler is given a left click with Ctrl held, the gesture this test uses to validate the
    // ticked rows.
    validate.SetControlDown(true);
    frame->OnBUTTONValiderSoldeLeftDown(validate);
    EXPECT_EQ(testsupport::Rows(*frame->db, lines), (std::vector<std::string>{"Global:R-01", "Detail:R-01", "Detail:R-01"}));
    testsupport::ExpectLinkedRowsWhole(*frame->db);
    Show("Bank");
    EXPECT_FALSE(frame->checkBoxPresentationReleve->IsEnabled()) << "nothing of February is left to present";
}

// A creditor's name from the statement never reaches a spreadsheet as a
// formula: each cell of the results file reads back as the window showed it,
// a text that would run as a formula behind an apostrophe.
TEST_F(WindowTest, TheResultsFileHoldsNoFormula)
{
    const wxString statement = temp.File("statement.txt");
    WriteBytes(statement, "heading\nPRELEVEMENTS/AMORTISSEMENTS DE PRETS\n"
                          "07.02 07.02 PRELEVEMENT SEPA =2+3 EDF 12,00\n"
                          "07.02 07.02 PRELEVEMENT SEPA +33 TELECOM 13,00\n"
                          "07.02 07.02 PRELEVEMENT SEPA -CMD- SHOP 14,00\n"
                          "07.02 07.02 PRELEVEMENT SEPA @HOME; \"NET\" SARL 15,00\n"
                          "07.02 07.02 PRELEVEMENT SEPA PLAIN 16,00\n");
    Rapprochement* window = ProcessedWindow(statement);
    ASSERT_FALSE(HasFailure());
    wxGrid* grid = window->gridRap;
    ASSERT_EQ(grid->GetNumberRows(), 6);
    window->Close();

    const wxString text = wxString::FromUTF8(ReadBytes(temp.File("ExcelDir/Rapprochement-2025.csv")).c_str());
    const testsupport::CsvRecords records = testsupport::ReadCsv(text);
    // Two records open the block, the name line and the column labels. The five statement lines
    // and the empty row make the other six.
    ASSERT_EQ(records.size(), 2u + 6u) << text;
    const struct
    {
        const char* label;
        const char* cell;
    } expected[] = {{"=2+3 EDF", "'=2+3 EDF"}, {"+33 TELECOM", "'+33 TELECOM"}, {"-CMD- SHOP", "'-CMD- SHOP"},
                    {"@HOME; \"NET\" SARL", "'@HOME; \"NET\" SARL"}, {"PLAIN", "PLAIN"}};
    for (size_t row = 0; row < 6; ++row)
    {
        // Skips those two opening records, so that row 0 of the grid is compared with the first
        // statement line.
        const std::vector<wxString>& cells = records[row + 2];
        ASSERT_EQ(cells.size(), 6u) << text;
        for (int column = 0; column < 6; ++column)
        {
            const wxString shown = grid->GetCellValue(static_cast<int>(row), column);
            // A cell may differ from the grid by a leading apostrophe and nothing else. The label
            // with a semicolon and quotes shows that the quoting is undone as well when the file
            // is read back.
            EXPECT_TRUE(cells[column] == shown || cells[column] == "'" + shown) << row << " " << column;
            EXPECT_FALSE(cells[column].StartsWith("=") || cells[column].StartsWith("+") ||
                         cells[column].StartsWith("-") || cells[column].StartsWith("@"))
                << cells[column];
        }
        // The sixth row is the empty one and has no entry in the table of expected labels.
        if (row < 5)
        {
            EXPECT_EQ(grid->GetCellValue(static_cast<int>(row), 1), expected[row].label);
            EXPECT_EQ(cells[1], expected[row].cell);
        }
    }
}

// A statement over the size an import reads is refused before it is read;
// a long read shows its progress, and Cancel stops it with nothing ticked.
TEST_F(WindowTest, ALargeStatementIsRefusedAndALongReadCanBeCancelled)
{
    const wxString cheque = AddRow("Bank", "2025-02-09", "Check", "D", 4500);
    Rapprochement* window = OpenWindow();
    ASSERT_TRUE(window->ChooseYear("2025"));
    const wxString huge = temp.File("huge.txt");
    WriteBytes(huge, "heading\nCHEQUES EMIS\n09.02 09.02 CHEQUE 1 45,00\n");
    // truncate lengthens the file here, to one byte over the limit, without the test having to
    // write that much data. The beginning is still a valid statement that would tick the cheque if
    // it were read.
    ASSERT_EQ(truncate(huge.fn_str(), kLargestImportedFile + 1), 0);
    window->SetStatementFile(huge);
    wxTEST_DIALOG(EXPECT_FALSE(window->ProcessStatement()),
                  ExpectMessage("This file is too large to import (101 MB)"));
    EXPECT_EQ(Mark(cheque), "");
    // The refusal leaves the grid with its single empty row, as before the run.
    EXPECT_EQ(window->gridRap->GetNumberRows(), 1);

    std::string lines = "heading\nCHEQUES EMIS\n";
    for (int i = 0; i < 60000; ++i)
        lines += "09.02 09.02 CHEQUE 1234567 45,00\n";
    const wxString statement = temp.File("long.txt");
    WriteBytes(statement, lines);
    window->SetStatementFile(statement);
    // Without a delay the progress box comes up at once, so the test does not depend on how fast
    // the machine reads.
    window->readProgressDelayMs = 0;
    int shown = 0;
    window->duringRead = [&](wxWindow* box) {
        // The hook can be called before there is a box. The first call with one presses Cancel,
        // and a later one would raise the count above 1, which is how the test notices a read that
        // went on.
        if (box == nullptr || shown++ > 0)
            return;
        EXPECT_TRUE(box->IsShown());
        testsupport::ExpectNothingCutOff(box);
        testsupport::ClickButton(box, wxID_CANCEL);
    };
    EXPECT_FALSE(window->ProcessStatement());
    EXPECT_EQ(shown, 1) << "the read stops at the Cancel";
    EXPECT_EQ(Mark(cheque), "");
    EXPECT_EQ(window->gridRap->GetNumberRows(), 1);

    window->duringRead = nullptr;
    // The same file is read again to the end, so a cancelled run leaves nothing behind that blocks
    // the next one. One of the 60,000 equal lines takes the cheque, and the empty row makes
    // 60,001.
    EXPECT_TRUE(window->ProcessStatement());
    EXPECT_EQ(Mark(cheque), "r");
    EXPECT_EQ(window->gridRap->GetNumberRows(), 60001);
    window->Hide();
}

TEST_F(WindowTest, RefreshTickReloadsOnlyOnAnotherConnectionsWrite)
{
    AddAccount("Pro", "Checking Pro", 0, "15");
    AddRow("Pro", "2025-02-05", "Check", "D", 100);
    Show("Pro");
    frame->iniFile.clear(); // the folder comes from the test, not a settings file
    frame->refreshFolder = temp.Path();
    frame->UpdateRefreshTimer();
    ASSERT_TRUE(frame->timerRap.IsRunning());
    // The timer is stopped once it is known to have started, so that the ticks sent by hand are
    // the only ones and none falls between two steps.
    frame->timerRap.Stop();
    ASSERT_GE(frame->listCtrlMouvements->RowCount(), 1);
    wxTimerEvent tick(frame->timerRap);

    // Nothing written: the list is left alone (a marker cell survives).
    frame->listCtrlMouvements->SetCell(0, 10, "untouched");
    frame->OnTimerRap(tick);
    EXPECT_EQ(frame->listCtrlMouvements->Cell(0, 10), "untouched");

    // The matching window's connection writes: the next tick shows it, unless
    // the window is up.
    Rapprochement* window = OpenWindow();
    ASSERT_TRUE(window->ChooseYear("2025"));
    // This is a second connection to the same year file, so for the frame the write counts as
    // foreign. Through the frame's own connection it would not trigger a reload.
    window->yearDb.ExecuteUpdate("UPDATE Mouvements SET Rapprochement='r' WHERE Compte='Pro'");
    // While the window is up the tick does nothing, and it must not take note of the change
    // either: the tick after Hide still has to find it.
    frame->OnTimerRap(tick);
    EXPECT_EQ(frame->listCtrlMouvements->Cell(0, 10), "untouched");
    window->Hide();
    frame->OnTimerRap(tick);
    EXPECT_EQ(frame->listCtrlMouvements->Cell(0, 8), "r");
    // The reload also brings the count of ticked rows not yet validated up to date.
    EXPECT_EQ(frame->nbRapprochesNonValides, 1);
}

TEST_F(WindowTest, ClosingValidatesTicksWithLastMonth)
{
    const wxString ticked = AddRow("Bank", "2025-02-05", "Check", "D", 100, "Shop", "Food", "r");
    // This row is ticked too but belongs to an account that is not on view. Closing validates the
    // account shown, so the tick here has to survive.
    const wxString other = AddRow("Other", "2025-02-05", "Check", "D", 100, "Shop", "Food", "r");
    Show("Bank");
    // Makes the window and its data object, so that the close has something to release; both are
    // only hidden at this point.
    OpenWindow()->Close();
    // Cancel keeps the program and the marks.
    wxTEST_DIALOG(frame->CloseApplication(), AnswerMessage(wxCANCEL));
    EXPECT_EQ(Mark(ticked), "r");
    // After Cancel nothing may have been released yet, since the program goes on using it.
    EXPECT_NE(frame->dtxRapprochement, nullptr);
    wxTEST_DIALOG(frame->CloseApplication(), AnswerMessage(wxYES));
    // The mark is read from the file by its path, not through the frame's connection as Mark does,
    // since the program has been closed by now.
    EXPECT_EQ(testsupport::Scalar(yearFile, "SELECT Rapprochement FROM Mouvements WHERE Ordinal=" + ticked), "R-02");
    EXPECT_EQ(testsupport::Scalar(yearFile, "SELECT Rapprochement FROM Mouvements WHERE Ordinal=" + other), "r");
    // Both pointers are cleared, not just released, so that no later handler can reach the old
    // objects through the frame.
    EXPECT_EQ(frame->dtxRapprochement, nullptr);
    EXPECT_EQ(frame->dialogRapprochement, nullptr);
}

} // namespace
