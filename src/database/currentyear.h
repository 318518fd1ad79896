#pragma once
// The fiscal year that holds a given day: its years, its label and those of
// its neighbours, and the paths of the data folder's files. Every path is the
// data folder (ending with one "/") followed by a file name, built the one way
// the list of the folder's files builds them, so that a path computed here is
// found in that list.

#include <wx/arrstr.h>
#include <wx/string.h>

struct FiscalYearNames
{
    bool calendar = false;          // months 1 to 12
    long startYear = 0;             // calendar year in which the fiscal year starts
    long endYear = 0;               // ... and ends (equal for a calendar year)
    long lastExerciseStartYear = 0; // start year of the previous fiscal year
    wxString label;                 // "2025" or "2024-2025"
    wxString followingLabel;
    wxString previousLabel;
};

// The fiscal year running in (year, month) when fiscal years go from
// startMonth to endMonth.
FiscalYearNames FiscalYearOf(long startMonth, long endMonth, long year, long month);

// The last month of a fiscal year that starts in startMonth (1-12): twelve
// months always, so April gives March.
long EndMonthOf(long startMonth);

// The calendar years a label covers ("2023-2024" gives 2023 and 2024, "2023"
// gives 2023 twice); a label that is not a number gives 0.
void YearsOfLabel(const wxString& label, long* startYear, long* endYear);

// The folder with exactly one "/" at its end.
wxString WithTrailingSlash(const wxString& folder);

struct FiscalYearFiles
{
    wxString baseFileForQuery; // folder + program name: a year's label and ".db" complete it
    wxString globalBaseFile;
    wxString exerciseBaseFile; // the fiscal year holding today
    wxString lastYearBaseFile;
    wxString nextBaseFile;
    wxString excelDir; // folder + "ExcelDir/"
};

FiscalYearFiles FiscalYearFilesOf(const wxString& folder, const wxString& appName,
                                  const FiscalYearNames& names);

// The global file of a data folder: folder + program name + ".db".
wxString GlobalFilePath(const wxString& folder, const wxString& appName);

// The labels of the year files among the folder's files, in their order; any
// other ".db" file (the global one, a copy, a backup) is no year.
wxArrayString YearLabelsOf(const wxArrayString& files);

// Position of a path in the folder's files (exact comparison), -1 if absent.
long BaseIndexOf(const wxArrayString& files, const wxString& path);

// What opening another year of the folder sets.
struct YearToOpen
{
    long startYear = 0;
    long endYear = 0;
    wxString cutoffDate;   // today + daysInAdvance for the year holding today, else none
    wxString baseFile;     // the chosen year's file, as listed
    long baseIndex = -1;   // its position in the folder's files
    wxString nextBaseFile; // the next year's file when there is one, else empty
};

// The year of that label among the folder's files. currentLabel is the label
// of the year holding today.
YearToOpen YearToOpenOf(const wxString& label, const wxArrayString& files,
                        const wxString& currentLabel, const wxString& todayIso,
                        long daysInAdvance);
