/*
 * Writes preferences and currencies to the global database, adds card payment instruments to a
 * year database, moves the data folder and works out which account is shown. The functions share
 * no state: databases, paths and values come in as arguments. The move has the strictest order:
 * list the files, ask before replacing, record the originals, copy, and write the settings file
 * last, so that a refusal or a failed copy leaves the settings as they were.
 */
#include "app/preferences_store.h"

#include "app/settings.h"
#include "database/bound.h"
#include "database/globaldb.h"
#include "database/startupsteps.h"
#include "foundation/durablefile.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wxsqlite3.h>

#include <climits>

namespace
{

const char* YesNo(bool value)
{
    return value ? "Y" : "N";
}

} // namespace

void StorePreferences(wxSQLite3Database& globalDb, const PreferenceValues& values)
{
    // The UPDATE has no WHERE clause: it sets every row, relies on there being just one, and
    // stores nothing in an empty table. The binds follow the order of the question marks.
    wxSQLite3Statement statement = globalDb.PrepareStatement(
        "UPDATE Preferences SET SeparatorComma = ?, DateYYYYMMDD = ?, "
        "DaysInAdvance = COALESCE(?, DaysInAdvance), DisplayAntiVirusMessage = ?, "
        "DisplayPageSetupDialog = ?, ListControlFontSize = ?, PrintFontSize = ?, "
        "DisplayTotalsToDate = ?, PrincipalCurrency = ?, CardPaymentSystem = ?, "
        "CategorieCotisation = ?");
    statement.Bind(1, YesNo(values.separatorComma));
    statement.Bind(2, values.dateYYYYMMDD);
    long days = 0;
    // Only a checked number reaches the column: "45" binds 45, while "" or "4x" binds NULL, and
    // COALESCE then keeps the stored days.
    if (CheckDaysText(values.daysInAdvance, &days) == DaysText::Number)
        statement.Bind(3, static_cast<wxLongLong>(days));
    else
        statement.BindNull(3);
    statement.Bind(4, YesNo(values.displayAntiVirusMessage));
    statement.Bind(5, YesNo(values.displayPageSetupDialog));
    statement.Bind(6, values.listControlFontSize);
    statement.Bind(7, values.printFontSize);
    statement.Bind(8, YesNo(values.displayTotalsToDate));
    statement.Bind(9, values.principalCurrency);
    statement.Bind(10, values.cardPaymentSystem);
    statement.Bind(11, values.categorieCotisation);
    statement.ExecuteUpdate();
}

void StoreFutureDateWarning(wxSQLite3Database& globalDb, bool display)
{
    // StorePreferences leaves this column out, so a later OK of the dialog cannot overwrite the
    // choice made here.
    wxSQLite3Statement statement =
        globalDb.PrepareStatement("UPDATE Preferences SET DisplayFutureTransactionWarning = ?");
    statement.Bind(1, YesNo(display));
    statement.ExecuteUpdate();
}

DaysText CheckDaysText(const wxString& text, long* days)
{
    if (text.empty())
        return DaysText::Empty;
    size_t start = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (start == text.length())
        return DaysText::Invalid;
    // Checked by hand because the conversion below would skip leading blanks: " 5" is refused
    // here.
    for (size_t i = start; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return DaysText::Invalid;
    long value = 0;
    // The conversion fails on a number too large for a long. Both limits are allowed, so "-36500"
    // passes and "36501" does not. The caller's days stay untouched unless the text is a number.
    if (!text.ToCLong(&value) || value < -maxHorizonDays || value > maxHorizonDays)
        return DaysText::Invalid;
    if (days != nullptr)
        *days = value;
    return DaysText::Number;
}

wxArrayString LoadCurrencies(wxSQLite3Database& globalDb)
{
    wxArrayString codes;
    wxSQLite3ResultSet rows = globalDb.ExecuteQuery("SELECT * FROM Currencies ORDER BY Currency");
    while (rows.NextRow())
        codes.push_back(rows.GetAsString("Currency"));
    return codes;
}

CurrencyAdd AddCurrency(wxSQLite3Database& globalDb, const wxString& typed)
{
    if (typed.length() != 3)
        return CurrencyAdd::Ignored;
    // Typed "eur" is stored as "EUR". The comparison still ignores case because a stored code may
    // be in lower case: "Eur" in the list counts as listed.
    const wxString code = typed.Upper();
    for (const wxString& listed : LoadCurrencies(globalDb))
        if (listed.IsSameAs(code, false))
            return CurrencyAdd::AlreadyListed;
    wxSQLite3Statement statement =
        globalDb.PrepareStatement("INSERT INTO Currencies (Currency) VALUES (?)");
    statement.Bind(1, code);
    statement.ExecuteUpdate();
    return CurrencyAdd::Added;
}

wxString CardPaymentSystemName(const wxString& typed)
{
    wxString name = typed;
    name.Trim(true).Trim(false);
    return name;
}

bool AddCardPaymentInstrument(wxSQLite3Database& yearDb, const wxString& name)
{
    if (name.empty())
        return false;
    // Leaving the function by an exception before Commit rolls back, so a new instrument is not
    // left without its term when the second insert fails.
    wxSQLite3Transaction transaction(&yearDb);
    bool added = false;
    if (!HasBoundRow(yearDb, "SELECT 1 FROM Instruments WHERE Instrument = ?", name))
    {
        wxSQLite3Statement statement = yearDb.PrepareStatement(
            "INSERT INTO Instruments (Instrument,Sens,Display,Checking,'Checking Pro',"
            "'Life Insurance',Savings,stocks,Loan) VALUES (?,'D','Y','Y','Y','N','N','N','N')");
        statement.Bind(1, name);
        statement.ExecuteUpdate();
        added = true;
    }
    // Tested apart from the instrument: a name that has its instrument but no term still gets the
    // term, and the result is then true.
    if (!HasBoundRow(yearDb, "SELECT 1 FROM DBTerms WHERE en = ?", name))
    {
        wxSQLite3Statement statement =
            yearDb.PrepareStatement("INSERT INTO DBTerms (en, fr) VALUES (?, ?)");
        statement.Bind(1, name);
        statement.Bind(2, name);
        statement.ExecuteUpdate();
        added = true;
    }
    transaction.Commit();
    return added;
}

wxArrayString FilesThatWouldBeReplaced(const wxArrayString& files, const wxString& target)
{
    wxArrayString replaced;
    // Gives the source paths, not those in the target; a folder of the same name counts as a clash
    // too.
    for (const wxString& file : files)
        if (wxFileName::Exists(WithTrailingSlash(target) + wxFileName(file).GetFullName()))
            replaced.push_back(file);
    return replaced;
}

wxString CopyDatabaseFiles(const wxArrayString& files, const wxString& target)
{
    for (const wxString& file : files)
    {
        // Synced with its folder before the settings name the folder: the
        // next start may remove the original.
        if (!CopyFileDurably(file, WithTrailingSlash(target) + wxFileName(file).GetFullName()))
            return file;
    }
    return wxString();
}

DataFolderMove MoveDataFolder(const wxString& folderInUse, const wxString& chosen,
                              bool removeOriginals, const wxString& iniFile,
                              const std::function<bool(const wxArrayString&)>& confirmReplace)
{
    DataFolderMove move;
    if (chosen.empty() || SameFolder(chosen, folderInUse))
        return move;
    move.newFolder = WithTrailingSlash(chosen);

    // Listed once, so that the question, the record and the copy concern the same files.
    const wxArrayString files = ListBaseFiles(folderInUse);
    const wxArrayString replaced = FilesThatWouldBeReplaced(files, move.newFolder);
    if (!replaced.empty() && !confirmReplace(replaced))
    {
        move.status = MoveStatus::Declined;
        return move;
    }

    // Each original as it is copied: the purge removes only those still alike.
    const wxString copied = CopyRecordOf(files);
    move.failedFile = CopyDatabaseFiles(files, move.newFolder);
    if (!move.failedFile.empty())
    {
        move.status = MoveStatus::CopyFailed;
        return move;
    }

    if (removeOriginals)
        move.purgeFolder = WithTrailingSlash(folderInUse);
    // The folders and the record of the copies in one write. Without the
    // record the purge keeps every file: nothing is lost.
    wxString earlier;
    // The record's line is written when the originals are to go, and also when an earlier move
    // left one: it is then emptied, so that it cannot be taken for this move's. With neither, no
    // such line is added.
    const bool written =
        removeOriginals || ReadSettingsValue(iniFile, purgeCopiesKey, &earlier)
            ? WriteSettingsFile(iniFile, move.newFolder, move.purgeFolder, purgeCopiesKey,
                                removeOriginals ? copied : wxString())
            : WriteSettingsFile(iniFile, move.newFolder, move.purgeFolder);
    if (!written)
    {
        // The write may have failed only after the new settings took the
        // file's name (their folder's sync): then they name the new folder,
        // and the next start opens it.
        wxString named, purge;
        // Both folders have to match: when the originals are kept, for instance, the purge line
        // must read back empty.
        if (ReadSettingsFile(iniFile, &named, &purge) && named == move.newFolder && purge == move.purgeFolder)
        {
            move.status = MoveStatus::MovedNotSynced;
            return move;
        }
        move.status = MoveStatus::SettingsFailed;
        // Cleared so that the caller does not take the old folder for one about to be emptied.
        move.purgeFolder.clear();
        return move;
    }
    move.status = MoveStatus::Moved;
    return move;
}

AccountLoader AccountLoaderOf(const wxString& storedType)
{
    if (storedType.IsSameAs("Consolidation", false))
        return AccountLoader::Consolidated;
    if (storedType.IsSameAs("Stocks", false))
        return AccountLoader::Securities;
    if (storedType.IsSameAs("Loan", false) || storedType.IsSameAs("Savings", false)
        || storedType.IsSameAs("Life Insurance", false))
        return AccountLoader::Loan;
    return AccountLoader::Current;
}

wxString StoredAccountType(wxSQLite3Database& yearDb, const wxString& account)
{
    return FirstBound(yearDb, "SELECT Type FROM TousLesComptes WHERE Compte = ?", account);
}

ShownAccount ShownAccountOf(wxSQLite3Database& yearDb, const wxString& compte,
                            const wxString& header)
{
    if (!header.empty())
    {
        // The header is tried first, since its stored type reveals a consolidated view: "All" of
        // type "Consolidation" is returned even when compte holds a condition. An ordinary header
        // gives way to compte and serves only when compte is empty.
        const wxString headerType = StoredAccountType(yearDb, header);
        if (AccountLoaderOf(headerType) == AccountLoader::Consolidated)
            return {header, headerType};
    }
    const wxString account = compte.empty() ? header : compte;
    return {account, StoredAccountType(yearDb, account)};
}
