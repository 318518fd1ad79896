/*
 * Hands out transaction numbers from the counter row in Ordinals and builds the SQL text for one
 * transaction row. The counter holds the last number given, so both allocators read it, write the
 * raised value and commit before returning; a database exception becomes -1, after a rollback if
 * their transaction had begun. HighestYearOrdinal finds the floor that ReserveOrdinals can start
 * above, and lets exceptions through to its caller. The SQL builders touch no database and only
 * return a string.
 */
#include "foundation/ordinal.h"

#include "foundation/dberror.h"
#include "foundation/text.h"

#include <algorithm>

namespace
{

// Gives a complete SQL literal: l'eau becomes 'l''eau', and an empty value becomes ''.
wxString Quoted(const wxString& value)
{
    return "'" + OneQuoteToTwo(value) + "'";
}

} // namespace

wxString GetNewOrdinal(wxSQLite3Database* globalDb)
{
    // Only a transaction begun here may be rolled back here: rolling back the
    // caller's would silently lose its writes.
    bool begun = false;
    try
    {
        globalDb->Begin();
        begun = true;
        wxSQLite3ResultSet counter = globalDb->ExecuteQuery("SELECT * FROM Ordinals");
        const bool hasRow = !counter.Eof();
        // A counter of 41 hands out 42 and stores 42. A missing row and a NULL both count as 0, so
        // the first number is 1.
        const wxLongLong_t next = (hasRow ? counter.GetInt64(0, 0).GetValue() : 0) + 1;
        counter.Finalize();
        const wxString number = wxString::Format("%lld", static_cast<long long>(next));
        // Without its row the counter would hand out "1" for ever.
        if (hasRow)
            globalDb->ExecuteUpdate("UPDATE Ordinals SET Ordinal = '" + number + "'");
        else
            globalDb->ExecuteUpdate("INSERT INTO Ordinals (Ordinal) VALUES ('" + number + "')");
        globalDb->Commit();
        return number;
    }
    catch (const wxSQLite3Exception&)
    {
        if (begun)
        {
            // A rollback that fails as well is swallowed, so the caller still gets "-1" rather
            // than an exception.
            try
            {
                globalDb->Rollback();
            }
            catch (const wxSQLite3Exception&)
            {
            }
        }
        return "-1";
    }
}

long ReserveOrdinals(wxSQLite3Database* globalDb, long count, long floor)
{
    bool begun = false;
    try
    {
        // An immediate transaction takes SQLite's write lock before the read, so no other
        // connection can move the counter between the SELECT and the update.
        globalDb->Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
        begun = true;
        wxSQLite3ResultSet rows = globalDb->ExecuteQuery("SELECT Ordinal FROM Ordinals");
        const bool hasRow = rows.NextRow();
        const long current = hasRow && !rows.IsNull(0) ? rows.GetInt64(0).ToLong() : 0;
        rows.Finalize();
        // With the counter at 100, a floor of 120 and a count of 5, base is 120: the counter is
        // set to 125 and 121 is returned, for the numbers 121 to 125.
        const long base = std::max(current, floor);
        wxSQLite3Statement update = globalDb->PrepareStatement(
            hasRow ? "UPDATE Ordinals SET Ordinal = ?" : "INSERT INTO Ordinals (Ordinal) VALUES (?)");
        update.Bind(1, wxLongLong(base + count));
        update.ExecuteUpdate();
        update.Finalize();
        globalDb->Commit();
        return base + 1;
    }
    catch (const wxSQLite3Exception&)
    {
        if (begun)
            RollbackQuietly(globalDb);
        return -1;
    }
}

long HighestYearOrdinal(wxSQLite3Database* yearDb)
{
    long highest = 0;
    // The main. prefix keeps the query to the database's own file, whatever else is attached to
    // it.
    for (const char* table : {"Mouvements", "MouvementsEnAttente", "MouvementsTitres"})
    {
        wxSQLite3ResultSet rows = yearDb->ExecuteQuery(wxString("SELECT MAX(Ordinal) FROM main.") + table);
        // MAX over an empty table still gives one row, holding NULL, so the row test alone is not
        // enough.
        if (rows.NextRow() && !rows.IsNull(0))
            highest = std::max(highest, rows.GetInt64(0).ToLong());
    }
    return highest;
}

wxString CreateSQLMouvement(bool update, wxString table, wxString ordinal, wxString compte,
                            wxString dateComptabilisation, wxString dateOperation,
                            wxString instrument, wxString tier, wxString debitCredit,
                            wxString montant, wxString categorie, wxString rapprochement,
                            wxString note, wxString numGrandLivre, wxString nature,
                            wxString noteDetail)
{
    // The values must follow the column list one for one. DateOperation stands before
    // DateComptabilisation here, the reverse of the parameters. The table name goes in as it
    // stands, without quoting.
    if (!update)
    {
        return "INSERT INTO " + table +
               " (Ordinal,Compte,DateOperation,DateComptabilisation,Instrument,Tier,DebitCredit,"
               "Montant,Categorie,Rapprochement,Note,NumGrandLivre,Nature,NoteDetail) VALUES (" +
               Quoted(ordinal) + "," + Quoted(compte) + "," + Quoted(dateOperation) + "," +
               Quoted(dateComptabilisation) + "," + Quoted(instrument) + "," + Quoted(tier) + "," +
               Quoted(debitCredit) + "," + Quoted(montant) + "," + Quoted(categorie) + "," +
               Quoted(rapprochement) + "," + Quoted(note) + "," + Quoted(numGrandLivre) + "," +
               Quoted(nature) + "," + Quoted(noteDetail) + ")";
    }
    // The ordinal only picks the row and is never rewritten; the other thirteen columns are all
    // overwritten, so the caller must pass the values it wants kept too.
    return "UPDATE " + table + " SET Compte=" + Quoted(compte) +
           ",DateOperation=" + Quoted(dateOperation) +
           ",DateComptabilisation=" + Quoted(dateComptabilisation) +
           ",Instrument=" + Quoted(instrument) + ",Tier=" + Quoted(tier) +
           ",DebitCredit=" + Quoted(debitCredit) + ",Montant=" + Quoted(montant) +
           ",Categorie=" + Quoted(categorie) + ",Rapprochement=" + Quoted(rapprochement) +
           ",Note=" + Quoted(note) + ",NumGrandLivre=" + Quoted(numGrandLivre) +
           ",Nature=" + Quoted(nature) + ",NoteDetail=" + Quoted(noteDetail) +
           " WHERE Ordinal = " + Quoted(ordinal);
}

wxString CreateSQLMouvement(bool update, wxString table, wxString ordinal, wxString compte,
                            wxString dateComptabilisation, wxString dateOperation,
                            wxString instrument, wxString tier, wxString debitCredit,
                            wxString montant, wxString categorie, wxString rapprochement,
                            wxString note, long numGrandLivre, wxString nature,
                            wxString noteDetail)
{
    // Only the ledger number changes form, 12 becoming "12"; the text overload does the rest, so
    // both give the same SQL.
    return CreateSQLMouvement(update, table, ordinal, compte, dateComptabilisation, dateOperation,
                              instrument, tier, debitCredit, montant, categorie, rapprochement,
                              note, wxString::Format("%ld", numGrandLivre), nature, noteDetail);
}
