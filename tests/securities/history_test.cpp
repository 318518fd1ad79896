// The shares history over every year file: running averages, colours,
// unknown shares and unreadable files.

#include "dbhelpers.h"
#include "harness.h"

#include "securities/sharesaccounthistory.h"

#include <wx/file.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <gtest/gtest.h>

namespace
{

// A securities row as the securities form records it.
void Record(const wxString& file, int ordinal, const char* account, const char* date, const char* operation,
            const char* share, int number, long cost, long fees, const char* note = "")
{
    testsupport::Exec(file, wxString::Format("INSERT INTO MouvementsTitres (Ordinal,Compte,DateOperation,Operation,"
                                             "Titre,Nombre,CoutTitres,Frais,Cours,Categorie,Rapprochement,Note,"
                                             "Dividends) VALUES (%d,'%s','%s','%s','%s',%d,%ld,%ld,%g,"
                                             "'Investment','','%s',NULL)",
                                             ordinal, account, date, operation, share, number, cost, fees,
                                             number ? static_cast<double>(cost) / 100 / number : 0.0, note));
}

class SharesHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxSQLite3Database global;
        testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
        global.Close();
        testsupport::MakeYearFile(temp.File("Tallora2024.db"));
        testsupport::MakeYearFile(temp.File("Tallora2025.db"));
        wxFile(temp.File("Tallora2023.db"), wxFile::write).Write("not a database");
        testsupport::Exec(temp.File("Tallora2024.db"),
                          "INSERT INTO TousLesComptes (Compte,Type,Rank) VALUES ('Titres Anne','Stocks',1)");
        testsupport::Exec(temp.File("Tallora2025.db"),
                          "INSERT INTO TousLesComptes (Compte,Type,Rank) VALUES ('Titres Anne','Stocks',1);"
                          "INSERT INTO TousLesComptes (Compte,Type,Rank) VALUES ('PEA Bob','Stocks',2)");
        // Newest first: the history sorts them itself.
        for (const char* name : {"Tallora2025.db", "Tallora.db", "Tallora2023.db", "Tallora2024.db"})
            files.Add(temp.File(name));
        shares.Add("ACME");
        shares.Add("Other");
    }
    testsupport::TempDir temp;
    wxArrayString files;
    wxArrayString shares;
};

} // namespace

TEST_F(SharesHistoryTest, RunningAverageOverYearsAndAccounts)
{
    const wxString y2024 = temp.File("Tallora2024.db");
    const wxString y2025 = temp.File("Tallora2025.db");
    Record(y2024, 1, "Titres Anne", "2024-03-01", "Buy", "ACME", 10, 100000, 1000);
    Record(y2024, 2, "Titres Anne", "2024-04-01", "Buy", "ACME", 10, 120000, 0);
    Record(y2024, 3, "Titres Anne", "2024-05-01", "Buy", "Gone", 3, 300, 0);
    Record(y2025, 4, "Titres Anne", "2025-01-10", "Sell", "ACME", -10, 130000, 500);
    Record(y2025, 5, "PEA Bob", "2025-02-01", "Buy", "ACME", 5, 50000, 0);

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
    EXPECT_EQ(all[3][2], "-10");
    EXPECT_EQ(files[0], temp.File("Tallora.db")) << "the caller's list is sorted";

    // One account: the other's purchase is not averaged in.
    const std::vector<ShareHistoryRow> anne = ReadSharesHistory(files, "Tallora", "Titres Anne",
                                                                "All stock accounts", shares);
    EXPECT_EQ(pampColumn(anne), (std::vector<std::string>{"101.000000", "110.500000", "", ""}));
    EXPECT_TRUE(ReadSharesHistory(files, "Tallora", "Nobody's", "All stock accounts", shares).empty());

    // The chooser's accounts: each once, the unreadable file skipped.
    const wxArrayString accounts = StockAccountsOfFiles(files, "Tallora");
    ASSERT_EQ(accounts.GetCount(), 2u);
    EXPECT_EQ(accounts[0], "Titres Anne");
    EXPECT_EQ(accounts[1], "PEA Bob");
}

TEST_F(SharesHistoryTest, WindowColoursRowsAcrossFilesAndFitsItsColumns)
{
    Record(temp.File("Tallora2024.db"), 1, "Titres Anne", "2024-03-01", "Buy", "ACME", 10, 100000, 1000,
           "A long note that needs its column");
    Record(temp.File("Tallora2025.db"), 2, "Titres Anne", "2025-01-10", "Dividends", "ACME", 0, 0, 0);
    Record(temp.File("Tallora2025.db"), 3, "Titres Anne", "2025-01-11", "Buy", "ACME", 1, 100, 0);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Tallora");
    SharesAccountHistory dialog(frame);
    dialog.dtx.Account = "Titres Anne";
    dialog.dtx.BaseFiles = &files;
    dialog.dtx.ShareNames = &shares;
    dialog.dtx.RowColour = wxColour(220, 255, 220);
    dialog.dtx.Font = *wxNORMAL_FONT;
    dialog.CallAfter([&] {
        wxGrid* grid = dialog.grid;
        ASSERT_EQ(grid->GetNumberRows(), 3);
        EXPECT_EQ(dialog.GetTitle(), "Shares history: Titres Anne");
        EXPECT_EQ(grid->GetColLabelValue(11), "Pamp");
        EXPECT_EQ(grid->GetCellBackgroundColour(0, 3), wxColour(220, 255, 220));
        EXPECT_NE(grid->GetCellBackgroundColour(1, 3), wxColour(220, 255, 220));
        EXPECT_EQ(grid->GetCellBackgroundColour(2, 0), wxColour(220, 255, 220)) << "counted over both files";
        EXPECT_GE(grid->GetColSize(10), grid->GetTextExtent("A long note that needs its column").GetWidth());
        testsupport::ExpectNothingCutOff(&dialog);
        testsupport::ClickButton(&dialog, ID_BUTTON_SAH_TERMINE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    frame->Destroy();
}
