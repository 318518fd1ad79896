// The fiscal-year dialog and the year chooser, driven as a user would.

#include "harness.h"

#include "database/fiscalyear.h"
#include "database/years.h"
#include "fixture.h"

#include <wx/choice.h>
#include <wx/grid.h>

using namespace startup;

namespace
{

// "All" stands first, so a name's index here equals its month number. The dialog has to leave that
// entry out of its own list.
wxArrayString MonthLabels()
{
    wxArrayString labels;
    for (const char* name : {"All", "January", "February", "March", "April", "May", "June", "July",
                             "August", "September", "October", "November", "December"})
        labels.Add(name);
    return labels;
}

// SetSelection changes the control without sending an event, so the event a user's choice would
// cause is built and processed by hand. The entry counts from 0 in the dialog's list, without
// "All": 3 is April.
void ChooseMonth(FiscalYear& dialog, int entry)
{
    dialog.choiceMonth->SetSelection(entry);
    wxCommandEvent event(wxEVT_CHOICE, ID_CHOICE_FISCALYEAR_MONTH);
    event.SetEventObject(dialog.choiceMonth);
    event.SetInt(entry);
    dialog.choiceMonth->GetEventHandler()->ProcessEvent(event);
}

// ProcessEvent runs the handler before it returns, so the dialog's state can be checked right
// after the call.
void ClickCell(Years& dialog, int row, int col)
{
    wxGridEvent event(dialog.grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, dialog.grid, row, col);
    dialog.grid->GetEventHandler()->ProcessEvent(event);
}

wxArrayString Labels(int first, int count)
{
    wxArrayString labels;
    for (int year = first; year < first + count; ++year)
        labels.Add(wxString::Format("%d", year));
    return labels;
}

} // namespace

// In the cases, entry 8 is September, month 9, which makes August, month 8, the last one. The -1
// case leaves the list untouched and expects the default, January to December.
TEST(FiscalYearDialog, StartMonthGivesTheLastMonth)
{
    wxArrayString months = MonthLabels();
    // (entry chosen in the list, first month, last month); -1 confirms at once
    const int cases[][3] = {{-1, 1, 12}, {3, 4, 3}, {8, 9, 8}, {11, 12, 11}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        FiscalYear dialog(nullptr, ID_FISCALYEAR, "Fiscal year");
        FiscalYearDTX dtx;
        dtx.MonthList = &months;
        dialog.dtx = dtx;
        wxArrayString offered;
        dialog.CallAfter([&] {
            // Copied while the dialog is open, to be compared once it has closed.
            offered = dialog.choiceMonth->GetStrings();
            if (c[0] >= 0)
                ChooseMonth(dialog, c[0]);
            testsupport::ClickButton(&dialog, wxID_OK);
        });
        ASSERT_EQ(dialog.ShowModal(), wxID_OK);
        // twelve months and nothing that is no month
        EXPECT_EQ(offered.GetCount(), 12u);
        EXPECT_EQ(offered[0], "January");
        EXPECT_EQ(dialog.dtx.MonthStart, c[1]);
        EXPECT_EQ(dialog.dtx.MonthEnd, c[2]);
    }
}

// Entry 5 is June, which would make May, month 5, the last month. After Cancel the field must
// still hold its initial 0.
TEST(FiscalYearDialog, CancelChangesNothing)
{
    wxArrayString months = MonthLabels();
    FiscalYear dialog(nullptr, ID_FISCALYEAR, "Fiscal year");
    dialog.dtx.MonthList = &months;
    dialog.CallAfter([&] {
        ChooseMonth(dialog, 5);
        testsupport::ClickButton(&dialog, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(dialog.dtx.MonthEnd, 0);
}

TEST(YearsDialog, OpenYearGreyAndOtherYearsChosen)
{
    wxArrayString years = Labels(2023, 3);
    Years dialog(nullptr);
    dialog.dtx.YearList = &years;
    dialog.dtx.Label = "2024";
    // Set inside the modal loop. A click that wrongly chose a year would already have ended the
    // loop, and IsModal would then be false.
    bool stillOpen = false;
    dialog.CallAfter([&] {
        EXPECT_EQ(dialog.grid->GetNumberRows(), 1);
        EXPECT_EQ(dialog.grid->GetCellValue(0, 0), "2023");
        EXPECT_EQ(dialog.grid->GetCellValue(0, 2), "2025");
        EXPECT_EQ(dialog.grid->GetCellValue(0, 3), "");
        EXPECT_EQ(dialog.grid->GetCellTextColour(0, 1), Years::OpenYearColour());
        EXPECT_NE(dialog.grid->GetCellTextColour(0, 0), Years::OpenYearColour());
        // the open year and an empty cell do nothing
        ClickCell(dialog, 0, 1);
        // Three labels fill columns 0 to 2, so column 5 is an empty cell.
        ClickCell(dialog, 0, 5);
        stillOpen = dialog.IsModal();
        // Choosing another year closes the dialog with OK and writes the label and its index back
        // to dtx.
        ClickCell(dialog, 0, 0);
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialog.dtx.Label, "2023");
    EXPECT_EQ(dialog.dtx.SelectedIndex, 0);
}

// A cell maps to index row * 10 + column. Twelve labels from 2014 put 2024 at index 10, cell (1,
// 0), and the open year 2025 at index 11, cell (1, 1).
TEST(YearsDialog, TenLabelsToARow)
{
    wxArrayString years = Labels(2014, 12);
    Years dialog(nullptr);
    dialog.dtx.YearList = &years;
    dialog.dtx.Label = "2025";
    dialog.CallAfter([&] {
        EXPECT_EQ(dialog.grid->GetNumberRows(), 2);
        EXPECT_EQ(dialog.grid->GetCellValue(1, 1), "2025");
        ClickCell(dialog, 1, 0);
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.dtx.Label, "2024");
    EXPECT_EQ(dialog.dtx.SelectedIndex, 10);
}
