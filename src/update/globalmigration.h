#pragma once
// Bringing a global base of an older version to the current shape: a fixed
// list of steps, each guarded by a test of what its statements need, so that
// what is in place is left alone. The whole list is one transaction on the
// global base: a failure leaves it as it was and is reported to the caller.
//
// When the transaction counter is missing, every transaction of every year
// file is renumbered above the highest number in use (one transaction per
// year file, done last), and the counter continues after them.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <functional>
#include <vector>

struct GlobalMigrationSettings
{
    wxArrayString baseFiles;     // the data folder's ".db" files
    wxString globalName;         // the global base's name without extension
    int applicationFontSize = 11;
    // Run before each step with its number; a test throws here to see a
    // failure at that point.
    std::function<void(int step)> beforeStep;
};

struct GlobalMigrationOutcome
{
    bool migrated = false;
    int failedStep = 0;         // the step that failed (0: none)
    bool renumbered = false;    // the year files' transactions were renumbered
    long long nextOrdinal = -1; // the counter written when renumbered
};

// The steps, in order; the last one renumbers the year files.
constexpr int globalMigrationSteps = 22;

// The currency codes the program ships with.
std::vector<wxString> ShippedCurrencyCodes();

GlobalMigrationOutcome MigrateGlobalBase(wxSQLite3Database& globalDb,
                                         const GlobalMigrationSettings& settings);

// Renumbers every transaction row of the year files (Mouvements,
// MouvementsEnAttente, MouvementsTitres, MouvementsMensualises) above the
// highest number they use: files in list order, then tables in that order,
// Mouvements and MouvementsEnAttente from their highest number down. Gives
// the number after the last one given (10 when there is no year file).
long long RenumberTransactions(const wxArrayString& yearFiles);
