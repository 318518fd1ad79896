/*
 * Reads, sets and clears the reconciliation marks of database rows. SetRowMark and TickRows both
 * go through MarkRows, which does its updates in one transaction, while WithRowsFile chooses the
 * connection a caller's work runs on. The reading helpers touch no database.
 */
#include "reconciliation/marks.h"

#include "database/linkedrows.h"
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
    // A non-empty debit cell decides the sign, and the credit cell is then ignored. With both
    // cells empty the conversion fails and the amount is 0; a debit of "1.234,56" gives -123456.
    const bool debit = !debitCell.empty();
    wxString digits = debit ? debitCell : creditCell;
    digits.Replace(",", "");
    digits.Replace(".", "");
    long long cents = 0;
    if (!digits.ToLongLong(&cents))
        return 0;
    return static_cast<long>(debit ? -cents : cents);
}

namespace
{

// Gives each row asked for the mark, and with a composite's bank line its
// elements: the bank and the statement see one line, so it is reconciled as
// one. All or nothing: false when a row asked for is missing.
bool MarkRows(wxSQLite3Database* db, const wxString& table, const wxArrayString& asked, const wxString& mark)
{
    DbTransaction transaction(db);
    const bool securities = table == "MouvementsTitres";
    // Only bank rows are widened to their groups; securities rows are marked exactly as asked.
    const wxArrayString rows = securities ? asked : linked::WithWholeGroups(*db, linked::kBooked, asked);
    // A table name cannot be bound as a parameter, so it is picked from two fixed texts.
    wxSQLite3Statement statement = db->PrepareStatement(
        "UPDATE " + wxString(securities ? "MouvementsTitres" : "Mouvements") + " SET Rapprochement = ? WHERE Ordinal = ?");
    statement.Bind(1, mark);
    for (const wxString& ordinal : rows)
    {
        statement.Bind(2, ordinal);
        // A row that only the group added may be absent; a row asked for may not. Returning here
        // skips the Commit, so the earlier updates do not stay.
        if (statement.ExecuteUpdate() == 0 && asked.Index(ordinal) != wxNOT_FOUND)
            return false;
        // SQLite needs the reset before the next bind; the mark bound once above survives it.
        statement.Reset();
    }
    transaction.Commit();
    return true;
}

} // namespace

bool SetRowMark(wxSQLite3Database* db, const wxString& table, const wxString& ordinal, const wxString& mark)
{
    return MarkRows(db, table, wxArrayString(1, &ordinal), mark);
}

bool TickRows(wxSQLite3Database* db, const std::vector<wxString>& ordinals)
{
    wxArrayString asked;
    for (const wxString& ordinal : ordinals)
        asked.Add(ordinal);
    return MarkRows(db, "Mouvements", asked, "r");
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
    // An exception from body reaches the caller unchanged, but only after the connection is
    // closed.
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
