/*
 * Creates the database shared by the fiscal years, and reads it back into one GlobalData structure
 * at start-up. Creation is all or nothing: tables and seed rows go in under one transaction, and a
 * failure closes the database and deletes the file. Loading goes table by table, emptying each
 * list before it is refilled, and works out the share totals and flags from the rows it reads. The
 * remaining functions read single values, such as the stored version or the fee category.
 */
#include "database/globaldb.h"

#include "database/sqltext.h"
#include "database/transaction.h"
#include "foundation/dberror.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>

wxArrayString ListBaseFiles(const wxString& folder)
{
    wxArrayString files;
    // Testing first makes a missing folder give an empty list, where opening it would make
    // wxWidgets log an error.
    if (wxDir::Exists(folder))
        wxDir::GetAllFiles(folder, &files, "*.db", wxDIR_FILES);
    files.Sort();
    return files;
}

bool CreateGlobalDB(wxSQLite3Database& globalDb, const wxString& path, int fontSize,
                    const wxString& version)
{
    const wxString size = wxString::Format("%d", fontSize);
    // Declared outside the try block so that the busy cursor also lasts through the clean-up after
    // a failure.
    std::unique_ptr<wxBusyCursor> busy;
    try
    {
        OpenDatabase(globalDb, path);
        busy = std::make_unique<wxBusyCursor>();
        DbTransaction transaction(&globalDb);
        for (const char* sql : {
                 "CREATE TABLE StatBourse (DateValeur CHAR(10), HeureValeur CHAR(5), Valeur INT)",
                 "CREATE TABLE ClassesTVA (Classe INT DEFAULT '0', Taux DOUBLE)",
                 "CREATE TABLE Versions (Version CHAR(6) UNIQUE NOT NULL, "
                 "LastShortlistUpdateMonth INT DEFAULT 0)",
                 "CREATE TABLE CompositeCategories (CompositeCategorie CHAR(64) UNIQUE NOT NULL)",
                 "CREATE TABLE CompositeTiers (CompositeTier CHAR(64) UNIQUE NOT NULL)",
                 "CREATE TABLE CompositeAccounts (CompositeAccount CHAR(64) UNIQUE NOT NULL)",
                 "CREATE TABLE Preferences (SeparatorComma CHAR(1), DateYYYYMMDD INT, "
                 "DaysInAdvance INT, DisplayAntiVirusMessage CHAR(1) DEFAULT 'N', "
                 "BaseFontSize INT, DisplayPageSetupDialog CHAR(1) DEFAULT 'N', "
                 "ListControlFontSize INT, PrintFontSize INT DEFAULT '8', "
                 "ApplicationFontSize INT DEFAULT '11', MaxApplicationFontSize INT, "
                 "DisplayFutureTransactionWarning CHAR(1), "
                 "DisplayTotalsToDate CHAR(1) DEFAULT 'N', PrincipalCurrency TEXT DEFAULT '', "
                 "CardPaymentSystem TEXT DEFAULT '', CategorieCotisation TEXT DEFAULT '')",
                 "CREATE TABLE Ordinals (Ordinal INTEGER)",
                 "CREATE TABLE Titres (Nom CHAR(32) UNIQUE NOT NULL, CodeISIN CHAR(16), "
                 "CodeExch TEXT DEFAULT '', Nombre INT, NombrePamp INT, PAMP DOUBLE, "
                 "Devise TEXT DEFAULT '', Bourse TEXT DEFAULT '')",
                 "CREATE TABLE ExerciseDates (MonthStartOfExercise INT, MonthEndOfExercise INT)",
                 "INSERT INTO Ordinals (Ordinal) VALUES ('0')",
                 "INSERT INTO ClassesTVA (Classe,Taux) VALUES ('0','20.0')",
                 "INSERT INTO ClassesTVA (Classe,Taux) VALUES ('1','10.0')",
                 "INSERT INTO ClassesTVA (Classe,Taux) VALUES ('2','5.5')",
                 "INSERT INTO ClassesTVA (Classe,Taux) VALUES ('3','2.1')",
                 "INSERT INTO ClassesTVA (Classe,Taux) VALUES ('4','0.0')",
                 "CREATE TABLE Currencies (Currency TEXT)",
                 "INSERT INTO Currencies (Currency) VALUES ('EUR')",
                 "INSERT INTO Currencies (Currency) VALUES ('GBP')",
                 "INSERT INTO Currencies (Currency) VALUES ('JPY')",
                 "INSERT INTO Currencies (Currency) VALUES ('USD')",
                 "CREATE TABLE Exchanges (ShortName TEXT, LongName TEXT, TimeZone INT)",
                 "INSERT INTO Exchanges (ShortName,LongName,TimeZone) "
                 "VALUES ('NYSE','new-york-stock-exchange-inc','')",
                 "INSERT INTO Exchanges (ShortName,LongName,TimeZone) "
                 "VALUES ('Euronext','euronext-paris','')",
                 "INSERT INTO Exchanges (ShortName,LongName,TimeZone) "
                 "VALUES ('TSE','tokyo-stock-exchange','')",
                 "INSERT INTO Exchanges (ShortName,LongName,TimeZone) "
                 "VALUES ('LSE','london-stock-exchange','')"})
            globalDb.ExecuteUpdate(sql);
        // Each asterisk marks a font size and is replaced below by fontSize: with 11, the base,
        // list, application and largest application sizes all become '11'. No other value in this
        // text may contain an asterisk. PrintFontSize and CategorieCotisation are not named, so
        // they take the defaults of the table.
        wxString preferences =
            "INSERT INTO Preferences (SeparatorComma,DateYYYYMMDD,DaysInAdvance,"
            "DisplayAntiVirusMessage,BaseFontSize,DisplayPageSetupDialog,ListControlFontSize,"
            "ApplicationFontSize,MaxApplicationFontSize,DisplayFutureTransactionWarning,"
            "DisplayTotalsToDate,PrincipalCurrency,CardPaymentSystem) "
            "VALUES ('Y','1','15','N','*','Y','*','*','*','Y','N','EUR','')";
        preferences.Replace("*", size);
        globalDb.ExecuteUpdate(preferences);
        // The statement puts no quotes of its own around the version, so SqlText has to deliver a
        // complete SQL literal.
        globalDb.ExecuteUpdate("INSERT INTO Versions (Version,LastShortlistUpdateMonth) VALUES (" +
                               SqlText(version) + ",0)");
        transaction.Commit();
        return true;
    }
    catch (...)
    {
        // The order matters: the transaction is ended, then the database closed, then the file
        // removed, because Windows does not delete a file that is still open. Whatever stands at
        // path is deleted, so path must not name a file to be kept.
        RollbackQuietly(&globalDb);
        // An error while closing is swallowed so that the removal of the file is still tried and
        // the caller gets false, not an exception.
        try
        {
            if (globalDb.IsOpen())
                globalDb.Close();
        }
        catch (...)
        {
        }
        if (wxFileName::FileExists(path))
            wxRemoveFile(path);
        return false;
    }
}

namespace
{

bool IsYes(wxSQLite3ResultSet& row, const char* column)
{
    // Only a capital "Y" counts as yes; a null, an empty text or "N" all read as false.
    return row.GetString(column) == "Y";
}

} // namespace

void LoadGlobalData(wxSQLite3Database& globalDb, GlobalData& data)
{
    {
        wxSQLite3ResultSet row = globalDb.ExecuteQuery("SELECT * FROM Preferences");
        // The query already stands on its first row when it returns, so the columns can be read
        // without a call to NextRow.
        if (!row.Eof())
        {
            data.baseFontSize = row.GetInt("BaseFontSize");
            data.separatorComma = IsYes(row, "SeparatorComma");
            data.dateYYYYMMDD = row.GetInt("DateYYYYMMDD");
            data.daysInAdvanceText = row.GetString("DaysInAdvance");
            data.daysInAdvance = row.GetInt("DaysInAdvance");
            data.displayAntiVirusMessage = IsYes(row, "DisplayAntiVirusMessage");
            data.displayPageSetupDialog = IsYes(row, "DisplayPageSetupDialog");
            data.listControlFontSize = row.GetInt("ListControlFontSize");
            data.applicationFontSize = row.GetInt("ApplicationFontSize");
            data.maxApplicationFontSize = row.GetInt("MaxApplicationFontSize");
            data.displayTotalsToDate = IsYes(row, "DisplayTotalsToDate");
            data.principalCurrency = row.GetString("PrincipalCurrency");
            data.cardPaymentSystem = row.GetString("CardPaymentSystem");
            data.categorieCotisation = row.GetString("CategorieCotisation");
        }
        else
        {
            // With no preferences row the whole structure goes back to its defaults, so a
            // structure used before keeps no old preference.
            data = GlobalData();
        }
    }

    data.currencies.Clear();
    {
        wxSQLite3ResultSet rows = globalDb.ExecuteQuery("SELECT * FROM Currencies");
        while (rows.NextRow())
            data.currencies.Add(rows.GetString("Currency"));
    }

    // Emptied first, so that loading twice into the same structure does not double the entries.
    // The seeded NYSE row becomes "NYSE:new-york-stock-exchange-inc".
    data.exchanges.Clear();
    {
        wxSQLite3ResultSet rows =
            globalDb.ExecuteQuery("SELECT * FROM Exchanges ORDER BY ShortName");
        while (rows.NextRow())
            data.exchanges.Add(rows.GetString("ShortName") + ":" + rows.GetString("LongName"));
    }

    {
        wxSQLite3ResultSet row = globalDb.ExecuteQuery("SELECT * FROM ExerciseDates");
        data.exerciseStartMonth = row.Eof() ? 0 : row.GetInt("MonthStartOfExercise");
        data.exerciseEndMonth = row.Eof() ? 0 : row.GetInt("MonthEndOfExercise");
        // Months 1 and 12 make a calendar year; 4 and 3 do not, and neither do the two zeros of a
        // missing row.
        data.calendarExercise = data.exerciseStartMonth == 1 && data.exerciseEndMonth == 12;
    }

    data.shareNames.Clear();
    data.shareQuantities.clear();
    data.sharePamp.Clear();
    data.nbSharesHeld = 0;
    wxSQLite3ResultSet shares = globalDb.ExecuteQuery("SELECT * FROM Titres ORDER BY Nom");
    // The rows are held back here because the lists are filled only if some share is held, which
    // is known after the last row.
    std::vector<std::tuple<wxString, long long, wxString>> rows;
    while (shares.NextRow())
    {
        rows.emplace_back(shares.GetString("Nom"), shares.GetInt64("Nombre", 0).GetValue(),
                          shares.GetString("PAMP"));
        // Quantities 10, -4 and 5 give 15 held, while the -4 itself stays in the kept row.
        data.nbSharesHeld += std::max(std::get<1>(rows.back()), 0LL); // an oversold share holds nothing
    }
    // One recorded share with quantity 0 enables the history but not the portfolio.
    data.sharesHistoryEnabled = !rows.empty();
    data.sharesPortfolioEnabled = data.nbSharesHeld != 0;
    if (data.sharesPortfolioEnabled)
    {
        // The three lists are filled in step: the same index means the same share in each, in the
        // order of the names.
        for (const auto& row : rows)
        {
            data.shareNames.Add(std::get<0>(row));
            data.shareQuantities.push_back(std::get<1>(row));
            data.sharePamp.Add(std::get<2>(row));
        }
    }
}

wxString ReadStoredVersion(wxSQLite3Database& globalDb)
{
    return FirstValue(globalDb, "SELECT Version from Versions");
}

wxString FeeCategoryOf(const wxString& preference)
{
    return preference.empty() ? wxString("0 Cotisation") : preference;
}

wxString ReadFeeCategoryPreference(wxSQLite3Database& globalDb)
{
    // A database without this table gives an empty preference here, where the query would raise an
    // error.
    if (!globalDb.TableExists("Preferences"))
        return wxString();
    wxSQLite3ResultSet row = globalDb.ExecuteQuery("SELECT CategorieCotisation FROM Preferences");
    return row.NextRow() && !row.IsNull(0) ? row.GetAsString(0) : wxString();
}
