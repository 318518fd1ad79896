#pragma once
// Every securities transaction of one securities account (or of all of
// them) over every year file, oldest first, with the running weighted
// average purchase price of each share beside its purchases. The grid reads
// a table of rows prepared once; row colours go by parity, so 50,000 rows
// open at once.

#include "foundation/dialogskeleton.h"
#include "securities/sharesaccounthistorydtx.h"

#include <array>
#include <vector>

class wxGrid;

enum SharesAccountHistoryIds
{
    ID_SHARESACCOUNTHISTORY = 10531,
    ID_GRID_SAH = 10532,
    ID_BUTTON_SAH_TERMINE = 10533,
};

using ShareHistoryRow = std::array<wxString, 12>;

// The rows of account (all accounts when it is allAccountsText) from every
// file of baseFiles but the global base (named globalName), sorted in place
// in text order. A purchase ("Buy", "No-cost shares addition") of a share of
// shareNames moves its running average; a row of a share not in the list
// moves nothing and shows no average; a file that cannot be read is skipped.
std::vector<ShareHistoryRow> ReadSharesHistory(wxArrayString& baseFiles, const wxString& globalName,
                                               const wxString& account, const wxString& allAccountsText,
                                               const wxArrayString& shareNames);

// The names of the "Stocks" accounts of every year file, each once, in the
// order found; files that cannot be read are skipped.
wxArrayString StockAccountsOfFiles(const wxArrayString& baseFiles, const wxString& globalName);

class SharesAccountHistory : public DialogSkeleton<SharesAccountHistory>
{
    DECLARE_DIALOG(SharesAccountHistory, ID_SHARESACCOUNTHISTORY);
    static wxString DefaultCaption() { return _("Shares history"); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;
    void OnBUTTONSAHTermineClick(wxCommandEvent& event);

    wxGrid* grid = nullptr;
    SharesAccountHistoryDTX dtx;
};
