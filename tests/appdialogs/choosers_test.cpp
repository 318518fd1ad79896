// The small choosers and the about box, driven through their controls.

#include "harness.h"

#include "fixtures.h"

#include "app/apropos.h"
#include "app/choixannees.h"
#include "app/choixcompte.h"
#include "app/choixdate.h"
#include "app/choixdisque.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

using namespace testsupport;
using appdialogs::Lines;

namespace
{

// Queues each test's steps with CallAfter and then calls ShowModal, which blocks until the dialog
// ends. The queued lambda runs inside the modal loop, reads or sets the controls and sends the
// click that closes the dialog; without that click the test would hang. Input goes in through the
// dialog's dtx before ShowModal, and the choice comes back in the same dtx, next to the modal
// result. What the lambda sees is kept in locals captured by reference and compared once the loop
// is over.
wxArrayString ListItems(wxListBox* list)
{
    wxArrayString items;
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        items.push_back(list->GetString(i));
    return items;
}

// What a click on an entry of a list box sends.
void ClickListEntry(wxListBox* list, int index, bool doubleClick = false)
{
    // Selecting from code sends no event, so the event that a real click would cause is built and
    // sent below.
    list->SetSelection(index);
    // The control's own id goes into the event, because handlers in an event table are matched by
    // id as well as by type.
    wxCommandEvent click(doubleClick ? wxEVT_LISTBOX_DCLICK : wxEVT_LISTBOX, list->GetId());
    click.SetEventObject(list);
    click.SetInt(index);
    click.SetString(list->GetString(index));
    // ProcessEvent runs the handlers before it returns, so the caller can check their effect on
    // the next line. A command event that the list box does not handle itself climbs to the
    // dialog.
    list->GetEventHandler()->ProcessEvent(click);
}

// The event carries the date the calendar holds at this moment, so callers set the date first and
// send the event second.
void SendCalendarEvent(wxCalendarCtrl* calendar, wxEventType type)
{
    wxCalendarEvent event(calendar, calendar->GetDate(), type);
    calendar->GetEventHandler()->ProcessEvent(event);
}

} // namespace

// An explicit title wins over everything. Without one, the subject is put in brackets after a
// fixed text, and with neither the caption given to the constructor stays.
TEST(AccountChooser, TitleFollowsTitleThenSubjectThenCaller)
{
    struct Case
    {
        const char* title;
        const char* subject;
        const char* expected;
    };
    const Case cases[] = {
        {"Move to", "2025", "Move to"},
        {"", "2025", "Selection of account (2025)"},
        {"", "", "Select account"},
    };
    // The dtx holds a pointer to this array, so it is declared outside the loop and outlives the
    // dialogs.
    wxArrayString accounts = Lines({"Bank"});
    for (const Case& c : cases)
    {
        // The caption passed here is the text the third case expects to find untouched.
        ChoixCompte dialog(nullptr, ID_CHOIXCOMPTE, "Select account");
        ChoixCompteDTX dtx;
        dtx.AccountList = &accounts;
        dtx.Title = c.title;
        dtx.TitleSubject = c.subject;
        dialog.dtx = dtx;
        wxString shown;
        dialog.CallAfter([&] {
            shown = dialog.GetTitle();
            ClickButton(&dialog, wxID_CANCEL);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(shown, c.expected) << "title '" << c.title << "' subject '" << c.subject << "'";
    }
}

// Matching respects case and stops at the first hit. Excluding "Savings" drops index 1 and keeps
// the same name at index 4, "savings" drops index 2 alone, and "SAVINGS" drops nothing.
TEST(AccountChooser, ExclusionRemovesTheFirstExactMatchOnly)
{
    struct Case
    {
        const char* excluded;
        wxArrayString expected;
    };
    const Case cases[] = {
        {"Savings", Lines({"Bank", "savings", "Loan", "Savings"})},
        {"savings", Lines({"Bank", "Savings", "Loan", "Savings"})},
        {"SAVINGS", Lines({"Bank", "Savings", "savings", "Loan", "Savings"})},
        {"Card", Lines({"Bank", "Savings", "savings", "Loan", "Savings"})},
        {"", Lines({"Bank", "Savings", "savings", "Loan", "Savings"})},
    };
    wxArrayString accounts = Lines({"Bank", "Savings", "savings", "Loan", "Savings"});
    for (const Case& c : cases)
    {
        ChoixCompte dialog(nullptr);
        ChoixCompteDTX dtx;
        dtx.AccountList = &accounts;
        dtx.ExcludedAccount = c.excluded;
        dialog.dtx = dtx;
        wxArrayString shown;
        dialog.CallAfter([&] {
            shown = ListItems(dialog.listBoxComptes);
            ClickButton(&dialog, wxID_CANCEL);
        });
        dialog.ShowModal();
        EXPECT_EQ(shown, c.expected) << "excluded '" << c.excluded << "'";
    }
    EXPECT_EQ(accounts.size(), 5u) << "the caller's list is left as it was";
}

// OK starts disabled even when the exclusion leaves a single account, so nothing is chosen on the
// user's behalf.
TEST(AccountChooser, OkWaitsForAClickAndReturnsTheAccount)
{
    wxArrayString accounts = Lines({"Bank", "Savings"});
    ChoixCompte dialog(nullptr);
    ChoixCompteDTX dtx;
    dtx.AccountList = &accounts;
    dtx.ExcludedAccount = "Bank";
    dialog.dtx = dtx;
    // Starts at the value the test must not see, so the check after the dialog passes only if the
    // button's state was really read.
    bool okAtStart = true;
    dialog.CallAfter([&] {
        okAtStart = dialog.buttonOk->IsEnabled();
        // With "Bank" excluded the list holds "Savings" alone, so index 0 here is index 1 of the
        // caller's array.
        ClickListEntry(dialog.listBoxComptes, 0);
        EXPECT_TRUE(dialog.buttonOk->IsEnabled());
        ClickButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_FALSE(okAtStart) << "one account left must still be clicked";
    EXPECT_EQ(dialog.dtx.SelectedAccount, "Savings");
}

// No button is clicked here: the double-click handler has to store the account and end the modal
// loop by itself. Index 2 is "Loan".
TEST(AccountChooser, DoubleClickChoosesAtOnce)
{
    wxArrayString accounts = Lines({"Bank", "Savings", "Loan"});
    ChoixCompte dialog(nullptr);
    ChoixCompteDTX dtx;
    dtx.AccountList = &accounts;
    dialog.dtx = dtx;
    dialog.CallAfter([&] { ClickListEntry(dialog.listBoxComptes, 2, true); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.dtx.SelectedAccount, "Loan");
}

TEST(AccountChooser, NoListOffersOnlyAbandon)
{
    ChoixCompte dialog(nullptr);
    ChoixCompteDTX dtx; // no list at all
    dialog.dtx = dtx;
    dialog.CallAfter([&] {
        EXPECT_EQ(dialog.listBoxComptes->GetCount(), 0u);
        EXPECT_FALSE(dialog.buttonOk->IsEnabled());
        // Closing a modal dialog this way ends as Cancel does, hence the result expected below.
        dialog.Close(); // the close box
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

// Unlike the account chooser, OK is available from the start, since a calendar has a day selected
// from the moment it opens.
TEST(DateChooser, ChosenDayComesBackOnOk)
{
    ChoixDate dialog(nullptr);
    ChoixDateDTX dtx;
    dtx.Prompt = "Last included date";
    dialog.dtx = dtx;
    bool okEnabled = false;
    wxString title;
    dialog.CallAfter([&] {
        okEnabled = dialog.buttonOk->IsEnabled();
        title = dialog.GetTitle();
        dialog.calendarChoixDate->SetDate(wxDateTime(14, wxDateTime::Mar, 2025));
        SendCalendarEvent(dialog.calendarChoixDate, wxEVT_CALENDAR_SEL_CHANGED);
        ClickButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(title, "Last included date");
    // The day comes back as ISO text, year first, whatever order the wxDateTime constructor takes
    // its arguments in.
    EXPECT_EQ(dialog.dtx.SelectedDate, "2025-03-14");
}

// Two ways to a date: a double click ends the dialog with the day clicked, and OK without any
// calendar event takes the day the calendar stands on.
TEST(DateChooser, DoubleClickChoosesAndOkTakesTheDayInView)
{
    {
        ChoixDate dialog(nullptr);
        dialog.CallAfter([&] {
            // A leap day, so the conversion to text is also tried on a date that exists in leap
            // years alone.
            dialog.calendarChoixDate->SetDate(wxDateTime(29, wxDateTime::Feb, 2024));
            SendCalendarEvent(dialog.calendarChoixDate, wxEVT_CALENDAR_DOUBLECLICKED);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.dtx.SelectedDate, "2024-02-29");
    }
    {
        ChoixDate dialog(nullptr);
        dialog.CallAfter([&] { ClickButton(&dialog, wxID_OK); });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.dtx.SelectedDate, wxDateTime::Today().FormatISODate())
            << "the calendar opens on today";
    }
}

// The selection event is sent before leaving, so the empty result shows that a day merely selected
// does not reach the dtx; it takes OK or a double click.
TEST(DateChooser, CancelAndCloseBoxLeaveTheDayUnchanged)
{
    for (bool closeBox : {false, true})
    {
        ChoixDate dialog(nullptr);
        dialog.CallAfter([&] {
            dialog.calendarChoixDate->SetDate(wxDateTime(1, wxDateTime::Jan, 2025));
            SendCalendarEvent(dialog.calendarChoixDate, wxEVT_CALENDAR_SEL_CHANGED);
            if (closeBox)
                dialog.Close();
            else
                ClickButton(&dialog, wxID_CANCEL);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(dialog.dtx.SelectedDate, "");
    }
}

// Only the last year is ticked when the dialog opens. Ticking 2023 as well gives 2023 and 2025, in
// the order of the list and not in the order of ticking.
TEST(YearChooser, ReturnsTheTickedYearsInListOrder)
{
    wxArrayString years = Lines({"2023", "2024", "2025"});
    ChoixAnnees dialog(nullptr);
    ChoixAnneesDTX dtx;
    dtx.YearList = &years;
    dialog.dtx = dtx;
    wxArrayString labels;
    std::vector<bool> ticked;
    dialog.CallAfter([&] {
        for (wxCheckBox* box : dialog.yearBoxes)
        {
            labels.push_back(box->GetLabel());
            ticked.push_back(box->GetValue());
        }
        // SetValue sends no event, so the result below also shows that the boxes are read when OK
        // is pressed.
        dialog.yearBoxes[0]->SetValue(true);
        ClickButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(labels, years);
    EXPECT_EQ(ticked, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(dialog.dtx.SelectedYears, Lines({"2023", "2025"}));
}

// The letters come as one string and each character becomes an entry: "CDE" gives three rows, and
// picking index 2 returns "E". Cancel returns an empty choice even though a row is selected.
TEST(DiskChooser, FirstLetterSelectedAndChoiceReturned)
{
    struct Case
    {
        int pick; // -1: keep the first
        int button;
        const char* expected;
    };
    const Case cases[] = {{-1, wxID_OK, "C"}, {2, wxID_OK, "E"}, {2, wxID_CANCEL, ""}};
    for (const Case& c : cases)
    {
        ChoixDisque dialog(nullptr);
        ChoixDisqueDTX dtx;
        dtx.DiskLetters = "CDE";
        dialog.dtx = dtx;
        wxArrayString items;
        // Neither the expected 0 nor the -1 that a list box gives for no selection, so a value
        // never read would stand out.
        int selectedAtStart = -2;
        dialog.CallAfter([&] {
            items = ListItems(dialog.listBoxDisques);
            selectedAtStart = dialog.listBoxDisques->GetSelection();
            // No event follows this selection, so OK must take the letter from the list box
            // itself.
            if (c.pick >= 0)
                dialog.listBoxDisques->SetSelection(c.pick);
            ClickButton(&dialog, c.button);
        });
        EXPECT_EQ(dialog.ShowModal(), c.button);
        EXPECT_EQ(items, Lines({"C", "D", "E"}));
        EXPECT_EQ(selectedAtStart, 0);
        EXPECT_EQ(dialog.dtx.SelectedDisk, c.expected);
    }
}

// Grid cells are read by position: the name in the first cell, then values from column 1 of rows 1
// and 5. Moving a row of the grid means changing these indexes.
TEST(AboutBox, ShowsFolderVersionAndTheProgramsLicence)
{
    Apropos dialog(nullptr);
    AproposDTX dtx;
    dtx.ApplicationName = "Tallora";
    dtx.Version = "2.2122";
    dtx.BuildDate = "05/03/2025 16:45";
    dtx.DataFolder = "/home/ann/Desktop/Tallora/";
    dialog.dtx = dtx;
    wxString licence, folder, version, headline;
    dialog.CallAfter([&] {
        licence = dialog.textCtrlLicence->GetValue();
        headline = dialog.gridApropos->GetCellValue(0, 0);
        version = dialog.gridApropos->GetCellValue(1, 1);
        folder = dialog.gridApropos->GetCellValue(5, 1);
        // The button has an id of its own, yet the dialog must still end with wxID_OK.
        ClickButton(&dialog, ID_BUTTON_APROPOS_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(headline, "Tallora");
    EXPECT_EQ(version, "2.2122");
    EXPECT_EQ(folder, "/home/ann/Desktop/Tallora/");
    EXPECT_TRUE(licence.Contains("GNU General Public License")) << licence;
    // Contains looks for the phrase as one unbroken run, so a hard line break inside it in the
    // licence text would fail here.
    EXPECT_TRUE(licence.Contains("version 3 of the License, or (at your option) any later version"));
}
