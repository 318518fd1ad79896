#pragma once
// The query's date picker: a calendar limited to the days the caller offers.
// OK starts disabled until the selection first changes; a double click
// accepts the day at once.

#include "query/datedtx.h"

#include <wx/calctrl.h>
#include <wx/dialog.h>

class wxButton;

enum DateIds
{
    ID_DATE = 10216,
    ID_CALCTRL_DATE = 10217,
};

class Date : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(Date);
    wxDECLARE_EVENT_TABLE();

public:
    Date();
    Date(wxWindow* parent, wxWindowID id = ID_DATE, const wxString& caption = wxEmptyString,
         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~Date() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_DATE, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;

    void OnCloseWindow(wxCloseEvent& event);
    void OnCALCTRLDateDoubleClicked(wxCalendarEvent& event);
    void OnCALCTRLDateSelChanged(wxCalendarEvent& event);
    void OnCALCTRLDateYearChanged(wxCalendarEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    wxCalendarCtrl* calendarDate;
    wxButton* buttonDateOk;
    DateDTX dtxDate;
};
