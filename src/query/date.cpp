/*
 * Lets the user pick one day from a calendar held to the caller's range. The caller sets the range
 * in dtxDate before showing the dialog, and TransferDataToWindow applies it. OK and a double click
 * both store the calendar's day in SelectedDate and end with wxID_OK.
 */
#include "query/date.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(Date, wxDialog);

wxBEGIN_EVENT_TABLE(Date, wxDialog)
    EVT_CLOSE(Date::OnCloseWindow)
    EVT_CALENDAR(ID_CALCTRL_DATE, Date::OnCALCTRLDateDoubleClicked)
    EVT_CALENDAR_SEL_CHANGED(ID_CALCTRL_DATE, Date::OnCALCTRLDateSelChanged)
    EVT_CALENDAR_YEAR(ID_CALCTRL_DATE, Date::OnCALCTRLDateYearChanged)
    EVT_BUTTON(wxID_OK, Date::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, Date::OnCancelClick)
wxEND_EVENT_TABLE()

void Date::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    calendarDate = new wxCalendarCtrl(this, ID_CALCTRL_DATE, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                      wxSUNKEN_BORDER | wxCAL_SUNDAY_FIRST);
    sizer->Add(calendarDate, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = AddOkCancel(this, sizer);
    buttonDateOk = buttons->GetAffirmativeButton();
    buttonDateOk->Disable();
}

bool Date::TransferDataToWindow()
{
    // An invalid limit leaves that side of the calendar open, which is why each limit is tested
    // with IsValid before it is compared below.
    calendarDate->SetDateRange(dtxDate.RangeStart, dtxDate.RangeEnd);
    // A day outside the offered range would show a month nothing can be picked in.
    const wxDateTime shown = calendarDate->GetDate();
    // With a range of 2023-01-01 to 2023-12-31 and a calendar standing in 2025, the second branch
    // moves it to 2023-12-31.
    if (dtxDate.RangeStart.IsValid() && shown < dtxDate.RangeStart)
        calendarDate->SetDate(dtxDate.RangeStart);
    else if (dtxDate.RangeEnd.IsValid() && shown > dtxDate.RangeEnd)
        calendarDate->SetDate(dtxDate.RangeEnd);
    return wxDialog::TransferDataToWindow();
}

void Date::OnCloseWindow(wxCloseEvent&)
{
    // The close box counts as Cancel: SelectedDate keeps its former value.
    EndModal(wxID_CANCEL);
}

void Date::OnCALCTRLDateDoubleClicked(wxCalendarEvent&)
{
    dtxDate.SelectedDate = calendarDate->GetDate();
    EndModal(wxID_OK);
}

void Date::OnCALCTRLDateSelChanged(wxCalendarEvent&)
{
    buttonDateOk->Enable();
}

void Date::OnCALCTRLDateYearChanged(wxCalendarEvent&) {}

void Date::OnOkClick(wxCommandEvent&)
{
    dtxDate.SelectedDate = calendarDate->GetDate();
    EndModal(wxID_OK);
}
