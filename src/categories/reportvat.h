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
    DECLARE_DIALOG(ReportVAT, ID_REPORTVAT);
    static wxString DefaultCaption() { return _("VAT report"); }

    bool TransferDataToWindow() override;

    void OnBUTTONReportVatQuitClick(wxCommandEvent& event);

    ReportVatDTX dtx;
    wxGrid* grid = nullptr;
};
