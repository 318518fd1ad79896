#include "database/yearupgrade.h"

#include "database/yearwatch.h"

#include "database/yearfiles.h"

#include "database/yearschema.h"
#include "database/transaction.h"
#include "foundation/dberror.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <sqlite3.h>

#include <map>
#include <set>
#include <vector>

bool SqlColumnExists(wxSQLite3Database* db, const wxString& table, const wxString& column)
{
    wxSQLite3ResultSet info = db->ExecuteQuery("PRAGMA table_info(" + table + ")");
    while (info.NextRow())
        if (info.GetString(1) == column)
            return true;
    return false;
}

namespace
{

wxString Ident(const wxString& column)
{
    return "\"" + column + "\"";
}

// The transaction table in its current form, under any name.
wxString CreateMouvementsSql(const wxString& table, const wxString& compteType)
{
    return "CREATE TABLE " + table + " (Ordinal INTEGER PRIMARY KEY, Compte " + compteType +
           ", DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tier TEXT, "
           "DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT, "
           "Nature TEXT, NumGrandLivre INT, NoteDetail TEXT)";
}

const char* const instrumentsTable =
    " (Instrument TEXT UNIQUE NOT NULL, Sens TEXT, Display TEXT, Checking TEXT, "
    "\"Checking Pro\" TEXT, \"Life Insurance\" TEXT, Savings TEXT, Stocks TEXT, Loan TEXT)";

// The instruments a loan account offers, for bases that never had the Loan flag.
const char* const loanFlag = "CASE WHEN Instrument IN ('Direct debit','Transfer sent',"
                             "'Transfer received') THEN 'Y' ELSE 'N' END";

// Older names of columns that the rebuilds carry over.
const std::map<wxString, wxString> olderNames = {
    {"Tier", "Tiers"},
    {"Checking Pro", "CheckingPro"},
    {"Life Insurance", "LifeInsurance"},
};

// A cost or fee of the old securities table as a whole number of cents: the
// text before the first "," (or the first "." when there is none), "0" when
// nothing is left.
wxString WholePart(const wxString& column)
{
    const wxString t = "IFNULL(CAST(" + column + " AS TEXT),'')";
    const wxString cut = "CASE WHEN instr(" + t + ",',')>0 THEN substr(" + t + ",1,instr(" + t +
                         ",',')-1) WHEN instr(" + t + ",'.')>0 THEN substr(" + t + ",1,instr(" +
                         t + ",'.')-1) ELSE " + t + " END";
    return "CASE WHEN (" + cut + ")='' THEN '0' ELSE (" + cut + ") END";
}

// A third party deleted from the latest year leaves its prototype behind;
// each opening of that year drops such prototypes.
void DropPrototypesOfVanishedThirdParties(wxSQLite3Database& db)
{
    DbTransaction step(&db);
    db.ExecuteUpdate("DELETE FROM MouvementsType WHERE Tier NOT IN (SELECT Tier FROM Tiers)");
    step.Commit();
}

class Upgrader
{
public:
    Upgrader(wxSQLite3Database& db, const YearUpgradeSettings& settings, wxString& log)
        : db(db), settings(settings), log(log)
    {
    }

    void Run()
    {
        FirstGroups();
        AccountsAndTerms();
        DatesAndRebuilds();
        Instruments();
        LaterColumns();
        SecuritiesAndInstruments();
        LastSteps();
        ListIndexes();
    }

private:
    wxSQLite3Database& db;
    const YearUpgradeSettings& settings;
    wxString& log;

    void Exec(const wxString& sql) { db.ExecuteUpdate(sql); }
    bool Has(const wxString& table, const wxString& column)
    {
        return SqlColumnExists(&db, table, column);
    }
    void AddColumn(const wxString& table, const wxString& column, const wxString& definition)
    {
        if (!Has(table, column))
            Exec("ALTER TABLE " + table + " ADD COLUMN " + Ident(column) + " " + definition);
    }
    bool HasRow(const wxString& table, const wxString& column, const wxString& value)
    {
        return ::HasRow(db, "SELECT 1 FROM " + table + " WHERE " + Ident(column) + "=" +
                                SqlText(value) + " LIMIT 1");
    }
    void Mark(int number) { log = wxString::Format("Executed %d", number); }
    wxString Tr(const wxString& term) const { return settings.translate(term); }

    std::vector<wxString> Columns(const wxString& table)
    {
        std::vector<wxString> columns;
        wxSQLite3ResultSet info = db.ExecuteQuery("PRAGMA table_info(" + table + ")");
        while (info.NextRow())
            columns.push_back(info.GetString(1));
        return columns;
    }

    // Writes fr of a stored term only when it differs, so that a current
    // base is not rewritten at every start.
    void SetTermTranslation(const wxString& term, const wxString& translation)
    {
        const wxString value = SqlText(translation);
        Exec("UPDATE DBTerms SET fr=" + value + " WHERE en=" + SqlText(term) + " AND fr IS NOT " +
             value);
    }
    void InsertTerm(const wxString& term)
    {
        Exec("INSERT INTO DBTerms (en,fr) VALUES (" + SqlText(term) + "," + SqlText(Tr(term)) + ")");
    }

    // The column of Instruments under its current name, or under the older
    // name an old base still has until the instruments are rebuilt.
    wxString InstrumentColumn(const wxString& column)
    {
        auto older = olderNames.find(column);
        if (!Has("Instruments", column) && older != olderNames.end() &&
            Has("Instruments", older->second))
            return older->second;
        return column;
    }

    // A seed instrument with the values of a new base, into whatever columns
    // the table has at this point (older bases may still name two of them
    // without their blank, or lack Loan).
    void InsertSeedInstrument(const wxString& name)
    {
        static const char* const finalColumns[8] = {"Sens",           "Display", "Checking",
                                                    "Checking Pro",   "Life Insurance",
                                                    "Savings",        "Stocks",  "Loan"};
        const InstrumentSeed& seed = FindSeedInstrument(name);
        const std::vector<wxString> present = Columns("Instruments");
        const std::set<wxString> columns(present.begin(), present.end());
        wxString names = "Instrument", values = SqlText(name);
        for (int i = 0; i < 8; ++i)
        {
            wxString column = finalColumns[i];
            if (!columns.count(column))
            {
                auto older = olderNames.find(column);
                if (older == olderNames.end() || !columns.count(older->second))
                    continue;
                column = older->second;
            }
            names += "," + Ident(column);
            values += "," + SqlText(seed.values[i]);
        }
        Exec("INSERT INTO Instruments (" + names + ") VALUES (" + values + ")");
    }

    // Copies every row of from into to: each column of to that from has under
    // its own or an older name, or that has a stand-in expression.
    void CopyRows(const wxString& from, const wxString& to,
                  const std::map<wxString, wxString>& standIns = {})
    {
        const std::vector<wxString> source = Columns(from);
        const std::set<wxString> sourceSet(source.begin(), source.end());
        wxString names, values;
        for (const wxString& column : Columns(to))
        {
            wxString value;
            auto older = olderNames.find(column);
            if (sourceSet.count(column))
                value = Ident(column);
            else if (older != olderNames.end() && sourceSet.count(older->second))
                value = Ident(older->second);
            else if (standIns.count(column))
                value = standIns.at(column);
            else
                continue;
            names += (names.empty() ? "" : ",") + Ident(column);
            values += (values.empty() ? "" : ",") + value;
        }
        Exec("INSERT INTO " + to + " (" + names + ") SELECT " + values + " FROM " + from);
    }

    // Gives table the shape that createSql (written for the name given) makes,
    // keeping its rows.
    void Rebuild(const wxString& table, const wxString& createSql,
                 const std::map<wxString, wxString>& standIns = {})
    {
        const wxString work = table + "New";
        Exec("DROP TABLE IF EXISTS " + work);
        Exec(createSql);
        CopyRows(table, work, standIns);
        Exec("DROP TABLE " + table);
        Exec("ALTER TABLE " + work + " RENAME TO " + table);
    }
    void RebuildMouvements(const wxString& table, const wxString& compteType)
    {
        Rebuild(table, CreateMouvementsSql(table + "New", compteType));
    }

    // In a table whose column is UNIQUE, an older name gives way to its new
    // name when both are there (a user may have made one of them by hand):
    // renaming it then would fail at every start and the year could never be
    // opened again. Its rows elsewhere are renamed all the same.
    void GiveWay(const wxString& table, const wxString& column, const wxString& older,
                 const wxString& newer)
    {
        Exec("DELETE FROM " + table + " WHERE " + column + "=" + SqlText(older) +
             " AND EXISTS (SELECT 1 FROM " + table + " WHERE " + column + "=" + SqlText(newer) +
             ")");
    }

    // One statement per table for the renames of payment instruments.
    void RenameValues(const wxString& table, const wxString& column,
                      const std::vector<std::pair<const char*, const char*>>& renames)
    {
        wxString cases, olds;
        for (const auto& rename : renames)
        {
            cases += " WHEN " + SqlText(rename.first) + " THEN " + SqlText(rename.second);
            olds += (olds.empty() ? "" : ",") + SqlText(rename.first);
        }
        Exec("UPDATE " + table + " SET " + column + "=CASE " + column + cases + " END WHERE " +
             column + " IN (" + olds + ")");
    }

    void FirstGroups()
    {
        {
            DbTransaction group(&db);
            if (!db.TableExists("CartesDeCredit"))
                Exec("CREATE TABLE CartesDeCredit (Carte TEXT UNIQUE NOT NULL, Compte TEXT)");
            // Nothing reads ReportDateOp; the pending table loses it too, so
            // that both transaction tables keep the same columns.
            if (Has("Mouvements", "ReportDateOp"))
                RebuildMouvements("Mouvements", "CHAR(32)");
            if (Has("MouvementsEnAttente", "ReportDateOp"))
                RebuildMouvements("MouvementsEnAttente", "TEXT");
            AddColumn("Budget", "Compte", "TEXT DEFAULT ''");
            Exec("UPDATE Mouvements SET Instrument='Card debit' WHERE Instrument='Paypal'");
            const wxString lifeInsurance = Ident(InstrumentColumn("Life Insurance"));
            Exec("UPDATE Instruments SET " + lifeInsurance +
                 "='Y' WHERE Instrument='Direct debit' AND " + lifeInsurance + " IS NOT 'Y'");
            if (HasRow("MouvementsTitres", "Operation", "No-cost reduction"))
                Exec("UPDATE MouvementsTitres SET Operation='No-cost shares withdrawal' "
                     "WHERE Operation='No-cost reduction'");
            group.Commit();
        }
        {
            DbTransaction group(&db);
            if (HasRow("Instruments", "Instrument", "Multiple"))
            {
                Exec("DELETE FROM Instruments WHERE Instrument='Multiple'");
                Exec("DELETE FROM DBTerms WHERE en='Multiple'");
            }
            group.Commit();
        }
        if (!Has("ComptesCourants", "PremierJourReleve"))
        {
            DbTransaction step(&db);
            AddColumn("ComptesCourants", "PremierJourReleve", "TEXT DEFAULT '01'");
            AddColumn("ComptesCourants", "DernierJourReleve", "TEXT DEFAULT '99'");
            Exec("UPDATE ComptesCourants SET "
                 "PremierJourReleve=CASE WHEN IFNULL(JourReleve,'')='' THEN '09' "
                 "WHEN JourReleve='99' THEN '01' ELSE JourReleve END, "
                 "DernierJourReleve=CASE WHEN IFNULL(JourReleve,'')='' THEN '09' ELSE '99' END");
            step.Commit();
        }
        if (db.TableExists("Frequency"))
            Exec("DROP TABLE Frequency");
        if (!db.TableExists("MostUsedTiers"))
            Exec("CREATE TABLE MostUsedTiers (Tier TEXT, Count INT)");
        AddColumn("ComptesCourants", "AuthorizedLimit", "INT DEFAULT '0'");

        // The Loan flag is looked at on its own: a base may have the type
        // without the column.
        const bool noLoanType = !HasRow("TypesDeCompte", "TypeDeCompte", "Loan");
        const bool noLoanColumn = !Has("Instruments", "Loan");
        if (noLoanType || noLoanColumn)
        {
            DbTransaction step(&db);
            if (noLoanType)
            {
                Exec("INSERT INTO TypesDeCompte (TypeDeCompte) VALUES ('Loan')");
                SetTermTranslation("Loan", Tr("Loan"));
            }
            if (noLoanColumn)
            {
                Exec("ALTER TABLE Instruments ADD COLUMN Loan TEXT");
                Exec(wxString("UPDATE Instruments SET Loan=") + loanFlag);
            }
            step.Commit();
        }
        {
            DbTransaction group(&db);
            const std::vector<std::pair<const char*, const char*>> renames = {
                {"Debit card", "Card debit"},
                {"Deposit check or cash", "Check or Card deposit"},
                {"Card refund", "Card credit"},
                {"Deposit check", "Check deposit"},
                {"Deposit cash", "Cash deposit"},
            };
            for (const auto& rename : renames)
            {
                GiveWay("Instruments", "Instrument", rename.first, rename.second);
                GiveWay("DBTerms", "en", rename.first, rename.second);
            }
            RenameValues("Instruments", "Instrument", renames);
            RenameValues("Mouvements", "Instrument", renames);
            RenameValues("MouvementsEnAttente", "Instrument", renames);
            RenameValues("MouvementsType", "Instrument", renames);
            RenameValues("DBTerms", "en", renames);
            for (const char* term : {"Card debit", "Check or Card deposit", "Card credit",
                                     "Check deposit", "Cash deposit", "Renewal", "Reimbursement"})
                SetTermTranslation(term, Tr(term));
            group.Commit();
        }
    }

    void AccountsAndTerms()
    {
        DbTransaction group(&db);
        // The sense of its instrument for a pending row without one.
        const wxString sense = "IFNULL((SELECT Sens FROM Instruments WHERE "
                               "Instruments.Instrument=MouvementsEnAttente.Instrument),'')";
        Exec("UPDATE MouvementsEnAttente SET DebitCredit=" + sense +
             " WHERE (DebitCredit IS NULL OR DebitCredit='') AND DebitCredit IS NOT " + sense);
        // Older bases get these columns only further on.
        for (const char* column : {"Nature", "NumGrandLivre", "NoteDetail"})
            if (Has("Mouvements", column))
                Exec(wxString("UPDATE Mouvements SET ") + column + "='' WHERE " + column +
                     " IS NULL");
        for (const char* category : {"Grouped debits", "Grouped credits"})
            if (Tr(category) != category)
                Exec("UPDATE Mouvements SET Categorie=" + SqlText(category) +
                     " WHERE Categorie=" + SqlText(Tr(category)));
        if (!HasRow("DBTerms", "en", "Grouped credits"))
        {
            InsertTerm(wxTRANSLATE("Grouped credits"));
            InsertTerm(wxTRANSLATE("Grouped debits"));
        }
        AddColumn("ComptesCourants", "Currency", "TEXT DEFAULT 'EUR'");
        AddColumn("TousLesComptes", "Currency", "TEXT DEFAULT 'EUR'");
        if (!settings.principalCurrency.empty())
        {
            const wxString accounts =
                "FROM ComptesCourants WHERE IFNULL(Type,'')<>'Stocks' AND Currency=''";
            const wxString currency = SqlText(settings.principalCurrency);
            Exec("UPDATE TousLesComptes SET Currency=" + currency +
                 " WHERE Compte IN (SELECT Compte " + accounts + ")");
            Exec("UPDATE ComptesCourants SET Currency=" + currency +
                 " WHERE IFNULL(Type,'')<>'Stocks' AND Currency=''");
        }
        if (HasRow("DBTerms", "en", "Year-end value"))
            Exec("DELETE FROM DBTerms WHERE en='Liquidation'");
        else
            InsertTerm(wxTRANSLATE("Year-end value"));
        if (HasRow("Instruments", "Instrument", "Year-end value"))
            Exec("DELETE FROM Instruments WHERE Instrument='Liquidation value'");
        else
            InsertSeedInstrument("Year-end value");
        group.Commit();
    }

    void DatesAndRebuilds()
    {
        {
            DbTransaction group(&db);
            Exec("UPDATE Mouvements SET Instrument='Year-end value', Categorie=" +
                 SqlText(Tr("Year-end value")) +
                 " WHERE Instrument='Update value' AND substr(DateOperation,6)='12-31'");
            group.Commit();
        }
        {
            DbTransaction group(&db);
            Exec("UPDATE MouvementsEnAttente SET DateComptabilisation=DateOperation "
                 "WHERE substr(IFNULL(DateComptabilisation,''),5,1)<>'-' "
                 "AND DateComptabilisation IS NOT DateOperation");
            group.Commit();
        }
        if (!Has("MouvementsEnAttente", "NumGrandLivre"))
        {
            DbTransaction step(&db);
            AddColumn("MouvementsEnAttente", "NumGrandLivre", "INT");
            AddColumn("MouvementsEnAttente", "NoteDetail", "TEXT");
            AddColumn("Mouvements", "NumGrandLivre", "INT");
            AddColumn("Mouvements", "NoteDetail", "TEXT");
            AddColumn("Tiers", "NCarte", "INT");
            step.Commit();
        }
        if (Has("MouvementsEnAttente", "NCarte"))
        {
            DbTransaction step(&db);
            RebuildMouvements("MouvementsEnAttente", "TEXT");
            step.Commit();
        }
        if (!Has("Tiers", "NCarte"))
        {
            DbTransaction step(&db);
            Exec("ALTER TABLE Tiers ADD COLUMN NCarte INT");
            RebuildMouvements("Mouvements", "CHAR(32)");
            step.Commit();
        }
        {
            // Accounting dates still in the display form DD-MM-YYYY.
            DbTransaction group(&db);
            Exec("UPDATE Mouvements SET DateComptabilisation=substr(DateComptabilisation,7,4)||'-'"
                 "||substr(DateComptabilisation,4,2)||'-'||substr(DateComptabilisation,1,2) "
                 "WHERE substr(DateComptabilisation,3,1)='-'");
            group.Commit();
        }
    }

    // Rebuilds of the instruments keep the nine columns of a new base: the
    // Loan flag, when it was there, is carried over.
    void RebuildInstruments(const wxString& work, int firstMark)
    {
        Exec("DROP TABLE IF EXISTS " + work);
        Exec("CREATE TABLE " + work + instrumentsTable);
        Mark(firstMark);
        CopyRows("Instruments", work, {{"Loan", loanFlag}});
        Mark(firstMark + 1);
        Exec("DROP TABLE Instruments");
        Mark(firstMark + 2);
        Exec("ALTER TABLE " + work + " RENAME TO Instruments");
        Mark(firstMark + 3);
    }

    void Instruments()
    {
        if (!Has("Instruments", "Checking Pro"))
        {
            DbTransaction step(&db);
            RebuildInstruments("InstrumentsNew", 1);
            step.Commit();
        }
        DbTransaction group(&db);
        if (Has("Instruments", "Checking Pro Flex"))
            RebuildInstruments("Instruments_backup", 5);
        Exec("DELETE FROM TypesDeCompte WHERE TypeDeCompte='Checking Pro Flex'");
        Mark(9);
        group.Commit();
        Mark(10);
    }

    void LaterColumns()
    {
        {
            DbTransaction group(&db);
            AddColumn("ComptesCourants", "NCarte", "TEXT DEFAULT 'N'");
            AddColumn("ComptesCourants", "NumGL", "TEXT DEFAULT 'N'");
            Mark(20);
            AddColumn("MouvementsEnAttente", "NoteDetail", "TEXT DEFAULT ''");
            AddColumn("MouvementsEnAttente", "NumGrandLivre", "INT DEFAULT ''");
            Mark(30);
            AddColumn("Mouvements", "NoteDetail", "TEXT DEFAULT ''");
            AddColumn("Mouvements", "NumGrandLivre", "INT");
            Exec("UPDATE Mouvements SET NumGrandLivre='' WHERE NumGrandLivre='0'");
            Mark(40);
            for (const char* table : {"DetailOperationComposite", "MouvementsOld", "InstrumentsOld"})
                if (db.TableExists(table))
                    Exec(wxString("DROP TABLE ") + table);
            Mark(50);
            if (db.TableExists("DetailNoteDeFrais"))
                Exec("DROP TABLE DetailNoteDeFrais");
            group.Commit();
            Mark(70);
        }
        {
            DbTransaction group(&db);
            AddColumn("MouvementsEnAttente", "NoteDetail", "TEXT DEFAULT ''");
            group.Commit();
            Mark(80);
        }
        {
            DbTransaction group(&db);
            Mark(90);
            group.Commit();
            Mark(120);
        }
        Exec("UPDATE Mouvements SET Instrument='Debit card' WHERE Instrument='Carte'");
        Mark(130);
        SetTermTranslation("Deposit Check or Cash", Tr("Deposit Check or Cash"));
        Exec("UPDATE MouvementsType SET Instrument='Deposit Check or Cash' "
             "WHERE Instrument='Deposit (Check, cash)'");
        AddColumn("ComptesCourants", "MonthEndOfExercise", "INT DEFAULT 12");
        AddColumn("ComptesCourants", "MonthStartOfExercise", "INT DEFAULT 1");
        AddColumn("Mouvements", "Nature", "CHAR(6) DEFAULT ''");
        Mark(140);
        AddColumn("MouvementsEnAttente", "Nature", "CHAR(6) DEFAULT ''");
        if (HasRow("Instruments", "Instrument", "Deposit (Check, cash)"))
        {
            GiveWay("Instruments", "Instrument", "Deposit (Check, cash)", "Deposit Check or Cash");
            Exec("UPDATE Instruments SET Instrument='Deposit Check or Cash' "
                 "WHERE Instrument='Deposit (Check, cash)'");
            Exec("UPDATE Mouvements SET Instrument='Deposit Check or Cash' "
                 "WHERE Instrument='Deposit (Check, cash)'");
        }
        Mark(150);
    }

    void SecuritiesAndInstruments()
    {
        if (HasRow("Instruments", "Instrument", "No-cost withdrawal"))
        {
            DbTransaction step(&db);
            Exec("DELETE FROM Instruments WHERE Instrument='No-cost withdrawal'");
            step.Commit();
        }
        if (!HasRow("Instruments", "Instrument", "No-cost shares withdrawal"))
        {
            DbTransaction step(&db);
            Mark(160);
            Mark(170);
            InsertSeedInstrument("No-cost shares withdrawal");
            Mark(180);
            step.Commit();
        }
        {
            DbTransaction group(&db);
            for (const auto& rename : std::vector<std::pair<const char*, const char*>>{
                     {"No-cost deposit", "No-cost addition"},
                     {"No-cost addition", "No-cost shares addition"},
                     {"No-cost withdrawal", "No-cost shares withdrawal"}})
            {
                for (const char* column : {"Operation", "Categorie"})
                    Exec(wxString("UPDATE MouvementsTitres SET ") + column + "=" +
                         SqlText(rename.second) + " WHERE " + column + "=" + SqlText(rename.first));
            }
            Mark(190);
            GiveWay("Instruments", "Instrument", "No-cost addition", "No-cost shares addition");
            Exec("UPDATE Instruments SET Instrument='No-cost shares addition' "
                 "WHERE Instrument='No-cost addition'");
            Mark(200);
            GiveWay("DBTerms", "en", "No-cost addition", "No-cost shares addition");
            GiveWay("DBTerms", "en", "No-cost withdrawal", "No-cost shares withdrawal");
            Exec("UPDATE DBTerms SET en='No-cost shares addition', fr=" +
                 SqlText(Tr("Apport titres sans cout")) + " WHERE en='No-cost addition'");
            Exec("UPDATE DBTerms SET en='No-cost shares withdrawal', fr=" +
                 SqlText(Tr("Retrait titres sans cout")) + " WHERE en='No-cost withdrawal'");
            Exec("DELETE FROM DBTerms WHERE en='No-cost deposit'");
            group.Commit();
            Mark(210);
        }
        Exec("UPDATE Instruments SET \"Checking Pro\"='N' "
             "WHERE Instrument='No-cost shares withdrawal' AND \"Checking Pro\" IS NOT 'N'");
        Mark(220);
        if (!Has("MouvementsTitres", "Dividends"))
        {
            // A dividend row used to keep its amount in the note; only those
            // rows move it, other rows keep their notes.
            DbTransaction step(&db);
            Exec("ALTER TABLE MouvementsTitres ADD COLUMN Dividends INT");
            Exec("UPDATE MouvementsTitres SET Dividends=Note, Note='' "
                 "WHERE Operation='Dividends' AND Note<>'' "
                 "AND (Note GLOB '[0-9]*' OR Note GLOB '[+-][0-9]*') "
                 "AND substr(Note,2) NOT GLOB '*[^0-9]*'");
            step.Commit();
            Mark(220);
        }
        if (FirstValue(db, "SELECT type FROM pragma_table_info('MouvementsTitres') "
                           "WHERE name='CoutTitres'") == "DOUBLE")
        {
            // The old table stays for this run; the program drops it when it closes.
            DbTransaction step(&db);
            Exec("DROP TABLE IF EXISTS MouvementsTitresOld");
            Exec("ALTER TABLE MouvementsTitres RENAME TO MouvementsTitresOld");
            Exec("CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte CHAR(32), "
                 "DateOperation DATE, Operation CHAR(16), Titre CHAR(32), Nombre INT, "
                 "CoutTitres INT, Frais INT, Cours DOUBLE, Categorie CHAR(32), "
                 "Rapprochement CHAR(1), Note CHAR(32), Dividends INT)");
            Mark(230);
            Exec("INSERT INTO MouvementsTitres (Ordinal,Compte,DateOperation,Operation,Titre,"
                 "Nombre,CoutTitres,Frais,Cours,Categorie,Rapprochement,Note,Dividends) "
                 "SELECT Ordinal,Compte,DateOperation,Operation,Titre,Nombre," +
                 WholePart("CoutTitres") + "," + WholePart("Frais") +
                 ",Cours,Categorie,Rapprochement,Note,Dividends FROM MouvementsTitresOld");
            Mark(240);
            step.Commit();
        }
        Mark(250);
    }

    void LastSteps()
    {
        {
            DbTransaction group(&db);
            // Share names in upper case as the program writes them (the
            // toolkit's case mapping, which also knows accented letters).
            std::vector<wxString> names;
            {
                wxSQLite3ResultSet rows =
                    db.ExecuteQuery("SELECT DISTINCT Titre FROM MouvementsTitres ORDER BY Titre");
                while (rows.NextRow())
                    names.push_back(rows.GetString(0));
            }
            Mark(260);
            for (const wxString& name : names)
                if (name.Upper() != name)
                    Exec("UPDATE MouvementsTitres SET Titre=" + SqlText(name.Upper()) +
                         " WHERE Titre=" + SqlText(name));
            Mark(270);
            AddColumn("Categories", "ClasseTVA", "INT DEFAULT '0'");
            Mark(280);
            if (!HasRow("Instruments", "Instrument", "Dividends"))
            {
                InsertSeedInstrument("Dividends");
                Mark(290);
                if (!HasRow("DBTerms", "en", "Dividends"))
                    InsertTerm(wxTRANSLATE("Dividends"));
                const wxString category = Tr("Revenues") + ":" + Tr("Dividends");
                if (!HasRow("Categories", "Categorie", category))
                    Exec("INSERT INTO Categories (Categorie,ClasseTVA) VALUES (" +
                         SqlText(category) + ",'0')");
                Mark(300);
            }
            group.Commit();
            Mark(310);
        }
        // Each table on its own: an earlier rebuild may have renamed the
        // column of one table and not of the others.
        const bool mouvements = Has("Mouvements", "Tiers");
        const bool pending = Has("MouvementsEnAttente", "Tiers");
        const bool defaults = Has("MouvementsType", "Tiers");
        if (mouvements || pending || defaults)
        {
            DbTransaction step(&db);
            if (mouvements)
                RebuildMouvements("Mouvements", "CHAR(32)");
            if (pending)
                RebuildMouvements("MouvementsEnAttente", "CHAR(32)");
            if (defaults)
                Rebuild("MouvementsType", "CREATE TABLE MouvementsTypeNew (Tier TEXT, Instrument TEXT, "
                                          "Categorie TEXT, Banque TEXT)");
            Mark(320);
            step.Commit();
        }
        if (settings.latestYear)
        {
            DropPrototypesOfVanishedThirdParties(db);
            Mark(320);
        }
    }

    // An account's list reads its rows in date and amount order up to a
    // day, and the horizon looks for the rows dated past a day: through
    // these, neither reads the rest of the table. A table rebuilt above lost
    // its index, so they come last.
    void ListIndexes()
    {
        Exec("CREATE INDEX IF NOT EXISTS MouvementsByAccount ON Mouvements (Compte, DateOperation, Montant)");
        Exec("CREATE INDEX IF NOT EXISTS MouvementsEnAttenteByAccount ON MouvementsEnAttente "
             "(Compte, DateOperation, Montant)");
        // The carried balances ask whether a year of an account holds a
        // valuation row at each change: a small index answers at once.
        for (const char* table : {"Mouvements", "MouvementsEnAttente"})
            Exec(wxString::Format("CREATE INDEX IF NOT EXISTS %sValuations ON %s (Compte, DateOperation) WHERE "
                                  "Instrument IN ('Update value', 'Year-end value')",
                                  table, table));
    }
};

bool Failed(wxSQLite3Database& db, const YearUpgradeSettings& settings, wxString& log)
{
    RollbackQuietly(&db);
    CloseQuietly(&db);
    log += "InitDB " + settings.yearFile;
    return false;
}

} // namespace

namespace
{

// The tables and columns of a base made and upgraded by this version.
const std::map<wxString, std::vector<wxString>>& FinalShape()
{
    static const std::map<wxString, std::vector<wxString>> shape = [] {
        std::map<wxString, std::vector<wxString>> tables;
        wxSQLite3Database memory;
        memory.Open(":memory:");
        const TermTranslator same = [](const wxString& term) { return term; };
        CreateYearBaseTables(memory, same);
        YearUpgradeSettings settings;
        settings.yearFile = ":memory:";
        settings.translate = same;
        wxString log;
        Upgrader(memory, settings, log).Run();
        wxSQLite3ResultSet names =
            memory.ExecuteQuery("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
        std::vector<wxString> found;
        while (names.NextRow())
            found.push_back(names.GetString(0));
        names.Finalize();
        for (const wxString& table : found)
        {
            wxSQLite3ResultSet info = memory.ExecuteQuery("PRAGMA table_info(" + Ident(table) + ")");
            while (info.NextRow())
                tables[table].push_back(info.GetString(1));
        }
        memory.Close();
        return tables;
    }();
    return shape;
}

// The first table or column of the final shape that the base lacks, as
// "Table" or "Table.Column"; empty when the base has them all.
wxString MissingFromFinalShape(wxSQLite3Database& db)
{
    // Every table's columns read in one query: each start checks every year
    // file, and a query per column made that a noticeable part of the start.
    std::map<wxString, std::set<wxString>> present; // by table name in lower case
    wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT m.name, p.name FROM sqlite_master AS m, "
                                              "pragma_table_info(m.name) AS p WHERE m.type = 'table'");
    while (rows.NextRow())
        present[rows.GetString(0).Lower()].insert(rows.GetString(1));
    rows.Finalize();
    for (const auto& [table, columns] : FinalShape())
    {
        const auto found = present.find(table.Lower());
        if (found == present.end())
            return table;
        for (const wxString& column : columns)
            if (found->second.count(column) == 0)
                return table + "." + column;
    }
    return wxString();
}

} // namespace

const int kYearFileVersion = 1;

int YearFileVersion(wxSQLite3Database& db)
{
    wxSQLite3ResultSet row = db.ExecuteQuery("PRAGMA user_version");
    return row.NextRow() ? row.GetInt(0) : 0;
}

bool HasListIndexes(wxSQLite3Database& db)
{
    return FirstValue(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                          "('MouvementsByAccount', 'MouvementsEnAttenteByAccount', 'MouvementsValuations', "
                          "'MouvementsEnAttenteValuations')") == "4";
}

bool UpgradeYearBase(wxSQLite3Database& db, const YearUpgradeSettings& settings, wxString& log)
{
    try
    {
        // The watch names the columns of the current shape: a file whose shape
        // is being mended is watched again once it has it.
        yearwatch::UnwatchYearFile(db);
        Upgrader(db, settings, log).Run();
        // A base that did not reach the current shape would fail later, in
        // whatever reads it: it is reported now and never taken as done.
        const wxString missing = MissingFromFinalShape(db);
        if (!missing.empty())
        {
            log += " Missing " + missing + " ";
            return Failed(db, settings, log);
        }
        // Marked only now: a stop before this point runs the upgrade again.
        db.ExecuteUpdate(wxString::Format("PRAGMA user_version = %d", kYearFileVersion));
        // Watched from now on, as any connection that opens it again.
        yearwatch::WatchYearFile(db);
        return true;
    }
    catch (const wxSQLite3Exception&)
    {
        return Failed(db, settings, log);
    }
}

bool OpenYearBase(wxSQLite3Database& db, const YearUpgradeSettings& settings,
                  const wxString& globalName, wxString& log, YearBaseOpening* opening)
{
    YearBaseOpening result;
    if (!wxFileName::FileExists(settings.yearFile))
    {
        CreateAccountsDB(settings.yearFile);
        result.created = true;
    }
    else if (wxFileName(settings.yearFile).GetName() == globalName)
    {
        result.skipped = true;
    }
    if (opening)
        *opening = result;
    if (result.skipped)
        return true;
    try
    {
        if (db.IsOpen())
            db.Close();
        OpenDatabase(db, settings.yearFile);
        // A file without a single table holds nothing: what a creation that
        // failed leaves behind. It is made anew here, or no start could ever
        // open that year again.
        if (FirstValue(db, "SELECT COUNT(*) FROM sqlite_master") == "0")
        {
            CreateYearBaseTables(db, settings.translate);
            if (opening)
                opening->created = true;
        }
        // A file of a newer version has a shape this one does not know:
        // upgraded here and marked down, it would lose what that version
        // relies on. It is not opened at all.
        else if (YearFileVersion(db) > kYearFileVersion)
        {
            CloseQuietly(&db);
            log = wxString::Format(_("The file %s was made by a newer version of the program; it is left as it "
                                     "is."),
                                   settings.yearFile);
            return false;
        }
        // A file this version has upgraded already is only looked at (its
        // indexes too, which a program that rebuilt a table would have lost).
        else if (YearFileVersion(db) == kYearFileVersion && HasListIndexes(db))
        {
            if (settings.latestYear)
                DropPrototypesOfVanishedThirdParties(db);
            return true;
        }
    }
    catch (const wxSQLite3Exception&)
    {
        return Failed(db, settings, log);
    }
    return UpgradeYearBase(db, settings, log);
}

wxArrayString UpgradeEveryYearFile(const wxArrayString& files, const YearUpgradeSettings& settings,
                                   const wxArrayString& lookedAt, wxArrayString* newer)
{
    wxArrayString failed;
    const wxArrayString years = YearFilesOf(files);
    for (const wxString& file : years)
    {
        if (lookedAt.Index(file) != wxNOT_FOUND || !wxFileName::FileExists(file))
            continue;
        YearUpgradeSettings own = settings;
        own.yearFile = file;
        own.latestYear = file == years.Last();
        wxSQLite3Database db;
        bool current = false;
        try
        {
            OpenDatabase(db, file, WXSQLITE_OPEN_READWRITE);
            // One read of the file's header: every start looks at every year.
            const int version = YearFileVersion(db);
            current = version == kYearFileVersion;
            if (version > kYearFileVersion)
            {
                // Never brought down to this version's shape.
                CloseQuietly(&db);
                if (newer != nullptr)
                    newer->Add(file);
                continue;
            }
        }
        catch (const wxSQLite3Exception& e)
        {
            // A file another program holds is not one that failed: whatever
            // opens it next says so, or upgrades it.
            const int code = e.GetErrorCode();
            if (code != SQLITE_BUSY && code != SQLITE_LOCKED)
                failed.Add(file);
            continue;
        }
        wxString log;
        if (!current && !UpgradeYearBase(db, own, log))
            failed.Add(file);
        CloseQuietly(&db);
    }
    return failed;
}
