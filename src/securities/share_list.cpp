/*
 * Keeps the shares and the currency codes of the global base, each function working on the
 * connection its caller passes. Share names are stored in upper case, and ModifyShare compares the
 * new name in that form. Before a rename it asks ShareHasTransactions, which looks for the former
 * name in the year files through one read-only connection after another; AddCurrency likewise
 * consults ListCurrencies before it inserts. Nothing here opens a transaction, so a caller who
 * needs several calls to succeed or fail together has to open one.
 */
#include "securities/share_list.h"

#include "foundation/dberror.h"
#include "securities/share_positions.h"

void InsertShare(wxSQLite3Database* globalDb, const ShareFields& share)
{
    wxSQLite3Statement insert = globalDb->PrepareStatement(
        "INSERT INTO Titres (Nom, CodeISIN, CodeExch, Devise, Bourse) VALUES (?, ?, ?, ?, ?)");
    insert.Bind(1, share.name.Upper());
    insert.Bind(2, share.isin);
    insert.Bind(3, share.exchCode);
    insert.Bind(4, share.currency);
    insert.Bind(5, share.exchange);
    insert.ExecuteUpdate();
}


std::vector<ListedShare> ListShares(wxSQLite3Database* globalDb)
{
    std::vector<ListedShare> shares;
    wxSQLite3ResultSet rows = globalDb->ExecuteQuery(
        "SELECT rowid, Nom, CodeISIN, CodeExch, Devise, Bourse FROM Titres ORDER BY Nom");
    while (rows.NextRow())
        shares.push_back({rows.GetAsString(0),
                          ShareFields{rows.GetAsString(1), rows.GetAsString(2), rows.GetAsString(3),
                                      rows.GetAsString(4), rows.GetAsString(5)}});
    return shares;
}

// Stops at the first file with a matching row. A year file without a MouvementsTitres table counts
// as having none. No exception is caught here, so a failed read does not pass for an unused name.
bool ShareHasTransactions(const wxArrayString& baseFiles, const wxString& globalName, const wxString& share)
{
    for (const wxString& path : YearFilesOfList(baseFiles, globalName))
    {
        wxSQLite3Database year;
        OpenDatabase(year, path, WXSQLITE_OPEN_READONLY);
        bool found = false;
        if (year.TableExists("MouvementsTitres"))
        {
            wxSQLite3Statement find = year.PrepareStatement("SELECT 1 FROM MouvementsTitres WHERE Titre=? LIMIT 1");
            find.Bind(1, share);
            wxSQLite3ResultSet rows = find.ExecuteQuery();
            found = rows.NextRow();
            // The result set goes before its statement, and both before the file: SQLite does not
            // close a connection normally while statements on it are unfinalized.
            rows.Finalize();
            find.Finalize();
        }
        year.Close();
        if (found)
            return true;
    }
    return false;
}

ShareChange ModifyShare(wxSQLite3Database* globalDb, const wxString& rowid, const ShareFields& share,
                        const wxArrayString& baseFiles, const wxString& globalName)
{
    wxString former;
    {
        wxSQLite3Statement read = globalDb->PrepareStatement("SELECT Nom FROM Titres WHERE rowid=?");
        read.Bind(1, rowid);
        wxSQLite3ResultSet row = read.ExecuteQuery();
        if (row.NextRow())
            former = row.GetAsString(0);
    }
    const wxString name = share.name.Upper();
    // Upper comes first, so a difference of case alone is no rename: "abc" entered for a stored
    // "ABC" skips the search of the year files.
    if (name != former && ShareHasTransactions(baseFiles, globalName, former))
        return ShareChange::nameInUse;
    {
        // The share's own row is left out, otherwise saving it under an unchanged name would count
        // as a name taken.
        wxSQLite3Statement taken = globalDb->PrepareStatement("SELECT 1 FROM Titres WHERE Nom=? AND rowid<>?");
        taken.Bind(1, name);
        taken.Bind(2, rowid);
        wxSQLite3ResultSet row = taken.ExecuteQuery();
        if (row.NextRow())
            return ShareChange::nameTaken;
    }
    wxSQLite3Statement update = globalDb->PrepareStatement(
        "UPDATE Titres SET Nom=?, CodeISIN=?, CodeExch=?, Devise=?, Bourse=? WHERE rowid=?");
    update.Bind(1, name);
    update.Bind(2, share.isin.Upper());
    update.Bind(3, share.exchCode);
    update.Bind(4, share.currency);
    update.Bind(5, share.exchange);
    update.Bind(6, rowid);
    update.ExecuteUpdate();
    return ShareChange::changed;
}

// Matches the name exactly and does not look at the year files. A name absent from Titres deletes
// nothing and raises no error.
void DeleteShare(wxSQLite3Database* globalDb, const wxString& share)
{
    wxSQLite3Statement remove = globalDb->PrepareStatement("DELETE FROM Titres WHERE Nom=?");
    remove.Bind(1, share);
    remove.ExecuteUpdate();
}

bool AddCurrency(wxSQLite3Database* globalDb, const wxString& code)
{
    const wxString upper = code.Upper();
    for (const wxString& listed : ListCurrencies(globalDb))
        if (listed.CmpNoCase(upper) == 0)
            return false;
    wxSQLite3Statement insert = globalDb->PrepareStatement("INSERT INTO Currencies (Currency) VALUES (?)");
    insert.Bind(1, upper);
    insert.ExecuteUpdate();
    return true;
}

wxArrayString ListCurrencies(wxSQLite3Database* globalDb)
{
    wxArrayString codes;
    wxSQLite3ResultSet rows = globalDb->ExecuteQuery("SELECT Currency FROM Currencies ORDER BY Currency");
    while (rows.NextRow())
        codes.Add(rows.GetAsString(0));
    return codes;
}
