// The global database: its file list, its creation with the seed rows, and
// what the start-up reads back from it.

#include "dbtest.h"
#include "harness.h"

#include "database/globaldb.h"

#include <wx/ffile.h>
#include <wx/filename.h>

using namespace dbtest;

namespace
{

// Checks the global base from both ends: the SQL tests read what CreateGlobalDB wrote, and the
// load tests read the same rows back through LoadGlobalData and ReadStoredVersion. GlobalBase
// gives its tests one temporary folder and one connection, which Create opens; a test then changes
// rows by SQL and loads again, often into the same GlobalData, to see what a second reading
// replaces. ListBaseFiles is tested apart, on a folder of dummy files.
wxArrayString Strings(std::initializer_list<const char*> texts)
{
    wxArrayString strings;
    for (const char* text : texts)
        strings.Add(text);
    return strings;
}

// The temporary wxFFile closes at the end of the statement, so the file is on disk before the
// folder is listed. The folder must exist already, which is why the test makes "sub" first.
void Touch(const wxString& path)
{
    wxFFile(path, "w").Write("x");
}

class GlobalBase : public testsupport::DataFolderTest
{
protected:
    wxString Path() const { return temp.File("Tallora.db"); }
    // ASSERT_TRUE returns from this helper only, so after a failure the calling test still runs
    // its next lines. The 11 and "2.2122" come back in the expected Preferences and Versions rows;
    // change them together.
    void Create() { ASSERT_TRUE(CreateGlobalDB(db, Path(), 11, "2.2122")); }

    wxSQLite3Database db;
};

} // namespace

TEST(ListBaseFiles, GlobalFileFirstThenTheYearsInOrder)
{
    testsupport::TempDir temp;
    for (const char* name : {"Tallora2024.db", "Tallora.db", "Tallora2023.db", "Zeta.db",
                             ".hidden.db", "notes.txt", "Tallora2024-2025.db",
                             "Tallora2023-2024.db"})
        Touch(temp.File(name));
    // The listing must not go down into subfolders: Tallora2022.db would otherwise come second in
    // the result.
    wxFileName::Mkdir(temp.File("sub"));
    Touch(temp.File("sub/Tallora2022.db"));

    // The order is that of the characters: '-' comes before '.', and '.' before the digits. So
    // Tallora.db precedes Tallora2023..., and Tallora2023-2024.db precedes Tallora2023.db. The
    // hidden file and the .txt file are left out, and the entries are full paths.
    wxArrayString expected;
    for (const wxString& name : Strings({"Tallora.db", "Tallora2023-2024.db", "Tallora2023.db",
                                         "Tallora2024-2025.db", "Tallora2024.db", "Zeta.db"}))
        expected.Add(temp.File(name));
    EXPECT_EQ(ListBaseFiles(temp.Path()), expected);
    EXPECT_TRUE(ListBaseFiles(temp.File("missing/")).IsEmpty());
}

TEST_F(GlobalBase, CreationWritesTheTablesAndSeedRows)
{
    Create();
    // The rowid order of sqlite_master is the order of creation here, so moving a CREATE TABLE
    // fails this check even if the tables stay the same.
    EXPECT_EQ(Rows(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"),
              (std::vector<std::string>{"StatBourse", "ClassesTVA", "Versions",
                                        "CompositeCategories", "CompositeTiers",
                                        "CompositeAccounts", "Preferences", "Ordinals", "Titres",
                                        "ExerciseDates", "Currencies", "Exchanges"}));
    // Each definition is compared as text, with its type, default and constraint, and in column
    // order. The order matters because the SELECT * checks below, and INSERT statements without
    // column names, depend on it.
    const std::map<std::string, std::vector<std::string>> columns = {
        {"StatBourse", {"DateValeur CHAR(10)", "HeureValeur CHAR(5)", "Valeur INT"}},
        {"ClassesTVA", {"Classe INT DEFAULT '0'", "Taux DOUBLE"}},
        {"Versions", {"Version CHAR(6) UNIQUE NOT NULL", "LastShortlistUpdateMonth INT DEFAULT 0"}},
        {"CompositeCategories", {"CompositeCategorie CHAR(64) UNIQUE NOT NULL"}},
        {"CompositeTiers", {"CompositeTier CHAR(64) UNIQUE NOT NULL"}},
        {"CompositeAccounts", {"CompositeAccount CHAR(64) UNIQUE NOT NULL"}},
        {"Preferences",
         {"SeparatorComma CHAR(1)", "DateYYYYMMDD INT", "DaysInAdvance INT",
          "DisplayAntiVirusMessage CHAR(1) DEFAULT 'N'", "BaseFontSize INT",
          "DisplayPageSetupDialog CHAR(1) DEFAULT 'N'", "ListControlFontSize INT",
          "PrintFontSize INT DEFAULT '8'", "ApplicationFontSize INT DEFAULT '11'",
          "MaxApplicationFontSize INT", "DisplayFutureTransactionWarning CHAR(1)",
          "DisplayTotalsToDate CHAR(1) DEFAULT 'N'", "PrincipalCurrency TEXT DEFAULT ''",
          "CardPaymentSystem TEXT DEFAULT ''", "CategorieCotisation TEXT DEFAULT ''"}},
        {"Ordinals", {"Ordinal INTEGER"}},
        {"Titres",
         {"Nom CHAR(32) UNIQUE NOT NULL", "CodeISIN CHAR(16)", "CodeExch TEXT DEFAULT ''",
          "Nombre INT", "NombrePamp INT", "PAMP DOUBLE", "Devise TEXT DEFAULT ''",
          "Bourse TEXT DEFAULT ''"}},
        {"ExerciseDates", {"MonthStartOfExercise INT", "MonthEndOfExercise INT"}},
        {"Currencies", {"Currency TEXT"}},
        {"Exchanges", {"ShortName TEXT", "LongName TEXT", "TimeZone INT"}},
    };
    for (const auto& table : columns)
        EXPECT_EQ(ColumnDefinitions(db, table.first), table.second) << table.first;

    EXPECT_EQ(Rows(db, "SELECT * FROM Ordinals"), std::vector<std::string>{"0"});
    // typeof shows what is really stored: the INT column holds integers and the DOUBLE column
    // reals, so a rate of 20 reads back as 20.0.
    EXPECT_EQ(Rows(db, "SELECT Classe, typeof(Classe), Taux, typeof(Taux) FROM ClassesTVA"),
              (std::vector<std::string>{"0|integer|20.0|real", "1|integer|10.0|real",
                                        "2|integer|5.5|real", "3|integer|2.1|real",
                                        "4|integer|0.0|real"}));
    EXPECT_EQ(Rows(db, "SELECT * FROM Currencies"),
              (std::vector<std::string>{"EUR", "GBP", "JPY", "USD"}));
    // TimeZone, the third column, reads as empty, hence the bar that ends each row.
    EXPECT_EQ(Rows(db, "SELECT * FROM Exchanges"),
              (std::vector<std::string>{"NYSE|new-york-stock-exchange-inc|",
                                        "Euronext|euronext-paris|", "TSE|tokyo-stock-exchange|",
                                        "LSE|london-stock-exchange|"}));
    // The values follow the column list above. The font size given to CreateGlobalDB fills four
    // columns (base, list control, application and maximum), while PrintFontSize stays at 8.
    // DisplayPageSetupDialog is seeded with Y although its column default is N.
    EXPECT_EQ(Rows(db, "SELECT * FROM Preferences"),
              std::vector<std::string>{"Y|1|15|N|11|Y|11|8|11|11|Y|N|EUR||"});
    EXPECT_EQ(Rows(db, "SELECT * FROM Versions"), std::vector<std::string>{"2.2122|0"});
    for (const char* table : {"StatBourse", "Titres", "ExerciseDates", "CompositeCategories",
                              "CompositeTiers", "CompositeAccounts"})
        EXPECT_EQ(Value(db, "SELECT COUNT(*) FROM " + std::string(table)), "0") << table;
}

TEST_F(GlobalBase, FailedCreationLeavesNoFile)
{
    // SQLite creates a missing file but not a missing folder, so the opening itself fails here.
    const wxString path = temp.File("missing/Tallora.db");
    EXPECT_FALSE(CreateGlobalDB(db, path, 11, "2.2122"));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(wxFileName::Exists(path));
}

TEST_F(GlobalBase, LoadReadsTheSeededPreferencesAndLists)
{
    Create();
    // A new base has no row in ExerciseDates. Months 1 and 12 are the case in which
    // calendarExercise must be true.
    db.ExecuteUpdate("INSERT INTO ExerciseDates VALUES (1, 12)");
    GlobalData data;
    LoadGlobalData(db, data);
    EXPECT_TRUE(data.separatorComma);
    EXPECT_EQ(data.dateYYYYMMDD, 1);
    // The number of days is kept twice, as text and as an integer, and both must come from the
    // same column.
    EXPECT_EQ(data.daysInAdvanceText, "15");
    EXPECT_EQ(data.daysInAdvance, 15);
    EXPECT_FALSE(data.displayAntiVirusMessage);
    EXPECT_TRUE(data.displayPageSetupDialog);
    EXPECT_EQ(data.baseFontSize, 11);
    EXPECT_EQ(data.listControlFontSize, 11);
    EXPECT_EQ(data.applicationFontSize, 11);
    EXPECT_EQ(data.maxApplicationFontSize, 11);
    EXPECT_FALSE(data.displayTotalsToDate);
    EXPECT_EQ(data.principalCurrency, "EUR");
    EXPECT_EQ(data.cardPaymentSystem, "");
    EXPECT_EQ(data.categorieCotisation, "");
    EXPECT_EQ(data.currencies, Strings({"EUR", "GBP", "JPY", "USD"}));
    // Each exchange is joined as ShortName:LongName and the list is sorted: Euronext comes first
    // here, although NYSE was inserted first.
    EXPECT_EQ(data.exchanges,
              Strings({"Euronext:euronext-paris", "LSE:london-stock-exchange",
                       "NYSE:new-york-stock-exchange-inc", "TSE:tokyo-stock-exchange"}));
    EXPECT_EQ(data.exerciseStartMonth, 1);
    EXPECT_EQ(data.exerciseEndMonth, 12);
    EXPECT_TRUE(data.calendarExercise);
    EXPECT_FALSE(data.sharesHistoryEnabled);
    EXPECT_FALSE(data.sharesPortfolioEnabled);
    EXPECT_TRUE(data.shareNames.IsEmpty());

    // A second reading replaces the lists instead of adding to them.
    LoadGlobalData(db, data);
    EXPECT_EQ(data.currencies.GetCount(), 4u);
    EXPECT_EQ(data.exchanges.GetCount(), 4u);
}

TEST_F(GlobalBase, MissingRowsAndOddFlagsReadAsNothing)
{
    Create();
    // SQLite does not enforce the length in CHAR(1), so 'Yes' is stored whole. A flag is true only
    // for exactly "Y": neither the small letter nor a longer word counts.
    db.ExecuteUpdate("UPDATE Preferences SET SeparatorComma='y', DisplayPageSetupDialog='Yes', "
                     "PrincipalCurrency=NULL");
    GlobalData data;
    LoadGlobalData(db, data);
    EXPECT_FALSE(data.separatorComma);
    EXPECT_FALSE(data.displayPageSetupDialog);
    EXPECT_EQ(data.principalCurrency, "");
    EXPECT_EQ(data.exerciseStartMonth, 0);
    EXPECT_EQ(data.exerciseEndMonth, 0);
    EXPECT_FALSE(data.calendarExercise);

    // The first load left 11 and "15" in data, so the zero and the empty text prove that a load
    // without a Preferences row clears the old values. The currencies come from their own table
    // and stay.
    db.ExecuteUpdate("DELETE FROM Preferences");
    LoadGlobalData(db, data);
    EXPECT_EQ(data.applicationFontSize, 0);
    EXPECT_EQ(data.daysInAdvanceText, "");
    EXPECT_EQ(data.currencies.GetCount(), 4u);
}

TEST_F(GlobalBase, SharesAreListedOnlyWhileSomeAreHeld)
{
    Create();
    // Two shares with a quantity of 0: rows in Titres are enough for the history, but the
    // portfolio and the list of names need a quantity held.
    db.ExecuteUpdate("INSERT INTO Titres (Nom,Nombre,PAMP) VALUES ('TOTAL',0,48.5),"
                     "('AIR LIQUIDE',0,150.25)");
    GlobalData data;
    LoadGlobalData(db, data);
    EXPECT_TRUE(data.sharesHistoryEnabled);
    EXPECT_FALSE(data.sharesPortfolioEnabled);
    EXPECT_EQ(data.nbSharesHeld, 0);
    EXPECT_TRUE(data.shareNames.IsEmpty());

    db.ExecuteUpdate("UPDATE Titres SET Nombre=12 WHERE Nom='TOTAL'");
    LoadGlobalData(db, data);
    EXPECT_TRUE(data.sharesHistoryEnabled);
    EXPECT_TRUE(data.sharesPortfolioEnabled);
    // The total over all shares: 0 + 12.
    EXPECT_EQ(data.nbSharesHeld, 12);
    // Once one share is held, all are listed, even AIR LIQUIDE with 0, and sorted by name although
    // TOTAL was inserted first. The count is asserted because the indexed reads below need two
    // entries.
    ASSERT_EQ(data.shareNames.GetCount(), 2u);
    EXPECT_EQ(data.shareNames[0], "AIR LIQUIDE");
    EXPECT_EQ(data.shareQuantities[0], 0);
    EXPECT_EQ(data.sharePamp[0], "150.25");
    EXPECT_EQ(data.shareNames[1], "TOTAL");
    EXPECT_EQ(data.shareQuantities[1], 12);
}

// The version recorded in the file is the one read, whatever it is.
TEST_F(GlobalBase, StoredVersionIsTheRecordedOne)
{
    Create();
    EXPECT_EQ(ReadStoredVersion(db), "2.2122");
    db.ExecuteUpdate("UPDATE Versions SET Version='2.2120'");
    EXPECT_EQ(ReadStoredVersion(db), "2.2120");
}
