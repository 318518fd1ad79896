#pragma once
// The fiscal-year dialog: asks, on the first start, in which month the fiscal
// years begin. A fiscal year is twelve months, so the last month follows.

#include "database/fiscalyeardtx.h"

#include <wx/dialog.h>

class wxChoice;

enum FiscalYearIds
{
    ID_FISCALYEAR = 10229,
    ID_CHOICE_FISCALYEAR_MONTH = 10230,
};

class FiscalYear : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(FiscalYear);
    wxDECLARE_EVENT_TABLE();

public:
    FiscalYear();
    FiscalYear(wxWindow* parent, wxWindowID id = ID_FISCALYEAR,
               const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxSize(400, 300),
               long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                            wxTAB_TRAVERSAL);
    ~FiscalYear() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_FISCALYEAR,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                             wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnCHOICEMonthSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    FiscalYearDTX dtx;
    wxChoice* choiceMonth;
    wxButton* buttonOk;
};
