// Nothing cut off in the fiscal-year question, the year chooser and the main
// window once a first start is done.

#include "fixture.h"

#include <wx/settings.h>

using namespace startup;
using testsupport::ExpectNothingCutOff;

namespace
{

wxFont UserFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Larger();
}

} // namespace

TEST(Layout, FiscalYearQuestion)
{
    wxArrayString months;
    for (const char* name : {"All", "January", "February", "March", "April", "May", "June", "July", "August",
                             "September", "October", "November", "December"})
        months.Add(name);
    FiscalYear dialog(nullptr, ID_FISCALYEAR, "Fiscal year");
    dialog.dtx.MonthList = &months;
    dialog.CallAfter([&] {
        ExpectNothingCutOff(&dialog);
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
}

// Calendar years and fiscal years that straddle two, on one row and on two.
TEST(Layout, YearChooser)
{
    for (const char* list : {"2023,2024,2025", "2014-2015,2015-2016,2016-2017,2017-2018,2018-2019,2019-2020,"
                                                "2020-2021,2021-2022,2022-2023,2023-2024,2024-2025"})
    {
        SCOPED_TRACE(list);
        wxArrayString years = wxSplit(list, ',');
        Years dialog(nullptr);
        dialog.dtx.YearList = &years;
        dialog.dtx.Label = years.Last();
        dialog.dtx.Font = UserFont();
        dialog.CallAfter([&] {
            ExpectNothingCutOff(&dialog);
            dialog.EndModal(wxID_CANCEL);
        });
        dialog.ShowModal();
    }
}

TEST_F(StartDataBaseTest, LayoutOfTheMainWindowAfterAFirstStart)
{
    NewFrame(2025, 3, 14);
    wxTEST_DIALOG(frame->TimerStart(), testsupport::AnswerMessage(), FiscalYearAnswer(1), testsupport::AnswerMessage(), AccountAnswer("Main"));
    ASSERT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
    ExpectMainWindowFitsAtEveryFontSize(frame);
}
