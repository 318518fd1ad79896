#pragma once
// Small modal dialog with a calendar, for picking one day.

#include "app/choixdatedtx.h"

#include <wx/calctrl.h>
#include <wx/dialog.h>

class wxButton;
class wxStaticText;

enum ChoixDateIds
{
    ID_CHOIXDATE = 10136,
    ID_CALCTRL_CHOIX_DATE = 10137,
};

class ChoixDate : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ChoixDate);
    wxDECLARE_EVENT_TABLE();

public:
    ChoixDate();
    ChoixDate(wxWindow* parent, wxWindowID id = ID_CHOIXDATE,
              const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxSize(400, 300),
              long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                           | wxTAB_TRAVERSAL);
    ~ChoixDate() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_CHOIXDATE,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                             | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    // Shows the prompt and starts on the day given, or today.
    bool TransferDataToWindow() override;

    void OnCALCTRLChoixDateDoubleClicked(wxCalendarEvent& event);
    void OnCALCTRLChoixDateSelChanged(wxCalendarEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    ChoixDateDTX dtx;
    wxStaticText* staticPrompt;
    wxCalendarCtrl* calendarChoixDate;
    wxButton* buttonOk;
    wxButton* buttonCancel;

private:
    void StoreShownDay();
    wxString openingDate;
};
