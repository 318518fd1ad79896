#pragma once
// The query's date picker: a calendar limited to the days the caller offers.
// OK starts disabled until the selection first changes; a double click
// accepts the day at once.

#include "foundation/dialogskeleton.h"
#include "query/datedtx.h"

#include <wx/calctrl.h>

class wxButton;

enum DateIds
{
    ID_DATE = 10216,
    ID_CALCTRL_DATE = 10217,
};

class Date : public DialogSkeleton<Date>
{
    DECLARE_DIALOG(Date, ID_DATE);
    static wxSize DefaultSize() { return wxSize(400, 300); }

    bool TransferDataToWindow() override;

    void OnCloseWindow(wxCloseEvent& event);
    void OnCALCTRLDateDoubleClicked(wxCalendarEvent& event);
    void OnCALCTRLDateSelChanged(wxCalendarEvent& event);
    void OnCALCTRLDateYearChanged(wxCalendarEvent& event);
    void OnOkClick(wxCommandEvent& event);

    wxCalendarCtrl* calendarDate = nullptr;
    wxButton* buttonDateOk = nullptr;
    DateDTX dtxDate;
};
