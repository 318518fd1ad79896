/*
 * Builds a new fiscal-year database and holds the seed data it starts with. CreateAccountsDB opens
 * the file and hands it to CreateYearBaseTables, which creates the tables, then the account types
 * and instruments, each with its translated term in DBTerms, all in one transaction. The result is
 * deliberately the creation shape: the upgrade must run on it afterwards to rename some
 * instruments and add later columns. The same seed list also serves that upgrade when it inserts
 * an instrument an older base lacks.
 */
#include "database/yearschema.h"
#include "foundation/dberror.h"
#include "database/transaction.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <stdexcept>

namespace
{

// Creation shape; the upgrade adds the columns that are missing here and
// rebuilds Mouvements without ReportDateOp.
const char* const createTables[] = {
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
    "RankMontant INT DEFAULT '3', MajLifeInsurance TEXT, RankDateComptabilisation INT DEFAULT '0', "
    "MonthStartOfExercise INT DEFAULT '1', MonthEndOfExercise INT DEFAULT '12', "
    "NCarte TEXT DEFAULT 'N', NumGL TEXT DEFAULT 'N', AuthorizedLimit INT DEFAULT '0')",
    "CREATE TABLE ComptesTitres (Compte TEXT UNIQUE NOT NULL, Etablissement TEXT, "
    "NumeroDeCompte TEXT, Matched TEXT, Type TEXT, Modifiable TEXT, Rank INT, "
    "CompteAssocie TEXT, DerniereEvaluation INT, DateDerniereEvaluationJJMMAAAA TEXT)",
    "CREATE TABLE ComptesConsolides (CompteConsolide TEXT UNIQUE NOT NULL, "
    "RankDateOperation INT DEFAULT '0', RankDateComptabilisation INT DEFAULT '1', "
    "RankInstrument INT DEFAULT '2', RankMontant INT DEFAULT '3')",
    "CREATE TABLE DBTerms (en TEXT UNIQUE NOT NULL, fr TEXT)",
    "CREATE TABLE Instruments (Instrument TEXT UNIQUE NOT NULL, Sens TEXT, Display TEXT, "
    "Checking TEXT, \"Checking Pro\" TEXT, \"Life Insurance\" TEXT, Savings TEXT, Stocks TEXT, "
    "Loan TEXT)",
    "CREATE TABLE MostUsedTiers (Tier TEXT, Count INT)",
    "CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte TEXT, "
    "DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tier TEXT, "
    "DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT, "
    "Nature TEXT, NumGrandLivre INT, NoteDetail TEXT, ReportDateOp TEXT DEFAULT '')",
    "CREATE TABLE MouvementsEnAttente (Ordinal INTEGER PRIMARY KEY, Compte TEXT, "
    "DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tier TEXT, "
    "DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT, "
    "Nature TEXT, NumGrandLivre INT, NoteDetail TEXT)",
    "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, "
    "DateOperation DATE, Operation TEXT, Titre TEXT, Nombre INT, CoutTitres INT, Frais INT, "
    "Cours DOUBLE, Categorie TEXT, Rapprochement TEXT, Note TEXT)",
    "CREATE TABLE MouvementsType (Tier TEXT, Instrument TEXT, Categorie TEXT, Banque TEXT)",
    "CREATE TABLE PresentationReleve (Compte TEXT, Instrument TEXT, Rank INT)",
    "CREATE TABLE QuickenTransactionCodes (CodeQuicken TEXT UNIQUE NOT NULL, CodeTL TEXT)",
    "CREATE TABLE Tiers (Tier TEXT UNIQUE NOT NULL, InfoDivers TEXT, NCarte INT DEFAULT '')",
    "CREATE TABLE TousLesComptes (Compte TEXT, Type TEXT, Rank INT)",
    "CREATE TABLE TypesDeCompte (TypeDeCompte TEXT UNIQUE NOT NULL)",
    "CREATE TABLE CartesDeCredit (Carte TEXT UNIQUE NOT NULL, Compte TEXT)",
};

// The eight values are appended in the order of the column list, so the two must change together.
// Check, for instance, gives its name followed by D, Y, Y, Y, N, N, N, N. The column names
// containing a blank need their double quotes.
wxString InstrumentInsert(const wxString& name, const char* const values[8])
{
    wxString sql = "INSERT INTO Instruments (Instrument,Sens,Display,Checking,\"Checking Pro\","
                   "\"Life Insurance\",Savings,Stocks,Loan) VALUES (" +
                   SqlText(name);
    for (int i = 0; i < 8; ++i)
        sql += "," + SqlText(values[i]);
    return sql + ")";
}

// The English term is the key and the translation only its companion. The en column is UNIQUE, so
// a name shared by an account type and an instrument, or seeded twice, would make the whole
// creation fail and roll back.
void InsertTerm(wxSQLite3Database& db, const wxString& term, const TermTranslator& translate)
{
    db.ExecuteUpdate("INSERT INTO DBTerms (en,fr) VALUES (" + SqlText(term) + "," +
                     SqlText(translate(term)) + ")");
}

} // namespace

// The list is built on the first call and kept for the life of the program, so references into it
// stay valid. wxTRANSLATE only marks a name for the message catalogue and leaves it in English,
// which is what the database stores. Where the second field is filled, as with Debit card for Card
// debit, the upgrade's renames must contain the same pair, or the base would keep the older name.
const std::vector<InstrumentSeed>& SeedInstruments()
{
    // Sens, Display, Checking, Checking Pro, Life Insurance, Savings, Stocks, Loan
    static const std::vector<InstrumentSeed> seeds = {
        {wxTRANSLATE("Advance"), "", {"D", "Y", "N", "N", "Y", "N", "N", "N"}},
        {wxTRANSLATE("Buy"), "", {"C", "Y", "N", "N", "N", "N", "Y", "N"}},
        {wxTRANSLATE("Buy up"), "", {"D", "Y", "N", "N", "Y", "N", "N", "N"}},
        {wxTRANSLATE("Card credit"), "Card refund", {"C", "Y", "Y", "Y", "N", "N", "N", "N"}},
        {wxTRANSLATE("Check"), "", {"D", "Y", "Y", "Y", "N", "N", "N", "N"}},
        {wxTRANSLATE("Client card"), "", {"C", "Y", "N", "Y", "N", "N", "N", "N"}},
        {wxTRANSLATE("Client check"), "", {"C", "Y", "N", "Y", "N", "N", "N", "N"}},
        {wxTRANSLATE("Card debit"), "Debit card", {"D", "Y", "Y", "Y", "N", "N", "N", "N"}},
        {wxTRANSLATE("Deposit Check or Cash"), "", {"C", "Y", "Y", "N", "N", "Y", "N", "N"}},
        {wxTRANSLATE("Cash deposit"), "Deposit cash", {"C", "Y", "N", "Y", "N", "Y", "N", "N"}},
        {wxTRANSLATE("Check deposit"), "Deposit check", {"C", "Y", "N", "Y", "N", "Y", "N", "N"}},
        {wxTRANSLATE("Direct debit"), "", {"D", "Y", "Y", "Y", "Y", "N", "N", "Y"}},
        {wxTRANSLATE("Dividends"), "", {"C", "Y", "N", "N", "N", "N", "Y", "N"}},
        {wxTRANSLATE("New funds deposited"), "", {"C", "N", "N", "N", "N", "Y", "N", "N"}},
        {wxTRANSLATE("No-cost shares addition"), "", {"C", "Y", "N", "N", "N", "N", "Y", "N"}},
        {wxTRANSLATE("No-cost shares withdrawal"), "", {"D", "Y", "N", "N", "N", "N", "Y", "N"}},
        {wxTRANSLATE("Reimbursement of advance"), "", {"D", "N", "N", "N", "N", "Y", "N", "N"}},
        {wxTRANSLATE("Sell"), "", {"D", "Y", "N", "N", "N", "N", "Y", "N"}},
        {wxTRANSLATE("Transfer received"), "", {"C", "Y", "Y", "Y", "Y", "Y", "N", "Y"}},
        {wxTRANSLATE("Transfer sent"), "", {"D", "Y", "Y", "Y", "Y", "Y", "N", "Y"}},
        {wxTRANSLATE("Update value"), "", {"C", "Y", "N", "N", "Y", "N", "N", "N"}},
        {wxTRANSLATE("Year-end value"), "", {"C", "Y", "N", "N", "Y", "N", "N", "N"}},
        {wxTRANSLATE("Withdrawal"), "", {"D", "Y", "Y", "Y", "N", "Y", "N", "N"}},
    };
    return seeds;
}

// Each type's name is also the name of a flag column in Instruments, so a new type needs a
// matching column there and a value in every seed.
const std::vector<const char*>& SeedAccountTypes()
{
    static const std::vector<const char*> types = {wxTRANSLATE("Loan"),    wxTRANSLATE("Checking"),       wxTRANSLATE("Checking Pro"),
                                                   wxTRANSLATE("Savings"), wxTRANSLATE("Life Insurance"), wxTRANSLATE("Stocks")};
    return types;
}

// Only final names match: Card debit is found, while its creation name Debit card throws. That
// exception is a std::logic_error, which the upgrade's handlers for wxSQLite3Exception do not
// catch, so callers must pass a name that is in the list.
const InstrumentSeed& FindSeedInstrument(const wxString& name)
{
    for (const InstrumentSeed& seed : SeedInstruments())
        if (name == seed.name)
            return seed;
    throw std::logic_error("not a seed instrument");
}

// The CREATE statements have no IF NOT EXISTS, so a base that already holds one of these tables
// makes the call throw. SQLite includes table creation in the transaction, which is why a failure
// at any later insert removes the tables as well.
void CreateYearBaseTables(wxSQLite3Database& db, const TermTranslator& translate)
{
    DbTransaction transaction(&db);
    for (const char* sql : createTables)
        db.ExecuteUpdate(sql);
    for (const char* type : SeedAccountTypes())
    {
        db.ExecuteUpdate("INSERT INTO TypesDeCompte (TypeDeCompte) VALUES (" + SqlText(type) + ")");
        InsertTerm(db, type, translate);
    }
    for (const InstrumentSeed& seed : SeedInstruments())
    {
        // An empty createdAs means the instrument is created under its final name. The term is
        // inserted under the same name as the instrument, because the upgrade renames both tables
        // by the same pairs.
        const wxString name = *seed.createdAs ? seed.createdAs : seed.name;
        // The pointers are copied because the seeds are constant and shared: the exception made
        // below for Direct debit must not reach the values the upgrade reads. Index 4 is Life
        // Insurance, counting Sens as 0.
        const char* values[8];
        for (int i = 0; i < 8; ++i)
            values[i] = seed.values[i];
        // Created without Life Insurance; the upgrade offers it there.
        if (name == "Direct debit")
            values[4] = "N";
        db.ExecuteUpdate(InstrumentInsert(name, values));
        InsertTerm(db, name, translate);
    }
    // Leaving the function by an exception skips this call, and the transaction is then rolled
    // back.
    transaction.Commit();
}

// A database failure is shown to the user but not passed on, so the caller cannot tell from the
// call whether the tables exist. OpenYearBase copes with this by counting the entries of
// sqlite_master after opening the file and creating the tables again when there are none.
void CreateAccountsDB(wxString file)
{
    wxSQLite3Database db;
    wxBusyCursor busy;
    try
    {
        OpenDatabase(db, file);
        CreateYearBaseTables(db, CatalogueTranslation);
    }
    catch (const wxSQLite3Exception&)
    {
        wxMessageBox(_("Creation of annual database failed"), _("Message"), wxOK | wxCENTRE);
    }
    // Reached after success and after a caught failure alike. The open itself may have failed,
    // hence the test; a rollback has already taken place by now, as the transaction ended inside
    // CreateYearBaseTables.
    if (db.IsOpen())
        db.Close();
}
