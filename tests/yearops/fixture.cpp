#include "fixture.h"

#include <wx/tokenzr.h>

namespace yearops
{

namespace
{

const char* const yearSchema =
    "CREATE TABLE Banks (Name TEXT UNIQUE NOT NULL);"
    "CREATE TABLE Budget (Categorie TEXT, Montant INT, DebitCredit TEXT, Compte TEXT DEFAULT '');"
    "CREATE TABLE Categories (Categorie TEXT UNIQUE NOT NULL, ClasseTVA INT DEFAULT '0');"
    "CREATE TABLE CompositeAccounts (CompositeAccount TEXT UNIQUE NOT NULL);"
    "CREATE TABLE CompositeCategories (CompositeCategorie TEXT UNIQUE NOT NULL);"
    "CREATE TABLE CompositeTiers (CompositeTier TEXT UNIQUE NOT NULL);"
    "CREATE TABLE ComptesCourants (Compte TEXT UNIQUE NOT NULL, SoldeInitial INT, CardCutoffDay TEXT,"
    " CardDebitDay TEXT, RANK INT, Type TEXT, Etablissement TEXT, NumeroDeCompte TEXT, SoldeReel TEXT,"
    " Modifiable TEXT, Matched TEXT, JourReleve TEXT, RankInstrument INT DEFAULT '1',"
    " RankDateOperation INT DEFAULT '2', RankMontant INT DEFAULT '3', MajLifeInsurance TEXT,"
    " RankDateComptabilisation INT DEFAULT '0', MonthStartOfExercise INT DEFAULT '1',"
    " MonthEndOfExercise INT DEFAULT '12', NCarte TEXT DEFAULT 'N', NumGL TEXT DEFAULT 'N',"
    " AuthorizedLimit INT DEFAULT '0', PremierJourReleve TEXT DEFAULT '01',"
    " DernierJourReleve TEXT DEFAULT '99', Currency TEXT DEFAULT 'EUR');"
    "CREATE TABLE ComptesTitres (Compte TEXT UNIQUE NOT NULL, Etablissement TEXT, NumeroDeCompte TEXT,"
    " Matched TEXT, Type TEXT, Modifiable TEXT, Rank INT, CompteAssocie TEXT, DerniereEvaluation INT,"
    " DateDerniereEvaluationJJMMAAAA TEXT);"
    "CREATE TABLE Instruments (Instrument TEXT UNIQUE NOT NULL, Sens TEXT, Display TEXT, Checking TEXT,"
    " 'Checking Pro' TEXT, 'Life Insurance' TEXT, Savings TEXT, Stocks TEXT, Loan TEXT);"
    "CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte CHAR(32), DateComptabilisation DATE,"
    " DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT,"
    " Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT);"
    "CREATE TABLE MouvementsEnAttente (Ordinal INTEGER PRIMARY KEY, Compte TEXT,"
    " DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT,"
    " Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT,"
    " NoteDetail TEXT);"
    "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateOperation DATE,"
    " Operation TEXT, Titre TEXT, Nombre INT, CoutTitres INT, Frais INT, Cours DOUBLE, Categorie TEXT,"
    " Rapprochement TEXT, Note TEXT, Dividends INT);"
    "CREATE TABLE MouvementsType (Tier TEXT, Instrument TEXT, Categorie TEXT, Banque TEXT);"
    "CREATE TABLE Tiers (Tier TEXT UNIQUE NOT NULL, InfoDivers TEXT, NCarte INT DEFAULT '');"
    "CREATE TABLE TousLesComptes (Compte TEXT, Type TEXT, Rank INT, Currency TEXT DEFAULT 'EUR');"
    "INSERT INTO Instruments VALUES ('Card debit','D','Y','Y','Y','N','N','N','N');"
    "INSERT INTO Instruments VALUES ('Card credit','C','Y','Y','Y','N','N','N','N');"
    "INSERT INTO Instruments VALUES ('Check','D','Y','Y','Y','N','N','N','N');"
    "INSERT INTO Instruments VALUES ('Update value','C','Y','N','N','Y','N','N','N');"
    "INSERT INTO Instruments VALUES ('Year-end value','C','Y','N','N','Y','N','N','N')";

} // namespace

void MakeYearFile(const wxString& path)
{
    Exec(path, yearSchema);
}

void MakeGlobalFile(const wxString& path, long counter)
{
    Exec(path, wxString::Format("CREATE TABLE Ordinals (Ordinal INTEGER);"
                                "INSERT INTO Ordinals VALUES ('%ld')",
                                counter));
}

void Exec(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file);
    db.Begin();
    wxStringTokenizer statements(sql, ";", wxTOKEN_STRTOK);
    while (statements.HasMoreTokens())
        db.ExecuteUpdate(statements.GetNextToken());
    db.Commit();
    db.Close();
}

void ExecOne(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file);
    db.ExecuteUpdate(sql);
    db.Close();
}

wxString Scalar(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    wxString value = rows.NextRow() ? rows.GetAsString(0) : wxString();
    rows.Finalize();
    db.Close();
    return value;
}

long Count(const wxString& file, const wxString& sql)
{
    long n = 0;
    Scalar(file, sql).ToLong(&n);
    return n;
}

std::vector<std::string> Rows(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    std::vector<std::string> out;
    while (rows.NextRow())
    {
        wxString line;
        for (int i = 0; i < rows.GetColumnCount(); ++i)
            line += (i ? "|" : "") + (rows.IsNull(i) ? wxString("NULL") : rows.GetAsString(i));
        out.push_back(line.utf8_string());
    }
    rows.Finalize();
    db.Close();
    return out;
}

HeldReader::HeldReader(const wxString& file, const wxString& table)
{
    db.Open(file);
    rows = db.ExecuteQuery("SELECT * FROM " + table);
    EXPECT_TRUE(rows.NextRow()) << "the reader needs a row to hold";
}

HeldReader::~HeldReader()
{
    rows.Finalize();
    db.Close();
}

void AddRows(const wxString& file, const wxString& table, const std::vector<Row>& rows)
{
    wxSQLite3Database db;
    db.Open(file);
    db.Begin();
    wxSQLite3Statement insert = db.PrepareStatement(
        "INSERT INTO " + table +
        " (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit,"
        " Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '')");
    for (const Row& row : rows)
    {
        insert.Reset();
        insert.Bind(1, wxLongLong(row.ordinal));
        insert.Bind(2, row.compte);
        insert.Bind(3, row.date);
        insert.Bind(4, row.date);
        insert.Bind(5, row.instrument);
        insert.Bind(6, row.tier);
        insert.Bind(7, row.sense);
        insert.Bind(8, wxLongLong(row.montant));
        insert.Bind(9, row.categorie);
        insert.Bind(10, row.rapprochement);
        insert.Bind(11, row.note);
        insert.Bind(12, row.nature);
        insert.ExecuteUpdate();
    }
    db.Commit();
    db.Close();
}

} // namespace yearops
