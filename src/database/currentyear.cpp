/*
 * Turns a month and the months of the fiscal year into year labels, labels into file paths, and a
 * chosen label back into an entry of the folder's file list. The labels from FiscalYearOf become
 * paths in FiscalYearFilesOf, while YearToOpenOf goes the other way and matches labels read from
 * the file names. Nothing is kept between calls. Paths are matched as exact strings, so the folder
 * goes through WithTrailingSlash before a file name is added.
 */
#include "database/currentyear.h"

#include "database/yearfiles.h"
#include "foundation/dates.h"

FiscalYearNames FiscalYearOf(long startMonth, long endMonth, long year, long month)
{
    FiscalYearNames names;
    names.calendar = startMonth == 1 && endMonth == 12;
    if (names.calendar)
    {
        names.startYear = year;
        names.endYear = year;
        names.lastExerciseStartYear = year - 1;
        names.label = wxString::Format("%ld", year);
        names.followingLabel = wxString::Format("%ld", year + 1);
        names.previousLabel = wxString::Format("%ld", year - 1);
        return names;
    }
    // With years from April (4) to March (3), February 2025 falls in "2024-2025" and April 2025 in
    // "2025-2026". endMonth plays no part here: a year that is not 1 to 12 is taken to end in the
    // next calendar year.
    names.startYear = month < startMonth ? year - 1 : year;
    names.endYear = names.startYear + 1;
    names.lastExerciseStartYear = names.startYear - 1;
    names.label = wxString::Format("%ld-%ld", names.startYear, names.endYear);
    names.followingLabel = wxString::Format("%ld-%ld", names.startYear + 1, names.endYear + 1);
    names.previousLabel = wxString::Format("%ld-%ld", names.startYear - 1, names.endYear - 1);
    return names;
}

long EndMonthOf(long startMonth)
{
    return startMonth <= 1 ? 12 : startMonth - 1;
}

void YearsOfLabel(const wxString& label, long* startYear, long* endYear)
{
    long start = 0;
    if (!label.Left(4).ToLong(&start))
        start = 0;
    // A label without a dash ends in the year it starts; in "2023-2024", Mid(5) skips the four
    // digits and the dash.
    long end = start;
    if (label.Contains("-") && !label.Mid(5).ToLong(&end))
        end = 0;
    *startYear = start;
    *endYear = end;
}

wxString WithTrailingSlash(const wxString& folder)
{
    wxString path = folder;
    // The length test keeps a lone "/" as the root: "/data//" gives "/data/", "/" stays, and an
    // empty folder becomes "/".
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    if (!path.EndsWith("/"))
        path += "/";
    return path;
}

FiscalYearFiles FiscalYearFilesOf(const wxString& folder, const wxString& appName,
                                  const FiscalYearNames& names)
{
    const wxString dir = WithTrailingSlash(folder);
    FiscalYearFiles files;
    files.baseFileForQuery = dir + appName;
    files.globalBaseFile = GlobalFilePath(dir, appName);
    files.exerciseBaseFile = YearFilePath(dir, appName, names.label);
    files.lastYearBaseFile = YearFilePath(dir, appName, names.previousLabel);
    files.nextBaseFile = YearFilePath(dir, appName, names.followingLabel);
    files.excelDir = dir + "ExcelDir/";
    return files;
}

wxString GlobalFilePath(const wxString& folder, const wxString& appName)
{
    return YearFilePath(WithTrailingSlash(folder), appName, wxString());
}

wxArrayString YearLabelsOf(const wxArrayString& files)
{
    wxArrayString labels;
    for (const wxString& file : files)
    {
        const wxString label = YearLabelOfFile(file);
        if (!label.empty())
            labels.Add(label);
    }
    return labels;
}

long BaseIndexOf(const wxArrayString& files, const wxString& path)
{
    const int at = files.Index(path, true);
    return at == wxNOT_FOUND ? -1 : at;
}

YearToOpen YearToOpenOf(const wxString& label, const wxArrayString& files,
                        const wxString& currentLabel, const wxString& todayIso,
                        long daysInAdvance)
{
    YearToOpen year;
    YearsOfLabel(label, &year.startYear, &year.endYear);
    // ISO dates sort as text, so "9999-99-99" comes after every real date and cuts nothing off.
    year.cutoffDate = label == currentLabel
                          ? HorizonCutoff(todayIso, daysInAdvance)
                          : wxString("9999-99-99");
    bool found = false;
    for (size_t i = 0; i < files.GetCount(); ++i)
    {
        const wxString fileLabel = YearLabelOfFile(files[i]);
        if (fileLabel.empty())
            continue;
        // Tested before the match below, so that the chosen file is not taken as its own
        // successor. The next year is simply the next year file listed, which relies on the list
        // being in year order. Without a match, baseFile stays empty and baseIndex -1.
        if (found)
        {
            year.nextBaseFile = files[i];
            break;
        }
        if (fileLabel == label)
        {
            found = true;
            year.baseFile = files[i];
            year.baseIndex = static_cast<long>(i);
        }
    }
    return year;
}
