// Fiscal-year labels and the paths of the data folder's files.

#include "harness.h"

#include "database/currentyear.h"
#include "fixture.h"


namespace
{

// One row of the table below: the fiscal year's first and last month, the year and month of the
// day asked about, then the expected labels and calendar years.
struct YearCase
{
    long startMonth, endMonth, year, month;
    const char* label;
    const char* previous;
    const char* following;
    long startYear, endYear;
};

} // namespace

// A month before the start month still belongs to the fiscal year begun the year before. With a
// September start, August 2025 gives 2024-2025 and September 2025 gives 2025-2026. A January start
// gives a single year as label, and startYear equals endYear.
TEST(FiscalYearOf, LabelsOnBothSidesOfTheYearBoundary)
{
    const YearCase cases[] = {
        // calendar years
        {1, 12, 2025, 1, "2025", "2024", "2026", 2025, 2025},
        {1, 12, 2025, 12, "2025", "2024", "2026", 2025, 2025},
        {1, 12, 2026, 1, "2026", "2025", "2027", 2026, 2026},
        // September to August: 31 August and 1 September 2025
        {9, 8, 2025, 8, "2024-2025", "2023-2024", "2025-2026", 2024, 2025},
        {9, 8, 2025, 9, "2025-2026", "2024-2025", "2026-2027", 2025, 2026},
        {9, 8, 2026, 1, "2025-2026", "2024-2025", "2026-2027", 2025, 2026},
        // April to March
        {4, 3, 2025, 3, "2024-2025", "2023-2024", "2025-2026", 2024, 2025},
        {4, 3, 2025, 4, "2025-2026", "2024-2025", "2026-2027", 2025, 2026},
    };
    for (const YearCase& c : cases)
    {
        // Names the failing row in the output, for example "9-8 on 2025-08".
        SCOPED_TRACE(wxString::Format("%ld-%ld on %ld-%02ld", c.startMonth, c.endMonth, c.year,
                                      c.month)
                         .utf8_string());
        const FiscalYearNames names = FiscalYearOf(c.startMonth, c.endMonth, c.year, c.month);
        EXPECT_EQ(names.label, c.label);
        EXPECT_EQ(names.previousLabel, c.previous);
        EXPECT_EQ(names.followingLabel, c.following);
        EXPECT_EQ(names.startYear, c.startYear);
        EXPECT_EQ(names.endYear, c.endYear);
        EXPECT_EQ(names.calendar, c.startMonth == 1);
    }
}

// The last month is the one before the start month, and January wraps round to 12.
TEST(FiscalYearOf, TwelveMonthsFromTheStartMonth)
{
    EXPECT_EQ(EndMonthOf(1), 12);
    EXPECT_EQ(EndMonthOf(4), 3);
    EXPECT_EQ(EndMonthOf(9), 8);
    EXPECT_EQ(EndMonthOf(12), 11);

    // Starting at -1 shows that both outputs are written in each case, also for a label that is no
    // year: "Copy" gives 0 and 0, not the values left from the call before.
    long start = -1, end = -1;
    YearsOfLabel("2023-2024", &start, &end);
    EXPECT_EQ(start, 2023);
    EXPECT_EQ(end, 2024);
    // A single year is both the start and the end.
    YearsOfLabel("2023", &start, &end);
    EXPECT_EQ(start, 2023);
    EXPECT_EQ(end, 2023);
    YearsOfLabel("Copy", &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

TEST(FiscalYearFilesOf, OneSlashBetweenFolderAndName)
{
    const FiscalYearNames calendar = FiscalYearOf(1, 12, 2025, 6);
    // with and without the folder's own trailing slash, the names are the same
    for (const char* folder : {"/home/user/Desktop/Tallora/", "/home/user/Desktop/Tallora",
                               "/home/user/Desktop/Tallora//"})
    {
        SCOPED_TRACE(folder);
        const FiscalYearFiles files = FiscalYearFilesOf(folder, "Tallora", calendar);
        EXPECT_EQ(files.globalBaseFile, "/home/user/Desktop/Tallora/Tallora.db");
        EXPECT_EQ(files.exerciseBaseFile, "/home/user/Desktop/Tallora/Tallora2025.db");
        EXPECT_EQ(files.lastYearBaseFile, "/home/user/Desktop/Tallora/Tallora2024.db");
        EXPECT_EQ(files.nextBaseFile, "/home/user/Desktop/Tallora/Tallora2026.db");
        // A bare prefix, without year or extension, to which a label and ".db" can be added.
        EXPECT_EQ(files.baseFileForQuery, "/home/user/Desktop/Tallora/Tallora");
        EXPECT_EQ(files.excelDir, "/home/user/Desktop/Tallora/ExcelDir/");
    }

    // October lies after the September start, so the open year is 2025-2026, and both halves of
    // the label move by one for its neighbours.
    const FiscalYearFiles september =
        FiscalYearFilesOf("/data/", "Tallora", FiscalYearOf(9, 8, 2025, 10));
    EXPECT_EQ(september.exerciseBaseFile, "/data/Tallora2025-2026.db");
    EXPECT_EQ(september.lastYearBaseFile, "/data/Tallora2024-2025.db");
    EXPECT_EQ(september.nextBaseFile, "/data/Tallora2026-2027.db");

    // year digits in the folder's name are left alone
    const FiscalYearFiles digits = FiscalYearFilesOf("/home/user/Desktop/Tallora2025/", "Tallora",
                                                     calendar);
    // Replacing 2025 by 2024 throughout the path would lead to another folder, Tallora2024; only
    // the file name may change.
    EXPECT_EQ(digits.lastYearBaseFile, "/home/user/Desktop/Tallora2025/Tallora2024.db");
}

// The paths built by FiscalYearFilesOf must match the listed ones exactly, since the open year's
// position is looked up by path. A file that is not listed gives -1.
TEST(FiscalYearFilesOf, TheOpenYearIsFoundInTheFolderList)
{
    testsupport::TempDir folder;
    const FiscalYearFiles files =
        FiscalYearFilesOf(folder.Path(), "Tallora", FiscalYearOf(1, 12, 2025, 3));
    wxArrayString listed;
    listed.Add(folder.File("Tallora.db"));
    listed.Add(folder.File("Tallora2024.db"));
    listed.Add(folder.File("Tallora2025.db"));
    EXPECT_EQ(BaseIndexOf(listed, files.exerciseBaseFile), 2);
    EXPECT_EQ(BaseIndexOf(listed, files.globalBaseFile), 0);
    EXPECT_EQ(BaseIndexOf(listed, files.nextBaseFile), -1);
}

// A label is what stands between the base name and ".db", and it must be a year or a pair of
// years. The global base, the copy and the foreign file drop out, and the rest keep the order of
// the list.
TEST(YearLabelsOf, OnlyYearFilesAreYears)
{
    wxArrayString files;
    for (const char* name : {"/d/Tallora.db", "/d/Tallora 2024 copy.db", "/d/Tallora2024.db",
                             "/d/Tallora2024-2025.db", "/d/Tallora2025.db", "/d/other.db"})
        files.Add(name);
    EXPECT_EQ(startup::Texts(YearLabelsOf(files)),
              (startup::Strings{"2024", "2024-2025", "2025"}));
}

// The arguments are the chosen label, the folder's files, the label of the current year, today's
// date and a number of days to look ahead.
TEST(YearToOpenOf, ChosenYearItsCutOffAndTheYearAfterIt)
{
    wxArrayString files;
    for (const char* name : {"/d/Tallora.db", "/d/Tallora2023.db", "/d/Tallora2024 copy.db",
                             "/d/Tallora2024.db", "/d/Tallora2025.db"})
        files.Add(name);

    YearToOpen year = YearToOpenOf("2023", files, "2025", "2025-03-20", 15);
    EXPECT_EQ(year.startYear, 2023);
    EXPECT_EQ(year.endYear, 2023);
    EXPECT_EQ(year.baseFile, "/d/Tallora2023.db");
    // The index counts all files in the list, including the global base at 0, and not only the
    // year files.
    EXPECT_EQ(year.baseIndex, 1);
    // a copy lying between two years is no year
    EXPECT_EQ(year.nextBaseFile, "/d/Tallora2024.db");
    // For a year other than the current one, the cut-off sorts after any real yyyy-mm-dd date when
    // compared as text, so it excludes nothing.
    EXPECT_EQ(year.cutoffDate, "9999-99-99");

    year = YearToOpenOf("2025", files, "2025", "2025-03-20", 15);
    // The copy at index 3 counts too, which puts 2025 at 4.
    EXPECT_EQ(year.baseIndex, 4);
    EXPECT_EQ(year.nextBaseFile, "");
    // The current year is cut off at today plus 15 days: 20 March + 15 = 4 April. The list has no
    // 2026 file, so the next base is empty.
    EXPECT_EQ(year.cutoffDate, "2025-04-04");

    files.Clear();
    files.Add("/d/Tallora.db");
    files.Add("/d/Tallora2023-2024.db");
    // A label of two years fills both ends, and its file is found by the whole label.
    year = YearToOpenOf("2023-2024", files, "2024-2025", "2025-03-20", 15);
    EXPECT_EQ(year.startYear, 2023);
    EXPECT_EQ(year.endYear, 2024);
    EXPECT_EQ(year.baseIndex, 1);
}
