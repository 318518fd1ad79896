#pragma once
// The rules and the SQL behind the preferences dialog and its handler in the
// frame. Functions that touch a database throw wxSQLite3Exception on failure;
// callers in event handlers guard them.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

class wxSQLite3Database;

// What OK of the preferences dialog writes to the one Preferences row.
struct PreferenceValues
{
    bool separatorComma = true;
    int dateYYYYMMDD = 1;
    wxString daysInAdvance; // a whole number as text; anything else keeps the stored value
    bool displayAntiVirusMessage = false;
    bool displayPageSetupDialog = true;
    int listControlFontSize = 11;
    int printFontSize = 8;
    bool displayTotalsToDate = false;
    wxString principalCurrency;
    wxString cardPaymentSystem;
    wxString categorieCotisation;
};

// One UPDATE of the Preferences row with every value above.
void StorePreferences(wxSQLite3Database& globalDb, const PreferenceValues& values);

// The future-date warning, written the moment its box is clicked.
void StoreFutureDateWarning(wxSQLite3Database& globalDb, bool display);

// The days box of the display horizon. An empty box keeps the horizon as it
// was; otherwise only a whole number (optional sign, digits) of at most a
// hundred years either way may be stored.
const long maxHorizonDays = 36500;
enum class DaysText
{
    Empty,
    Number,
    Invalid
};
DaysText CheckDaysText(const wxString& text, long* days = nullptr);

// The currency codes of the global database, in code order.
wxArrayString LoadCurrencies(wxSQLite3Database& globalDb);

// A code typed into the currency box: three characters are added in upper
// case unless the code is listed already (case ignored); anything else is
// ignored.
enum class CurrencyAdd
{
    Ignored,
    Added,
    AlreadyListed
};
CurrencyAdd AddCurrency(wxSQLite3Database& globalDb, const wxString& typed);

// The card payment system's name as the user gave it: blanks around it do not
// count.
wxString CardPaymentSystemName(const wxString& typed);

// Makes the card payment system a debit instrument of checking accounts, shown,
// with a stored term that translates to itself, in one transaction. An empty
// name, or rows that exist already, add nothing. Gives whether a row was added.
bool AddCardPaymentInstrument(wxSQLite3Database& yearDb, const wxString& name);

// ---- The data folder

// The files of the list whose name the target folder holds already.
wxArrayString FilesThatWouldBeReplaced(const wxArrayString& files, const wxString& target);

// Copies each file, in order, into the target folder under its own name; a
// file of that name there is replaced only once the copy is complete. Stops at
// the first failure and gives the path of the file not copied (empty when all
// were copied).
wxString CopyDatabaseFiles(const wxArrayString& files, const wxString& target);

enum class MoveStatus
{
    NoMove,         // no folder chosen, or the folder in use
    Declined,       // the user would not replace files of the target folder
    CopyFailed,     // failedFile names the file not copied
    SettingsFailed, // copied, but the settings file could not record the new folder
    MovedNotSynced, // as Moved, but the disk did not confirm the settings file's
                    // new name: a power cut before it does reopens the old folder
    Moved
};

struct DataFolderMove
{
    MoveStatus status = MoveStatus::NoMove;
    wxString failedFile;
    wxString newFolder;   // with a final "/"
    wxString purgeFolder; // the old folder when its files are to go, else empty
};

// Copies the database files of the folder in use to the chosen folder and,
// when every copy succeeded, records the chosen folder (and the old one as the
// folder to empty when removeOriginals) in the settings file. Until then the
// settings file and the folder in use are left alone. confirmReplace is asked,
// with the files concerned, before any file of the target folder is replaced.
DataFolderMove MoveDataFolder(const wxString& folderInUse, const wxString& chosen,
                              bool removeOriginals, const wxString& iniFile,
                              const std::function<bool(const wxArrayString&)>& confirmReplace);

// ---- The shown account

// The view that shows an account of this stored type.
enum class AccountLoader
{
    Current,     // checking accounts and any other type
    Loan,        // loan, savings and life insurance accounts
    Securities,  // "Stocks"
    Consolidated // "Consolidation"
};
AccountLoader AccountLoaderOf(const wxString& storedType);

// The stored type of an account of the year database; empty when unknown.
wxString StoredAccountType(wxSQLite3Database& yearDb, const wxString& account);

// The account the main window shows and its stored type. A consolidated view
// keeps its name only in the header line (given without " (Inactive)"): its
// `compte` holds the condition over its members, or one member's name.
struct ShownAccount
{
    wxString account;
    wxString type;
};
ShownAccount ShownAccountOf(wxSQLite3Database& yearDb, const wxString& compte,
                            const wxString& header);
