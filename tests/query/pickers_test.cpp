// The two small choosers of the query, shown modally under Xvfb: the similar
// third parties (All, Selected, Cancel, close box) and the date picker
// (range, OK only after a change, Cancel and close keep the day).

#include "harness.h"

#include "query/date.h"
#include "query/similarthirdparties.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/frame.h>

using testsupport::ClickButton;

namespace
{

// Each test gives a dialog its data through a public member, queues a lambda with CallAfter and
// then calls ShowModal. That call blocks, so the lambda has to be queued first; it runs inside the
// modal loop, checks the controls and ends the dialog by a button or by Close. The return code and
// the data the dialog leaves behind are compared once ShowModal is back. A lambda that ended no
// dialog would leave the test hanging.
class QueryPickers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Tallora", wxDefaultPosition, wxSize(800, 600));
        frame->Show();
    }
    void TearDown() override
    {
        // Destroy only schedules the deletion of a top-level window, so pending events are run
        // afterwards to let it happen before the next test builds its own frame.
        frame->Destroy();
        testsupport::RunPendingEvents();
    }
    wxFrame* frame = nullptr;
};

} // namespace

TEST_F(QueryPickers, SimilarThirdPartiesKeepWhatTheUserChose)
{
    // wxSplit does not trim, so the third name keeps its leading space. The second holds an "&",
    // which a check box would take for a mnemonic unless the dialog escapes it.
    const wxArrayString offered = wxSplit(wxString::FromUTF8("The Corner Shop,Corner Shop & Co, Corner"), ',');
    enum Action
    {
        All,
        Selected,
        UntickThenSelected,
        Cancel,
        CloseBox
    };
    const struct
    {
        Action action;
        int code;
        // What the caller's list must hold after the dialog. Cancel and the close box expect it
        // empty, not restored to the three names offered.
        wxArrayString kept;
    } cases[] = {
        {All, wxID_OK, offered},
        {Selected, wxID_OK, wxArrayString(1, offered[1])},
        {UntickThenSelected, wxID_OK, wxArrayString()},
        {Cancel, wxID_CANCEL, wxArrayString()},
        {CloseBox, wxID_CANCEL, wxArrayString()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.action));
        // A fresh copy for each case, because the dialog empties this list and puts the result in
        // it.
        wxArrayString list = offered;
        SimilarThirdParties chooser(frame, ID_SIMILARTHIRDPARTIES, "Similar Third Parties", wxDefaultPosition,
                                    wxSize(400, 300),
                                    wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
        SimilarThirdPartiesDTX data;
        data.Font = *wxNORMAL_FONT;
        data.PreselectedIndex = 1;
        // The dialog works on the caller's list through this pointer, so the list has to outlive
        // ShowModal.
        data.TierList = &list;
        chooser.dtxSimilarThirdParties = data;
        chooser.CallAfter([&] {
            // The chosen name alone ticked, labels as given ("&" shown), the
            // caller's list emptied while the choice is open.
            ASSERT_EQ(chooser.checkBoxes.size(), offered.size());
            for (std::size_t i = 0; i < offered.size(); ++i)
            {
                EXPECT_EQ(chooser.checkBoxes[i]->GetLabelText(), offered[i]);
                EXPECT_EQ(chooser.checkBoxes[i]->GetValue(), i == 1);
            }
            EXPECT_TRUE(list.empty());
            // The size passed to the constructor is not kept: the open dialog has another one.
            EXPECT_NE(chooser.GetSize(), wxSize(400, 300));
            testsupport::ExpectNothingCutOff(&chooser);
            switch (c.action)
            {
            case All:
                ClickButton(&chooser, ID_BUTTON_SIMILAR_ALL);
                break;
            case Selected:
                ClickButton(&chooser, ID_BUTTON_SIMILAR_SELECTED);
                break;
            case UntickThenSelected:
                // Unticks the preselected box, so nothing is ticked. Selected still returns
                // wxID_OK, with an empty list, so a caller cannot take OK to mean that a name was
                // chosen.
                chooser.checkBoxes[1]->SetValue(false);
                ClickButton(&chooser, ID_BUTTON_SIMILAR_SELECTED);
                break;
            case Cancel:
                ClickButton(&chooser, ID_BUTTON_SIMILAR_CANCEL);
                break;
            case CloseBox:
                chooser.Close();
                break;
            }
        });
        EXPECT_EQ(chooser.ShowModal(), c.code);
        EXPECT_EQ(list, c.kept);
    }
}

TEST_F(QueryPickers, DatePickerOffersTheRangeAndKeepsTheDayOnCancel)
{
    // One picker serves all three showings, so its data is set again before each ShowModal.
    Date picker(frame, ID_DATE, "Date");
    // This day lies outside the range on purpose: a picker that wrote back its calendar's day on
    // Cancel could not pass by chance.
    const wxDateTime before(15, wxDateTime::Jun, 2020);
    const wxDateTime first(1, wxDateTime::Sep, 2023), last(31, wxDateTime::Aug, 2024);

    // Cancel, then the close box: 5101 and the day as it was.
    for (int how = 0; how < 2; ++how)
    {
        picker.dtxDate.SelectedDate = before;
        picker.dtxDate.RangeStart = first;
        picker.dtxDate.RangeEnd = last;
        picker.CallAfter([&] {
            EXPECT_FALSE(picker.buttonDateOk->IsEnabled()); // nothing chosen yet
            wxDateTime lower, upper;
            picker.calendarDate->GetDateRange(&lower, &upper);
            EXPECT_EQ(lower.FormatISODate(), "2023-09-01");
            EXPECT_EQ(upper.FormatISODate(), "2024-08-31");
            // Today lies outside: the calendar opens inside the range.
            const wxDateTime shown = picker.calendarDate->GetDate();
            // IsBetween accepts both limits, so opening on the first or last day of the range
            // passes too.
            EXPECT_TRUE(shown.IsBetween(first, last)) << shown.FormatISODate();
            testsupport::ExpectNothingCutOff(&picker);
            if (how == 0)
                ClickButton(&picker, wxID_CANCEL);
            else
                picker.Close();
        });
        EXPECT_EQ(picker.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(picker.dtxDate.SelectedDate, before);
    }

    // A change of day enables OK, which returns that day; without a range every day is offered.
    picker.dtxDate.RangeStart = wxDateTime();
    // A default-constructed wxDateTime is invalid, and an invalid limit stands for no limit on
    // that side.
    picker.dtxDate.RangeEnd = wxDateTime();
    const wxDateTime chosen(29, wxDateTime::Feb, 2024);
    picker.CallAfter([&] {
        wxDateTime lower, upper;
        picker.calendarDate->GetDateRange(&lower, &upper);
        EXPECT_FALSE(lower.IsValid());
        EXPECT_FALSE(upper.IsValid());
        picker.calendarDate->SetDate(chosen);
        // The day is set from code, not by a user's click, so the selection event that enables OK
        // is built and processed by hand.
        wxCalendarEvent changed(picker.calendarDate, chosen, wxEVT_CALENDAR_SEL_CHANGED);
        picker.calendarDate->GetEventHandler()->ProcessEvent(changed);
        EXPECT_TRUE(picker.buttonDateOk->IsEnabled());
        ClickButton(&picker, wxID_OK);
    });
    EXPECT_EQ(picker.ShowModal(), wxID_OK);
    EXPECT_EQ(picker.dtxDate.SelectedDate.FormatISODate(), "2024-02-29");
}
