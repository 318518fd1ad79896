/*
 * Lets the user pick a day on a calendar and keeps it as ISO text in dtx.SelectedDate. Every
 * handler but Cancel goes through StoreShownDay, so the field follows the calendar while the
 * dialog is open. TransferDataToWindow therefore saves the opening value first, and OnCancelClick
 * puts it back.
 */
#include "app/choixdate.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(ChoixDate, wxDialog);

wxBEGIN_EVENT_TABLE(ChoixDate, wxDialog)
    EVT_CALENDAR(ID_CALCTRL_CHOIX_DATE, ChoixDate::OnCALCTRLChoixDateDoubleClicked)
    EVT_CALENDAR_SEL_CHANGED(ID_CALCTRL_CHOIX_DATE, ChoixDate::OnCALCTRLChoixDateSelChanged)
    EVT_BUTTON(wxID_OK, ChoixDate::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, ChoixDate::OnCancelClick)
wxEND_EVENT_TABLE()

void ChoixDate::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    staticPrompt = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    sizer->Add(staticPrompt, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Hidden until TransferDataToWindow finds a prompt, so that an empty line takes no room.
    staticPrompt->Hide();

    calendarChoixDate = new wxCalendarCtrl(this, ID_CALCTRL_CHOIX_DATE, wxDefaultDateTime,
                                           wxDefaultPosition, wxDefaultSize,
                                           wxSUNKEN_BORDER | wxCAL_SUNDAY_FIRST);
    sizer->Add(calendarChoixDate, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = AddOkCancel(this, sizer);
    buttonOk = buttons->GetAffirmativeButton();
    buttonCancel = buttons->GetCancelButton();
}

bool ChoixDate::TransferDataToWindow()
{
    if (!dtx.Prompt.empty())
    {
        staticPrompt->SetLabel(dtx.Prompt);
        staticPrompt->Show();
        if (GetTitle().empty())
            SetTitle(dtx.Prompt);
    }
    wxDateTime day;
    // An empty or unreadable date leaves the calendar on the day it already shows.
    if (!dtx.SelectedDate.empty() && day.ParseISODate(dtx.SelectedDate))
        calendarChoixDate->SetDate(day);
    // Kept as the text received, even if it did not parse, so that Cancel restores exactly that.
    openingDate = dtx.SelectedDate;
    // The day in view counts as chosen, so OK can take it as it stands.
    buttonOk->Enable(calendarChoixDate->GetDate().IsValid());
    Fit();
    Layout();
    return wxDialog::TransferDataToWindow();
}

void ChoixDate::StoreShownDay()
{
    const wxDateTime day = calendarChoixDate->GetDate();
    // An invalid day leaves the stored text alone; 5 March 2024 is stored as "2024-03-05".
    if (day.IsValid())
        dtx.SelectedDate = day.FormatISODate();
    buttonOk->Enable(day.IsValid());
}

void ChoixDate::OnCALCTRLChoixDateSelChanged(wxCalendarEvent&)
{
    StoreShownDay();
}

void ChoixDate::OnCALCTRLChoixDateDoubleClicked(wxCalendarEvent&)
{
    StoreShownDay();
    if (!dtx.SelectedDate.empty())
        EndModal(wxID_OK);
}

void ChoixDate::OnOkClick(wxCommandEvent&)
{
    // Needed when the user presses OK without touching the calendar: no selection event has stored
    // the day in view.
    StoreShownDay();
    EndModal(wxID_OK);
}

void ChoixDate::OnCancelClick(wxCommandEvent&)
{
    // Browsing the calendar has already overwritten the field, so closing alone would not undo the
    // choice.
    dtx.SelectedDate = openingDate;
    EndModal(wxID_CANCEL);
}
