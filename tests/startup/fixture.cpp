/*
 * Supplies the start-up tests with the SQL that creates a year base's tables and with a conversion
 * of wxWidgets string lists to standard ones. A test runs the script once on a new base, fills the
 * tables it needs, and compares the lists loaded from them.
 */
#include "fixture.h"

namespace startup
{

// One script of statements separated by semicolons. Tiers has a UNIQUE name, so renaming onto an
// existing one fails, whereas MouvementsType accepts several rows for one tier.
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

// Converts to UTF-8 and keeps order and duplicates, so a comparison checks both.
Strings Texts(const wxArrayString& list)
{
    std::vector<std::string> out;
    for (const wxString& item : list)
        out.push_back(item.utf8_string());
    return out;
}

} // namespace startup
