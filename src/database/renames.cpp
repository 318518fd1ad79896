#include "database/renames.h"

#include "database/yearfiles.h"
#include "foundation/dberror.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <memory>
#include <vector>

namespace
{

// Runs sql with ?1 bound to the old name and ?2 to the new one.
long Run(wxSQLite3Database* db, const wxString& sql, const wxString& oldName, const wxString& newName)
{
    wxSQLite3Statement statement = db->PrepareStatement(sql);
    if (statement.GetParamCount() >= 1)
        statement.Bind(1, oldName);
    if (statement.GetParamCount() >= 2)
        statement.Bind(2, newName);
    return statement.ExecuteUpdate();
}

bool HasRow(wxSQLite3Database* db, const wxString& sql, const wxString& value)
{
    wxSQLite3Statement statement = db->PrepareStatement(sql);
    statement.Bind(1, value);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    return rows.NextRow();
}

// A main category renamed to a main category takes its sub-categories along.
bool MainToMain(const wxString& oldName, const wxString& newName)
{
    return !oldName.Contains(":") && !newName.Contains(":");
}

// Rewrites `column` of `table` where it equals the old name and, when
// withSubs, where it begins with the old name and a colon.
void RenameValues(wxSQLite3Database* db, const wxString& table, const wxString& column,
                  const wxString& oldName, const wxString& newName, bool withSubs)
{
    const wxString col = QuoteSqlIdentifier(column);
    Run(db, "UPDATE " + table + " SET " + col + " = ?2 WHERE " + col + " = ?1", oldName, newName);
    if (withSubs)
        Run(db,
            "UPDATE " + table + " SET " + col + " = ?2 || substr(" + col + ", length(?1) + 1) WHERE substr(" +
                col + ", 1, length(?1) + 1) = ?1 || ':'",
            oldName, newName);
}

// Group members are stored as the group's name, a colon and the member. A
// member that the group already holds under the new name is merged into it.
void RenameGroupMembers(wxSQLite3Database* db, const wxString& table, const wxString& column,
                        const wxString& oldName, const wxString& newName, bool withSubs)
{
    const wxString col = QuoteSqlIdentifier(column);
    const wxString group = "substr(" + col + ", 1, instr(" + col + ", ':'))";
    const wxString member = "substr(" + col + ", instr(" + col + ", ':') + 1)";
    wxString matches = "(instr(" + col + ", ':') > 0 AND (" + member + " = ?1";
    if (withSubs)
        matches += " OR substr(" + member + ", 1, length(?1) + 1) = ?1 || ':'";
    matches += "))";
    Run(db, "UPDATE OR IGNORE " + table + " SET " + col + " = " + group + " || ?2 || substr(" + member +
                ", length(?1) + 1) WHERE " + matches,
        oldName, newName);
    Run(db, "DELETE FROM " + table + " WHERE " + matches, oldName, newName);
}

void RenameCategory(wxSQLite3Database* db, const wxString& schema, const wxString& oldName,
                    const wxString& newName, const wxString& mode)
{
    const bool withSubs = mode != "Move" && MainToMain(oldName, newName);
    RenameValues(db, schema + ".Categories", "Categorie", oldName, newName, withSubs);
}

void RenameThirdParty(wxSQLite3Database* db, const wxString& schema, const wxString& table,
                      const wxString& column, const wxString& oldName, const wxString& newName)
{
    const wxString col = QuoteSqlIdentifier(column);
    if (HasRow(db, "SELECT 1 FROM " + schema + ".Tiers WHERE Tier = ?", newName))
        Run(db, "DELETE FROM " + schema + ".Tiers WHERE Tier = ?1", oldName, newName);
    else
        Run(db, "UPDATE " + schema + "." + QuoteSqlIdentifier(table) + " SET " + col + " = ?2 WHERE " + col + " = ?1",
            oldName, newName);
    // A third party has one set of remembered defaults: in a merge the
    // surviving name keeps its own, rather than gaining a second set.
    Run(db, "DELETE FROM " + schema + ".MouvementsType WHERE " + col + " = ?1 AND EXISTS (SELECT 1 FROM " + schema +
                ".MouvementsType WHERE " + col + " = ?2)",
        oldName, newName);
    for (const char* rows : {"Mouvements", "MouvementsType", "MouvementsEnAttente"})
        Run(db, "UPDATE " + schema + "." + rows + " SET " + col + " = ?2 WHERE " + col + " = ?1", oldName, newName);
    RenameGroupMembers(db, schema + ".CompositeTiers", "CompositeTier", oldName, newName, false);
    // The shortlist would otherwise offer the old name to entry, which would
    // create that third party again.
    Run(db, "DELETE FROM " + schema + ".MostUsedTiers WHERE Tier = ?1 AND EXISTS (SELECT 1 FROM " + schema +
                ".MostUsedTiers WHERE Tier = ?2)",
        oldName, newName);
    Run(db, "UPDATE " + schema + ".MostUsedTiers SET Tier = ?2 WHERE Tier = ?1", oldName, newName);
}

// The additional info of one third party: the name is passed as the mode.
void SetThirdPartyInfo(wxSQLite3Database* db, const wxString& schema, const wxString& name, const wxString& info)
{
    Run(db, "UPDATE " + schema + ".Tiers SET InfoDivers = ?2 WHERE Tier = ?1", name, info);
}

struct Year
{
    std::unique_ptr<wxSQLite3Database> db;
    bool inTransaction = false;
};

void EndAll(std::vector<Year>& years)
{
    for (Year& year : years)
    {
        if (year.inTransaction)
            RollbackQuietly(year.db.get());
        year.inTransaction = false;
        try
        {
            if (year.db->IsOpen())
                year.db->Close();
        }
        catch (const wxSQLite3Exception&)
        {
        }
    }
}

} // namespace

bool processOtherDataBases(wxSQLite3Database* db, wxString alias, wxString, wxString column,
                           wxString oldName, wxString newName)
{
    const wxString schema = QuoteSqlIdentifier(alias);
    const bool withSubs = MainToMain(oldName, newName);
    try
    {
        for (const char* table : {"Mouvements", "MouvementsType", "MouvementsEnAttente", "MouvementsTitres", "Budget"})
            RenameValues(db, schema + "." + table, column, oldName, newName, withSubs);
        RenameGroupMembers(db, schema + ".CompositeCategories", "CompositeCategorie", oldName, newName, withSubs);
        // An entry that is the old name itself, as older files may hold.
        Run(db, "UPDATE OR IGNORE " + schema + ".CompositeCategories SET CompositeCategorie = ?2 WHERE CompositeCategorie = ?1",
            oldName, newName);
        return true;
    }
    catch (const wxSQLite3Exception&)
    {
        RollbackQuietly(db);
        return false;
    }
}

RenameOutcome RenameInEveryYear(const wxArrayString& files, const wxString& table,
                                const wxString& column, const wxString& oldName,
                                const wxString& newName, const wxString& mode)
{
    const bool category = table == "Categories";
    std::vector<Year> years;
    try
    {
        for (const wxString& file : YearFilesOf(files))
        {
            // Opening a missing file would create it.
            if (!wxFileName::FileExists(file))
                throw wxSQLite3Exception(WXSQLITE_ERROR, "missing year file");
            years.push_back(Year{std::make_unique<wxSQLite3Database>()});
            Year& year = years.back();
            year.db->Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            year.db->SetBusyTimeout(2000);
            year.db->Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
            year.inTransaction = true;
        }
        if (category)
            for (Year& year : years)
                if (HasRow(year.db.get(), "SELECT 1 FROM main.Categories WHERE " + QuoteSqlIdentifier(column) + " = ?",
                           newName))
                {
                    EndAll(years);
                    return RenameOutcome::NameExists;
                }
        for (Year& year : years)
        {
            if (!category && column == "InfoDivers")
            {
                SetThirdPartyInfo(year.db.get(), "main", mode, newName);
                continue;
            }
            if (!category)
            {
                RenameThirdParty(year.db.get(), "main", table, column, oldName, newName);
                continue;
            }
            RenameCategory(year.db.get(), "main", oldName, newName, mode);
            if (!processOtherDataBases(year.db.get(), "main", table, column, oldName, newName))
            {
                year.inTransaction = false;
                throw wxSQLite3Exception(WXSQLITE_ERROR, "rows not renamed");
            }
        }
        for (Year& year : years)
        {
            year.db->Commit();
            year.inTransaction = false;
        }
        EndAll(years);
        return RenameOutcome::Done;
    }
    catch (const wxSQLite3Exception&)
    {
        EndAll(years);
        return RenameOutcome::Failed;
    }
}

bool UpdateAllDataBases(wxSQLite3Database*, wxArrayString* files, wxString table, wxString column,
                        wxString oldName, wxString newName, wxString mode)
{
    files->Sort();
    switch (RenameInEveryYear(*files, table, column, oldName, newName, mode))
    {
    case RenameOutcome::Done:
        return true;
    case RenameOutcome::NameExists:
        wxMessageBox(_("Value already exists. Modification not possible"), _("Message"), wxOK | wxCENTRE);
        return false;
    case RenameOutcome::Failed:
        break;
    }
    wxMessageBox(_("Opération failed. Nothing was changed"), _("Message"), wxOK | wxCENTRE);
    return false;
}
