#include "database/carried.h"

#include "database/attached.h"
#include "database/natures.h"
#include "database/renames.h"
#include "database/transaction.h"
#include "database/yearfiles.h"
#include "database/yearline.h"
#include "database/yearupgrade.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/durablefile.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <map>
#include <memory>

namespace carried
{

using yearline::DaysOfYearFile;
using yearline::YearDays;

const char* const kFollowRecord = "CarriedBalancesToFollow";

namespace
{

bool Exists(const wxString& file)
{
    return !file.empty() && wxFileName::FileExists(file);
}

struct Movement
{
    wxString date;
    wxLongLong ordinal;
    long long cents = 0;
    bool debit = false;
    bool valuation = false;
};

// The account's rows dated within days in a year file (both tables, no
// composite element).
void ReadMovements(wxSQLite3Database& db, const wxString& account, const YearDays& days, std::vector<Movement>* into)
{
    for (const bool booked : {true, false})
    {
        wxSQLite3Statement select = db.PrepareStatement(
            "SELECT DateOperation, Ordinal, Montant, DebitCredit, Instrument FROM " + (booked ? wxString("main.Mouvements") : wxString("main.MouvementsEnAttente")) +
            " WHERE Compte = ?1 AND DateOperation BETWEEN ?2 AND ?3 AND " + nature::kNotElementSql);
        select.Bind(1, account);
        select.Bind(2, days.first);
        select.Bind(3, days.last);
        wxSQLite3ResultSet rows = select.ExecuteQuery();
        while (rows.NextRow())
        {
            const wxString instrument = rows.GetAsString(4);
            into->push_back({rows.GetAsString(0), rows.GetInt64(1), rows.GetInt64(2).GetValue(),
                             rows.GetAsString(3) == "D",
                             instrument == "Update value" || instrument == "Year-end value"});
        }
    }
}

long long Closing(long long opening, std::vector<Movement> rows)
{
    std::sort(rows.begin(), rows.end(), [](const Movement& a, const Movement& b) {
        return a.date != b.date ? a.date < b.date : a.ordinal < b.ordinal;
    });
    // A valuation counts its difference with the last value (the opening
    // balance first) as a credit or a debit; other rows their amount.
    long long credits = 0, debits = 0, lastValue = opening;
    for (const Movement& row : rows)
    {
        if (row.valuation)
        {
            if (row.cents > lastValue)
                credits += row.cents - lastValue;
            else
                debits += lastValue - row.cents;
            lastValue = row.cents;
        }
        else if (row.debit)
            debits += row.cents;
        else
            credits += row.cents;
    }
    return opening + credits - debits;
}

long long OpeningBalance(wxSQLite3Database& db, const wxString& account, bool* held = nullptr)
{
    wxSQLite3Statement select = db.PrepareStatement("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = ?");
    select.Bind(1, account);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    const bool found = row.NextRow();
    if (held != nullptr)
        *held = found;
    return found && !row.IsNull(0) ? row.GetInt64(0).GetValue() : 0;
}

// The year files that hold rows of a year: its own and those beside it,
// each opened once (read-only), the one open in `open` reused.
class Neighbours
{
public:
    Neighbours(const wxString& yearFile, wxSQLite3Database* open)
    {
        for (const wxString& file : {PrecedingYearFile(yearFile), yearFile, FollowingYearFile(yearFile)})
        {
            if (!Exists(file))
                continue;
            if (open != nullptr && open->IsOpen() && wxFileName(open->GetDatabaseFilename("main")).SameAs(file))
            {
                bases.push_back(open);
                continue;
            }
            owned.push_back(std::make_unique<wxSQLite3Database>());
            OpenDatabase(*owned.back(), file, WXSQLITE_OPEN_READONLY);
            bases.push_back(owned.back().get());
        }
    }
    long long Closing(wxSQLite3Database& year, const wxString& account, const YearDays& days)
    {
        std::vector<Movement> rows;
        for (wxSQLite3Database* base : bases)
            ReadMovements(*base, account, days, &rows);
        return carried::Closing(OpeningBalance(year, account), rows);
    }

private:
    std::vector<std::unique_ptr<wxSQLite3Database>> owned;
    std::vector<wxSQLite3Database*> bases;
};

} // namespace

long long ClosingBalance(const wxString& yearFile, const wxString& account)
{
    wxSQLite3Database year;
    OpenDatabase(year, yearFile, WXSQLITE_OPEN_READONLY);
    Neighbours files(yearFile, &year);
    return files.Closing(year, account, DaysOfYearFile(yearFile, &year));
}

namespace
{

std::vector<std::pair<wxString, long long>> CarryInto(wxSQLite3Database& year, bool all)
{
    std::vector<std::pair<wxString, long long>> set;
    const wxString file = year.GetDatabaseFilename("main");
    const wxString precedingFile = PrecedingYearFile(file);
    if (!Exists(precedingFile))
        return set;
    wxSQLite3Database preceding;
    OpenDatabase(preceding, precedingFile, WXSQLITE_OPEN_READONLY);
    std::vector<std::pair<wxString, bool>> accounts; // carried already
    {
        wxSQLite3ResultSet rows = year.ExecuteQuery(
            wxString("SELECT t.Compte, IFNULL(c.SoldeReel, '') = 'C' FROM TousLesComptes t LEFT JOIN ComptesCourants c "
                     "ON c.Compte = t.Compte WHERE (t.Type IS NULL OR t.Type NOT IN ('Stocks','Consolidation'))") +
            (all ? "" : " AND c.SoldeReel = 'C'"));
        while (rows.NextRow())
            accounts.emplace_back(rows.GetAsString(0), rows.GetInt(1) != 0);
    }
    Neighbours files(precedingFile, &preceding);
    const YearDays days = DaysOfYearFile(precedingFile, &preceding);
    for (const auto& [account, isCarried] : accounts)
    {
        // One the year before no longer holds (deleted there) takes what
        // that year's rows give it from 0; a typed one stays as typed.
        bool held = false;
        OpeningBalance(preceding, account, &held);
        if (held || isCarried)
            set.emplace_back(account, files.Closing(preceding, account, days));
    }
    const yearwatch::Carrying carrying(year);
    wxSQLite3Statement update = year.PrepareStatement(
        "UPDATE ComptesCourants SET SoldeInitial = ?1, SoldeReel = 'C' WHERE Compte = ?2 AND (SoldeReel IS NOT 'C' "
        "OR SoldeInitial IS NOT ?1)");
    for (const auto& [account, balance] : set)
    {
        update.Reset();
        update.Bind(1, wxLongLong(balance));
        update.Bind(2, account);
        update.ExecuteUpdate();
    }
    return set;
}

} // namespace

std::vector<std::pair<wxString, long long>> CarryIntoYear(wxSQLite3Database& yearDb, bool all)
{
    if (!yearDb.GetAutoCommit())
        return CarryInto(yearDb, all);
    DbTransaction transaction(&yearDb);
    const auto set = CarryInto(yearDb, all);
    transaction.Commit();
    return set;
}


namespace
{

wxArrayString& Unfollowed()
{
    static wxArrayString files;
    return files;
}

// Tells the user once a run that a later year's balance stays as it was.
void NoteUnfollowed(const wxString& file)
{
    if (Unfollowed().Index(file) != wxNOT_FOUND)
        return;
    Unfollowed().Add(file);
    if (wxTheApp == nullptr)
        return;
    wxTheApp->CallAfter([file] {
        wxMessageBox(wxString::Format(_("The file %s was made by a newer version of the program: the opening "
                                        "balances it carries from the year before could not follow this change."),
                                      file),
                     _("Message"), wxOK | wxCENTRE);
    });
}

wxArrayString& Deferred()
{
    static wxArrayString files;
    return files;
}

// Tells the user which years' opening balances could not follow a change
// now: the record kept in the file makes the next start finish them.
void NoteDeferred(const wxArrayString& files)
{
    if (files.IsEmpty())
        return;
    wxArrayString labels;
    for (const wxString& file : files)
    {
        if (Deferred().Index(file) == wxNOT_FOUND)
            Deferred().Add(file);
        labels.Add(YearLabelOfFile(file));
    }
    labels.Sort();
    if (wxTheApp == nullptr)
        return;
    wxTheApp->CallAfter([years = wxJoin(labels, ',', '\0')] {
        wxString list = years;
        list.Replace(",", ", ");
        wxMessageBox(wxString::Format(_("The opening balances carried into %s could not follow the last change: the "
                                        "next start of the program will set them."),
                                      list),
                     _("Message"), wxOK | wxCENTRE);
    });
}

// The year files of fromFile's folder from its year on.
wxArrayString YearFilesFrom(const wxString& fromFile)
{
    wxArrayString later;
    const wxString fromYear = FirstYearOfLabel(YearLabelOfFile(fromFile));
    for (const wxString& file : YearFilesOf(FilesOfFolderOf(fromFile)))
        if (FirstYearOfLabel(YearLabelOfFile(file)) >= fromYear)
            later.Add(file);
    return later;
}

bool NewerVersion(wxSQLite3Database& db, const wxString& schema = "main")
{
    wxSQLite3ResultSet rows = db.ExecuteQuery("PRAGMA " + QuoteSqlIdentifier(schema) + ".user_version");
    return rows.NextRow() && rows.GetInt(0) > kYearFileVersion;
}

} // namespace

void FollowCarriedBalances(const wxString& fromFile)
{
    if (YearLabelOfFile(fromFile).empty())
        return;
    for (const wxString& file : YearFilesFrom(fromFile))
    {
        // Worked out afresh here: the connection does not follow its own
        // changes again.
        wxSQLite3Database year;
        OpenDatabaseUnwatched(year, file, WXSQLITE_OPEN_READWRITE);
        if (NewerVersion(year))
        {
            NoteUnfollowed(file);
            continue;
        }
        CarryIntoYear(year, false);
    }
}

wxArrayString UnfollowedFiles()
{
    return Unfollowed();
}

namespace
{

// The earliest year file from which a record asks every year to be carried
// again (empty when there is no record).
wxString RecordedFollow(wxSQLite3Database& db)
{
    if (!db.TableExists(kFollowRecord))
        return wxString();
    const std::vector<wxString> columns = TableColumns(&db, "main", kFollowRecord);
    const bool settings = std::find(columns.begin(), columns.end(), "YearFile") != columns.end();
    wxSQLite3ResultSet rows = db.ExecuteQuery(wxString("SELECT ") +
                                              (settings ? "IFNULL(FromFile, YearFile)" : "FromFile") + " AS f FROM " +
                                              kFollowRecord + " WHERE f IS NOT NULL ORDER BY f LIMIT 1");
    return rows.NextRow() ? rows.GetAsString(0) : wxString();
}

void ClearFollow(wxSQLite3Database& db)
{
    if (db.TableExists(kFollowRecord))
        db.ExecuteUpdate(wxString("DROP TABLE ") + kFollowRecord);
}

// A record that the next start finishes: every year from file's on carried
// again (fromFile), or one account's balance to set in file.
void Record(wxSQLite3Database& db, const wxString& fromFile, const Follow::Setting* setting = nullptr)
{
    db.ExecuteUpdate(wxString("CREATE TABLE IF NOT EXISTS ") + kFollowRecord +
                     " (FromFile TEXT, YearFile TEXT, Compte TEXT, SoldeInitial INTEGER)");
    // A record of an older version names the year only.
    const std::vector<wxString> columns = TableColumns(&db, "main", kFollowRecord);
    if (std::find(columns.begin(), columns.end(), "YearFile") == columns.end())
        for (const char* column : {"YearFile TEXT", "Compte TEXT", "SoldeInitial INTEGER"})
            db.ExecuteUpdate(wxString("ALTER TABLE ") + kFollowRecord + " ADD COLUMN " + column);
    wxSQLite3Statement insert = db.PrepareStatement(wxString("INSERT INTO ") + kFollowRecord +
                                                    " (FromFile, YearFile, Compte, SoldeInitial) VALUES (?, ?, ?, ?)");
    if (setting == nullptr)
    {
        insert.Bind(1, wxFileName(fromFile).GetFullName());
        insert.BindNull(2);
        insert.BindNull(3);
        insert.BindNull(4);
    }
    else
    {
        insert.BindNull(1);
        insert.Bind(2, wxFileName(setting->file).GetFullName());
        insert.Bind(3, setting->account);
        insert.Bind(4, wxLongLong(setting->balance));
    }
    insert.ExecuteUpdate();
}

// The year files a follow reads and writes, by their first calendar year:
// those on the writing connection (main and attached) are read and written
// there, with the write's own changes; the others on connections of their
// own, which carry nothing further themselves.
class FollowFiles
{
public:
    struct File
    {
        wxString path;
        bool exists = false;
        bool newer = false;
        wxString schema; // on the writing connection, else empty
        std::unique_ptr<wxSQLite3Database> own;
        YearDays days;
    };

    explicit FollowFiles(wxSQLite3Database& db) : db(db)
    {
        mainPath = db.GetDatabaseFilename("main");
        FirstYearOfLabel(YearLabelOfFile(mainPath)).ToLong(&mainYear);
        DaysOfYearFile(mainPath, &db).first.Mid(5, 2).ToLong(&month);
        wxSQLite3ResultSet list = db.ExecuteQuery("PRAGMA database_list");
        while (list.NextRow())
            if (list.GetAsString(1) != "temp" && !list.GetAsString(2).empty())
                onConnection.emplace_back(list.GetAsString(1), list.GetAsString(2));
    }

    File& Of(long year)
    {
        const auto found = files.find(year);
        if (found != files.end())
            return found->second;
        File& file = files[year];
        file.path = mainPath;
        for (long y = mainYear; y < year && !file.path.empty(); ++y)
            file.path = FollowingYearFile(file.path);
        for (long y = mainYear; y > year && !file.path.empty(); --y)
            file.path = PrecedingYearFile(file.path);
        file.days.first = wxString::Format("%04ld-%02ld-01", year, month);
        const wxDateTime next = IsoToDateTime(wxString::Format("%04ld-%02ld-01", year + 1, month));
        file.days.last = next.Subtract(wxDateSpan::Day()).FormatISODate();
        file.exists = Exists(file.path);
        if (!file.exists)
            return file;
        for (const auto& [schema, path] : onConnection)
            if (wxFileName(path).SameAs(file.path))
                file.schema = schema;
        if (file.schema.empty())
        {
            file.own = std::make_unique<wxSQLite3Database>();
            OpenDatabaseUnwatched(*file.own, file.path, WXSQLITE_OPEN_READWRITE);
        }
        file.newer = NewerVersion(Db(file), Schema(file));
        return file;
    }

    wxSQLite3Database& Db(File& file) { return file.own ? *file.own : db; }
    static wxString Schema(const File& file) { return file.own ? wxString("main") : file.schema; }
    static wxString Table(const File& file, const char* table)
    {
        return QuoteSqlIdentifier(Schema(file)) + "." + table;
    }

    // The account's opening balance there and how it is set ('C' carried),
    // a balance this follow means to set counted; false when the file does
    // not hold the account.
    bool Account(File& file, const wxString& account, long long* opening, wxString* how)
    {
        wxSQLite3Statement select = Db(file).PrepareStatement("SELECT SoldeInitial, SoldeReel FROM " +
                                                               Table(file, "ComptesCourants") + " WHERE Compte = ?");
        select.Bind(1, account);
        wxSQLite3ResultSet row = select.ExecuteQuery();
        if (!row.NextRow())
            return false;
        *opening = row.IsNull(0) ? 0 : row.GetInt64(0).GetValue();
        *how = row.GetAsString(1);
        const auto set = planned.find({file.path, account});
        if (set != planned.end())
            *opening = set->second;
        return true;
    }

    // Whether a valuation row of the account is dated in the year, in any
    // file that may hold rows of it.
    bool HasValuation(const wxString& account, long year)
    {
        const YearDays days = Of(year).days;
        for (const long y : {year - 1, year, year + 1})
        {
            File& file = Of(y);
            if (!file.exists)
                continue;
            for (const char* table : {"Mouvements", "MouvementsEnAttente"})
            {
                wxSQLite3Statement select = Db(file).PrepareStatement(
                    "SELECT 1 FROM " + Table(file, table) + " WHERE Compte = ?1 AND DateOperation BETWEEN ?2 AND ?3 "
                    "AND Instrument IN ('Update value', 'Year-end value') LIMIT 1");
                select.Bind(1, account);
                select.Bind(2, days.first);
                select.Bind(3, days.last);
                if (select.ExecuteQuery().NextRow())
                    return true;
            }
        }
        return false;
    }

    // The account's closing balance of the year from its rows: the last
    // valuation (else the opening balance) plus every other row of the year,
    // whatever their order.
    long long Closing(const wxString& account, long year, long long opening)
    {
        const YearDays days = Of(year).days;
        long long sum = 0;
        wxString lastDate;
        long long lastOrdinal = -1, lastValue = opening;
        for (const long y : {year - 1, year, year + 1})
        {
            File& file = Of(y);
            if (!file.exists)
                continue;
            for (const char* table : {"Mouvements", "MouvementsEnAttente"})
            {
                wxSQLite3Statement value = Db(file).PrepareStatement(
                    "SELECT DateOperation, Ordinal, Montant FROM " + Table(file, table) +
                    " WHERE Compte = ?1 AND DateOperation BETWEEN ?2 AND ?3 AND Instrument IN ('Update value', "
                    "'Year-end value') ORDER BY DateOperation DESC, Ordinal DESC LIMIT 1");
                wxSQLite3Statement rows = Db(file).PrepareStatement(
                    "SELECT IFNULL(SUM(CASE WHEN DebitCredit = 'D' THEN -CAST(Montant AS INTEGER) ELSE "
                    "CAST(Montant AS INTEGER) END), 0) FROM " + Table(file, table) +
                    " WHERE Compte = ?1 AND DateOperation BETWEEN ?2 AND ?3 AND " + nature::kNotElementSql +
                    " AND IFNULL(Instrument, '') NOT IN ('Update value', 'Year-end value')");
                for (wxSQLite3Statement* statement : {&value, &rows})
                {
                    statement->Bind(1, account);
                    statement->Bind(2, days.first);
                    statement->Bind(3, days.last);
                }
                wxSQLite3ResultSet found = value.ExecuteQuery();
                if (found.NextRow())
                {
                    const wxString date = found.GetAsString(0);
                    const long long ordinal = found.GetInt64(1).GetValue();
                    if (date > lastDate || (date == lastDate && ordinal > lastOrdinal))
                    {
                        lastDate = date;
                        lastOrdinal = ordinal;
                        lastValue = found.GetInt64(2).GetValue();
                    }
                }
                wxSQLite3ResultSet total = rows.ExecuteQuery();
                if (total.NextRow())
                    sum += total.GetInt64(0).GetValue();
            }
        }
        return lastValue + sum;
    }

    // Sets a carried balance: on the writing connection now, else after the
    // commit (recorded for a stop in between).
    void Set(File& file, const wxString& account, long long balance, Follow& follow)
    {
        if (!file.own)
        {
            wxSQLite3Statement update = db.PrepareStatement("UPDATE " + Table(file, "ComptesCourants") +
                                                            " SET SoldeInitial = ?1 WHERE Compte = ?2 AND SoldeReel "
                                                            "= 'C'");
            update.Bind(1, wxLongLong(balance));
            update.Bind(2, account);
            update.ExecuteUpdate();
            return;
        }
        planned[{file.path, account}] = balance;
        follow.settings.push_back({file.path, account, balance});
        Record(db, wxString(), &follow.settings.back());
    }

    // The other files' balances, set after the commit. Throws at the first
    // file that cannot take them, with it and those after it in *failed.
    void Apply(const Follow& follow, wxArrayString* failed)
    {
        std::map<wxString, std::vector<const Follow::Setting*>> byFile;
        for (const Follow::Setting& setting : follow.settings)
            byFile[setting.file].push_back(&setting);
        wxArrayString waiting;
        for (const auto& [path, settings] : byFile)
            waiting.Add(path);
        try
        {
            for (const auto& [path, settings] : byFile)
            {
                wxSQLite3Database* own = nullptr;
                for (auto& [year, file] : files)
                    if (file.path == path && file.own)
                        own = file.own.get();
                if (own != nullptr)
                {
                    // Each file's commit is whole at any stop; that it lasts is
                    // made sure once for the folder below, before the record goes.
                    own->ExecuteUpdate("PRAGMA synchronous = FULL");
                    DbTransaction transaction(own);
                    wxSQLite3Statement update = own->PrepareStatement(
                        "UPDATE ComptesCourants SET SoldeInitial = ?1 WHERE Compte = ?2 AND SoldeReel = 'C'");
                    for (const Follow::Setting* setting : settings)
                    {
                        update.Reset();
                        update.Bind(1, wxLongLong(setting->balance));
                        update.Bind(2, setting->account);
                        update.ExecuteUpdate();
                    }
                    update.Finalize();
                    transaction.Commit();
                }
                waiting.Remove(path);
            }
            if (!byFile.empty() && !SyncFolder(wxFileName(byFile.begin()->first).GetPath()))
            {
                // Set, but not sure to last: the next start sets them again.
                for (const auto& [path, settings] : byFile)
                    waiting.Add(path);
                throw wxSQLite3Exception(WXSQLITE_ERROR, "folder not synced");
            }
        }
        catch (const wxSQLite3Exception&)
        {
            *failed = waiting;
            throw;
        }
    }

private:
    wxSQLite3Database& db;
    wxString mainPath;
    long mainYear = 0, month = 1;
    std::vector<std::pair<wxString, wxString>> onConnection; // schema, file
    std::map<long, File> files;
    std::map<std::pair<wxString, wxString>, long long> planned; // (file, account)
};

// One account's chain, from the first year it changed in.
void FollowAccount(FollowFiles& files, const wxString& account, const std::map<long, yearwatch::Change>& years,
                   Follow& follow)
{
    const long lastChanged = years.rbegin()->first;
    long long carried = 0; // what this follow changed in the year's opening balance
    for (long year = years.begin()->first;; ++year)
    {
        const auto found = years.find(year);
        const yearwatch::Change change = found == years.end() ? yearwatch::Change() : found->second;
        const long long opening = carried;
        carried = 0;
        if (opening == 0 && change.Empty())
        {
            if (year >= lastChanged)
                return;
            continue;
        }
        FollowFiles::File& self = files.Of(year);
        FollowFiles::File& next = files.Of(year + 1);
        long long nextOpening = 0, ownOpening = 0;
        wxString nextHow, ownHow;
        if (!self.exists || !next.exists || !files.Account(next, account, &nextOpening, &nextHow) || nextHow != "C")
        {
            if (year >= lastChanged)
                return;
            continue;
        }
        // A year whose file no longer holds the account (deleted there)
        // closes at what its rows give from 0: its deletion took the opening
        // balance away, and the next year follows that too.
        files.Account(self, account, &ownOpening, &ownHow);
        long long closing = 0;
        if (change.valuation)
            closing = files.Closing(account, year, ownOpening);
        // A new opening balance moves the closing one unless a valuation row
        // of the year decides it; the other rows move it in any case.
        else if ((opening != 0 || change.opening != 0) && files.HasValuation(account, year))
            closing = nextOpening + change.rows;
        else
            closing = nextOpening + opening + change.opening + change.rows;
        if (closing == nextOpening)
        {
            if (year >= lastChanged)
                return;
            continue;
        }
        if (next.newer)
        {
            NoteUnfollowed(next.path);
            if (year >= lastChanged)
                return;
            continue;
        }
        files.Set(next, account, closing, follow);
        carried = closing - nextOpening;
    }
}

} // namespace

Follow FollowChanges(wxSQLite3Database& db, const yearwatch::Changes& changes)
{
    Follow follow;
    const wxString mainFile = db.GetDatabaseFilename("main");
    if (YearLabelOfFile(mainFile).empty() || changes.empty())
        return follow;
    long earliest = changes.begin()->second.begin()->first;
    for (const auto& [account, years] : changes)
        earliest = std::min(earliest, years.begin()->first);
    auto files = std::make_shared<FollowFiles>(db);
    follow.files = files;
    // A record left by a follow that failed: the years are carried again
    // from the rows, this write's included, rather than from balances that
    // may not have followed yet.
    const bool pending = db.TableExists(kFollowRecord);
    if (!pending)
    {
        db.ExecuteUpdate("SAVEPOINT follow");
        try
        {
            for (const auto& [account, years] : changes)
                FollowAccount(*files, account, years, follow);
            db.ExecuteUpdate("RELEASE follow");
            return follow;
        }
        catch (const wxSQLite3Exception&)
        {
            // A year that cannot be read now (another program holds it):
            // the whole chain is carried again from the rows after the
            // commit, or by the next start.
            db.ExecuteUpdate("ROLLBACK TO follow");
            db.ExecuteUpdate("RELEASE follow");
            follow.settings.clear();
        }
    }
    FollowFiles::File& first = files->Of(earliest + 1);
    follow.fromFile = first.path.empty() ? mainFile : first.path;
    Record(db, follow.fromFile);
    return follow;
}

wxArrayString FinishFollow(wxSQLite3Database& db, const Follow& follow)
{
    wxArrayString failed;
    if (follow.settings.empty() && follow.fromFile.empty())
        return failed;
    try
    {
        if (!follow.settings.empty())
            static_cast<FollowFiles*>(follow.files.get())->Apply(follow, &failed);
        const wxString from = RecordedFollow(db);
        if (!from.empty() && !follow.fromFile.empty())
        {
            const wxString fromFile = wxFileName(db.GetDatabaseFilename("main")).GetPathWithSep() + from;
            failed = YearFilesFrom(fromFile);
            FollowCarriedBalances(fromFile);
            failed.Clear();
        }
    }
    catch (const wxSQLite3Exception&)
    {
        // The record stays: the next start carries the balances again.
        NoteDeferred(failed);
        return failed;
    }
    // A record that a stop brings back costs the next start a follow worked
    // out afresh, nothing more: its removal need not last, nor succeed.
    try
    {
        db.ExecuteUpdate("PRAGMA synchronous = FULL");
        ClearFollow(db);
    }
    catch (const wxSQLite3Exception&)
    {
    }
    try
    {
        db.ExecuteUpdate("PRAGMA synchronous = EXTRA");
    }
    catch (const wxSQLite3Exception&)
    {
    }
    return failed;
}

void FinishCarriedBalances(const wxArrayString& yearFiles)
{
    wxArrayString failed;
    for (const wxString& file : YearFilesOf(yearFiles))
    {
        wxString from;
        try
        {
            wxSQLite3Database db;
            OpenDatabaseUnwatched(db, file, WXSQLITE_OPEN_READWRITE);
            if (NewerVersion(db))
                continue;
            from = RecordedFollow(db);
            if (from.empty())
                continue;
            from = wxFileName(file).GetPathWithSep() + from;
            // Carried again from the rows: what a stop left half set is
            // worked out afresh.
            FollowCarriedBalances(from);
            from.clear();
            ClearFollow(db);
        }
        catch (const wxSQLite3Exception&)
        {
            // Left as it is: the next start tries again.
            for (const wxString& waiting : from.empty() ? wxArrayString() : YearFilesFrom(from))
                if (failed.Index(waiting) == wxNOT_FOUND)
                    failed.Add(waiting);
        }
    }
    NoteDeferred(failed);
}

wxArrayString DeferredFiles()
{
    return Deferred();
}

} // namespace carried
