#include "foundation/daycalendar.h"

#include <wx/button.h>
#include <wx/toplevel.h>

wxGenericCalendarCtrl* MakeDayCalendar(wxWindow* parent, wxWindowID id, const wxDateTime& date)
{
    auto* calendar = new wxGenericCalendarCtrl(parent, id, date, wxDefaultPosition, wxDefaultSize,
                                               wxCAL_MONDAY_FIRST | wxCAL_SEQUENTIAL_MONTH_SELECTION |
                                                   wxCAL_SHOW_SURROUNDING_WEEKS | wxSUNKEN_BORDER);
    // The calendar would take Enter as a double click on the day it already
    // chose; the form's default button gets it, as from any other field.
    calendar->Bind(wxEVT_CHAR, [calendar](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_SPACE)
        {
            // Space chooses the day shown, as a click on it does.
            wxCalendarEvent chosen(calendar, calendar->GetDate(), wxEVT_CALENDAR_SEL_CHANGED);
            calendar->GetEventHandler()->ProcessEvent(chosen);
            return;
        }
        if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER)
        {
            event.Skip();
            return;
        }
        auto* top = wxDynamicCast(wxGetTopLevelParent(calendar), wxTopLevelWindow);
        auto* button = top != nullptr ? wxDynamicCast(top->GetDefaultItem(), wxButton) : nullptr;
        if (button == nullptr || !button->IsEnabled() || !button->IsShown())
            return;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    });
    return calendar;
}
