/*
 * Ranks third parties by how often they occur in one or two year files. Frequency works out the
 * earlier file from the year label in the open file's name, attaches it if it exists, and collects
 * candidates and counts separately before joining them into one ranking. The results are then
 * stored in a fixed order: the table, the month, and last the caller's list, so a database error
 * on the way leaves that list alone.
 */
#include "thirdparties/shortlist.h"

#include "database/attached.h"
#include "database/bound.h"
#include "database/transaction.h"
#include "database/yearfiles.h"

#include <wx/filename.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace
{

// Both limits are inclusive: a count of 3 to 9 reaches the list only, 10 or more the table as
// well. The table's limit must not fall below the list's, since the table is filled from entries
// that already passed the first one.
const int listThreshold = 3;
const int tableThreshold = 10;

// The main file of a connection ("" for a base in memory).
wxString MainFileOf(wxSQLite3Database& db)
{
    // The two arrays run in parallel: files[i] is the file of the database called names[i].
    wxArrayString names, files;
    db.GetDatabaseList(names, files);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == "main")
            return files[i];
    return wxString();
}

// The year label at the end of a file name, and the text before it.
bool SplitLabel(const wxString& path, wxString* head, wxString* label)
{
    // The extension is compared in lower case, so ".DB" is accepted too; either way three
    // characters are cut off.
    if (!path.Lower().EndsWith(".db"))
        return false;
    const wxString stem = path.Left(path.length() - 3);
    const size_t slash = stem.find_last_of('/');
    const size_t nameStart = slash == wxString::npos ? 0 : slash + 1;
    // The long form goes first. In "Tallora2023-2024" the last four characters are a year as well,
    // and trying them first would leave "Tallora2023-" as the head.
    for (size_t length : {9, 4})
    {
        // The label must lie wholly within the file name. For "/2023/24.db" the name starts at 6
        // and the stem has 8 characters, fewer than 6 + 4, so nothing is taken from the folder.
        if (stem.length() < nameStart + length)
            continue;
        const wxString tail = stem.Right(length);
        if (IsYearLabel(tail))
        {
            *head = stem.Left(stem.length() - length);
            *label = tail;
            return true;
        }
    }
    return false;
}

// Gives 0 when the file name carries no label; Frequency takes 0 as unknown.
long FirstYear(const wxString& path)
{
    wxString head, label;
    long year = 0;
    if (SplitLabel(path, &head, &label))
        FirstYearOfLabel(label).ToLong(&year);
    return year;
}

// Detaches the alias whatever way the reading ends.
class Attachment
{
public:
    Attachment(wxSQLite3Database* db, const wxString& file) : db(db)
    {
        // A connection can hold a name only once, so an Alias left from elsewhere has to go before
        // the new file can take it.
        if (HasAlias())
            db->ExecuteUpdate("DETACH DATABASE Alias");
        AttachDatabase(db, file, "Alias");
        attached = true;
    }
    ~Attachment() { Detach(); }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    void Detach()
    {
        if (!attached)
            return;
        // Cleared before the attempt, so the detach is tried once, even if it fails.
        attached = false;
        try
        {
            // An error is swallowed because this also runs from the destructor, possibly while
            // another exception is on its way, and a second one escaping would end the program.
            db->ExecuteUpdate("DETACH DATABASE Alias");
        }
        catch (const wxSQLite3Exception&)
        {
        }
    }

private:
    bool HasAlias()
    {
        wxArrayString names;
        db->GetDatabaseList(names);
        return names.Index("Alias") != wxNOT_FOUND;
    }

    wxSQLite3Database* db;
    bool attached = false;
};

// Adds to what counts already holds, so one call per file gives the sum: 2 rows in one and 2 in
// the other make 4, enough for the list. Debits and credits of any date are counted. The table
// name goes into the SQL as text and must therefore be a fixed name from the code.
void AddCounts(wxSQLite3Database* db, const wxString& table, std::map<wxString, long>& counts)
{
    wxSQLite3ResultSet rows =
        db->ExecuteQuery("SELECT Tier, COUNT(Tier) FROM " + table + " GROUP BY Tier");
    // Null third parties form a group of their own, which is skipped.
    while (rows.NextRow())
        if (!rows.IsNull(0))
            counts[rows.GetAsString(0)] += rows.GetInt64(1).ToLong();
    rows.Finalize();
}

} // namespace

wxString PreviousYearFile(const wxString& path)
{
    wxString head, label;
    if (!SplitLabel(path, &head, &label))
        return wxString();
    const wxString previous = PrecedingYearLabel(label);
    return previous.empty() ? wxString() : head + previous + ".db";
}

void Frequency(wxSQLite3Database* yearDb, wxSQLite3Database* globalDb, wxString exerciseBaseFile,
               wxArrayString* shortlist, long currentMonth, long currentYear)
{
    // Last year is the year before the file the counts come from, which is
    // not the current year's file when an older year is open.
    wxString openFile = MainFileOf(*yearDb);
    // A base in memory has no file name, so the current year's file stands in for it.
    if (openFile.empty())
        openFile = exerciseBaseFile;
    const wxString lastYearFile = PreviousYearFile(openFile);
    const bool withLastYear = !lastYearFile.empty() && wxFileName::FileExists(lastYearFile);

    // An older open year looks back from the same month as many years back.
    long startYear = currentYear - 1;
    const long currentFirst = FirstYear(exerciseBaseFile), openFirst = FirstYear(openFile);
    // With a current year of 2025 and the 2023 file open, startYear goes from 2024 to 2024 - 2 =
    // 2022. If either name has no label, no shift is made.
    if (currentFirst > 0 && openFirst > 0)
        startYear -= currentFirst - openFirst;

    std::vector<wxString> candidates;
    std::map<wxString, long> counts;
    {
        // Declared before the statement and the result set so that it is destroyed after them:
        // SQLite refuses to detach a database that is still being read.
        std::unique_ptr<Attachment> attachment;
        if (withLastYear)
            attachment = std::make_unique<Attachment>(yearDb, lastYearFile);

        wxString sql = "SELECT DISTINCT Tier FROM main.Mouvements WHERE DebitCredit='D'";
        if (withLastYear)
            sql += " UNION SELECT DISTINCT Tier FROM Alias.Mouvements WHERE DebitCredit='D' AND "
                   "DateOperation > ?";
        sql += " ORDER BY Tier";
        wxSQLite3Statement statement = yearDb->PrepareStatement(sql);
        // Dates are compared as text. Day 00 sorts before day 01, so "2024-03-00" lets in the
        // whole of March 2024, its first day included.
        if (withLastYear)
            statement.Bind(1, wxString::Format("%ld-%02ld-00", startYear, currentMonth));
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        while (rows.NextRow())
        {
            // A null third party reads as the empty one.
            const wxString tier = rows.IsNull(0) ? wxString() : rows.GetAsString(0);
            // Sorted, so a null and an empty one come together.
            if (candidates.empty() || candidates.back() != tier)
                candidates.push_back(tier);
        }
        rows.Finalize();
        statement.Finalize();

        // The date and debit conditions above decide who may be listed; the counts themselves take
        // every row that names a third party.
        AddCounts(yearDb, "main.Mouvements", counts);
        if (withLastYear)
            AddCounts(yearDb, "Alias.Mouvements", counts);
    }

    struct Entry
    {
        wxString tier;
        long count;
    };
    std::vector<Entry> ranked;
    for (const wxString& tier : candidates)
    {
        const auto found = counts.find(tier);
        // A candidate that came from null rows has no count unless rows with an empty name exist,
        // so it normally ends at 0 and drops out below.
        const long count = found == counts.end() ? 0 : found->second;
        if (count >= listThreshold)
            ranked.push_back({tier, count});
    }
    // Equal counts keep the order of the names.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Entry& a, const Entry& b) { return a.count > b.count; });

    {
        // Emptying and refilling go in one transaction, so a failed insert brings the previous
        // rows back.
        DbTransaction transaction(yearDb);
        yearDb->ExecuteUpdate("DELETE FROM MostUsedTiers");
        wxSQLite3Statement insert =
            yearDb->PrepareStatement("INSERT INTO MostUsedTiers (Tier, Count) VALUES (?, ?)");
        for (const Entry& entry : ranked)
        {
            // The entries are in falling order, so the first one below the limit ends the loop:
            // with counts 14, 10 and 7, two rows are written.
            if (entry.count < tableThreshold)
                break;
            insert.Bind(1, entry.tier);
            insert.Bind(2, static_cast<wxLongLong>(entry.count));
            insert.ExecuteUpdate();
            insert.Reset();
        }
        insert.Finalize();
        transaction.Commit();
    }

    // The month lives in the other database, outside the transaction above. It is written after
    // the commit, so it is not recorded for a table that failed to be rebuilt.
    wxSQLite3Statement month =
        globalDb->PrepareStatement("UPDATE Versions SET LastShortlistUpdateMonth = ?");
    month.Bind(1, static_cast<int>(currentMonth));
    month.ExecuteUpdate();
    month.Finalize();

    shortlist->Clear();
    for (const Entry& entry : ranked)
        shortlist->Add(entry.tier);
}

void RemoveFromShortlist(wxSQLite3Database& yearDb, const wxString& name, wxArrayString* shortlist)
{
    // The database goes first: if it throws, the list still holds the name.
    ExecuteBoundAlone(yearDb, "DELETE FROM MostUsedTiers WHERE Tier = ?1", {name});
    if (shortlist != nullptr)
    {
        // The comparison is case-sensitive, and a name that is not listed is no error.
        const int at = shortlist->Index(name, true);
        if (at != wxNOT_FOUND)
            shortlist->RemoveAt(at);
    }
}
