#pragma once
// The held shares at their latest quotes, for the global report: value in
// the share's currency and in the principal currency, and their total. A
// share whose quote or rate is missing shows no value and stays out of the
// total.

#include "foundation/dialogskeleton.h"
#include "securities/sharesinstantreportdtx.h"

#include <array>
#include <vector>

class wxGrid;

enum SharesInstantReportIds
{
    ID_SHARESINSTANTREPORT = 10534,
    ID_GRID_SHARESINSTANT = 10535,
};

// The cells of the grid: one row per share, then the "Total" row.
struct HoldingsTable
{
    std::vector<std::array<wxString, 8>> rows;
    wxString total;
};

// Reads the lists of dtx; replaces "," by "." in its quote texts, as the
// grid shows them.
HoldingsTable HoldingsRows(const SharesInstantReportDTX& dtx);

class SharesInstantReport : public DialogSkeleton<SharesInstantReport>
{
    DECLARE_DIALOG(SharesInstantReport, ID_SHARESINSTANTREPORT);
    static wxString DefaultCaption() { return _("Shares Instant Report"); }

    // Appends a row with the alignments of its eight cells; its index.
    int NewRow();

    bool TransferDataToWindow() override;

    wxGrid* grid = nullptr;
    SharesInstantReportDTX dtx;
};
