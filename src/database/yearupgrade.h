#pragma once
// Bringing a fiscal-year base of any older shape to the current one. Every
// step looks at the file first, so a base already current is left as it is
// and a base upgraded halfway is finished by the next run.

#include "database/sqltext.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

// True when the table has a column of exactly that name (false for a missing
// table). Database errors reach the caller.
bool SqlColumnExists(wxSQLite3Database* db, const wxString& table, const wxString& column);

struct YearUpgradeSettings
{
    wxString yearFile;          // the base's full path
    wxString principalCurrency; // given to accounts that have no currency
    bool latestYear = false;    // the base is the last of the data folder's list
    TermTranslator translate = CatalogueTranslation;
};

// The shape this version gives a year file, kept in the file's user_version
// once its upgrade has run to the end (older versions never read it): a
// file that holds it is not upgraded again.
extern const int kYearFileVersion;

// The user_version of the file open on db (0 for a file never marked).
int YearFileVersion(wxSQLite3Database& db);

// Whether the file has the indexes its upgrade makes for the account list.
bool HasListIndexes(wxSQLite3Database& db);

// Runs every upgrade step on db, open on the base. Keeps log at the marker
// ("Executed N") of the last point reached. On a database error the open group
// is rolled back, db closed, "InitDB " and the path appended to log, and the
// result is false; the exception's text goes nowhere.
bool UpgradeYearBase(wxSQLite3Database& db, const YearUpgradeSettings& settings, wxString& log);

struct YearBaseOpening
{
    bool skipped = false; // the file is the global base: nothing was done
    bool created = false; // the file was missing and has been created
};

// Opens db on the year base and upgrades it unless this version has already
// done so (then the latest year only loses the prototypes of third parties
// deleted since). A file marked by a newer version is refused (false, db
// closed, log naming it as made by a newer version of the program) and left
// as it is. A missing file is created first (CreateAccountsDB), a file
// without any table is given the new base's tables, and either is upgraded
// at once, so it is current whatever the version recorded in the global base. A file named globalName (without
// folder and extension) is the global base and is left alone. The failure of
// opening is handled like that of a step.
bool OpenYearBase(wxSQLite3Database& db, const YearUpgradeSettings& settings,
                  const wxString& globalName, wxString& log, YearBaseOpening* opening = nullptr);

// Brings every year file of the list (files named after the program with a
// year label) to the current shape, each on a connection of its own and
// each upgraded as OpenYearBase does; a file this version has upgraded is
// only looked at (its user_version). Gives the files that could not be
// upgraded (a file held by another program is left for whatever opens it
// next). The files of lookedAt were seen in the current shape by this start
// already and are not opened again. A file marked by a newer version is left
// as it is and added to *newer.
wxArrayString UpgradeEveryYearFile(const wxArrayString& files, const YearUpgradeSettings& settings,
                                   const wxArrayString& lookedAt = wxArrayString(), wxArrayString* newer = nullptr);
