#include "securities/share_list.h"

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

void AddToShareCount(wxSQLite3Database* db, const wxString& share, long delta, const wxString& schema)
{
    wxSQLite3Statement update = db->PrepareStatement(
        "UPDATE \"" + schema + "\".Titres SET Nombre = IFNULL(Nombre, 0) + ? WHERE Nom = ?");
    update.Bind(1, wxLongLong(delta));
    update.Bind(2, share);
    update.ExecuteUpdate();
}
