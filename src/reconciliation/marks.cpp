#include "reconciliation/marks.h"

#include "database/transaction.h"
#include "foundation/dberror.h"

MarkState StateOfMark(const wxString& mark)
{
    if (mark.empty())
        return MarkState::open;
    if (mark == "r")
        return MarkState::ticked;
    return MarkState::validated;
}

long LineAmount(const wxString& debitCell, const wxString& creditCell)
{
    const bool debit = !debitCell.empty();
    wxString digits = debit ? debitCell : creditCell;
    digits.Replace(",", "");
    digits.Replace(".", "");
    long long cents = 0;
    if (!digits.ToLongLong(&cents))
        return 0;
    return static_cast<long>(debit ? -cents : cents);
}

bool SetRowMark(wxSQLite3Database* db, const wxString& table, const wxString& ordinal, const wxString& mark,
                bool composite)
{
    DbTransaction transaction(db);
    wxSQLite3Statement statement;
    if (composite)
        // The account is the line's own: a same-note row of another account
        // is no element of this composite.
        statement = db->PrepareStatement(
            "UPDATE Mouvements SET Rapprochement = ? WHERE Nature IN ('Global', 'Detail', 'Multi') "
            "AND Compte = (SELECT Compte FROM Mouvements WHERE Ordinal = ?2) "
            "AND Note = (SELECT Note FROM Mouvements WHERE Ordinal = ?2)");
    else
        statement = db->PrepareStatement("UPDATE " + wxString(table == "MouvementsTitres" ? "MouvementsTitres" : "Mouvements") +
                                         " SET Rapprochement = ? WHERE Ordinal = ?");
    statement.Bind(1, mark);
    statement.Bind(2, ordinal);
    if (statement.ExecuteUpdate() == 0)
        return false;
    transaction.Commit();
    return true;
}

bool TickRows(wxSQLite3Database* db, const std::vector<wxString>& ordinals)
{
    DbTransaction transaction(db);
    wxSQLite3Statement statement = db->PrepareStatement("UPDATE Mouvements SET Rapprochement = 'r' WHERE Ordinal = ?");
    for (const wxString& ordinal : ordinals)
    {
        statement.Bind(1, ordinal);
        if (statement.ExecuteUpdate() == 0)
            return false;
        statement.Reset();
    }
    transaction.Commit();
    return true;
}

void WithRowsFile(wxSQLite3Database* db, const wxString& otherFile,
                  const std::function<void(wxSQLite3Database*)>& body)
{
    if (otherFile.empty())
    {
        body(db);
        return;
    }
    wxSQLite3Database other;
    OpenDatabase(other, otherFile, WXSQLITE_OPEN_READWRITE);
    try
    {
        body(&other);
    }
    catch (...)
    {
        other.Close();
        throw;
    }
    other.Close();
}
