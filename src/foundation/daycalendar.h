#pragma once
// The calendar a form's day is chosen in, worked from the keyboard as with
// the mouse: the arrows move the chosen day (a week up and down), Page Up
// and Page Down the month, each move announced as a chosen day so that the
// form's date field follows it; Space chooses the day shown; Enter presses
// the form's default button.

#include <wx/calctrl.h>
#include <wx/datetime.h>
#include <wx/generic/calctrlg.h>

wxGenericCalendarCtrl* MakeDayCalendar(wxWindow* parent, wxWindowID id, const wxDateTime& date);
