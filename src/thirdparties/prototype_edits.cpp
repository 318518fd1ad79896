/*
 * Reads, updates and deletes rows of MouvementsType, with values bound as parameters and the third
 * party as the key.
 */
#include "thirdparties/prototype_edits.h"

#include "database/bound.h"

std::vector<PrototypeRow> ReadPrototypes(wxSQLite3Database& yearDb)
{
    std::vector<PrototypeRow> rows;
    // The columns are selected in the order of PrototypeRow's members, because the rows below are
    // built by position.
    wxSQLite3ResultSet result =
        yearDb.ExecuteQuery("SELECT Tier, Instrument, Categorie, Banque FROM MouvementsType ORDER BY Tier");
    while (result.NextRow())
        rows.push_back({result.GetAsString(0), result.GetAsString(1), result.GetAsString(2), result.GetAsString(3)});
    result.Finalize();
    return rows;
}

wxString StoredBankOf(wxSQLite3Database& yearDb, const wxString& tier)
{
    return FirstBound(yearDb, "SELECT Banque FROM MouvementsType WHERE Tier = ?1", tier);
}

void UpdatePrototype(wxSQLite3Database& yearDb, const PrototypeRow& row)
{
    // The tier is bound last, as the key, and is not itself changed. A third party without a row
    // stays without one, as nothing is inserted.
    ExecuteBoundAlone(yearDb, "UPDATE MouvementsType SET Instrument = ?1, Categorie = ?2, Banque = ?3 WHERE Tier = ?4",
                      {row.instrument, row.categorie, row.banque, row.tier});
}

void DeletePrototype(wxSQLite3Database& yearDb, const wxString& tier)
{
    ExecuteBoundAlone(yearDb, "DELETE FROM MouvementsType WHERE Tier = ?1", {tier});
}
