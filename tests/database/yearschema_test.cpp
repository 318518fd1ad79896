// A new fiscal-year base: its tables, columns and seed rows, written here
// from the file format the rest of the program relies on.

#include "dbtest.h"
#include "harness.h"
#include "messages.h"

#include "database/yearschema.h"
#include "database/yearupgrade.h"

#include <wx/filename.h>

#include <map>

using namespace dbtest;
using testsupport::AnswerMessage;
using testsupport::SeenMessage;

// Holds the expected form of a finished year base and checks that both ways of making one arrive
// at it. CreateAccountsDB writes a base with some older names and a spare column, and OpenYearBase
// brings it to the final form, or creates the file first when there is none. ExpectNewBase
// compares the result with FinalShape and the seed lists below, so a change of schema or seed rows
// has to be made here too. The last tests cover a second creation over a base in use and
// translations that contain apostrophes.
const dbtest::Shape& dbtest::FinalShape()
{
    // Built once, at the first call, and handed out by reference. The texts include defaults and
    // constraints, so ClasseTVA without its DEFAULT '0' would differ just as a missing column
    // would.
    static const Shape shape = {
        {"Banks", {"Name TEXT UNIQUE NOT NULL"}},
        {"Budget", {"Categorie TEXT", "Montant INT", "DebitCredit TEXT", "Compte TEXT DEFAULT ''"}},
        {"Categories", {"Categorie TEXT UNIQUE NOT NULL", "ClasseTVA INT DEFAULT '0'"}},
        {"CompositeAccounts", {"CompositeAccount TEXT UNIQUE NOT NULL"}},
        {"CompositeCategories", {"CompositeCategorie TEXT UNIQUE NOT NULL"}},
        {"CompositeTiers", {"CompositeTier TEXT UNIQUE NOT NULL"}},
        {"ComptesCourants",
         {"Compte TEXT UNIQUE NOT NULL", "SoldeInitial INT", "CardCutoffDay TEXT",
          "CardDebitDay TEXT", "RANK INT", "Type TEXT", "Etablissement TEXT",
          "NumeroDeCompte TEXT", "SoldeReel TEXT", "Modifiable TEXT", "Matched TEXT",
          "JourReleve TEXT", "RankInstrument INT DEFAULT '1'", "RankDateOperation INT DEFAULT '2'",
          "RankMontant INT DEFAULT '3'", "MajLifeInsurance TEXT",
          "RankDateComptabilisation INT DEFAULT '0'", "MonthStartOfExercise INT DEFAULT '1'",
          "MonthEndOfExercise INT DEFAULT '12'", "NCarte TEXT DEFAULT 'N'",
          "NumGL TEXT DEFAULT 'N'", "AuthorizedLimit INT DEFAULT '0'",
          "PremierJourReleve TEXT DEFAULT '01'", "DernierJourReleve TEXT DEFAULT '99'",
          "Currency TEXT DEFAULT 'EUR'"}},
        {"ComptesTitres",
         {"Compte TEXT UNIQUE NOT NULL", "Etablissement TEXT", "NumeroDeCompte TEXT",
          "Matched TEXT", "Type TEXT", "Modifiable TEXT", "Rank INT", "CompteAssocie TEXT",
          "DerniereEvaluation INT", "DateDerniereEvaluationJJMMAAAA TEXT"}},
        {"ComptesConsolides",
         {"CompteConsolide TEXT UNIQUE NOT NULL", "RankDateOperation INT DEFAULT '0'",
          "RankDateComptabilisation INT DEFAULT '1'", "RankInstrument INT DEFAULT '2'",
          "RankMontant INT DEFAULT '3'"}},
        {"DBTerms", {"en TEXT UNIQUE NOT NULL", "fr TEXT"}},
        {"Instruments",
         {"Instrument TEXT UNIQUE NOT NULL", "Sens TEXT", "Display TEXT", "Checking TEXT",
          "Checking Pro TEXT", "Life Insurance TEXT", "Savings TEXT", "Stocks TEXT", "Loan TEXT"}},
        {"MostUsedTiers", {"Tier TEXT", "Count INT"}},
        {"Mouvements",
         {"Ordinal INTEGER PRIMARY KEY", "Compte CHAR(32)", "DateComptabilisation DATE",
          "DateOperation DATE", "Instrument TEXT", "Tier TEXT", "DebitCredit TEXT", "Montant INT",
          "Categorie TEXT", "Rapprochement TEXT", "Note TEXT", "Nature TEXT", "NumGrandLivre INT",
          "NoteDetail TEXT"}},
        {"MouvementsEnAttente",
         {"Ordinal INTEGER PRIMARY KEY", "Compte TEXT", "DateComptabilisation DATE",
          "DateOperation DATE", "Instrument TEXT", "Tier TEXT", "DebitCredit TEXT", "Montant INT",
          "Categorie TEXT", "Rapprochement TEXT", "Note TEXT", "Nature TEXT", "NumGrandLivre INT",
          "NoteDetail TEXT"}},
        {"MouvementsTitres",
         {"Ordinal INTEGER PRIMARY KEY", "Compte TEXT", "DateOperation DATE", "Operation TEXT",
          "Titre TEXT", "Nombre INT", "CoutTitres INT", "Frais INT", "Cours DOUBLE",
          "Categorie TEXT", "Rapprochement TEXT", "Note TEXT", "Dividends INT"}},
        {"MouvementsType", {"Tier TEXT", "Instrument TEXT", "Categorie TEXT", "Banque TEXT"}},
        {"PresentationReleve", {"Compte TEXT", "Instrument TEXT", "Rank INT"}},
        {"QuickenTransactionCodes", {"CodeQuicken TEXT UNIQUE NOT NULL", "CodeTL TEXT"}},
        {"Tiers", {"Tier TEXT UNIQUE NOT NULL", "InfoDivers TEXT", "NCarte INT DEFAULT ''"}},
        {"TousLesComptes", {"Compte TEXT", "Type TEXT", "Rank INT", "Currency TEXT DEFAULT 'EUR'"}},
        {"TypesDeCompte", {"TypeDeCompte TEXT UNIQUE NOT NULL"}},
        {"CartesDeCredit", {"Carte TEXT UNIQUE NOT NULL", "Compte TEXT"}},
    };
    return shape;
}

namespace
{

// Instrument, Sens, Display, Checking, Checking Pro, Life Insurance, Savings, Stocks, Loan
const std::vector<std::string> finalInstruments = {
    "Advance|D|Y|N|N|Y|N|N|N",
    "Buy|C|Y|N|N|N|N|Y|N",
    "Buy up|D|Y|N|N|Y|N|N|N",
    "Card credit|C|Y|Y|Y|N|N|N|N",
    "Check|D|Y|Y|Y|N|N|N|N",
    "Client card|C|Y|N|Y|N|N|N|N",
    "Client check|C|Y|N|Y|N|N|N|N",
    "Card debit|D|Y|Y|Y|N|N|N|N",
    "Deposit Check or Cash|C|Y|Y|N|N|Y|N|N",
    "Cash deposit|C|Y|N|Y|N|Y|N|N",
    "Check deposit|C|Y|N|Y|N|Y|N|N",
    "Direct debit|D|Y|Y|Y|Y|N|N|Y",
    "Dividends|C|Y|N|N|N|N|Y|N",
    "New funds deposited|C|N|N|N|N|Y|N|N",
    "No-cost shares addition|C|Y|N|N|N|N|Y|N",
    "No-cost shares withdrawal|D|Y|N|N|N|N|Y|N",
    "Reimbursement of advance|D|N|N|N|N|Y|N|N",
    "Sell|D|Y|N|N|N|N|Y|N",
    "Transfer received|C|Y|Y|Y|Y|Y|N|Y",
    "Transfer sent|D|Y|Y|Y|Y|Y|N|Y",
    "Update value|C|Y|N|N|Y|N|N|N",
    "Year-end value|C|Y|N|N|Y|N|N|N",
    "Withdrawal|D|Y|Y|Y|N|Y|N|N",
};

// The order counts: TypesDeCompte is read back by rowid, and the same list opens the expected
// DBTerms rows.
const std::vector<std::string> accountTypes = {"Loan",    "Checking",       "Checking Pro",
                                               "Savings", "Life Insurance", "Stocks"};

// Keeps the text before the first bar: "Advance|D|Y|N|N|Y|N|N|N" gives "Advance". A row without a
// bar is kept whole, because substr then runs to the end.
std::vector<std::string> Names(const std::vector<std::string>& rows)
{
    std::vector<std::string> names;
    for (const std::string& row : rows)
        names.push_back(row.substr(0, row.find('|')));
    return names;
}

// The base has exactly the tables, columns and seed rows of a new base.
void ExpectNewBase(wxSQLite3Database& db)
{
    std::vector<std::string> tables;
    for (const auto& table : FinalShape())
        tables.push_back(table.first);
    // The whole list is compared, so a work table left behind by an upgrade step fails as surely
    // as a missing one.
    EXPECT_EQ(Tables(db), tables);
    for (const auto& table : FinalShape())
        EXPECT_EQ(ColumnDefinitions(db, table.first), table.second) << table.first;

    EXPECT_EQ(Rows(db, "SELECT * FROM TypesDeCompte ORDER BY rowid"), accountTypes);
    EXPECT_EQ(Rows(db, "SELECT * FROM Instruments ORDER BY rowid"), finalInstruments);
    // The expected terms are the 6 account types, the 23 instruments and the 2 grouped entries, 31
    // in all. The grouped ones stand last because the opening adds them after those written at
    // creation.
    std::vector<std::string> terms = accountTypes;
    for (const std::string& name : Names(finalInstruments))
        terms.push_back(name);
    terms.push_back("Grouped credits");
    terms.push_back("Grouped debits");
    std::vector<std::string> termRows;
    for (const std::string& term : terms)
        termRows.push_back(term + "|" + term); // no catalogue: fr is the English term
    EXPECT_EQ(Rows(db, "SELECT en, fr FROM DBTerms ORDER BY rowid"), termRows);

    // Outside the three seeded tables a new base must hold no rows, so nothing an upgrade step
    // inserts for old data may appear here.
    for (const auto& table : FinalShape())
    {
        if (table.first == "TypesDeCompte" || table.first == "Instruments" ||
            table.first == "DBTerms")
            continue;
        EXPECT_EQ(Value(db, "SELECT COUNT(*) FROM " + table.first), "0") << table.first;
    }
}

// Only names the file; each test decides whether it exists beforehand and opens its own
// connection, so that it can close it before the next step.
class NewYearBase : public testsupport::DataFolderTest
{
protected:
    wxString Path() const { return temp.File("Tallora2025.db"); }
};

} // namespace

TEST_F(NewYearBase, CreationShapeHasOlderNamesAndTheSpareColumn)
{
    CreateAccountsDB(Path());
    auto db = Open(Path());
    // The final table has 14 columns; the fifteenth, ReportDateOp, stands last and is gone after
    // the opening.
    EXPECT_EQ(ColumnNames(*db, "Mouvements").size(), 15u);
    EXPECT_EQ(ColumnNames(*db, "Mouvements").back(), "ReportDateOp");
    // These names are absent from finalInstruments, where Debit card has become Card debit and
    // Deposit cash has become Cash deposit. The upgrade does the renaming, so creation must go on
    // writing names that it knows.
    EXPECT_EQ(Rows(*db, "SELECT Instrument FROM Instruments WHERE Instrument IN ('Card refund',"
                        "'Debit card','Deposit cash','Deposit check') ORDER BY rowid"),
              (std::vector<std::string>{"Card refund", "Debit card", "Deposit cash",
                                        "Deposit check"}));
    // The final row has Y here, so this flag too is set by the opening. The column name contains a
    // space and needs the double quotes.
    EXPECT_EQ(Value(*db, "SELECT \"Life Insurance\" FROM Instruments "
                         "WHERE Instrument='Direct debit'"),
              "N");
    // 6 account types and 23 instruments; the two grouped terms that make 31 are not there yet.
    EXPECT_EQ(Value(*db, "SELECT COUNT(*) FROM DBTerms"), "29");
}

// Both roads of the start-up end in the same shape: the base created first
// and then opened, or created by the opening itself (which no longer depends
// on the version recorded in the global base to be upgraded).
TEST_F(NewYearBase, StartUpCreationAndUpgradeGiveTheFinalShape)
{
    for (bool createdFirst : {true, false})
    {
        SCOPED_TRACE(createdFirst ? "created, then opened" : "created by the opening");
        // The first pass leaves a finished base. If it stayed, the second pass would open it
        // instead of creating one, and opening.created would be false.
        if (wxFileName::FileExists(Path()))
            wxRemoveFile(Path());
        if (createdFirst)
            CreateAccountsDB(Path());
        // Declared inside the loop so that the connection is closed at the end of the pass, before
        // the next one removes the file.
        wxSQLite3Database db;
        wxString log;
        YearBaseOpening opening;
        ASSERT_TRUE(OpenYearBase(db, Settings(Path()), "Tallora", log, &opening));
        // created tells whether the opening itself made the base, so it is the opposite of
        // createdFirst.
        EXPECT_EQ(opening.created, !createdFirst);
        ASSERT_TRUE(db.IsOpen());
        EXPECT_EQ(log, "Executed 310");
        ExpectNewBase(db);
    }
}

TEST_F(NewYearBase, CreationOverAnExistingBaseFailsAndLeavesItAlone)
{
    CreateAccountsDB(Path());
    // A row of the user's own makes the comparison of the dumps meaningful: tables dropped and
    // made again would lose it.
    Execute(Path(), {"INSERT INTO Banks (Name) VALUES ('Crédit d''Ici')"});
    const std::string before = Dump(Path());

    SeenMessage seen;
    // The failure is shown in a modal message box. The hook answers it with OK and keeps its text
    // in seen; without it the test would wait for a click.
    wxTEST_DIALOG(CreateAccountsDB(Path()), AnswerMessage(wxOK, &seen));
    EXPECT_EQ(seen.text, "Creation of annual database failed");
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_EQ(Dump(Path()), before);
}

// Translations are written between quotes: an apostrophe in a catalogue's
// text must neither break a statement nor be stored twice.
TEST_F(NewYearBase, TranslationsWithApostrophesAreStoredAsTheyAre)
{
    // Puts an apostrophe into every translation, so any statement that writes one without doubling
    // it fails.
    const TermTranslator translate = [](const wxString& term) { return "l'" + term; };
    {
        // The block closes this connection before OpenYearBase works on the same file.
        // CreateYearBaseTables is called directly because CreateAccountsDB, as used here, takes
        // only a path and no translator.
        wxSQLite3Database db;
        db.Open(Path());
        CreateYearBaseTables(db, translate);
        // A transaction whose category was stored in its translated form, l'Grouped debits, with
        // the apostrophe doubled for SQL.
        db.ExecuteUpdate("INSERT INTO Mouvements (Ordinal,Categorie) VALUES (1,'l''Grouped debits')");
    }
    wxSQLite3Database db;
    wxString log;
    YearUpgradeSettings settings = Settings(Path());
    // The opening needs the same translator as the creation: it writes translations of its own and
    // has to recognise the translated category.
    settings.translate = translate;
    ASSERT_TRUE(OpenYearBase(db, settings, "Tallora", log)) << log;
    // Three origins are covered: Checking Pro is written at creation, Card debit belongs to an
    // instrument created as Debit card, and Grouped credits is added by the opening.
    EXPECT_EQ(Value(db, "SELECT fr FROM DBTerms WHERE en='Checking Pro'"), "l'Checking Pro");
    EXPECT_EQ(Value(db, "SELECT fr FROM DBTerms WHERE en='Card debit'"), "l'Card debit");
    EXPECT_EQ(Value(db, "SELECT fr FROM DBTerms WHERE en='Grouped credits'"), "l'Grouped credits");
    // The opening has turned the translated category back into the English term, which is the form
    // kept in transactions.
    EXPECT_EQ(Value(db, "SELECT Categorie FROM Mouvements"), "Grouped debits");
}
