// The statement date on the check box and the statement presentation, with
// January's rows coming from last year's file.

#include "../view/viewfixture.h"

#include "foundation/ordinal.h"
#include "view/columnsets.h"

#include <wx/checkbox.h>
#include <wx/filename.h>

namespace
{

using testsupport::ExpectMessage;

// The tests work the statement presentation through its check box and read back which rows are
// listed and in what order. The current day decides the statement's month and the last day listed,
// so a test that needs January sets it before the account is shown. In January the listed rows
// come from the previous year's file, and ticks and validations must be written there and not to
// the open file.
class PresentationTest : public viewtest::ViewTest
{
protected:
    // SetValue sends no event, so the handler is called directly with an event that carries the
    // same state as the box.
    void Check(bool on)
    {
        frame->checkBoxPresentationReleve->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, ID_CHECKBOX_PRESENTATION_RELEVE);
        event.SetInt(on ? 1 : 0);
        frame->OnCHECKBOXPresentationReleveClick(event);
    }
    // Gives the ordinals in display order, so the comparisons check the sorting as well. Totals
    // lines have no ordinal and are left out.
    std::vector<wxString> Ordinals() const
    {
        std::vector<wxString> ordinals;
        for (long row = 0; row < frame->listCtrlMouvements->RowCount(); ++row)
            if (!frame->listCtrlMouvements->Cell(row, colOrdinal).empty())
                ordinals.push_back(frame->listCtrlMouvements->Cell(row, colOrdinal));
        return ordinals;
    }
    // A row of last year's file, written as the entry writes it.
    wxString AddLastYearRow(const wxString& file, const wxString& date, const wxString& mark = wxString())
    {
        // The ordinal comes from the global database, as for a row of the open year, whichever
        // file the row is written to.
        const wxString ordinal = GetNewOrdinal(frame->globalDb);
        testsupport::Exec(file, CreateSQLMouvement(false, "Mouvements", ordinal, "Bank", date, date, "Check", "Shop",
                                                   "D", "500", "Food", mark, "", "0", "", ""));
        return ordinal;
    }
};

TEST_F(PresentationTest, StatementDateOnTheCheckBox)
{
    for (const char* name : {"Bank", "Zero", "MonthEnd"})
        AddAccount(name, "Checking", 0, "15");
    AddAccount("Closed", "Checking", 0, "15", false);
    // Day 0 is what files from before the statement day hold; 99 is what the
    // account form writes for the month's end.
    testsupport::Exec(*frame->db, "UPDATE ComptesCourants SET JourReleve=0 WHERE Compte IN ('Zero','Closed');"
                                  "UPDATE ComptesCourants SET JourReleve=99 WHERE Compte='MonthEnd'");
    for (const char* name : {"Bank", "Zero", "MonthEnd"})
        AddRow(name, "2025-01-02", "Check", "D", 100);
    // The only row of this account is already validated, which leaves nothing to tick.
    AddRow("Closed", "2025-01-02", "Check", "D", 100, "Shop", "Food", "R-02");
    Show("Bank");
    // Seen on 2025-03-12, day 15 is not reached yet and the month shown is January. Day 0, further
    // down, counts as reached and gives February.
    EXPECT_EQ(frame->checkBoxPresentationReleve->GetLabelText(), "Bank statement (=> 2025-01-15)");
    EXPECT_TRUE(frame->checkBoxPresentationReleve->IsEnabled());
    EXPECT_EQ(frame->validationMark, "01");

    wxTEST_DIALOG(Show("Zero"), ExpectMessage("Account statement issue day is not specified for this account.\nPlease "
                                              "use menu 'Management/Accounts' to update this element in the "
                                              "account data"));
    EXPECT_EQ(frame->checkBoxPresentationReleve->GetLabelText(), "Bank statement (=> ?)");
    EXPECT_FALSE(frame->checkBoxPresentationReleve->IsEnabled());
    EXPECT_EQ(frame->validationMark, "01") << "kept from the last account that had a day";

    // Not modifiable: no question, the date with day 00 (and no row left: disabled).
    Show("Closed");
    EXPECT_EQ(frame->checkBoxPresentationReleve->GetLabelText(), "Bank statement (=> 2025-02-00)");
    EXPECT_FALSE(frame->checkBoxPresentationReleve->IsEnabled());

    SetToday("2025-01-05");
    Show("MonthEnd");
    // The month's end goes back one month only, across the year: on 5 January it is 31 December,
    // and the mark's month is "12".
    EXPECT_EQ(frame->releveStartDate, "2024-12-31");
    EXPECT_EQ(frame->validationMark, "12");
}

TEST_F(PresentationTest, RowsToTickUpToLastMonthByInstrument)
{
    AddAccount("Bank", "Checking", 100000, "15");
    // This row has the earliest date but is expected last, because the presentation sorts by
    // instrument first and by date within it.
    const wxString transfer = AddRow("Bank", "2025-01-10", "Transfer sent", "D", 300);
    const wxString lastDay = AddRow("Bank", "2025-02-28", "Check", "D", 200);
    const wxString check = AddRow("Bank", "2025-01-20", "Check", "D", 100, "Shop", "Food", "r");
    AddRow("Bank", "2025-01-21", "Check", "D", 100, "Shop", "Food", "R-01");
    AddRow("Bank", "2025-03-01", "Check", "D", 100);
    Show("Bank");
    const long reconciled = frame->soldeReconciled;
    const int ticked = frame->nbRapprochesNonValides;
    Check(true);
    EXPECT_TRUE(frame->presentationReleve);
    EXPECT_TRUE(frame->checkBoxPreviousMonth->GetValue());
    // The validated row is left out, and so is the one of 1 March: on 12 March the list ends with
    // the last day of February.
    EXPECT_EQ(Ordinals(), (std::vector<wxString>{check, lastDay, transfer}));
    // The full list's balance and counts stay, for the marks to follow.
    EXPECT_EQ(frame->soldeReconciled, reconciled);
    EXPECT_EQ(frame->nbRapprochesNonValides, ticked);

    // A mark in the presentation survives the refresh of the view.
    frame->ProcessReconcileClick(frame->listCtrlMouvements->FindOrdinal(lastDay), colRec);
    // The refresh must keep the order and the rows, the one just ticked included: a tick alone
    // does not take a row out of the presentation.
    frame->RefreshDisplay(frame->compte, wxEmptyString, true, false);
    EXPECT_EQ(Ordinals(), (std::vector<wxString>{check, lastDay, transfer}));
    EXPECT_EQ(frame->listCtrlMouvements->Cell(frame->listCtrlMouvements->FindOrdinal(lastDay), colRec), "r");

    Check(false);
    EXPECT_FALSE(frame->presentationReleve);
    EXPECT_FALSE(frame->releveShown);
    EXPECT_FALSE(frame->checkBoxPreviousMonth->GetValue());
    // All five rows are back, with the validated one and the one of March.
    EXPECT_EQ(Ordinals().size(), 5u);
}

TEST_F(PresentationTest, JanuaryTicksLandInLastYearsFile)
{
    SetToday("2025-01-10");
    AddAccount("Bank", "Checking", 0, "15");
    const wxString thisYear = AddRow("Bank", "2025-01-02", "Check", "D", 100);
    // The test never hands this path to the frame, which has to find the file by its name and
    // year.
    const wxString lastYearFile = temp.File("Tallora2024.db");
    testsupport::MakeYearFile(lastYearFile);
    const wxString december = AddLastYearRow(lastYearFile, "2024-12-20");
    const wxString november = AddLastYearRow(lastYearFile, "2024-11-20");
    Show("Bank");
    Check(true);
    // The row of 2 January is missing because the list ends with December. November comes first by
    // date although it was written second.
    ASSERT_EQ(Ordinals(), (std::vector<wxString>{november, december}));

    // Reads the file by its path, so the result does not depend on which database the frame has
    // open.
    const auto markIn = [&](const wxString& file, const wxString& ordinal) {
        return testsupport::Scalar(file, "SELECT Rapprochement FROM Mouvements WHERE Ordinal=" + ordinal);
    };
    frame->ProcessReconcileClick(frame->listCtrlMouvements->FindOrdinal(december), colRec);
    frame->ProcessReconcileClick(frame->listCtrlMouvements->FindOrdinal(november), colRec);
    EXPECT_EQ(markIn(lastYearFile, december), "r");
    // Counts marks of every kind, so a tick that landed in the open year's file would be seen
    // here.
    EXPECT_EQ(testsupport::Count(yearFile, "SELECT COUNT(*) FROM Mouvements WHERE Rapprochement<>''"), 0);

    // The validation goes to the same file, and the presentation stays.
    wxMouseEvent shift(wxEVT_LEFT_DOWN);
    shift.SetShiftDown(true);
    frame->OnBUTTONValiderSoldeLeftDown(shift);
    // On 10 January day 15 is not reached, so the statement is November's, and the December row
    // gets that month too.
    EXPECT_EQ(markIn(lastYearFile, december), "R-11");
    EXPECT_EQ(markIn(lastYearFile, november), "R-11");
    // Both rows are validated now, so the presentation, still open, has nothing left to list.
    EXPECT_TRUE(Ordinals().empty());
    EXPECT_EQ(markIn(yearFile, thisYear), "");

    // Ticked again and left: closing validates there with December's month.
    Check(false);
    // The mark is cleared in the file while the presentation is closed, so opening it again reads
    // the row as open.
    testsupport::Exec(lastYearFile, "UPDATE Mouvements SET Rapprochement='' WHERE Ordinal=" + december);
    Check(true);
    frame->ProcessReconcileClick(frame->listCtrlMouvements->FindOrdinal(december), colRec);
    wxTEST_DIALOG(frame->CloseApplication(), testsupport::AnswerMessage(wxYES));
    EXPECT_EQ(markIn(lastYearFile, december), "R-12");
}

TEST_F(PresentationTest, JanuaryWithoutLastYearsFileMakesNone)
{
    SetToday("2025-01-10");
    AddAccount("Bank", "Checking", 0, "15");
    AddRow("Bank", "2025-01-02", "Check", "D", 100);
    Show("Bank");
    Check(true);
    EXPECT_TRUE(Ordinals().empty());
    // SQLite can create a missing file on opening it, so merely looking for last year's rows must
    // not leave an empty year file behind.
    EXPECT_FALSE(wxFileName::FileExists(temp.File("Tallora2024.db")));
}

} // namespace
