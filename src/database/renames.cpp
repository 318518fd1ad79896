#include "database/renames.h"
#include "database/yearwatch.h"

#include "budget/budget_edits.h"
#include "database/bound.h"
#include "database/globaldb.h"
#include "database/linkedrows.h"
#include "database/transaction.h"
#include "database/yearfiles.h"
#include "database/yearupgrade.h"
#include "foundation/dberror.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <functional>
#include <memory>
#include <optional>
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
// separator joins a main category to its sub-categories in the member.
void RenameGroupMembers(wxSQLite3Database* db, const wxString& table, const wxString& column,
                        const wxString& oldName, const wxString& newName, bool withSubs,
                        const wxString& separator = ":")
{
    const wxString col = QuoteSqlIdentifier(column);
    const wxString group = "substr(" + col + ", 1, instr(" + col + ", ':'))";
    const wxString member = "substr(" + col + ", instr(" + col + ", ':') + 1)";
    wxString matches = "(instr(" + col + ", ':') > 0 AND (" + member + " = ?1";
    if (withSubs)
        matches += " OR substr(" + member + ", 1, length(?1) + 1) = ?1 || ?3";
    matches += "))";
    for (const wxString& sql : {"UPDATE OR IGNORE " + table + " SET " + col + " = " + group + " || ?2 || substr(" +
                                    member + ", length(?1) + 1) WHERE " + matches,
                                "DELETE FROM " + table + " WHERE " + matches})
    {
        wxSQLite3Statement statement = db->PrepareStatement(sql);
        statement.Bind(1, oldName);
        if (statement.GetParamCount() >= 2)
            statement.Bind(2, newName);
        if (statement.GetParamCount() >= 3)
            statement.Bind(3, separator);
        statement.ExecuteUpdate();
    }
}

// A category as older files wrote it into a group: its sub-category joined
// by "." ("Transport:Car.Fuel").
wxString OlderMemberForm(wxString path)
{
    path.Replace(":", ".");
    return path;
}

// Members of groups of categories in the older form that name the renamed
// category (or, withSubs, one of its sub-categories) take the new name in
// the form written now, the path. A member that is itself a category (a
// name holding a point) is no older form and is left to the path rename.
void RenameOlderCategoryMembers(wxSQLite3Database* db, const wxString& schema, const wxString& oldName,
                                const wxString& newName, bool withSubs)
{
    const wxString table = schema + ".CompositeCategories";
    const wxString col = "CompositeCategorie";
    const wxString group = "substr(" + col + ", 1, instr(" + col + ", ':'))";
    const wxString member = "substr(" + col + ", instr(" + col + ", ':') + 1)";
    const wxString matches = "(instr(" + col + ", ':') > 0 AND instr(" + member + ", ':') = 0 AND NOT EXISTS "
                             "(SELECT 1 FROM " + schema + ".Categories c WHERE c.Categorie = " + member +
                             ") AND (" + member + " = ?1 OR (?3 AND substr(" + member +
                             ", 1, length(?1) + 1) = ?1 || '.')))";
    for (const wxString& sql :
         {"UPDATE OR IGNORE " + table + " SET " + col + " = " + group + " || ?2 || CASE WHEN " + member +
              " = ?1 THEN '' ELSE ':' || substr(" + member + ", length(?1) + 2) END WHERE " + matches,
          "DELETE FROM " + table + " WHERE " + matches})
    {
        wxSQLite3Statement statement = db->PrepareStatement(sql);
        statement.Bind(1, OlderMemberForm(oldName));
        if (statement.GetParamCount() >= 2)
            statement.Bind(2, newName);
        statement.Bind(3, withSubs ? 1 : 0);
        statement.ExecuteUpdate();
    }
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
    if (HasBoundRow(*db, "SELECT 1 FROM " + schema + ".Tiers WHERE Tier = ?", newName))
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
    // In a merge the surviving name counts the rows of both.
    Run(db, "UPDATE " + schema + ".MostUsedTiers SET Count = COALESCE(Count, 0) + (SELECT COALESCE(SUM(Count), 0) FROM " +
                schema + ".MostUsedTiers WHERE Tier = ?1) WHERE Tier = ?2 AND ?1 <> ?2",
        oldName, newName);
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

// An account's name in one year file: its rows in the account tables, the
// rows booked in it, the other side of its transfers (which names it as its
// third party), its securities rows and the notes by which a move of shares
// names the other account, the cash rows of a securities account (every
// row of its associated account that names it; cashCategories not empty
// says it is one), the
// accounts it is associated with, and the groups that hold it.
void RenameAccount(wxSQLite3Database* db, const wxString& schema, const wxString& oldName, const wxString& newName,
                   const wxString& cashCategories)
{
    if (cashCategories.empty())
    {
        // A current account: the other side of a transfer names it.
        for (const char* table : {"Mouvements", "MouvementsEnAttente"})
            Run(db, "UPDATE " + schema + "." + table + " SET Tier = ?2 WHERE Tier = ?1", oldName, newName);
    }
    else
    {
        // A securities account: its cash rows in its associated account
        // (third parties may bear the same name elsewhere), each of them
        // (trades, dividends, fees) in whichever language it was written.
        for (const char* table : {"Mouvements", "MouvementsEnAttente"})
            Run(db,
                "UPDATE " + schema + "." + table + " SET Tier = ?2 WHERE Tier = ?1 AND Compte IN (SELECT CompteAssocie FROM " +
                    schema + ".ComptesTitres WHERE Compte = ?1) AND " + linked::kNotGroupedSql,
                oldName, newName);
    }
    const struct
    {
        const char* table;
        const char* column;
    } columns[] = {{"TousLesComptes", "Compte"},     {"ComptesCourants", "Compte"},
                   {"ComptesTitres", "Compte"},      {"ComptesTitres", "CompteAssocie"},
                   {"Mouvements", "Compte"},         {"MouvementsEnAttente", "Compte"},
                   {"MouvementsTitres", "Compte"},   {"PresentationReleve", "Compte"},
                   {"Budget", "Compte"},             {"CartesDeCredit", "Compte"}};
    for (const auto& column : columns)
        Run(db, "UPDATE " + schema + "." + column.table + " SET " + column.column + " = ?2 WHERE " + column.column +
                    " = ?1",
            oldName, newName);
    Run(db,
        "UPDATE " + schema + ".MouvementsTitres SET Note = ?2 WHERE Note = ?1 AND Compte <> ?2 "
        "AND Operation IN ('Transfer sent', 'Transfer received')",
        oldName, newName);
    RenameGroupMembers(db, schema + ".CompositeAccounts", "CompositeAccount", oldName, newName, false);
    RenameGroupMembers(db, schema + ".ComptesConsolides", "CompteConsolide", oldName, newName, false);
}

struct Year
{
    std::unique_ptr<wxSQLite3Database> db;
    bool inTransaction = false;
    wxString file;
};

void EndAll(std::vector<Year>& years)
{
    for (Year& year : years)
        EndQuietly(year.db.get(), &year.inTransaction);
}

} // namespace

namespace
{

wxString MainPart(const wxString& category)
{
    return category.BeforeFirst(':');
}

// The budget groups a rename changes: the main category a sub-category
// leaves or joins, or the main category renamed with its sub-categories
// (named as after the rename), each with the accounts that held sub-category
// lines of it before.
std::vector<std::pair<wxString, wxArrayString>> BudgetGroupsBefore(wxSQLite3Database* db, const wxString& alias,
                                                                   const wxString& oldName, const wxString& newName)
{
    std::vector<std::pair<wxString, wxArrayString>> groups;
    if (MainToMain(oldName, newName))
    {
        groups.emplace_back(newName, budget::AccountsWithSubLines(db, oldName, alias));
        return groups;
    }
    if (oldName.Contains(":"))
        groups.emplace_back(MainPart(oldName), budget::AccountsWithSubLines(db, MainPart(oldName), alias));
    if (newName.Contains(":") && MainPart(newName) != MainPart(oldName))
        groups.emplace_back(MainPart(newName), budget::AccountsWithSubLines(db, MainPart(newName), alias));
    return groups;
}

} // namespace

bool processOtherDataBases(wxSQLite3Database* db, wxString alias, wxString, wxString column,
                           wxString oldName, wxString newName)
{
    const wxString schema = QuoteSqlIdentifier(alias);
    const bool withSubs = MainToMain(oldName, newName);
    try
    {
        const auto budgetGroups = BudgetGroupsBefore(db, alias, oldName, newName);
        for (const char* table : {"Mouvements", "MouvementsType", "MouvementsEnAttente", "MouvementsTitres", "Budget"})
            RenameValues(db, schema + "." + table, column, oldName, newName, withSubs);
        // The main lines of the groups the category left or joined are the
        // sums of their sub-category lines again.
        for (const auto& [main, before] : budgetGroups)
        {
            wxArrayString accounts = budget::AccountsWithSubLines(db, main, alias);
            for (const wxString& account : before)
                if (accounts.Index(account, true) == wxNOT_FOUND)
                    accounts.Add(account);
            budget::FollowSubLines(db, main, accounts, alias);
        }
        // Members written as paths, as the groups manager writes them.
        RenameGroupMembers(db, schema + ".CompositeCategories", "CompositeCategorie", oldName, newName, withSubs);
        RenameOlderCategoryMembers(db, schema, oldName, newName, withSubs);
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

const char* const kAccountsRename = "Accounts";

namespace
{

std::function<void(int)> commitObserver;

// The global base of the list: the file named after the program alone.
wxString GlobalFileOf(const wxArrayString& files)
{
    const wxArrayString names = ProgramNames();
    for (const wxString& file : files)
    {
        const wxFileName name(file);
        if (name.GetExt() == "db" && names.Index(name.GetName()) != wxNOT_FOUND && name.FileExists())
            return file;
    }
    return wxString();
}

// The renames begun in every year and not yet committed in all of them.
void CreateJournal(wxSQLite3Database& global)
{
    global.ExecuteUpdate("CREATE TABLE IF NOT EXISTS UnfinishedRenames (RenameTable TEXT, RenameColumn TEXT, "
                         "OldName TEXT, NewName TEXT, Mode TEXT)");
}

struct Rename
{
    wxString table, column, oldName, newName, mode;
};

void StoreFeeCategory(wxSQLite3Database& global, const wxString& preference)
{
    wxSQLite3Statement statement = global.PrepareStatement("UPDATE Preferences SET CategorieCotisation = ?");
    statement.Bind(1, preference);
    statement.ExecuteUpdate();
}

// The association's fee category, kept by name in the preferences, follows
// a rename of itself or of its main category, as its rows do. Gives the
// preference as it was when it changed.
std::optional<wxString> FollowFeeCategory(wxSQLite3Database& global, const wxString& oldName,
                                          const wxString& newName)
{
    if (!global.TableExists("Preferences"))
        return std::nullopt;
    const wxString before = ReadFeeCategoryPreference(global);
    const wxString fee = FeeCategoryOf(before);
    wxString renamed;
    if (fee == oldName)
        renamed = newName;
    else if (MainToMain(oldName, newName) && fee.StartsWith(oldName + ":"))
        renamed = newName + fee.Mid(oldName.length());
    else
        return std::nullopt;
    StoreFeeCategory(global, renamed);
    return before;
}

// A rename that no year took: its record goes, and the preference it
// changed is as it was, in one commit. False when that cannot be written:
// the record then has the next start make the rename.
bool ForgetRename(wxSQLite3Database& global, const wxString& globalFile, long long recorded,
                  const std::optional<wxString>& feeBefore)
{
    try
    {
        if (!global.IsOpen())
            OpenDatabase(global, globalFile, WXSQLITE_OPEN_READWRITE);
        DbTransaction transaction(&global);
        wxSQLite3Statement clear = global.PrepareStatement("DELETE FROM UnfinishedRenames WHERE rowid = ?");
        clear.Bind(1, wxLongLong(recorded));
        clear.ExecuteUpdate();
        clear.Finalize();
        if (feeBefore)
            StoreFeeCategory(global, *feeBefore);
        transaction.Commit();
        return true;
    }
    catch (const wxSQLite3Exception&)
    {
        RollbackQuietly(&global);
        return false;
    }
}

// Applies the rename in every year, each in a transaction of its own held
// until every year took it. Before the first commit the rename is recorded in
// the global base (when given) and cleared after the last, so that a stop in
// between leaves a record for the next start to finish. checkNewName refuses
// a category whose new name exists in a year; a rename being finished skips
// it, since the years already renamed hold the new name.
RenameOutcome ApplyInEveryYear(const wxArrayString& files, const Rename& rename, const wxString& globalFile,
                               bool checkNewName, long long recorded = -1, wxString* failedFile = nullptr)
{
    const bool category = rename.table == "Categories";
    const bool account = rename.table == kAccountsRename;
    std::vector<Year> years;
    wxSQLite3Database global;
    // The file being worked on, named when it fails.
    wxString working;
    int committed = 0;
    // Recorded by this call (not a record being finished), and the fee
    // preference as it was when the record changed it.
    bool recordedHere = false;
    std::optional<wxString> feeBefore;
    try
    {
        for (const wxString& file : YearFilesOf(files))
        {
            working = file;
            // Opening a missing file would create it.
            if (!wxFileName::FileExists(file))
                throw wxSQLite3Exception(WXSQLITE_ERROR, "missing year file");
            years.push_back(Year{std::make_unique<wxSQLite3Database>(), false, file});
            Year& year = years.back();
            OpenDatabase(*year.db, file, WXSQLITE_OPEN_READWRITE);
            year.db->Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
            yearwatch::Begun(year.db.get());
            year.inTransaction = true;
            // A file of a newer version is never written by this one.
            if (YearFileVersion(*year.db) > kYearFileVersion)
                throw wxSQLite3Exception(WXSQLITE_ERROR, "year file of a newer version");
        }
        if (account && checkNewName)
            for (Year& year : years)
                if (HasBoundRow(*year.db, "SELECT 1 FROM main.TousLesComptes WHERE Compte = ?", rename.newName) ||
                    HasBoundRow(*year.db, "SELECT 1 FROM main.ComptesCourants WHERE Compte = ?", rename.newName) ||
                    HasBoundRow(*year.db, "SELECT 1 FROM main.ComptesTitres WHERE Compte = ?", rename.newName))
                {
                    EndAll(years);
                    return RenameOutcome::NameExists;
                }
        if (category && checkNewName)
            for (Year& year : years)
                if (HasBoundRow(*year.db,
                                "SELECT 1 FROM main.Categories WHERE " + QuoteSqlIdentifier(rename.column) + " = ?",
                                rename.newName))
                {
                    EndAll(years);
                    return RenameOutcome::NameExists;
                }
        for (Year& year : years)
        {
            working = year.file;
            if (account)
            {
                RenameAccount(year.db.get(), "main", rename.oldName, rename.newName, rename.mode);
                continue;
            }
            if (!category && rename.column == "InfoDivers")
            {
                SetThirdPartyInfo(year.db.get(), "main", rename.mode, rename.newName);
                continue;
            }
            if (!category)
            {
                RenameThirdParty(year.db.get(), "main", rename.table, rename.column, rename.oldName,
                                 rename.newName);
                continue;
            }
            RenameCategory(year.db.get(), "main", rename.oldName, rename.newName, rename.mode);
            if (!processOtherDataBases(year.db.get(), "main", rename.table, rename.column, rename.oldName,
                                       rename.newName))
            {
                year.inTransaction = false;
                throw wxSQLite3Exception(WXSQLITE_ERROR, "rows not renamed");
            }
        }
        working = globalFile;
        if (!globalFile.empty() && recorded < 0)
        {
            OpenDatabase(global, globalFile, WXSQLITE_OPEN_READWRITE);
            // The record and the preference it changes, in one commit.
            DbTransaction journal(&global);
            CreateJournal(global);
            wxSQLite3Statement record = global.PrepareStatement(
                "INSERT INTO UnfinishedRenames (RenameTable, RenameColumn, OldName, NewName, Mode) "
                "VALUES (?, ?, ?, ?, ?)");
            record.Bind(1, rename.table);
            record.Bind(2, rename.column);
            record.Bind(3, rename.oldName);
            record.Bind(4, rename.newName);
            record.Bind(5, rename.mode);
            record.ExecuteUpdate();
            recorded = global.GetLastRowId().GetValue();
            if (category)
                feeBefore = FollowFeeCategory(global, rename.oldName, rename.newName);
            journal.Commit();
            recordedHere = true;
        }
        for (Year& year : years)
        {
            working = year.file;
            if (commitObserver)
                commitObserver(committed);
            yearwatch::Commit(year.db.get());
            year.inTransaction = false;
            ++committed;
        }
        EndAll(years);
        if (recorded >= 0)
        {
            if (!global.IsOpen())
                OpenDatabase(global, globalFile, WXSQLITE_OPEN_READWRITE);
            wxSQLite3Statement clear = global.PrepareStatement("DELETE FROM UnfinishedRenames WHERE rowid = ?");
            clear.Bind(1, wxLongLong(recorded));
            clear.ExecuteUpdate();
        }
        return RenameOutcome::Done;
    }
    catch (const wxSQLite3Exception&)
    {
        EndAll(years);
        if (failedFile != nullptr)
            *failedFile = working;
        // Years already committed keep the change; the record left in the
        // global base has the others take it at the next start.
        if (committed > 0)
            return RenameOutcome::Deferred;
        // No year took it: neither does the global base, unless its record
        // cannot go, and then the next start makes the rename everywhere.
        if (recordedHere && !ForgetRename(global, globalFile, recorded, feeBefore))
            return RenameOutcome::AtNextStart;
        return RenameOutcome::Failed;
    }
}

} // namespace

RenameOutcome RenameInEveryYear(const wxArrayString& files, const wxString& table,
                                const wxString& column, const wxString& oldName,
                                const wxString& newName, const wxString& mode, wxString* failedFile)
{
    // A name given its own name changes nothing (a merge into itself would
    // delete it).
    if (oldName == newName && column != "InfoDivers")
        return RenameOutcome::Done;
    return ApplyInEveryYear(files, Rename{table, column, oldName, newName, mode}, GlobalFileOf(files), true, -1,
                            failedFile);
}

bool FinishUnfinishedRenames(const wxArrayString& files)
{
    const wxString globalFile = GlobalFileOf(files);
    if (globalFile.empty())
        return true;
    std::vector<std::pair<long long, Rename>> unfinished;
    try
    {
        wxSQLite3Database global;
        OpenDatabase(global, globalFile, WXSQLITE_OPEN_READWRITE);
        if (!global.TableExists("UnfinishedRenames"))
            return true;
        wxSQLite3ResultSet rows = global.ExecuteQuery(
            "SELECT rowid, RenameTable, RenameColumn, OldName, NewName, Mode FROM UnfinishedRenames ORDER BY rowid");
        while (rows.NextRow())
            unfinished.push_back({rows.GetInt64(0).GetValue(),
                                  Rename{rows.GetAsString(1), rows.GetAsString(2), rows.GetAsString(3),
                                         rows.GetAsString(4), rows.GetAsString(5)}});
    }
    catch (const wxSQLite3Exception&)
    {
        return false;
    }
    // In the order they were made: a later rename may build on an earlier one.
    for (const auto& [id, rename] : unfinished)
        if (ApplyInEveryYear(files, rename, globalFile, false, id) != RenameOutcome::Done)
            return false;
    return true;
}

wxArrayString FilesOfFolderOf(const wxString& file)
{
    wxArrayString files;
    if (!file.empty())
        wxDir::GetAllFiles(wxFileName(file).GetPath(), &files, "*.db", wxDIR_FILES);
    files.Sort();
    return files;
}

void SetRenameCommitObserver(std::function<void(int)> observer)
{
    commitObserver = std::move(observer);
}

bool UpdateAllDataBases(wxSQLite3Database*, wxArrayString* files, wxString table, wxString column,
                        wxString oldName, wxString newName, wxString mode)
{
    files->Sort();
    wxString failedFile;
    const auto tell = [](const wxString& text) { wxMessageBox(text, _("Message"), wxOK | wxCENTRE); };
    switch (RenameInEveryYear(*files, table, column, oldName, newName, mode, &failedFile))
    {
    case RenameOutcome::Done:
        return true;
    case RenameOutcome::NameExists:
        tell(_("Value already exists. Modification not possible"));
        return false;
    case RenameOutcome::Deferred:
        tell(wxString::Format(_("The change was made in some years; the file %s could not take it yet. "
                                "It will be finished in the other years at the next start."),
                              failedFile));
        return true;
    case RenameOutcome::AtNextStart:
        tell(wxString::Format(_("The change could not be made now: the file %s could not take it. "
                                "It will be made in every year at the next start."),
                              failedFile));
        return false;
    case RenameOutcome::Failed:
        break;
    }
    wxString text = _("Operation failed. Nothing was changed");
    if (!failedFile.empty())
        text += "\n\n" + wxString::Format(_("The file %s could not be changed."), failedFile);
    tell(text);
    return false;
}
