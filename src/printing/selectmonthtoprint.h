#pragma once
// The month chooser of the print command and the displayed-list export:
// "All" or one month of the fiscal year, up to the latest transaction's.

#include "printing/selectmonthtoprintdtx.h"

#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxListBox;
class wxStaticText;

enum SelectMonthToPrintIds
{
    ID_SELECTMONTHTOPRINT = 10528,
    ID_LISTBOX_MONTH = 10529,
    ID_BUTTON_DISPLAY_PAGE_SETUP_DIALOG = 10530,
};

class SelectMonthToPrint : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(SelectMonthToPrint);
    wxDECLARE_EVENT_TABLE();

public:
    SelectMonthToPrint();
    SelectMonthToPrint(wxWindow* parent, wxWindowID id = ID_SELECTMONTHTOPRINT,
                       const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~SelectMonthToPrint() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_SELECTMONTHTOPRINT, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;

    void OnLISTBOXMonthSelected(wxCommandEvent& event);
    void OnBUTTONDisplayPageSetupDialogClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    SelectMonthToPrintDTX dtx;
    wxListBox* listBoxMonth;
    wxButton* buttonPageSetup;
    wxStaticText* staticPageSetupHint;
    wxButton* buttonOk;

private:
    std::vector<int> offered; // month number of each list entry, 0 for "All"
};
