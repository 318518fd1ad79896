#include "fixture.h"

#include <wx/tokenzr.h>

namespace startup
{

const char* const yearTables =
    "CREATE TABLE Banks (Name TEXT UNIQUE NOT NULL);"
    "CREATE TABLE Categories (Categorie TEXT UNIQUE NOT NULL, ClasseTVA INT DEFAULT '0');"
    "CREATE TABLE CompositeAccounts (CompositeAccount TEXT UNIQUE NOT NULL);"
    "CREATE TABLE CompositeCategories (CompositeCategorie TEXT UNIQUE NOT NULL);"
    "CREATE TABLE CompositeTiers (CompositeTier TEXT UNIQUE NOT NULL);"
    "CREATE TABLE ComptesCourants (Compte TEXT UNIQUE NOT NULL, SoldeInitial INT, RANK INT,"
    " Type TEXT, Modifiable TEXT);"
    "CREATE TABLE ComptesTitres (Compte TEXT UNIQUE NOT NULL, Type TEXT, Rank INT);"
    "CREATE TABLE ComptesConsolides (CompteConsolide TEXT UNIQUE NOT NULL);"
    "CREATE TABLE DBTerms (en TEXT UNIQUE NOT NULL, fr TEXT);"
    "CREATE TABLE MostUsedTiers (Tier TEXT, Count INT);"
    "CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte CHAR(32), DateOperation DATE,"
    " Tier TEXT, Montant INT);"
    "CREATE TABLE MouvementsEnAttente (Ordinal INTEGER PRIMARY KEY, Compte TEXT,"
    " DateOperation DATE, Tier TEXT, Montant INT);"
    "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT);"
    "CREATE TABLE MouvementsType (Tier TEXT, Instrument TEXT, Categorie TEXT, Banque TEXT);"
    "CREATE TABLE Tiers (Tier TEXT UNIQUE NOT NULL, InfoDivers TEXT, NCarte INT DEFAULT '');"
    "CREATE TABLE TousLesComptes (Compte TEXT, Type TEXT, Rank INT, Currency TEXT DEFAULT 'EUR')";

void Exec(wxSQLite3Database& db, const wxString& sql)
{
    wxStringTokenizer statements(sql, ";", wxTOKEN_STRTOK);
    while (statements.HasMoreTokens())
    {
        const wxString statement = statements.GetNextToken().Strip(wxString::both);
        if (!statement.empty())
            db.ExecuteUpdate(statement);
    }
}

void Exec(const wxString& file, const wxString& sql)
{
    wxSQLite3Database db;
    db.Open(file);
    Exec(db, sql);
    db.Close();
}

wxString Scalar(wxSQLite3Database& db, const wxString& sql)
{
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    const wxString value = rows.NextRow() ? rows.GetAsString(0) : wxString();
    rows.Finalize();
    return value;
}

std::vector<std::string> Rows(wxSQLite3Database& db, const wxString& sql)
{
    std::vector<std::string> out;
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    while (rows.NextRow())
    {
        wxString line;
        for (int i = 0; i < rows.GetColumnCount(); ++i)
            line += (i ? "|" : "") + rows.GetAsString(i);
        out.push_back(line.utf8_string());
    }
    rows.Finalize();
    return out;
}

Strings Texts(const wxArrayString& list)
{
    std::vector<std::string> out;
    for (const wxString& item : list)
        out.push_back(item.utf8_string());
    return out;
}

} // namespace startup
