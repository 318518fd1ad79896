#pragma once
// The global database: what every fiscal year shares (preferences, shares,
// currencies, exchanges, fiscal-year months, the transaction counter, the
// data version).

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

// The ".db" files of the folder (plain, not hidden, not in subfolders) with
// their full paths, sorted by character code: the global file comes first.
wxArrayString ListBaseFiles(const wxString& folder);

// Creates the global database at path with its tables and seed rows in one
// transaction, leaving globalDb open on it. fontSize goes into the four font
// sizes of the preferences, version into Versions. On any failure nothing is
// left at path, globalDb is closed and the result is false.
bool CreateGlobalDB(wxSQLite3Database& globalDb, const wxString& path, int fontSize,
                    const wxString& version);

// What the start-up reads from the global database.
struct GlobalData
{
    int baseFontSize = 0;
    bool separatorComma = false;
    int dateYYYYMMDD = 0;
    wxString daysInAdvanceText;
    long daysInAdvance = 0;
    bool displayAntiVirusMessage = false;
    bool displayPageSetupDialog = false;
    int listControlFontSize = 0;
    int applicationFontSize = 0;
    int maxApplicationFontSize = 0;
    bool displayTotalsToDate = false;
    wxString principalCurrency;
    wxString cardPaymentSystem;
    wxString categorieCotisation;

    wxArrayString currencies;
    wxArrayString exchanges; // "ShortName:LongName", by short name

    long exerciseStartMonth = 0;
    long exerciseEndMonth = 0;
    bool calendarExercise = false;

    // Every share by name, filled only when some shares are held.
    wxArrayString shareNames;
    std::vector<long long> shareQuantities;
    wxArrayString sharePamp;
    long long nbSharesHeld = 0;
    bool sharesHistoryEnabled = false;   // some share is recorded
    bool sharesPortfolioEnabled = false; // some share is held
};

// Reads the preferences row, the currencies, exchanges, fiscal-year months and
// shares. A missing one-row table reads as 0 and "". Database errors reach the
// caller.
void LoadGlobalData(wxSQLite3Database& globalDb, GlobalData& data);

// The association's membership-fee category: the preference, or, while none
// is chosen, "0 Cotisation", the category associations have always used.
wxString FeeCategoryOf(const wxString& preference);

// The fee category preference as stored: "" when none is chosen or there is
// no preferences row. Database errors reach the caller.
wxString ReadFeeCategoryPreference(wxSQLite3Database& globalDb);

// The data version recorded in Versions ("" when there is no row).
wxString ReadStoredVersion(wxSQLite3Database& globalDb);
