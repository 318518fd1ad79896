#pragma once
// The VAT report: a year's expenditure by VAT class, with the VAT it holds.

#include "categories/reportvatdtx.h"

#include <wx/dialog.h>
#include <wx/grid.h>

enum ReportVATIds
{
    ID_REPORTVAT = 10521,
    ID_GRID_REPORT_VAT = 10522,
    ID_BUTTON_REPORT_VAT_QUIT = 10523,
};

class ReportVAT : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ReportVAT);
    wxDECLARE_EVENT_TABLE();

public:
    ReportVAT();
    ReportVAT(wxWindow* parent, wxWindowID id = ID_REPORTVAT, const wxString& caption = _("VAT report"),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~ReportVAT() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_REPORTVAT, const wxString& caption = _("VAT report"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnBUTTONReportVatQuitClick(wxCommandEvent& event);

    ReportVatDTX dtx;
    wxGrid* grid;
};
