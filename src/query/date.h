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
    wxDECLARE_DYNAMIC_CLASS(Date);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr wxWindowID DefaultId = ID_DATE;
    static wxSize DefaultSize() { return wxSize(400, 300); }

    Date() = default;
    template <class... Args>
    explicit Date(wxWindow* parent, Args&&... args) { Create(parent, std::forward<Args>(args)...); }

    void CreateControls();

    bool TransferDataToWindow() override;

    void OnCloseWindow(wxCloseEvent& event);
    void OnCALCTRLDateDoubleClicked(wxCalendarEvent& event);
    void OnCALCTRLDateSelChanged(wxCalendarEvent& event);
    void OnCALCTRLDateYearChanged(wxCalendarEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    wxCalendarCtrl* calendarDate = nullptr;
    wxButton* buttonDateOk = nullptr;
    DateDTX dtxDate;
};
