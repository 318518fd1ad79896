/*
 * Turns the caller's lists of holdings into text cells and shows them in a grid dialog. The lists
 * are joined by position, so index i must mean the same share in all of them. CreateControls
 * builds the grid with one provisional row; TransferDataToWindow removes it, lets HoldingsRows
 * compute the cells and the total, then fills the rows appended by NewRow.
 */
#include "securities/sharesinstantreport.h"

#include "foundation/amounts.h"
#include "foundation/uihelpers.h"
#include "securities/quote_pages.h"
#include "securities/valuation.h"

#include <wx/grid.h>
#include <wx/sizer.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(SharesInstantReport, wxDialog);

wxBEGIN_EVENT_TABLE(SharesInstantReport, wxDialog)
wxEND_EVENT_TABLE()

HoldingsTable HoldingsRows(const SharesInstantReportDTX& dtx)
{
    HoldingsTable table;
    if (!dtx.ShareNames)
        return table;
    const std::vector<double> noRates;
    const wxArrayString noCurrencies;
    double total = 0;
    for (size_t i = 0; i < dtx.ShareNames->GetCount(); ++i)
    {
        // An absent or too short list gives an empty cell, so the share still gets its row.
        const auto entry = [i](const wxArrayString* list) { return list && i < list->GetCount() ? (*list)[i] : wxString(); };
        // Changes the caller's own list, and must come before quoteText is copied from it, since
        // that copy is both shown and parsed.
        if (dtx.LatestQuotes && i < dtx.LatestQuotes->GetCount())
            (*dtx.LatestQuotes)[i].Replace(",", ".");
        const wxString quoteText = entry(dtx.LatestQuotes);
        const wxString currency = entry(dtx.Currencies);
        // A missing quantity counts as 0, so a share with a readable quote then shows a value of
        // zero, not an empty cell.
        const long long quantity = dtx.Quantities && i < dtx.Quantities->size() ? (*dtx.Quantities)[i] : 0;
        std::array<wxString, 8> cells{(*dtx.ShareNames)[i], wxString::Format("%lld", quantity), entry(dtx.Exchanges),
                                      quoteText, entry(dtx.QuoteDates), currency, wxString(), wxString()};
        double quote = 0;
        if (ReadQuoteNumber(quoteText, &quote))
        {
            const double value = WithoutBinaryError(quantity * quote);
            cells[6] = MontantToEurosToString(CutToCents(value), true);
            const double rate = RateOf(currency, dtx.ExchangeCurrencies ? *dtx.ExchangeCurrencies : noCurrencies,
                                       dtx.ExchangeRates ? *dtx.ExchangeRates : noRates);
            // RateOf gives NaN for an unknown currency and passes on a NaN stored in the list.
            // Either way the value in the share's own currency, already written above, stays,
            // while the converted cell is left empty.
            if (std::isfinite(rate))
            {
                const double converted = WithoutBinaryError(value * rate);
                cells[7] = MontantToEurosToString(CutToCents(converted), true);
                // Adds the uncut amount, so the total can exceed the sum of the cells: two shares
                // at 10.006 each show 10.00, but their total shows 20.01.
                total += converted;
            }
        }
        table.rows.push_back(cells);
    }
    table.total = MontantToEurosToString(CutToCents(total), true);
    return table;
}

void SharesInstantReport::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    grid = new wxGrid(this, ID_GRID_SHARESINSTANT, wxDefaultPosition, wxDefaultSize,
                      wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    grid->SetDefaultColSize(50);
    grid->SetDefaultRowSize(25);
    grid->SetColLabelSize(25);
    grid->SetRowLabelSize(50);
    grid->CreateGrid(1, 8, wxGrid::wxGridSelectCells);
    top->Add(grid, 1, wxALL | wxEXPAND, 5);
}

int SharesInstantReport::NewRow()
{
    grid->AppendRows(1);
    const int row = grid->GetNumberRows() - 1;
    static const int alignments[8] = {wxALIGN_LEFT,  wxALIGN_CENTRE, wxALIGN_CENTRE, wxALIGN_CENTRE,
                                      wxALIGN_LEFT,  wxALIGN_CENTRE, wxALIGN_RIGHT,  wxALIGN_RIGHT};
    for (int column = 0; column < 8; ++column)
        grid->SetCellAlignment(row, column, alignments[column], wxALIGN_CENTRE);
    return row;
}

bool SharesInstantReport::TransferDataToWindow()
{
    wxString lastTitle = _("Value (*)");
    // The mark is replaced after translation, so a translation may put it anywhere in the title.
    lastTitle.Replace("*", dtx.TitleSubject);
    grid->SetRowLabelSize(0);
    const wxString titles[8] = {_("Share"),    _("Quantity"), _("Exchange"), _("Latest quote"),
                                _("Quote on"), _("Currency"), _("Value"),    lastTitle};
    for (int column = 0; column < 8; ++column)
        grid->SetColLabelValue(column, titles[column]);
    if (dtx.Font.IsOk())
    {
        grid->SetDefaultCellFont(dtx.Font);
        grid->SetLabelFont(dtx.Font);
    }
    grid->DeleteRows(0, grid->GetNumberRows());

    const HoldingsTable table = HoldingsRows(dtx);
    for (size_t i = 0; i < table.rows.size(); ++i)
    {
        const int row = NewRow();
        for (int column = 0; column < 8; ++column)
            grid->SetCellValue(row, column, table.rows[i][column]);
        // i counts from 0, so the second, fourth and later even rows are coloured; the total row
        // is outside this loop.
        if (i % 2 == 1)
            SetRowBackgroundColour(grid, row, dtx.HighlightColour);
    }
    const int totalRow = NewRow();
    grid->SetCellValue(totalRow, 0, "Total");
    grid->SetCellValue(totalRow, 7, table.total);

    // Columns are sized to their text first, then the grid to its columns and the dialog to the
    // grid; centring comes last because it needs the final size.
    grid->SetCellHighlightPenWidth(0);
    grid->AutoSize();
    grid->Fit();
    Fit();
    Layout();
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}
