/*
 * Turns the securities rows of the year files into the count and average price of each share.
 * ReadMovements gathers the rows by share name, ReadYearFile does so for a file on its own
 * connection, PositionOf walks them in order and WritePosition stores the outcome in Titres.
 * RecountShare does this for one share on the caller's connection, UpdateSharesPositions for the
 * whole list, and PampPortefeuille hands the figures back without writing. The account counts need
 * no average and take a shorter way, a sum in SQL. Nothing is kept between calls.
 */
#include "securities/share_positions.h"

#include "database/globaldb.h"
#include "database/transaction.h"
#include "database/yearfiles.h"
#include "foundation/dberror.h"
#include "securities/pamp.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace
{

// A year file opened for reading and writing, never created.
struct YearFile
{
    explicit YearFile(const wxString& path)
    {
        OpenDatabase(db, path, WXSQLITE_OPEN_READWRITE);
    }
    // Runs during unwinding too, where an exception leaving the destructor would end the program.
    ~YearFile() { CloseQuietly(&db); }
    wxSQLite3Database db;
};

bool IsPurchaseTerm(const wxString& operation)
{
    return operation == "Buy" || operation == "No-cost shares addition";
}

// A file of the folder that is no database (a damaged copy, say) holds no
// rows anyone can use: it counts for nothing, as in the shares history. Any
// other failure (a file held by another program) reaches the caller.
bool Unreadable(const wxSQLite3Exception& error)
{
    // SQLite keeps the primary code in the low byte of an extended one: 267 (SQLITE_CORRUPT_VTAB)
    // & 0xff gives 11, SQLITE_CORRUPT.
    const int code = error.GetErrorCode() & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN;
}

void ReadYearFile(const wxString& path, const wxString& share, MovementsByShare* movements)
{
    // Rows go into a map of their own first: when the file turns out damaged halfway, those
    // already read are dropped with it and the caller's movements stay as they were.
    MovementsByShare read;
    try
    {
        YearFile year(path);
        if (year.db.TableExists("MouvementsTitres"))
            ReadMovements(&year.db, "main", share, &read);
    }
    catch (const wxSQLite3Exception& error)
    {
        if (Unreadable(error))
            return;
        throw;
    }
    for (auto& [name, rows] : read)
        (*movements)[name].insert((*movements)[name].end(), rows.begin(), rows.end());
}

// The stored position of a share, or nothing when Titres has no such share.
std::optional<wxString> StoredAverage(wxSQLite3Database* db, const wxString& schema, const wxString& share)
{
    wxSQLite3Statement read =
        db->PrepareStatement("SELECT PAMP FROM " + QuoteSqlIdentifier(schema) + ".Titres WHERE Nom=?");
    read.Bind(1, share);
    wxSQLite3ResultSet row = read.ExecuteQuery();
    if (!row.NextRow())
        return std::nullopt;
    return row.GetAsString(0);
}

// Without rows PositionOf leaves the average at 0, which would wipe out a stored price, so the
// stored text is written back instead.
wxString AverageText(const SharePosition& position, const wxString& stored)
{
    return position.anyRow ? CNumberText(position.average, 6) : stored;
}

// The binding order follows the statement both callers prepare: Nombre, NombrePamp, PAMP, then the
// name. The reset makes it ready for the next share in the loop of UpdateSharesPositions.
void WritePosition(wxSQLite3Statement& update, const SharePosition& position, const wxString& average,
                   const wxString& share)
{
    update.Bind(1, wxLongLong(position.held));
    update.Bind(2, wxLongLong(position.counted));
    update.Bind(3, average);
    update.Bind(4, share);
    update.ExecuteUpdate();
    update.Reset();
}

} // namespace

// Takes the rows by value, so sorting leaves the caller's alone. Example: 10 shares bought for
// 10000 cents with 100 of fees give (0 + 10000 + 100) / (10 * 100) = 10.10; 10 more for 12000
// without fees give (10 * 10.10 * 100 + 12000) / (20 * 100) = 11.05. A sale of 5 then leaves 15
// held and the average at 11.05.
SharePosition PositionOf(std::vector<ShareMovement> movements)
{
    std::stable_sort(movements.begin(), movements.end(), [](const ShareMovement& a, const ShareMovement& b) {
        // ISO dates sort as text in calendar order. The ordinal settles rows of one day, and the
        // stable sort keeps rows equal in both in the order they were read.
        return a.date != b.date ? a.date < b.date : a.ordinal < b.ordinal;
    });
    SharePosition position;
    for (const ShareMovement& movement : movements)
    {
        position.anyRow = true;
        if (movement.purchase && movement.quantity > 0)
        {
            // The cost of what is held, then this purchase: nothing held
            // (an emptied or oversold holding) means the purchase's own price.
            const long long base = std::max(position.held, 0LL);
            const double heldCost = static_cast<double>(base) * position.average * 100.0;
            position.average = (heldCost + static_cast<double>(movement.cost) + static_cast<double>(movement.fees)) /
                               (static_cast<double>(base + movement.quantity) * 100.0);
        }
        position.held += movement.quantity;
    }
    // held may be below 0 when more was sold than bought; only the count behind the average is cut
    // at 0. With -3 held, a purchase of 5 sets the average to its own price and held ends at 2.
    position.counted = std::max(position.held, 0LL);
    return position;
}

void ReadMovements(wxSQLite3Database* db, const wxString& schema, const wxString& share, MovementsByShare* movements)
{
    wxString sql = "SELECT Titre, DateOperation, Ordinal, Operation, Nombre, CoutTitres, Frais FROM " +
                   QuoteSqlIdentifier(schema) + ".MouvementsTitres";
    if (!share.empty())
        sql += " WHERE Titre=?";
    wxSQLite3Statement read = db->PrepareStatement(sql);
    if (!share.empty())
        read.Bind(1, share);
    wxSQLite3ResultSet rows = read.ExecuteQuery();
    while (rows.NextRow())
    {
        ShareMovement movement;
        movement.date = rows.GetAsString(1);
        movement.ordinal = rows.GetInt64(2, 0).GetValue();
        movement.purchase = IsPurchaseTerm(rows.GetAsString(3));
        movement.quantity = rows.GetInt64(4, 0).GetValue();
        movement.cost = rows.GetInt64(5, 0).GetValue();
        movement.fees = rows.GetInt64(6, 0).GetValue();
        (*movements)[rows.GetAsString(0)].push_back(movement);
    }
}

wxArrayString YearFilesOfList(const wxArrayString& files, const wxString& globalName)
{
    wxArrayString years;
    for (const wxString& path : files)
    {
        const wxFileName name(path);
        // The extension is compared without its dot and with its case, the name without folder or
        // extension, so the global base is left out whichever folder it lies in.
        if (name.GetExt() == "db" && name.GetName() != globalName)
            years.Add(path);
    }
    return years;
}

bool RecountShare(wxSQLite3Database* db, const wxString& globalSchema, const wxString& share,
                  const std::vector<wxString>& yearSchemas)
{
    // Read first, so that an unlisted share ends here before a year file is opened; the text is
    // needed later for a share without rows.
    const std::optional<wxString> stored = StoredAverage(db, globalSchema, share);
    if (!stored)
        return false;

    MovementsByShare movements;
    std::vector<wxFileName> readThroughDb;
    for (const wxString& schema : yearSchemas)
    {
        ReadMovements(db, schema, share, &movements);
        // Remembered so that the loop below passes over these files: read again on a second
        // connection, their rows would count twice, and without the caller's uncommitted changes.
        readThroughDb.emplace_back(db->GetDatabaseFilename(schema));
    }
    // The other years: every base of the global file's folder but the global one.
    const wxFileName global(db->GetDatabaseFilename(globalSchema));
    for (const wxString& path : ListBaseFiles(global.GetPath()))
    {
        const wxFileName file(path);
        if (file.SameAs(global) ||
            std::any_of(readThroughDb.begin(), readThroughDb.end(),
                        [&](const wxFileName& open) { return file.SameAs(open); }))
            continue;
        ReadYearFile(path, share, &movements);
    }

    const SharePosition position = PositionOf(movements[share]);
    wxSQLite3Statement update = db->PrepareStatement("UPDATE " + QuoteSqlIdentifier(globalSchema) +
                                                     ".Titres SET Nombre=?, NombrePamp=?, PAMP=? WHERE Nom=?");
    WritePosition(update, position, AverageText(position, *stored), share);
    return true;
}

void UpdateSharesPositions(wxSQLite3Database& globalDb, const wxArrayString& baseFiles,
                           const wxString& globalName)
{
    std::vector<std::pair<wxString, wxString>> shares; // name, stored average
    {
        wxSQLite3ResultSet rows = globalDb.ExecuteQuery("SELECT Nom, PAMP FROM Titres");
        while (rows.NextRow())
            shares.emplace_back(rows.GetAsString(0), rows.GetAsString(1));
    }
    MovementsByShare movements;
    for (const wxString& path : YearFilesOfList(baseFiles, globalName))
        ReadYearFile(path, wxString(), &movements);

    DbTransaction transaction(&globalDb);
    wxSQLite3Statement update =
        globalDb.PrepareStatement("UPDATE Titres SET Nombre=?, NombrePamp=?, PAMP=? WHERE Nom=?");
    for (const auto& [name, average] : shares)
    {
        const SharePosition position = PositionOf(movements[name]);
        WritePosition(update, position, AverageText(position, average), name);
    }
    transaction.Commit();
}

void PampPortefeuille(const wxArrayString* files, const wxArrayString* names, std::vector<long long>* quantities,
                      std::vector<long long>* quantitiesInAverage, wxArrayDouble* costs, wxArrayString* averages,
                      const wxString& globalName)
{
    const wxString global = globalName.empty() ? wxString(_("Tallora")) : globalName;
    MovementsByShare movements;
    for (const wxString& path : YearFilesOfList(*files, global))
        ReadYearFile(path, wxString(), &movements);

    for (size_t i = 0; i < names->GetCount(); ++i)
    {
        const std::vector<ShareMovement>& rows = movements[(*names)[i]];
        const SharePosition position = PositionOf(rows);
        double spent = 0.0;
        // Fees stay out of this total, although they weigh in the average, and the cost of shares
        // sold since is not deducted.
        for (const ShareMovement& row : rows)
            if (row.purchase)
                spent += static_cast<double>(row.cost);
        quantities->push_back(position.held);
        quantitiesInAverage->push_back(position.counted);
        costs->Add(spent);
        // averages may be shorter than names. As i grows by one each turn, one added text is
        // enough to make index i valid.
        if (i >= averages->GetCount())
            averages->Add(CNumberText(0.0, 6));
        (*averages)[i] = AverageText(position, (*averages)[i]);
    }
}

void StockAccountSituation(const wxArrayString* files, const wxString& account, const wxArrayString* names,
                           std::vector<long long>* quantities, const wxString& globalName)
{
    for (const wxString& path : YearFilesOfList(*files, globalName))
    {
        YearFile year(path);
        if (!year.db.TableExists("MouvementsTitres"))
            continue;
        wxSQLite3Statement read = year.db.PrepareStatement(
            "SELECT Titre, SUM(Nombre) FROM MouvementsTitres WHERE Compte=? GROUP BY Titre");
        read.Bind(1, account);
        wxSQLite3ResultSet rows = read.ExecuteQuery();
        while (rows.NextRow())
        {
            // The account may hold a share that names lacks: its sum is dropped. The size test
            // covers a quantities vector shorter than names.
            const int i = names->Index(rows.GetString(0), true);
            if (i != wxNOT_FOUND && static_cast<size_t>(i) < quantities->size())
                (*quantities)[static_cast<size_t>(i)] += rows.GetInt64(1, 0).GetValue();
        }
    }
}

long long HeldInEveryYear(const wxString& yearFile, const wxString& account, const wxString& share)
{
    wxArrayString files;
    wxDir::GetAllFiles(wxFileName(yearFile).GetPath(), &files, "*.db", wxDIR_FILES);
    const wxArrayString years = YearFilesOf(files);
    const wxArrayString names(1, &share);
    // Starts at 0 because StockAccountSituation adds to what it finds.
    std::vector<long long> held(1, 0);
    StockAccountSituation(&years, account, &names, &held, wxEmptyString);
    return held[0];
}
