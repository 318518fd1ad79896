// The shares history over every year file: running averages, colours,
// unknown shares and unreadable files.

#include "dbhelpers.h"
#include "harness.h"
#include "securitiesentry.h"

#include "reports/detail_securities.h"
#include "securities/share_list.h"
#include "securities/sharesaccounthistory.h"

#include <wx/file.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <gtest/gtest.h>

namespace
{

// Builds a global base, two good year files and one that is not a database. Titres Anne is in both
// good years, PEA Bob in 2025 alone.
class SharesHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxSQLite3Database global;
        testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
        // As the shares list adds them; GONE is not among the shares shown.
        for (const char* name : {"ACME", "OTHER", "GONE"})
            InsertShare(&global, ShareFields{name, "", "", "EUR", "NYSE"});
        // Closed here because Record opens the same file again for each operation.
        global.Close();
        testsupport::MakeYearFile(temp.File("Tallora2024.db"));
        testsupport::MakeYearFile(temp.File("Tallora2025.db"));
        // The temporary wxFile closes at the end of the statement. The readers under test must
        // pass over this file and still return the rows and accounts of the others.
        wxFile(temp.File("Tallora2023.db"), wxFile::write).Write("not a database");
        testsupport::Exec(temp.File("Tallora2024.db"),
                          "INSERT INTO TousLesComptes (Compte,Type,Rank) VALUES ('Titres Anne','Stocks',1)");
        testsupport::Exec(temp.File("Tallora2025.db"),
                          "INSERT INTO TousLesComptes (Compte,Type,Rank) VALUES ('Titres Anne','Stocks',1);"
                          "INSERT INTO TousLesComptes (Compte,Type,Rank) VALUES ('PEA Bob','Stocks',2)");
        // Newest first: the history sorts them itself.
        for (const char* name : {"Tallora2025.db", "Tallora.db", "Tallora2023.db", "Tallora2024.db"})
            files.Add(temp.File(name));
        // GONE is in the global base but left out here, which makes it the unknown share of the
        // tests.
        shares.Add("ACME");
        shares.Add("OTHER");
    }

    // A securities operation of that year recorded as the securities form
    // records it, its cash going to "Bank".
    void Record(const char* year, const char* account, const char* date, const char* operation, const char* share,
                long quantity, long cost, long fees, const char* note = "")
    {
        // Both bases are opened for one entry and closed when the function returns, so the code
        // under test finds the data in the files. Quantities are given as positive numbers, for
        // sales too, and amounts in hundredths.
        wxSQLite3Database yearDb, global;
        yearDb.Open(temp.File(wxString("Tallora") + year + ".db"));
        global.Open(temp.File("Tallora.db"));
        SecuritiesEntry entry = testsupport::SecuritiesOperation(account, "Bank", date, operation, share, quantity,
                                                                 cost, fees, "Investment");
        entry.note = note;
        RecordSecuritiesEntry(&yearDb, &global, entry);
    }

    testsupport::TempDir temp;
    // ReadSharesHistory sorts this list in place, so its order may differ after a call.
    wxArrayString files;
    wxArrayString shares;
};

} // namespace

// The average counts purchases with their fees, and a sale does not lower it. First 1010.00 / 10 =
// 101, then (1010.00 + 1200.00) / 20 = 110.5. The sale of 10 leaves its cell empty, and Bob's
// purchase gives (2210.00 + 500.00) / 25 = 108.4. Had the sale been deducted, the last figure
// would be 1605.00 / 15 = 107.
TEST_F(SharesHistoryTest, RunningAverageOverYearsAndAccounts)
{
    Record("2024", "Titres Anne", "2024-03-01", "Buy", "ACME", 10, 100000, 1000);
    Record("2024", "Titres Anne", "2024-04-01", "Buy", "ACME", 10, 120000, 0);
    Record("2024", "Titres Anne", "2024-05-01", "Buy", "GONE", 3, 300, 0);
    Record("2025", "Titres Anne", "2025-01-10", "Sell", "ACME", 10, 130000, 500);
    Record("2025", "PEA Bob", "2025-02-01", "Buy", "ACME", 5, 50000, 0);

    // Column 11 holds the average as text, empty on rows that have none: here the unknown share
    // and the sale.
    const auto pampColumn = [](const std::vector<ShareHistoryRow>& rows) {
        std::vector<std::string> pamps;
        for (const ShareHistoryRow& row : rows)
            pamps.push_back(row[11].utf8_string());
        return pamps;
    };
    const std::vector<ShareHistoryRow> all = ReadSharesHistory(files, "Tallora", "All stock accounts",
                                                               "All stock accounts", shares);
    EXPECT_EQ(pampColumn(all),
              (std::vector<std::string>{"101.000000", "110.500000", "", "", "108.400000"}));
    EXPECT_EQ(all[0][0], "01-03-2024");
    EXPECT_EQ(all[0][5], "1000,00");
    EXPECT_EQ(all[1][6], "0,00") << "a fee of 0 shows";
    EXPECT_EQ(all[0][9], "") << "no dividends: an empty cell";
    // Recorded with a quantity of 10; the history gives sales a minus sign.
    EXPECT_EQ(all[3][2], "-10");
    EXPECT_EQ(files[0], temp.File("Tallora.db")) << "the caller's list is sorted";

    // One account: the other's purchase is not averaged in.
    const std::vector<ShareHistoryRow> anne = ReadSharesHistory(files, "Tallora", "Titres Anne",
                                                                "All stock accounts", shares);
    // Without Bob's row the list ends with the sale, and the earlier averages are unchanged.
    EXPECT_EQ(pampColumn(anne), (std::vector<std::string>{"101.000000", "110.500000", "", ""}));
    EXPECT_TRUE(ReadSharesHistory(files, "Tallora", "Nobody's", "All stock accounts", shares).empty());

    // The chooser's accounts: each once, the unreadable file skipped.
    const wxArrayString accounts = StockAccountsOfFiles(files, "Tallora");
    // The text for all accounts is not among these names; it belongs to the caller.
    ASSERT_EQ(accounts.GetCount(), 2u);
    EXPECT_EQ(accounts[0], "Titres Anne");
    EXPECT_EQ(accounts[1], "PEA Bob");
}

// One row comes from 2024 and two from 2025, which tells a colour count over the whole list from
// one that restarts with each file. A restart would colour row 1 and leave row 2 plain.
TEST_F(SharesHistoryTest, WindowColoursRowsAcrossFilesAndFitsItsColumns)
{
    Record("2024", "Titres Anne", "2024-03-01", "Buy", "ACME", 10, 100000, 1000,
           "A long note that needs its column");
    Record("2025", "Titres Anne", "2025-01-10", "Dividends", "ACME", 0, 0, 0);
    Record("2025", "Titres Anne", "2025-01-11", "Buy", "ACME", 1, 100, 0);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Tallora");
    SharesAccountHistory dialog(frame);
    dialog.dtx.Account = "Titres Anne";
    dialog.dtx.BaseFiles = &files;
    dialog.dtx.ShareNames = &shares;
    dialog.dtx.RowColour = wxColour(220, 255, 220);
    dialog.dtx.Font = *wxNORMAL_FONT;
    // Runs inside the modal loop started below, when the grid has been filled and laid out.
    dialog.CallAfter([&] {
        wxGrid* grid = dialog.grid;
        ASSERT_EQ(grid->GetNumberRows(), 3);
        EXPECT_EQ(dialog.GetTitle(), "Shares history: Titres Anne");
        EXPECT_EQ(grid->GetColLabelValue(11), "Pamp");
        EXPECT_EQ(grid->GetCellBackgroundColour(0, 3), wxColour(220, 255, 220));
        EXPECT_NE(grid->GetCellBackgroundColour(1, 3), wxColour(220, 255, 220));
        EXPECT_EQ(grid->GetCellBackgroundColour(2, 0), wxColour(220, 255, 220)) << "counted over both files";
        // Column 10 is the note; it must be at least as wide as the long text recorded above.
        EXPECT_GE(grid->GetColSize(10), grid->GetTextExtent("A long note that needs its column").GetWidth());
        testsupport::ExpectNothingCutOff(&dialog);
        // Ends the modal loop, and is expected to make ShowModal return wxID_OK.
        testsupport::ClickButton(&dialog, ID_BUTTON_SAH_TERMINE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // A frame is destroyed later, from the event loop, not at once. The dialog, its child on the
    // stack, is therefore gone first and is not deleted twice.
    frame->Destroy();
}

// Three operations are recorded but at most two may come back, since the one on OTHER belongs to
// another share whatever the accounts.
TEST_F(SharesHistoryTest, DrillDownListsOneShareOfTheGivenAccountsOverEveryYear)
{
    Record("2024", "Titres Anne", "2024-03-01", "Buy", "ACME", 10, 100000, 1000);
    Record("2025", "PEA Bob", "2025-02-01", "Buy", "ACME", 5, 50000, 0);
    Record("2025", "Titres Anne", "2025-02-02", "Buy", "OTHER", 1, 100, 0);
    const wxColour first(140, 240, 140), second(220, 255, 220);
    struct Case
    {
        std::vector<const char*> accounts;
        size_t rows;
    };
    // Two named accounts give both ACME rows and one gives its own. The marker __AllAccounts__
    // stands for the whole set, and an unknown name gives an empty result instead of an error.
    for (const Case& c : {Case{{"Titres Anne", "PEA Bob"}, 2}, Case{{"Titres Anne"}, 1},
                          Case{{"__AllAccounts__"}, 2}, Case{{"Nobody"}, 0}})
    {
        wxArrayString accounts;
        for (const char* account : c.accounts)
            accounts.Add(account);
        const TransactionRows rows =
            PrepareSecuritiesDetailRows(files, "Tallora", "ACME", accounts, true, 1, first, second);
        ASSERT_EQ(rows.Count(), c.rows) << c.accounts[0];
        // Order and alternating colours need two rows to show. The files are listed newest first,
        // so a 2024 row at the top proves the sort.
        if (c.rows == 2)
        {
            EXPECT_EQ(rows.Cell(0, 0), "01-03-2024") << "the oldest year first";
            EXPECT_EQ(rows.Cell(1, 1), "PEA Bob");
            // The amount is the cost alone: the fee of 10.00 is not added to it.
            EXPECT_EQ(rows.Cell(0, 6), "1000,00");
            EXPECT_EQ(rows.Row(0).background, first);
            EXPECT_EQ(rows.Row(1).background, second);
        }
    }
}
