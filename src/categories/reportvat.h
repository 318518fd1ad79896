#pragma once
// The VAT report: a year's expenditure by VAT class, with the VAT it holds.

#include "categories/reportvatdtx.h"
#include "foundation/dialogskeleton.h"

#include <wx/grid.h>

enum ReportVATIds
{
    ID_REPORTVAT = 10521,
    ID_GRID_REPORT_VAT = 10522,
    ID_BUTTON_REPORT_VAT_QUIT = 10523,
};

class ReportVAT : public DialogSkeleton<ReportVAT>
{
    wxDECLARE_DYNAMIC_CLASS(ReportVAT);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr wxWindowID DefaultId = ID_REPORTVAT;
    static wxString DefaultCaption() { return _("VAT report"); }

    ReportVAT() = default;
    template <class... Args>
    explicit ReportVAT(wxWindow* parent, Args&&... args) { Create(parent, std::forward<Args>(args)...); }

    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnBUTTONReportVatQuitClick(wxCommandEvent& event);

    ReportVatDTX dtx;
    wxGrid* grid = nullptr;
};
