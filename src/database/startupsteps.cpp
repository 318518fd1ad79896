/*
 * Reads from the year and global databases what a start needs (terms, prototypes, banks,
 * shortlist, first account), brings the ordinal counter up to date and removes database files that
 * were copied to another folder. The purge relies on the text CopyRecordOf builds at the copy:
 * PurgeDatabaseFiles splits it again and compares each entry with the file's present state. The
 * loaders empty the caller's arrays before filling them. No state is held here between calls; it
 * lives in the databases, the files and the arguments.
 */
#include "database/startupsteps.h"

#include "database/currentyear.h"
#include "database/transaction.h"
#include "database/yearfiles.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <climits>
#include <map>
#include <cstdlib>

namespace
{

// realpath follows symbolic links but fails on a folder that does not exist; the path is then only
// made absolute and its dots removed, as text.
wxString Resolved(const wxString& folder)
{
    char buffer[PATH_MAX];
    const wxScopedCharBuffer path = folder.utf8_str();
    if (realpath(path.data(), buffer) != nullptr)
        return wxString::FromUTF8(buffer);
    wxFileName name = wxFileName::DirName(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    wxString text = name.GetPath();
    return text;
}

// MAX over an empty table gives one row holding NULL, so no row and NULL both count as 0.
long long FirstInteger(wxSQLite3Database& db, const wxString& sql)
{
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    long long value = 0;
    if (rows.NextRow() && !rows.IsNull(0))
        value = rows.GetInt64(0).GetValue();
    rows.Finalize();
    return value;
}

bool HasColumn(wxSQLite3Database& db, const wxString& table, const wxString& column)
{
    wxSQLite3Statement info = db.PrepareStatement("SELECT name FROM pragma_table_info(?)");
    info.Bind(1, table);
    wxSQLite3ResultSet rows = info.ExecuteQuery();
    bool found = false;
    while (!found && rows.NextRow())
        found = rows.GetAsString(0) == column;
    rows.Finalize();
    return found;
}

} // namespace

bool SameFolder(const wxString& first, const wxString& second)
{
    if (first.empty() || second.empty())
        return false;
    return Resolved(first) == Resolved(second);
}

namespace
{

// "size:seconds.nanoseconds" of a file; empty when it cannot be read.
wxString FileState(const wxString& path)
{
    struct stat info;
    if (stat(path.fn_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return wxString();
    // The nanoseconds are padded to nine digits, so 5 ns after second 1700000000 reads
    // "1700000000.000000005". Copy and purge compare this text as a whole, so a change of format
    // makes earlier records stop matching.
    return wxString::Format("%lld:%lld.%09ld", static_cast<long long>(info.st_size),
                            static_cast<long long>(info.st_mtim.tv_sec), static_cast<long>(info.st_mtim.tv_nsec));
}

// Gives -1 for a file that cannot be read, which is below every real size.
long long FileSize(const wxString& path)
{
    struct stat info;
    return stat(path.fn_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// The file opens as a database and passes SQLite's quick check.
bool IsSoundDatabase(const wxString& path)
{
    try
    {
        wxSQLite3Database db;
        // Read-only opening keeps SQLite from creating an empty database when the file is missing;
        // the open then throws and the answer is false.
        db.Open(path, wxEmptyString, WXSQLITE_OPEN_READONLY);
        wxSQLite3ResultSet rows = db.ExecuteQuery("PRAGMA quick_check");
        // A passing check gives the single row "ok"; problems come as other text or further rows.
        const bool sound = rows.NextRow() && rows.GetAsString(0) == "ok" && !rows.NextRow();
        rows.Finalize();
        db.Close();
        return sound;
    }
    catch (const wxSQLite3Exception&)
    {
        return false;
    }
}

} // namespace

// Entries read "size:time:name" and are joined by "/", which no file name can contain. The name
// comes last so that a colon inside it survives the split. Files that cannot be read are left out,
// and the purge will therefore keep them.
wxString CopyRecordOf(const wxArrayString& files)
{
    wxString record;
    for (const wxString& file : files)
    {
        const wxString state = FileState(file);
        if (state.empty())
            continue;
        record += (record.empty() ? "" : "/") + state + ":" + wxFileName(file).GetFullName();
    }
    return record;
}

// Removes a file only when it is unchanged since the copy and its counterpart in folderInUse
// exists, is no smaller and passes the database check. The same folder under two names is refused
// first, since each file would otherwise vouch for itself.
PurgeReport PurgeDatabaseFiles(const wxString& purgeFolder, const wxString& folderInUse,
                               const wxString& copyRecord)
{
    PurgeReport report;
    if (purgeFolder.empty() || !wxFileName::DirExists(purgeFolder) ||
        SameFolder(purgeFolder, folderInUse))
        return report;
    wxDir dir(purgeFolder);
    if (!dir.IsOpened())
        return report;
    wxArrayString names;
    wxString name;
    // The names are gathered before anything is removed, so the folder does not change while it is
    // being listed.
    for (bool more = dir.GetFirst(&name, "*.db", wxDIR_FILES); more; more = dir.GetNext(&name))
        names.Add(name);
    names.Sort();

    // name -> "size:time" as recorded at the copy
    std::map<wxString, wxString> recorded;
    // The '\0' turns off wxSplit's escape character, so a backslash in a name stays as it is.
    for (const wxString& entry : wxSplit(copyRecord, '/', '\0'))
    {
        const wxString size = entry.BeforeFirst(':');
        const wxString rest = entry.AfterFirst(':');
        const wxString time = rest.BeforeFirst(':');
        const wxString file = rest.AfterFirst(':');
        if (!file.empty())
            recorded[file] = size + ":" + time;
    }

    const wxString folder = WithTrailingSlash(purgeFolder);
    const wxString inUse = WithTrailingSlash(folderInUse);
    wxArrayString removable;
    for (const wxString& file : names)
    {
        const auto entry = recorded.find(file);
        if (entry == recorded.end() || FileState(folder + file) != entry->second)
        {
            report.kept.Add(file);
            continue;
        }
        // One missing counterpart stops the whole purge, so the removals wait for a second loop,
        // after every name has been looked at.
        if (!wxFileName::FileExists(inUse + file))
            report.copiesMissing = true;
        removable.Add(file);
    }
    report.removed = 0;
    if (report.copiesMissing)
        return report;
    for (const wxString& file : removable)
    {
        // The copy in use may have grown since: 8192 bytes against 4096 passes, 4096 against 8192
        // is reported as short. The size test comes first as it spares reading the database.
        if (FileSize(inUse + file) < FileSize(folder + file))
            report.copyShort.Add(file);
        else if (!IsSoundDatabase(inUse + file))
            report.copyUnsound.Add(file);
        else if (wxRemoveFile(folder + file))
            ++report.removed;
        else
            report.kept.Add(file);
    }
    return report;
}

// Raises the global counter to the highest ordinal of the year's three tables and never lowers it.
// With a highest of 120, a counter of 100 becomes 120 and one of 150 is returned untouched. A
// missing row is inserted, with 0 when the tables are empty.
long long ResyncOrdinalCounter(wxSQLite3Database& yearDb, wxSQLite3Database& globalDb)
{
    // The highest of each table is the end of its key: no row is read.
    const long long highest =
        FirstInteger(yearDb, "SELECT MAX(m) FROM (SELECT MAX(Ordinal) AS m FROM MouvementsEnAttente"
                             " UNION ALL SELECT MAX(Ordinal) FROM Mouvements"
                             " UNION ALL SELECT MAX(Ordinal) FROM MouvementsTitres)");
    wxSQLite3ResultSet rows = globalDb.ExecuteQuery("SELECT COUNT(*), MAX(Ordinal) FROM Ordinals");
    // An aggregate without GROUP BY gives exactly one row, even for an empty table; COUNT then
    // tells no row from a NULL ordinal.
    rows.NextRow();
    const bool hasRow = rows.GetInt(0) > 0;
    const long long counter = rows.IsNull(1) ? 0 : rows.GetInt64(1).GetValue();
    rows.Finalize();
    if (hasRow && counter >= highest)
        return counter;

    DbTransaction transaction(&globalDb);
    const wxString value = wxString::Format("%lld", highest);
    if (hasRow)
        globalDb.ExecuteUpdate("UPDATE Ordinals SET Ordinal='" + value + "'");
    else
        globalDb.ExecuteUpdate("INSERT INTO Ordinals (Ordinal) VALUES ('" + value + "')");
    transaction.Commit();
    return highest;
}

void LoadStoredTerms(wxSQLite3Database& yearDb, const wxString& language, wxArrayString& english,
                     wxArrayString& translated)
{
    english.Clear();
    translated.Clear();
    // A column name cannot be bound as a parameter, so the language is used only once the table is
    // known to have that column; otherwise both arrays receive the "en" terms. Entries of the same
    // index belong together.
    const wxString column =
        !language.empty() && HasColumn(yearDb, "DBTerms", language) ? language : wxString("en");
    const wxString quoted = QuoteSqlIdentifier(column);
    wxSQLite3ResultSet rows =
        yearDb.ExecuteQuery("SELECT en," + quoted + " FROM DBTerms ORDER BY " + quoted);
    while (rows.NextRow())
    {
        english.Add(rows.GetAsString(0));
        translated.Add(rows.GetAsString(1));
    }
    rows.Finalize();
}

bool AccountRankedFirst(wxSQLite3Database& yearDb, wxString* account, wxString* type)
{
    // rowid settles equal ranks, so the same account comes first each time. Without any account
    // both texts are emptied.
    wxSQLite3ResultSet rows =
        yearDb.ExecuteQuery("SELECT Type,Compte FROM TousLesComptes ORDER BY Rank, rowid LIMIT 1");
    const bool found = rows.NextRow();
    *type = found ? rows.GetAsString(0) : wxString();
    *account = found ? rows.GetAsString(1) : wxString();
    rows.Finalize();
    return found;
}

void LoadPrototypes(wxSQLite3Database& yearDb, wxArrayString& tiers, wxArrayString& instruments,
                    wxArrayString& categories, wxArrayString& banks)
{
    tiers.Clear();
    instruments.Clear();
    categories.Clear();
    banks.Clear();
    wxSQLite3ResultSet rows = yearDb.ExecuteQuery("SELECT * FROM MouvementsType ORDER BY Tier");
    while (rows.NextRow())
    {
        // A row with an empty first column is skipped whole, which keeps the four arrays the same
        // length and their indexes matching.
        if (rows.GetAsString(0).empty())
            continue;
        tiers.Add(rows.GetAsString("Tier"));
        instruments.Add(rows.GetAsString("Instrument"));
        categories.Add(rows.GetAsString("Categorie"));
        banks.Add(rows.GetAsString("Banque"));
    }
    rows.Finalize();
}

void LoadBanks(wxSQLite3Database& yearDb, wxArrayString& banks)
{
    banks.Clear();
    wxSQLite3ResultSet rows = yearDb.ExecuteQuery("SELECT * FROM Banks ORDER BY Name ASC");
    while (rows.NextRow())
        if (!rows.GetAsString(0).empty())
            banks.Add(rows.GetAsString(0));
    rows.Finalize();
}

// An empty table wins over the other tests. With recorded month 3, current month 4 and 10 of 50
// third parties in memory the list is rebuilt; with 50 of 50 it is just reloaded.
ShortlistAction ChooseShortlistAction(bool tableEmpty, long recordedMonth, long currentMonth,
                                      size_t inMemory, size_t tierCount)
{
    if (tableEmpty)
        return ShortlistAction::Rebuild;
    if (recordedMonth != currentMonth && inMemory < tierCount)
        return ShortlistAction::RebuildAndTell;
    return ShortlistAction::Reload;
}

long ReadShortlistMonth(wxSQLite3Database& globalDb)
{
    return static_cast<long>(
        FirstInteger(globalDb, "SELECT LastShortlistUpdateMonth FROM Versions"));
}

wxArrayString ReadMostUsedTiers(wxSQLite3Database& yearDb)
{
    wxArrayString names;
    wxSQLite3ResultSet rows = yearDb.ExecuteQuery("SELECT * FROM MostUsedTiers");
    while (rows.NextRow())
        names.Add(rows.GetAsString("Tier"));
    rows.Finalize();
    return names;
}

// One negative measure is enough for the fixed margins. Otherwise heights 20, 24, 16 and 4 add up
// to 80, the scroll bar counting twice, and give 120; multiplying before halving loses at most
// half a pixel.
ListMargins ListMarginsOf(int captionHeight, int menuBarHeight, int scrollBarHeight,
                          int frameBorderHeight)
{
    if (captionHeight < 0 || menuBarHeight < 0 || scrollBarHeight < 0 || frameBorderHeight < 0)
        return {16, 80};
    return {42, ((captionHeight + menuBarHeight + 2 * scrollBarHeight + frameBorderHeight) * 3) / 2};
}
