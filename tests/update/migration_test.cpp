// The global base's migration over bases of older shapes: each made by the
// program's own creation, then aged (columns and tables of later versions
// taken away), with year files made by the program.

#include "fixture.h"

#include "database/yearupgrade.h"
#include "securities/share_positions.h"
#include "update/globalmigration.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <array>
#include <iterator>

using namespace updatetest;
using testsupport::Count;
using testsupport::Exec;
using testsupport::Rows;
using testsupport::Scalar;
using Strings = std::vector<std::string>;

namespace
{

// Holds an open global base that each test ages with plain SQL before calling Migrate. Year files
// are made and closed beside it in the same folder, so the migration finds them through ListFiles
// and the tests read them back by file name.
class MigrationTest : public testsupport::DataFolderTest
{
protected:
    wxSQLite3Database global;

    void SetUp() override { testsupport::OpenNewGlobalBase(global, Global()); }
    void TearDown() override
    {
        if (global.IsOpen())
            global.Close();
    }
    wxString Global() const { return Folder() + "Tallora.db"; }
    wxString Year(const wxString& label) const { return Folder() + "Tallora" + label + ".db"; }

    // A year file as the program makes it, with transactions numbered so.
    wxString MakeYear(const wxString& label, const std::vector<int>& ordinals,
                      const std::vector<int>& pending = {}, const std::vector<int>& securities = {})
    {
        // The label serves both as the file's suffix and as the year in its dates, so it has to be
        // a four-digit year. Each transaction carries its first number twice more, as "note 5" and
        // as an amount of 500, so a test can still tell which row it was once Ordinal has been
        // rewritten.
        const wxString file = Year(label);
        testsupport::MakeYearFile(file);
        wxSQLite3Database year;
        year.Open(file);
        for (int ordinal : ordinals)
            year.ExecuteUpdate(wxString::Format(
                "INSERT INTO Mouvements (Ordinal,Compte,DateComptabilisation,DateOperation,"
                "Instrument,Tier,DebitCredit,Montant,Categorie,Rapprochement,Note,Nature,"
                "NumGrandLivre,NoteDetail) VALUES (%d,'Main','%s-01-02','%s-01-02','Check',"
                "'Shop','D',%d,'Food','','note %d','',0,'')",
                ordinal, label, label, ordinal * 100, ordinal));
        // Pending rows have no note here, so the amount alone keeps the old number: 8 becomes 800.
        for (int ordinal : pending)
            year.ExecuteUpdate(wxString::Format(
                "INSERT INTO MouvementsEnAttente (Ordinal,Compte,DateOperation,Tier,DebitCredit,"
                "Montant,Nature) VALUES (%d,'Main','%s-12-30','Rent','D',%d,'')",
                ordinal, label, ordinal * 100));
        // Each securities row buys one ACME share for 1000 without fees, whatever its number; the
        // position and average tests count on these figures.
        for (int ordinal : securities)
            year.ExecuteUpdate(wxString::Format(
                "INSERT INTO MouvementsTitres (Ordinal,Compte,DateOperation,Operation,Titre,Nombre,"
                "CoutTitres,Frais) VALUES (%d,'Shares','%s-03-01','Buy','ACME',1,1000,0)",
                ordinal, label));
        year.Close();
        return file;
    }

    // The hook is called with the number of the step reached, which lets a test throw at a chosen
    // one; left null, the migration runs undisturbed.
    GlobalMigrationOutcome Migrate(std::function<void(int)> beforeStep = nullptr)
    {
        GlobalMigrationSettings settings;
        settings.baseFiles = ListFiles();
        settings.globalName = "Tallora";
        // Differs from the 8 and 11 of the other font sizes, so the older-shapes test can see that
        // this setting is what reached ApplicationFontSize.
        settings.applicationFontSize = 13;
        settings.beforeStep = std::move(beforeStep);
        return MigrateGlobalBase(global, settings);
    }
    wxArrayString ListFiles() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(Folder(), &files, "*.db", wxDIR_FILES);
        // Sorted because the directory listing promises no order, while the new numbers depend on
        // it: 2024 has to come before 2025. The global base is in the list too, ahead of the
        // years.
        files.Sort();
        return files;
    }
    // Every table's schema and rows.
    Strings Dump(wxSQLite3Database& db)
    {
        // The schema comes first, one line per object, then the rows with their table's name in
        // front. Two dumps are equal only if structure and data both are, and the prefix lets a
        // test leave out one table's rows.
        Strings dump = Rows(db, "SELECT type, name, sql FROM sqlite_master ORDER BY name");
        for (const std::string& table : testsupport::Tables(db))
            for (const std::string& row : Rows(db, "SELECT * FROM \"" + wxString::FromUTF8(table) + "\""))
                dump.push_back(table + ": " + row);
        return dump;
    }
    Strings Column(const wxString& file, const wxString& sql) { return Rows(file, sql); }
};

} // namespace

TEST_F(MigrationTest, CurrentShapeGainsOnlyMissingCurrencies)
{
    // XBT stands for a code the user added: it isn't in the shipped list, which is why the total
    // below is the shipped count plus one.
    Exec(global, "INSERT INTO Currencies (Currency) VALUES ('XBT')");
    Exec(global, "INSERT INTO Titres (Nom, Nombre, NombrePamp, PAMP) VALUES ('ACME', 3, 3, 1.5)");
    MakeYear("2024", {1, 2});
    Strings before = Dump(global);

    const GlobalMigrationOutcome outcome = Migrate();
    ASSERT_TRUE(outcome.migrated);
    EXPECT_FALSE(outcome.renumbered);
    // The user's code and the seed stay; every shipped code is there once.
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM Currencies WHERE Currency IN ('XBT','EUR','GBP','JPY','USD')"), 5);
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM Currencies"),
              static_cast<long>(ShippedCurrencyCodes().size()) + 1);
    // As many distinct codes as rows means that no code already there was inserted a second time.
    EXPECT_EQ(Count(global, "SELECT COUNT(DISTINCT Currency) FROM Currencies"),
              Count(global, "SELECT COUNT(*) FROM Currencies"));
    // The composite tables that nothing uses are gone; everything else as
    // it was, the year untouched.
    for (const char* table : {"CompositeAccounts", "CompositeCategories", "CompositeTiers"})
        EXPECT_FALSE(global.TableExists(table)) << table;
    Strings after = Dump(global);
    // Only the rows of Currencies start with "Currencies: "; its schema line starts with the
    // object's type and is still compared. Any line that mentions "Composite" is left out, since
    // those tables are meant to go.
    const auto notCurrency = [](const std::string& line) {
        return line.rfind("Currencies: ", 0) != 0 && line.find("Composite") == std::string::npos;
    };
    Strings beforeRest, afterRest;
    std::copy_if(before.begin(), before.end(), std::back_inserter(beforeRest), notCurrency);
    std::copy_if(after.begin(), after.end(), std::back_inserter(afterRest), notCurrency);
    EXPECT_EQ(afterRest, beforeRest);
    // The base still has its Ordinals table, so no renumbering is due and the year keeps 1 and 2.
    EXPECT_EQ(Rows(Year("2024"), "SELECT Ordinal FROM Mouvements ORDER BY Ordinal"), (Strings{"1", "2"}));
    // A second run finds nothing to do.
    before = Dump(global);
    ASSERT_TRUE(Migrate().migrated);
    EXPECT_EQ(Dump(global), before);
}

// New numbers start ten above the highest old one in any year, then go up without a gap, year by
// year, from the highest old number down within each. With 1, 2, 5 and 7, 3 the highest is 7: 2024
// gets 17 to 19, 2025 gets 20 and 21, and the counter is left at 22, the next free number. Without
// rows it is left at 10.
TEST_F(MigrationTest, RenumberingAcrossYearFilesAndTables)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<int>> years; // Mouvements of each year
        Strings numbers;                    // Ordinal, old number, by year then table
        const char* counter;
    };
    const Case cases[] = {
        {"none", {}, {}, "10"},
        {"one year", {{1, 2, 5}}, {"2024:15<-5", "2024:16<-2", "2024:17<-1"}, "18"},
        {"two years", {{1, 2, 5}, {7, 3}},
         {"2024:17<-5", "2024:18<-2", "2024:19<-1", "2025:20<-7", "2025:21<-3"}, "22"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The year files of the case before would raise the highest number and add rows, so they
        // go; the global base is open and stays.
        for (const wxString& file : ListFiles())
            if (file != Global())
                wxRemoveFile(file);
        // A missing Ordinals table is what calls for renumbering. The migration of the case before
        // created it, so it has to be dropped again each time.
        Exec(global, "DROP TABLE IF EXISTS Ordinals");
        int label = 2024;
        for (const auto& ordinals : c.years)
            MakeYear(wxString::Format("%d", label++), ordinals);

        const GlobalMigrationOutcome outcome = Migrate();
        ASSERT_TRUE(outcome.migrated);
        EXPECT_TRUE(outcome.renumbered);
        EXPECT_EQ(Rows(global, "SELECT Ordinal FROM Ordinals"), (Strings{c.counter}));
        Strings numbers;
        // The loop above leaves label one past the last year made. A row such as "15|note 5" of
        // 2024 becomes "2024:15<-5".
        for (int year = 2024; year < label; ++year)
            for (const std::string& row :
                 Rows(Year(wxString::Format("%d", year)), "SELECT Ordinal, Note FROM Mouvements ORDER BY Ordinal"))
                numbers.push_back(std::to_string(year) + ":" + row.substr(0, row.find('|')) + "<-" +
                                  row.substr(row.find("note ") + 5));
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(MigrationTest, PendingAndSecuritiesRowsGetNumbersOfTheirOwn)
{
    Exec(global, "DROP TABLE Ordinals");
    MakeYear("2024", {4, 9}, {3, 8}, {2, 6});
    ASSERT_TRUE(Migrate().migrated);
    // Highest 9: pending from the highest down (19, 20), then Mouvements
    // (21, 22), then the securities rows in table order (23, 24).
    EXPECT_EQ(Rows(Year("2024"), "SELECT Ordinal, Montant FROM MouvementsEnAttente ORDER BY Ordinal"),
              (Strings{"19|800", "20|300"}));
    EXPECT_EQ(Rows(Year("2024"), "SELECT Ordinal, Montant FROM Mouvements ORDER BY Ordinal"),
              (Strings{"21|900", "22|400"}));
    EXPECT_EQ(Rows(Year("2024"), "SELECT Ordinal FROM MouvementsTitres ORDER BY Ordinal"),
              (Strings{"23", "24"}));
    // Six rows took 19 to 24, so the next free number is 25.
    EXPECT_EQ(Scalar(global, "SELECT Ordinal FROM Ordinals"), "25");
}

TEST_F(MigrationTest, OlderShapesAreBroughtToTodaysWithoutLosingData)
{
    // A share in lower case with an apostrophe, from before the average
    // price; bought in two years.
    Exec(global, "ALTER TABLE Titres DROP COLUMN NombrePamp;"
                 "INSERT INTO Titres (Nom, CodeISIN, Nombre, PAMP) VALUES ('l''air liquide', 'FR0000120321', 0, 0)");
    // Ten shares each year, for 10000 plus 250 of fees in 2024 and 12000 in 2025. The count in
    // Titres was left at 0, so the right result can come only from reading both year files.
    for (const char* label : {"2024", "2025"})
    {
        MakeYear(label, {});
        Exec(Year(label), wxString::Format(
                              "INSERT INTO MouvementsTitres (Compte,DateOperation,Operation,Titre,"
                              "Nombre,CoutTitres,Frais) VALUES ('Shares','%s-03-01','Buy',"
                              "'l''air liquide',10,%s,%s)",
                              label, label == std::string("2024") ? "10000" : "12000",
                              label == std::string("2024") ? "250" : "0"));
    }
    // An earlier Titres layout, an earlier Preferences, the composite tables
    // half gone, no ExerciseDates, StatBourse or ClassesTVA.
    Exec(global, "ALTER TABLE Titres ADD COLUMN DerniereCotation DOUBLE;"
                 "ALTER TABLE Preferences ADD COLUMN DisplayAntiSpamMessage CHAR(1);"
                 "ALTER TABLE Preferences DROP COLUMN PrintFontSize;"
                 "ALTER TABLE Preferences DROP COLUMN ApplicationFontSize;"
                 "ALTER TABLE Preferences DROP COLUMN DisplayPageSetupDialog;"
                 "ALTER TABLE Preferences DROP COLUMN CategorieCotisation;"
                 "ALTER TABLE Versions DROP COLUMN LastShortlistUpdateMonth;"
                 "DROP TABLE CompositeTiers; DROP TABLE ExerciseDates; DROP TABLE StatBourse;"
                 "DROP TABLE ClassesTVA; DELETE FROM Currencies WHERE Currency <> 'EUR';"
                 "INSERT INTO Currencies VALUES ('XBT')");

    const GlobalMigrationOutcome outcome = Migrate();
    ASSERT_TRUE(outcome.migrated) << outcome.failedStep;

    // The name is now in upper case and the rows written in lower case were still found. Costs are
    // in hundredths: 22250 over 20 shares is 1112.5, an average of 11.125. The fees are part of
    // it.
    EXPECT_EQ(Rows(global, "SELECT Nom, CodeISIN, Nombre, NombrePamp, PAMP FROM Titres"),
              (Strings{"L'AIR LIQUIDE|FR0000120321|20|20|11.125"}));
    EXPECT_FALSE(SqlColumnExists(&global, "Titres", "DerniereCotation"));
    for (const char* column : {"Nom", "CodeISIN", "CodeExch", "Nombre", "NombrePamp", "PAMP", "Devise", "Bourse"})
        EXPECT_TRUE(SqlColumnExists(&global, "Titres", column)) << column;
    // The first four columns were dropped above and come back with their defaults, 13 being the
    // size passed in the settings. ListControlFontSize was not dropped and has to keep its 11.
    EXPECT_EQ(Rows(global, "SELECT PrintFontSize, ApplicationFontSize, DisplayPageSetupDialog, "
                           "CategorieCotisation, ListControlFontSize FROM Preferences"),
              (Strings{"8|13|Y||11"}));
    // Only the missing column is filled in, with 0; the version row itself stays.
    EXPECT_EQ(Rows(global, "SELECT Version, LastShortlistUpdateMonth FROM Versions"), (Strings{"2.2122|0"}));
    EXPECT_FALSE(global.TableExists("CompositeAccounts"));
    EXPECT_FALSE(global.TableExists("CompositeCategories"));
    EXPECT_EQ(Rows(global, "SELECT * FROM ExerciseDates"), (Strings{"1|12"}));
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM ClassesTVA"), 5);
    EXPECT_TRUE(global.TableExists("StatBourse"));
    // XBT and EUR were in the base before the run; AED and USD had been deleted and come back from
    // the shipped list.
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM Currencies WHERE Currency IN ('XBT','EUR','AED','USD')"), 4);
}

TEST_F(MigrationTest, CurrenciesComeWithTheProgramNotFromTheWorkingFolder)
{
    // No "currencies.h" wherever the program runs: the list is built in.
    const wxString working = wxGetCwd();
    wxSetWorkingDirectory(Folder());
    ASSERT_FALSE(wxFileName::FileExists("currencies.h"));
    Exec(global, "DROP TABLE Currencies");
    // Kept in a variable so that the working folder is put back before the assertion, which would
    // leave the test at once on failure.
    const bool migrated = Migrate().migrated;
    wxSetWorkingDirectory(working);
    ASSERT_TRUE(migrated);
    // No plus one here: the table was dropped, so there is no code of the user's to keep.
    EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM Currencies"),
              static_cast<long>(ShippedCurrencyCodes().size()));
}

TEST_F(MigrationTest, AFailureAtAnyStepLeavesTheGlobalBaseAsItWas)
{
    // A base where every step has something to do.
    Exec(global, "ALTER TABLE Titres DROP COLUMN NombrePamp; ALTER TABLE Titres ADD COLUMN DerniereCotation DOUBLE;"
                 "INSERT INTO Titres (Nom, Nombre, PAMP) VALUES ('acme', 1, 0);"
                 "DROP TABLE Ordinals; DROP TABLE StatBourse; DROP TABLE ClassesTVA; DROP TABLE Exchanges;"
                 "DROP TABLE ExerciseDates; ALTER TABLE Preferences DROP COLUMN CategorieCotisation;"
                 "ALTER TABLE Preferences DROP COLUMN DisplayPageSetupDialog");
    MakeYear("2024", {1, 2}, {}, {3});
    // Taken once, ahead of the loop: each failed run has to come back to this same state, so what
    // one step left behind would also show in the rounds after it.
    const Strings before = Dump(global);
    for (int step = 1; step <= globalMigrationSteps; ++step)
    {
        // The hook throws the library's own exception as the chosen step is reached, so the steps
        // before it have done their work and have to be undone.
        const GlobalMigrationOutcome outcome = Migrate([step](int reached) {
            if (reached == step)
                throw wxSQLite3Exception(10, "injected");
        });
        EXPECT_FALSE(outcome.migrated) << step;
        EXPECT_EQ(outcome.failedStep, step);
        EXPECT_EQ(Dump(global), before) << step;
    }
    // Then it works, once.
    ASSERT_TRUE(Migrate().migrated);
    EXPECT_EQ(Scalar(global, "SELECT Nom FROM Titres"), "ACME");
    // The highest old number is 3, of the securities row, so numbering starts at 13. It also shows
    // that the failed runs left the year file alone: had one renumbered it, the start would be
    // higher.
    EXPECT_EQ(Rows(Year("2024"), "SELECT Ordinal FROM Mouvements ORDER BY Ordinal"), (Strings{"13", "14"}));
}

TEST_F(MigrationTest, SharePositionsCountEveryYear)
{
    // Wrong counts on purpose, to show that they are replaced, not added to.
    Exec(global, "INSERT INTO Titres (Nom, Nombre) VALUES ('ACME', 99);"
                 "INSERT INTO Titres (Nom, Nombre) VALUES ('IDLE', 5)");
    MakeYear("2024", {}, {}, {1, 2});
    MakeYear("2025", {});
    Exec(Year("2025"), "INSERT INTO MouvementsTitres (Compte,DateOperation,Operation,Titre,Nombre,"
                       "CoutTitres,Frais) VALUES ('Other','2025-05-01','Sell','ACME',-1,0,0);"
                       "INSERT INTO MouvementsTitres (Compte,DateOperation,Operation,Titre,Nombre,"
                       "CoutTitres,Frais) VALUES ('Other','2025-05-01','Buy','acme',7,0,0)");
    UpdateSharesPositions(global, ListFiles(), "Tallora");
    // ACME is 1 + 1 bought in 2024 less 1 sold in 2025. The 7 bought as "acme" don't count, since
    // names are matched with their case, and IDLE falls to 0 for want of rows.
    EXPECT_EQ(Rows(global, "SELECT Nom, Nombre FROM Titres ORDER BY Nom"), (Strings{"ACME|1", "IDLE|0"}));

    // Averages: the same whatever the order of the year files; a sale
    // changes the count the average rests on, not the average; a share
    // without rows keeps its own.
    wxArrayString names{2, std::array<wxString, 2>{"ACME", "NONE"}.data()};
    for (bool reversed : {false, true})
    {
        wxArrayString files = ListFiles();
        // Reversed, the 2025 sale is handed over ahead of the 2024 purchases it draws on.
        if (reversed)
            std::reverse(files.begin(), files.end());
        std::vector<long long> quantities, counted;
        wxArrayDouble costs;
        // Read and written: the averages go in as the starting values, and NONE, which has no
        // rows, has to come out with its 3.5.
        wxArrayString averages{2, std::array<wxString, 2>{"0", "3.5"}.data()};
        PampPortefeuille(&files, &names, &quantities, &counted, &costs, &averages, "Tallora");
        EXPECT_EQ(quantities[0], 1);
        EXPECT_EQ(counted[0], 1);
        // The cost stays that of the two purchases, 2000 hundredths. Over the 2 shares bought that
        // is 10.00 each, while the count after the sale is 1.
        EXPECT_DOUBLE_EQ(costs[0], 2000.0);
        EXPECT_EQ(averages[0], "10.000000");
        EXPECT_EQ(averages[1], "3.5");
    }
}
