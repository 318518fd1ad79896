/*
 * Reads and writes rows of the Instruments table with the values bound to placeholders.
 * FlagColumns sets the order of the flag placeholders and Bind fills them in that order, so the
 * two must change together. Updates run inside a DbTransaction and end with Commit.
 * RenameInstrument also updates the tables that store an instrument by its name.
 */
#include "thirdparties/instrument_edits.h"

#include "database/bound.h"
#include "database/transaction.h"
#include "database/yearfiles.h"

namespace
{

// These are the column names themselves, and their order fixes the placeholder of each type.
const wxString typeColumns[instrumentTypeCount] = {"Checking", "Checking Pro", "Savings",
                                                   "Life Insurance", "Stocks", "Loan"};

const char* const builtIn[] = {
    "Direct debit", "Update value", "Year-end value", "Transfer sent", "Transfer received",
    "Card debit", "Card credit", "Advance", "Buy up", "Client check", "Check deposit",
    "Buy", "Sell", "Dividends", "No-cost shares addition", "No-cost shares withdrawal",
};

// Fills 2 + instrumentTypeCount placeholders from first on: with first = 2, the sense is at 2, the
// display flag at 3 and the six types at 4 to 9. A type missing from the map is written as "N".
void Bind(wxSQLite3Statement& statement, int first, const InstrumentFlags& flags)
{
    statement.Bind(first, wxString(flags.debit ? "D" : "C"));
    statement.Bind(first + 1, wxString(flags.display ? "Y" : "N"));
    for (int i = 0; i < instrumentTypeCount; ++i)
    {
        const auto type = flags.types.find(typeColumns[i]);
        statement.Bind(first + 2 + i, wxString(type != flags.types.end() && type->second ? "Y" : "N"));
    }
}

wxString FlagColumns()
{
    wxString sql = "Sens = ?, Display = ?";
    // Names such as "Life Insurance" contain a space and need quoting.
    for (const wxString& column : typeColumns)
        sql += ", " + QuoteSqlIdentifier(column) + " = ?";
    return sql;
}

} // namespace

// The array has instrumentTypeCount entries and no end marker.
const wxString* InstrumentTypeColumns()
{
    return typeColumns;
}

bool IsBuiltInInstrument(const wxString& name)
{
    for (const char* kept : builtIn)
        if (name == kept)
            return true;
    return false;
}

// Without a row, debit keeps its default of true, display is false and types stays empty.
InstrumentFlags ReadInstrumentFlags(wxSQLite3Database& yearDb, const wxString& name)
{
    InstrumentFlags flags;
    flags.display = false;
    wxSQLite3Statement query = yearDb.PrepareStatement("SELECT * FROM Instruments WHERE Instrument = ?");
    query.Bind(1, name);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    if (row.NextRow())
    {
        flags.debit = row.GetAsString("Sens") == "D";
        flags.display = row.GetAsString("Display") == "Y";
        for (const wxString& column : typeColumns)
            flags.types[column] = row.GetAsString(column) == "Y";
    }
    row.Finalize();
    return flags;
}

void SetInstrumentFlags(wxSQLite3Database& yearDb, const wxString& name, const InstrumentFlags& flags)
{
    DbTransaction transaction(&yearDb);
    wxSQLite3Statement update =
        yearDb.PrepareStatement("UPDATE Instruments SET " + FlagColumns() + " WHERE Instrument = ?");
    Bind(update, 1, flags);
    // The flags take placeholders 1 to 8, so the name is the ninth.
    update.Bind(3 + instrumentTypeCount, name);
    update.ExecuteUpdate();
    update.Finalize();
    transaction.Commit();
}

InstrumentOutcome RenameInstrument(wxSQLite3Database& yearDb, const wxString& oldName, const wxString& newName,
                                   const InstrumentFlags& flags)
{
    const wxString name = wxString(newName).Trim(true).Trim(false);
    if (name.empty())
        return InstrumentOutcome::EmptyName;
    // The flags are written under the old name, and the new name is dropped.
    if (IsBuiltInInstrument(oldName))
    {
        SetInstrumentFlags(yearDb, oldName, flags);
        return InstrumentOutcome::BuiltIn;
    }
    bool taken = false;
    FirstBound(yearDb, "SELECT 1 FROM Instruments WHERE Instrument = ?1", name, &taken);
    if (taken)
        return InstrumentOutcome::NameTaken;
    DbTransaction transaction(&yearDb);
    wxSQLite3Statement update =
        yearDb.PrepareStatement("UPDATE Instruments SET Instrument = ?, " + FlagColumns() + " WHERE Instrument = ?");
    update.Bind(1, name);
    Bind(update, 2, flags);
    // Placeholder 1 is the new name, 2 to 9 are the flags and 10 is the old name.
    update.Bind(4 + instrumentTypeCount, oldName);
    update.ExecuteUpdate();
    update.Finalize();
    // These rows refer to the instrument by name, so they must change in the same transaction; ?1
    // is the old name and ?2 the new one.
    for (const char* table : {"Mouvements", "MouvementsType", "MouvementsEnAttente"})
        ExecuteBound(yearDb, wxString("UPDATE ") + table + " SET Instrument = ?2 WHERE Instrument = ?1", {oldName, name});
    transaction.Commit();
    return InstrumentOutcome::Renamed;
}

void DeleteInstrument(wxSQLite3Database& yearDb, const wxString& name)
{
    ExecuteBoundAlone(yearDb, "DELETE FROM Instruments WHERE Instrument = ?1", {name});
}
