/*
 * Shows a read-only grid with one row per VAT class and a last row of totals: the rate, the
 * expenditure and the VAT in it. CreateControls fixes the grid's size, then TransferDataToWindow
 * styles the cells, has vat::ComputeReport do the sums and writes them in. Row numbers are the
 * class numbers used by the rates and by the report, so the three must stay in step.
 */
#include "categories/reportvat.h"

#include "categories/vat.h"
#include "foundation/amounts.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(ReportVAT, wxDialog);

wxBEGIN_EVENT_TABLE(ReportVAT, wxDialog)
    EVT_BUTTON(ID_BUTTON_REPORT_VAT_QUIT, ReportVAT::OnBUTTONReportVatQuitClick)
wxEND_EVENT_TABLE()

void ReportVAT::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("(All current accounts)")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL,
             5);
    grid = new wxGrid(this, ID_GRID_REPORT_VAT, wxDefaultPosition, wxDefaultSize,
                      wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    grid->SetDefaultColSize(50);
    grid->SetDefaultRowSize(25);
    grid->SetColLabelSize(25);
    // Five classes and the totals make six rows, 0 to 5; the totals row has index ClassCount, as
    // in vat::Report.
    grid->CreateGrid(vat::ClassCount + 1, 3, wxGrid::wxGridSelectCells);
    grid->EnableEditing(false);
    top->Add(grid, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* quit = new wxButton(this, ID_BUTTON_REPORT_VAT_QUIT, _("Quit"));
    top->Add(quit, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Makes Esc and the window's close box act as the Quit button, since the dialog has no Cancel.
    SetEscapeId(ID_BUTTON_REPORT_VAT_QUIT);
}

bool ReportVAT::TransferDataToWindow()
{
    if (!dtx.Font.IsOk())
        dtx.Font = GetFont();
    grid->HideRowLabels();
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    const wxFont bold = dtx.Font.Bold();
    for (int row = 0; row <= vat::ClassCount; ++row)
        for (int col = 0; col < 3; ++col)
        {
            grid->SetCellAlignment(row, col, wxALIGN_RIGHT, wxALIGN_CENTRE);
            grid->SetCellFont(row, col, row == vat::ClassCount ? bold : dtx.Font);
            // Rows 1, 3 and 5 are tinted, so the totals row is too; an unset colour leaves the
            // grid's own background.
            if (row % 2 == 1 && dtx.OddRowColour.IsOk())
                grid->SetCellBackgroundColour(row, col, dtx.OddRowColour);
        }
    grid->SetLabelFont(dtx.Font);
    grid->SetColLabelValue(0, _("Rate"));
    grid->SetColLabelValue(1, _("Expenditure"));
    grid->SetColLabelValue(2, _("Vat"));

    std::vector<double> rates;
    if (dtx.Rates != nullptr)
        rates.assign(dtx.Rates->begin(), dtx.Rates->end());
    // Brings the list to exactly five entries, so rates[row] below is in range; a class without a
    // rate counts as 0 % and shows no VAT.
    rates.resize(vat::ClassCount, 0.0);
    try
    {
        // The report is complete before the first cell is written: if the query throws, the values
        // stay blank and the dialog still opens with its headings.
        const vat::Report report = vat::ComputeReport(dtx.Database, rates);
        for (int row = 0; row <= vat::ClassCount; ++row)
        {
            grid->SetCellValue(row, 0, row < vat::ClassCount ? wxString::Format("%.2f", rates[row]) : _("Totals"));
            grid->SetCellValue(row, 1, MontantToEurosToString(static_cast<long>(report.expenditure[row]), true));
            grid->SetCellValue(row, 2, MontantToEurosToString(static_cast<long>(report.vat[row]), true));
        }
    }
    catch (const wxSQLite3Exception&)
    {
        wxMessageBox("error vat report", _("Message"), wxOK | wxCENTRE, this);
    }
    // Sizing has to follow the filling, as column widths depend on the texts and the dialog is
    // refitted to them.
    grid->AutoSize();
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

void ReportVAT::OnBUTTONReportVatQuitClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
