// The upgrade of a fiscal-year base: a current base is left alone, older
// shapes reach the current one, a failure keeps its group out and is finished
// by the next run.

#include "dbtest.h"
#include "harness.h"

#include "database/renames.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "foundation/text.h"

#include <wx/file.h>
#include <wx/filename.h>

#include <clocale>

using namespace dbtest;

namespace
{

class YearUpgrade : public testsupport::DataFolderTest
{
protected:
    // Share names are put in capitals with the case mapping of the user's
    // locale, as the running program has it.
    void SetUp() override
    {
        previous = setlocale(LC_CTYPE, nullptr);
        setlocale(LC_CTYPE, "C.UTF-8");
    }
    void TearDown() override { setlocale(LC_CTYPE, previous.c_str()); }
    std::string previous;

    wxString Path() const { return temp.File("Tallora2025.db"); }

    // Opens and upgrades the base, expecting success.
    void Upgrade(bool latestYear = false)
    {
        YearUpgradeSettings settings = Settings(Path());
        settings.latestYear = latestYear;
        log.clear();
        ASSERT_TRUE(OpenYearBase(db, settings, "Tallora", log)) << log;
    }

    // A current base holding a little of everything, names with apostrophes.
    void CurrentBaseWithData()
    {
        CreateAccountsDB(Path());
        Upgrade();
        db.Close();
        Execute(Path(),
            {"INSERT INTO ComptesCourants (Compte,Type,JourReleve,Currency) "
             "VALUES ('Compte d''Anne','Checking','15','EUR')",
             "INSERT INTO TousLesComptes (Compte,Type,Rank,Currency) "
             "VALUES ('Compte d''Anne','Checking',0,'EUR')",
             "INSERT INTO Tiers (Tier,InfoDivers,NCarte) VALUES ('L''Épicerie','','')",
             "INSERT INTO MouvementsType VALUES ('L''Épicerie','Card debit','Food','Bank')",
             "INSERT INTO Mouvements VALUES (1,'Compte d''Anne','2025-01-02','2025-01-02',"
             "'Card debit','L''Épicerie','D','1250','Food','','n''importe','','','')",
             "INSERT INTO Mouvements VALUES (2,'Compte d''Anne','2025-01-03','2025-01-03',"
             "'Check','','D','500','Grouped debits','R-1','','Global','','')",
             "INSERT INTO MouvementsEnAttente VALUES (3,'Compte d''Anne','2026-01-02',"
             "'2026-01-02','Transfer sent','','D','100','','','','','','')",
             "INSERT INTO MouvementsTitres VALUES (4,'Titres d''Anne','2025-02-01','Buy',"
             "'SOCIÉTÉ GÉNÉRALE',10,123400,500,123.4,'','','',NULL)"});
    }

    // The file as an older version of the program leaves it: it knows no
    // mark of this version's upgrade.
    void AsAnOlderVersionLeftIt() { Execute(Path(), {"PRAGMA user_version = 0"}); }

    wxSQLite3Database db;
    wxString log;
};

// Column names, in order, of every table of a new, opened base.
std::map<std::string, std::vector<std::string>> FinalColumnNames(const wxString& folder)
{
    const wxString path = folder + "Reference.db";
    wxSQLite3Database db;
    wxString log;
    OpenYearBase(db, Settings(path), "Tallora", log);
    std::map<std::string, std::vector<std::string>> names;
    for (const std::string& table : Tables(db))
        names[table] = ColumnNames(db, wxString::FromUTF8(table));
    return names;
}

} // namespace

TEST(SqlColumnExists, ComparesTheExactNameAndKnowsNoColumnOfAMissingTable)
{
    testsupport::TempDir temp;
    wxSQLite3Database db;
    db.Open(temp.File("t.db"));
    db.ExecuteUpdate("CREATE TABLE Instruments (Instrument TEXT, \"Checking Pro\" TEXT)");
    EXPECT_TRUE(SqlColumnExists(&db, "Instruments", "Checking Pro"));
    EXPECT_TRUE(SqlColumnExists(&db, "Instruments", "Instrument"));
    EXPECT_FALSE(SqlColumnExists(&db, "Instruments", "instrument"));
    EXPECT_FALSE(SqlColumnExists(&db, "Instruments", "Checking"));
    EXPECT_FALSE(SqlColumnExists(&db, "Missing", "Instrument"));
}

TEST_F(YearUpgrade, CurrentBaseIsLeftExactlyAsItWas)
{
    CurrentBaseWithData();
    AsAnOlderVersionLeftIt();
    const std::string before = Dump(Path());

    Upgrade();
    EXPECT_EQ(log, "Executed 310");
    EXPECT_TRUE(db.IsOpen());
    db.Close();
    EXPECT_EQ(Dump(Path()), before);

    // The latest year also drops prototypes of vanished third parties: here none.
    AsAnOlderVersionLeftIt();
    Upgrade(true);
    EXPECT_EQ(log, "Executed 320");
    db.Close();
    EXPECT_EQ(Dump(Path()), before);
}

// Once upgraded, a file is only looked at: no step runs again, however many
// times it is opened; the latest year still loses the prototypes of third
// parties deleted since.
TEST_F(YearUpgrade, AnUpgradedFileIsOnlyLookedAtAfterwards)
{
    CurrentBaseWithData();
    Execute(Path(), {"INSERT INTO Tiers (Tier,InfoDivers,NCarte) VALUES ('Gone Ltd','','')",
                     "INSERT INTO MouvementsType VALUES ('Gone Ltd','Check','Food','')"});
    {
        auto file = Open(Path());
        EXPECT_EQ(YearFileVersion(*file), kYearFileVersion);
        EXPECT_TRUE(HasListIndexes(*file));
        // What the deletion of a third party leaves behind.
        file->ExecuteUpdate("DELETE FROM Tiers WHERE Tier='Gone Ltd'");
    }
    const std::string before = Dump(Path());

    Upgrade();
    EXPECT_EQ(log, "") << "no step ran";
    db.Close();
    EXPECT_EQ(Dump(Path()), before);

    Upgrade(true);
    EXPECT_EQ(log, "") << "no step ran";
    EXPECT_EQ(Rows(db, "SELECT Tier FROM MouvementsType"), (std::vector<std::string>{"L'Épicerie"}));
}

// A file this version upgraded, whose indexes a program rebuilding a table
// dropped, or an older version's file, is upgraded (again) and gets them.
TEST_F(YearUpgrade, AFileWithoutTheListIndexesOrTheMarkIsUpgraded)
{
    CurrentBaseWithData();
    Execute(Path(), {"DROP INDEX MouvementsEnAttenteByAccount"});
    Upgrade();
    EXPECT_EQ(log, "Executed 310");
    EXPECT_TRUE(HasListIndexes(db));
    db.Close();

    Execute(Path(), {"DROP INDEX MouvementsByAccount"});
    AsAnOlderVersionLeftIt();
    Upgrade();
    EXPECT_EQ(log, "Executed 310");
    EXPECT_TRUE(HasListIndexes(db));
    EXPECT_EQ(YearFileVersion(db), kYearFileVersion);
}

// Every start looks at every year file: those this version upgraded are only
// read, the others are upgraded.
TEST_F(YearUpgrade, EveryYearFileIsUpgradedOnlyOnce)
{
    CurrentBaseWithData();
    const wxString older = temp.File("Tallora2024.db");
    ASSERT_TRUE(wxCopyFile(Path(), older));
    Execute(older, {"DROP INDEX MouvementsByAccount", "PRAGMA user_version = 0"});
    const std::string current = Dump(Path());

    wxArrayString files;
    files.Add(older);
    files.Add(Path());
    EXPECT_TRUE(UpgradeEveryYearFile(files, Settings(Path())).IsEmpty());
    EXPECT_EQ(Dump(Path()), current);
    auto upgraded = Open(older);
    EXPECT_EQ(YearFileVersion(*upgraded), kYearFileVersion);
    EXPECT_TRUE(HasListIndexes(*upgraded));
}

// A file a newer version of the program marked (its shape may lack a column
// this version adds, or drop an index it makes) is never brought down to
// this version's shape: the start and the opening leave it byte for byte
// and name it, and the renames over every year do not write it.
TEST_F(YearUpgrade, AFileOfANewerVersionIsLeftAsItIsAndNamed)
{
    CurrentBaseWithData();
    const wxString newer = temp.File("Tallora2024.db");
    ASSERT_TRUE(wxCopyFile(Path(), newer));
    Execute(newer, {"DROP INDEX MouvementsByAccount", "ALTER TABLE Tiers DROP COLUMN NCarte",
                    "CREATE TABLE ShapeOfLater (A)",
                    "PRAGMA user_version = " + std::to_string(kYearFileVersion + 1)});
    const auto bytes = [&] {
        std::string all;
        EXPECT_TRUE(ReadFileBytes(newer, &all));
        return all;
    };
    const std::string before = bytes();

    wxArrayString files;
    files.Add(temp.File("Tallora.db"));
    files.Add(newer);
    files.Add(Path());
    wxArrayString named;
    EXPECT_TRUE(UpgradeEveryYearFile(files, Settings(Path()), wxArrayString(), &named).IsEmpty());
    EXPECT_EQ(named, wxArrayString(1, &newer));
    EXPECT_EQ(bytes(), before);

    log.clear();
    EXPECT_FALSE(OpenYearBase(db, Settings(newer), "Tallora", log));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(log.Contains("made by a newer version of the program")) << log;
    EXPECT_TRUE(log.Contains(newer)) << log;
    EXPECT_EQ(bytes(), before);

    wxString failed;
    EXPECT_EQ(RenameInEveryYear(files, "Tiers", "Tier", "L'Épicerie", "Épicerie", "", &failed), RenameOutcome::Failed);
    EXPECT_EQ(failed, newer);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(testsupport::Count(Path(), "SELECT COUNT(*) FROM Tiers WHERE Tier = 'L''Épicerie'"), 1);
}

TEST_F(YearUpgrade, GlobalBaseIsNotTouched)
{
    const wxString global = temp.File("Tallora.db");
    Execute(global, {"CREATE TABLE Ordinals (Ordinal INTEGER)"});
    const std::string before = Dump(global);
    db.Open(temp.File("Other.db"));
    YearBaseOpening opening;
    EXPECT_TRUE(OpenYearBase(db, Settings(global), "Tallora", log, &opening));
    EXPECT_TRUE(opening.skipped);
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetDatabaseFilename(wxString("main")), temp.File("Other.db"));
    EXPECT_EQ(Dump(global), before);
}

// A base written by an old version: older column names, missing columns and
// tables, work tables of older versions, and rows in their older forms.
TEST_F(YearUpgrade, OldBaseReachesTheCurrentShapeAndKeepsItsRows)
{
    Execute(Path(), {
        "CREATE TABLE Banks (Name TEXT UNIQUE NOT NULL)",
        "CREATE TABLE Budget (Categorie TEXT, Montant INT, DebitCredit TEXT)",
        "CREATE TABLE Categories (Categorie TEXT UNIQUE NOT NULL)",
        "CREATE TABLE CompositeAccounts (CompositeAccount TEXT UNIQUE NOT NULL)",
        "CREATE TABLE CompositeCategories (CompositeCategorie TEXT UNIQUE NOT NULL)",
        "CREATE TABLE CompositeTiers (CompositeTier TEXT UNIQUE NOT NULL)",
        "CREATE TABLE ComptesCourants (Compte TEXT UNIQUE NOT NULL, SoldeInitial INT, "
        "CardCutoffDay TEXT, CardDebitDay TEXT, RANK INT, Type TEXT, Etablissement TEXT, "
        "NumeroDeCompte TEXT, SoldeReel TEXT, Modifiable TEXT, Matched TEXT, JourReleve TEXT, "
        "RankInstrument INT DEFAULT '1', RankDateOperation INT DEFAULT '2', "
        "RankMontant INT DEFAULT '3', MajLifeInsurance TEXT, "
        "RankDateComptabilisation INT DEFAULT '0', MonthStartOfExercise INT DEFAULT '1', "
        "MonthEndOfExercise INT DEFAULT '12', NCarte TEXT DEFAULT 'N', NumGL TEXT DEFAULT 'N', "
        "AuthorizedLimit INT DEFAULT '0')",
        "CREATE TABLE ComptesTitres (Compte TEXT UNIQUE NOT NULL, Etablissement TEXT, "
        "NumeroDeCompte TEXT, Matched TEXT, Type TEXT, Modifiable TEXT, Rank INT, "
        "CompteAssocie TEXT, DerniereEvaluation INT, DateDerniereEvaluationJJMMAAAA TEXT)",
        "CREATE TABLE ComptesConsolides (CompteConsolide TEXT UNIQUE NOT NULL, "
        "RankDateOperation INT DEFAULT '0', RankDateComptabilisation INT DEFAULT '1', "
        "RankInstrument INT DEFAULT '2', RankMontant INT DEFAULT '3')",
        "CREATE TABLE DBTerms (en TEXT UNIQUE NOT NULL, fr TEXT)",
        "CREATE TABLE Instruments (Instrument TEXT UNIQUE NOT NULL, Sens TEXT, Display TEXT, "
        "Checking TEXT, CheckingPro TEXT, LifeInsurance TEXT, Savings TEXT, Stocks TEXT)",
        "CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte TEXT, "
        "DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tiers TEXT, "
        "DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT)",
        "CREATE TABLE MouvementsEnAttente (Ordinal INTEGER PRIMARY KEY, Compte TEXT, "
        "DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tiers TEXT, "
        "DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT, NCarte INT)",
        "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, "
        "DateOperation DATE, Operation TEXT, Titre TEXT, Nombre INT, CoutTitres DOUBLE, "
        "Frais DOUBLE, Cours DOUBLE, Categorie TEXT, Rapprochement TEXT, Note TEXT)",
        "CREATE TABLE MouvementsType (Tiers TEXT, Instrument TEXT, Categorie TEXT, Banque TEXT)",
        "CREATE TABLE PresentationReleve (Compte TEXT, Instrument TEXT, Rank INT)",
        "CREATE TABLE QuickenTransactionCodes (CodeQuicken TEXT UNIQUE NOT NULL, CodeTL TEXT)",
        "CREATE TABLE Tiers (Tier TEXT UNIQUE NOT NULL, InfoDivers TEXT)",
        "CREATE TABLE TousLesComptes (Compte TEXT, Type TEXT, Rank INT)",
        "CREATE TABLE TypesDeCompte (TypeDeCompte TEXT UNIQUE NOT NULL)",
        "CREATE TABLE Frequency (Name TEXT)",
        "CREATE TABLE DetailOperationComposite (Name TEXT)",
        "CREATE TABLE DetailNoteDeFrais (Name TEXT)",
        "CREATE TABLE InstrumentsOld (Name TEXT)",

        "INSERT INTO TypesDeCompte VALUES ('Checking'),('Checking Pro'),('Checking Pro Flex'),"
        "('Savings'),('Life Insurance'),('Stocks')",
        "INSERT INTO DBTerms VALUES ('Checking','Checking'),('Debit card','Debit card'),"
        "('No-cost addition','x'),('No-cost deposit','y'),('Multiple','Multiple')",
        "INSERT INTO Instruments VALUES ('Debit card','D','Y','Y','Y','N','N','N'),"
        "('Direct debit','D','Y','Y','Y','N','N','N'),"
        "('Transfer sent','D','Y','Y','Y','Y','Y','N'),"
        "('Multiple','D','Y','Y','Y','N','N','N'),"
        "('No-cost addition','C','Y','N','N','N','N','Y'),"
        "('No-cost withdrawal','C','Y','N','N','N','N','Y'),"
        "('Deposit (Check, cash)','C','Y','Y','N','N','Y','N'),"
        "('Update value','C','Y','N','N','Y','N','N')",
        "INSERT INTO ComptesCourants (Compte,Type,JourReleve) VALUES ('Compte d''Anne','Checking',''),"
        "('Épargne','Savings','99'),('Pro','Checking Pro','15')",
        "INSERT INTO TousLesComptes VALUES ('Compte d''Anne','Checking',0)",
        "INSERT INTO Budget VALUES ('Food',100,'D')",
        "INSERT INTO Categories VALUES ('Food')",
        "INSERT INTO Tiers VALUES ('L''Épicerie',''),('D''Artagnan','')",
        "INSERT INTO Mouvements VALUES "
        "(1,'Compte d''Anne','05-03-2024','2024-03-05','Paypal','L''Épicerie','D',1250,'Food','',"
        "'n''importe'),"
        "(2,'Compte d''Anne','2024-12-31','2024-12-31','Update value','','C',900,'','',''),"
        "(3,'Compte d''Anne','2024-12-30','2024-12-30','Update value','','C',800,'','',''),"
        "(4,'Compte d''Anne','2024-04-01','2024-04-01','Debit card','D''Artagnan','D',700,'','',''),"
        "(5,'Compte d''Anne','2024-04-02','2024-04-02','Deposit (Check, cash)','','C',600,'','','')",
        "INSERT INTO MouvementsEnAttente VALUES (10,'Compte d''Anne','15-03-2025','2025-03-15',"
        "'Transfer sent','D''Artagnan','',300,'','','',NULL)",
        "INSERT INTO MouvementsTitres VALUES "
        "(20,'Titres d''Anne','2024-05-01','Dividends','total',0,0.0,0.0,0.0,'','','1250'),"
        "(21,'Titres d''Anne','2024-05-02','Buy','Société Générale',10,1234.56,'12,50',123.4,"
        "'','','1250'),"
        "(22,'Titres d''Anne','2024-05-03','No-cost deposit','TOTAL',5,'','',0.0,"
        "'No-cost deposit','',''),"
        "(23,'Titres d''Anne','2024-05-04','No-cost reduction','TOTAL',2,0.0,0.0,0.0,'','','')",
        "INSERT INTO MouvementsType VALUES ('L''Épicerie','Deposit cash','Food','Bank'),"
        "('D''Artagnan','Deposit (Check, cash)','',''),('Gone Ltd','Check','','')",
    });

    Upgrade(true);
    EXPECT_EQ(log, "Executed 320");

    // The shape: every current table with its columns in order; the old
    // securities table stays until the program closes.
    auto expected = FinalColumnNames(temp.Path());
    std::vector<std::string> tables;
    for (const auto& table : expected)
        tables.push_back(table.first);
    tables.insert(std::upper_bound(tables.begin(), tables.end(), "MouvementsTitresOld"),
                  "MouvementsTitresOld");
    EXPECT_EQ(Tables(db), tables);
    for (const auto& table : expected)
        EXPECT_EQ(ColumnNames(db, table.first), table.second) << table.first;

    // Instruments rebuilt: flags carried over from the older columns, Loan
    // kept, names brought up to date, seed senses for the ones added.
    EXPECT_EQ(Rows(db, "SELECT * FROM Instruments ORDER BY rowid"),
              (std::vector<std::string>{
                  "Card debit|D|Y|Y|Y|N|N|N|N",
                  "Direct debit|D|Y|Y|Y|Y|N|N|Y",
                  "Transfer sent|D|Y|Y|Y|Y|Y|N|Y",
                  "No-cost shares addition|C|Y|N|N|N|N|Y|N",
                  "Deposit Check or Cash|C|Y|Y|N|N|Y|N|N",
                  "Update value|C|Y|N|N|Y|N|N|N",
                  "Year-end value|C|Y|N|N|Y|N|N|N",
                  "No-cost shares withdrawal|D|Y|N|N|N|N|Y|N",
                  "Dividends|C|Y|N|N|N|N|Y|N",
              }));
    EXPECT_EQ(Rows(db, "SELECT * FROM TypesDeCompte ORDER BY rowid"),
              (std::vector<std::string>{"Checking", "Checking Pro", "Savings", "Life Insurance",
                                        "Stocks", "Loan"}));
    EXPECT_EQ(Rows(db, "SELECT en FROM DBTerms ORDER BY rowid"),
              (std::vector<std::string>{"Checking", "Card debit", "No-cost shares addition",
                                        "Grouped credits", "Grouped debits", "Year-end value",
                                        "Dividends"}));

    EXPECT_EQ(Rows(db, "SELECT Compte,PremierJourReleve,DernierJourReleve,Currency "
                       "FROM ComptesCourants ORDER BY rowid"),
              (std::vector<std::string>{"Compte d'Anne|09|09|EUR", "Épargne|01|99|EUR",
                                        "Pro|15|99|EUR"}));
    EXPECT_EQ(Value(db, "SELECT Compte FROM Budget"), "");
    EXPECT_EQ(Value(db, "SELECT Categorie || ':' || ClasseTVA FROM Categories WHERE rowid=2"),
              "Revenues:Dividends:0");

    // Transactions: third parties from the older column, dates in ISO form,
    // instruments renamed, the year-end valuation recognised.
    EXPECT_EQ(Rows(db, "SELECT Ordinal,Compte,DateComptabilisation,Instrument,Tier,Montant,"
                       "Categorie,Note FROM Mouvements ORDER BY Ordinal"),
              (std::vector<std::string>{
                  "1|Compte d'Anne|2024-03-05|Card debit|L'Épicerie|1250|Food|n'importe",
                  "2|Compte d'Anne|2024-12-31|Year-end value||900|Year-end value|",
                  "3|Compte d'Anne|2024-12-30|Update value||800||",
                  "4|Compte d'Anne|2024-04-01|Card debit|D'Artagnan|700||",
                  "5|Compte d'Anne|2024-04-02|Deposit Check or Cash||600||",
              }));
    EXPECT_EQ(Rows(db, "SELECT Ordinal,DateComptabilisation,DateOperation,Tier,DebitCredit "
                       "FROM MouvementsEnAttente"),
              (std::vector<std::string>{"10|2025-03-15|2025-03-15|D'Artagnan|D"}));

    // Securities: costs cut to whole cents, names in capitals, the dividend's
    // amount out of its note, and only there.
    EXPECT_EQ(Rows(db, "SELECT Ordinal,Operation,Titre,CoutTitres,Frais,Cours,Categorie,Note,"
                       "Dividends FROM MouvementsTitres ORDER BY Ordinal"),
              (std::vector<std::string>{
                  "20|Dividends|TOTAL|0|0|0.0|||1250",
                  "21|Buy|SOCIÉTÉ GÉNÉRALE|1234|12|123.4||1250|NULL",
                  "22|No-cost shares addition|TOTAL|0|0|0.0|No-cost shares addition||NULL",
                  "23|No-cost shares withdrawal|TOTAL|0|0|0.0|||NULL",
              }));

    // Prototypes: third party from the older column, instruments renamed, the
    // one of a vanished third party gone.
    EXPECT_EQ(Rows(db, "SELECT * FROM MouvementsType ORDER BY rowid"),
              (std::vector<std::string>{"L'Épicerie|Cash deposit|Food|Bank",
                                        "D'Artagnan|Deposit Check or Cash||"}));
}

// A failure in the middle of a group: the group leaves no trace, the groups
// before it stay, the message tells how far the run got, and the next run
// finishes.
TEST_F(YearUpgrade, FailureKeepsItsGroupOutAndTheNextRunFinishes)
{
    CreateAccountsDB(Path());
    Execute(Path(), {"INSERT INTO MouvementsTitres (Ordinal,Titre,Operation) VALUES (1,'total','Buy')",
                 "DELETE FROM Instruments WHERE Instrument='Dividends'",
                 "CREATE TRIGGER Refuse BEFORE INSERT ON Instruments "
                 "WHEN NEW.Instrument='Dividends' BEGIN SELECT RAISE(ABORT,'refused'); END"});

    EXPECT_FALSE(OpenYearBase(db, Settings(Path()), "Tallora", log));
    EXPECT_EQ(log, "Executed 280InitDB " + Path());
    EXPECT_FALSE(db.IsOpen());
    {
        auto check = Open(Path());
        // Earlier groups are in the file...
        EXPECT_EQ(ColumnNames(*check, "Mouvements").size(), 14u);
        EXPECT_EQ(Value(*check, "SELECT COUNT(*) FROM Instruments WHERE Instrument='Card debit'"),
                  "1");
        EXPECT_EQ(Value(*check, "SELECT COUNT(*) FROM DBTerms WHERE en='Grouped credits'"), "1");
        // ...the failed group's changes are not.
        EXPECT_EQ(Value(*check, "SELECT Titre FROM MouvementsTitres"), "total");
        EXPECT_FALSE(SqlColumnExists(check.get(), "Categories", "ClasseTVA"));
        EXPECT_EQ(Value(*check, "SELECT COUNT(*) FROM Categories"), "0");
        check->ExecuteUpdate("DROP TRIGGER Refuse");
    }

    Upgrade();
    EXPECT_EQ(log, "Executed 310");
    for (const auto& table : FinalShape())
        EXPECT_EQ(ColumnDefinitions(db, table.first), table.second) << table.first;
    EXPECT_EQ(Value(db, "SELECT Titre FROM MouvementsTitres"), "TOTAL");
    EXPECT_EQ(Value(db, "SELECT * FROM Instruments WHERE Instrument='Dividends'"),
              "Dividends|C|Y|N|N|N|N|Y|N");
    EXPECT_EQ(Value(db, "SELECT Categorie FROM Categories"), "Revenues:Dividends");
}

// An instrument that the upgrade adds back gets the values of the seed row:
// a base must not get another sense because of its history.
TEST_F(YearUpgrade, InstrumentsAddedBackHaveTheSeedValues)
{
    for (const char* name : {"Year-end value", "No-cost shares withdrawal", "Dividends"})
    {
        SCOPED_TRACE(name);
        if (db.IsOpen())
            db.Close();
        if (wxFileName::FileExists(Path()))
            wxRemoveFile(Path());
        CreateAccountsDB(Path());
        Upgrade();
        const std::string seed =
            Value(db, "SELECT * FROM Instruments WHERE Instrument=" + SqlText(name));
        db.ExecuteUpdate("DELETE FROM Instruments WHERE Instrument=" + SqlText(name));
        db.Close();
        AsAnOlderVersionLeftIt();
        Upgrade();
        EXPECT_EQ(Value(db, "SELECT * FROM Instruments WHERE Instrument=" + SqlText(name)), seed);
    }
}

// An instrument or stored term made by hand under an older name while its new
// name is there: the rename would break the unique name at every start, so
// the older row gives way and its transactions take the new name.
TEST_F(YearUpgrade, OlderNamesMadeByHandGiveWayToTheirNewNames)
{
    CreateAccountsDB(Path());
    Upgrade();
    const std::vector<std::string> instruments =
        Rows(db, "SELECT * FROM Instruments ORDER BY rowid");
    const std::vector<std::string> terms = Rows(db, "SELECT * FROM DBTerms ORDER BY rowid");
    db.Close();
    Execute(Path(), {"INSERT INTO Instruments (Instrument,Sens,Display) VALUES "
                     "('Deposit check','D','N'),('No-cost addition','D','N'),"
                     "('Deposit (Check, cash)','D','N')",
                     "INSERT INTO DBTerms VALUES ('Deposit check','mine'),"
                     "('No-cost addition','mine'),('No-cost withdrawal','mine')",
                     "INSERT INTO Mouvements (Ordinal,Compte,Instrument) VALUES "
                     "(1,'A','Deposit check'),(2,'A','Deposit (Check, cash)')"});
    AsAnOlderVersionLeftIt();

    Upgrade();
    EXPECT_EQ(log, "Executed 310");
    EXPECT_EQ(Rows(db, "SELECT * FROM Instruments ORDER BY rowid"), instruments);
    EXPECT_EQ(Rows(db, "SELECT * FROM DBTerms ORDER BY rowid"), terms);
    EXPECT_EQ(Rows(db, "SELECT Ordinal,Instrument FROM Mouvements ORDER BY Ordinal"),
              (std::vector<std::string>{"1|Check deposit", "2|Deposit Check or Cash"}));
}

// A year file without any table (what a failed creation leaves) is made a new
// base, instead of failing at every start.
TEST_F(YearUpgrade, FileWithoutTablesBecomesANewBase)
{
    {
        wxFile empty;
        ASSERT_TRUE(empty.Create(Path()));
    }
    YearBaseOpening opening;
    ASSERT_TRUE(OpenYearBase(db, Settings(Path()), "Tallora", log, &opening)) << log;
    EXPECT_TRUE(opening.created);
    EXPECT_EQ(log, "Executed 310");
    for (const auto& table : FinalShape())
        EXPECT_EQ(ColumnDefinitions(db, table.first), table.second) << table.first;
    EXPECT_EQ(Value(db, "SELECT COUNT(*) FROM DBTerms"), "31");
}

// An older history: the transactions, the pending ones and the remembered
// defaults still name their third party Tiers, and Tiers has no NCarte. Each
// table gets Tier, whatever rebuild renamed the others first.
TEST_F(YearUpgrade, EveryTableOfAnOlderHistoryGetsTier)
{
    CurrentBaseWithData();
    Execute(Path(), {"ALTER TABLE Mouvements RENAME COLUMN Tier TO Tiers",
                     "ALTER TABLE MouvementsEnAttente RENAME COLUMN Tier TO Tiers",
                     "ALTER TABLE MouvementsType RENAME COLUMN Tier TO Tiers",
                     "ALTER TABLE Tiers DROP COLUMN NCarte"});
    AsAnOlderVersionLeftIt();
    Upgrade(true);
    for (const char* table : {"Mouvements", "MouvementsEnAttente", "MouvementsType"})
    {
        SCOPED_TRACE(table);
        EXPECT_TRUE(SqlColumnExists(&db, table, "Tier"));
        EXPECT_FALSE(SqlColumnExists(&db, table, "Tiers"));
    }
    EXPECT_EQ(testsupport::Rows(db, "SELECT Tier FROM Mouvements ORDER BY Ordinal"),
              (std::vector<std::string>{"L'Épicerie", ""}));
    EXPECT_EQ(testsupport::Rows(db, "SELECT Tier FROM MouvementsType"), (std::vector<std::string>{"L'Épicerie"}));
}

// A base the steps cannot bring to the current shape is reported and not
// taken as upgraded.
TEST_F(YearUpgrade, ABaseShortOfTheCurrentShapeIsReported)
{
    CurrentBaseWithData();
    Execute(Path(), {"DROP TABLE PresentationReleve"});
    AsAnOlderVersionLeftIt();
    log.clear();
    EXPECT_FALSE(OpenYearBase(db, Settings(Path()), "Tallora", log));
    EXPECT_TRUE(log.Contains("PresentationReleve")) << log;
    EXPECT_TRUE(log.Contains("InitDB " + Path())) << log;
    EXPECT_FALSE(db.IsOpen());
}
