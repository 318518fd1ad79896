// The rebuild of the most-used third parties over real year files, against
// a plain count made row by row.

#include "fixture.h"

#include "thirdparties/shortlist.h"

#include <wx/filename.h>

#include <algorithm>
#include <map>
#include <random>

using namespace testsupport;
using namespace thirdpartiestest;

namespace
{

// The rebuild as a plain count: every candidate counted row by row in each
// file, ranked by count, equal counts by name.
std::vector<std::string> Reference(const wxString& thisYear, const wxString& lastYear, const wxString& start,
                                   int threshold)
{
    // Only debits make a candidate. A NULL third party becomes the empty name, as an empty one
    // already is.
    std::vector<std::string> candidates = Rows(thisYear, "SELECT DISTINCT IFNULL(Tier,'') FROM Mouvements WHERE DebitCredit='D'");
    // Last year adds candidates only from dates after start. The dates are ISO text, so comparing
    // them as strings follows the calendar.
    if (!lastYear.empty() && wxFileName::FileExists(lastYear))
        for (const std::string& tier :
             Rows(lastYear, "SELECT DISTINCT IFNULL(Tier,'') FROM Mouvements WHERE DebitCredit='D' AND DateOperation > '" + start + "'"))
            candidates.push_back(tier);
    // Besides removing names found in both years, this puts them in name order, which the stable
    // sort by count keeps for equal counts.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<std::pair<long, std::string>> ranked;
    for (const std::string& tier : candidates)
    {
        wxString escaped = wxString::FromUTF8(tier);
        escaped.Replace("'", "''");
        // Once a name is a candidate, its rows count whatever their sense or date, in both files.
        // Two debits and eight credits make 10 uses.
        const wxString count = "SELECT COUNT(*) FROM Mouvements WHERE Tier='" + escaped + "'";
        long uses = Count(thisYear, count);
        if (!lastYear.empty() && wxFileName::FileExists(lastYear))
            uses += Count(lastYear, count);
        if (uses >= threshold)
            ranked.push_back({uses, tier});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (const auto& entry : ranked)
        names.push_back(entry.second);
    return names;
}

class ShortlistTest : public DataFolderTest
{
protected:
    void SetUp() override { OpenNewGlobalBase(global, temp.File("Tallora.db")); }
    void TearDown() override
    {
        // A test may leave the year closed, as the table of cases does after each case.
        if (year.IsOpen())
            year.Close();
        global.Close();
    }

    wxString MakeYear(const wxString& name, const std::vector<TestMovement>& rows, const wxString& folder = wxString())
    {
        // Path, folder and name are joined as plain text, so a folder passed here must end in a
        // slash.
        const wxString dir = temp.Path() + folder;
        if (!folder.empty())
            wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const wxString path = dir + name;
        MakeYearFile(path);
        AddMovements(path, rows);
        return path;
    }

    // Rebuilds with the open year at open, the current year's file current.
    void Rebuild(const wxString& open, const wxString& current, long month = 5, long yearNow = 2025)
    {
        if (year.IsOpen())
            year.Close();
        year.Open(open);
        // The year stays open afterwards, so a test can look at its table and at what is still
        // attached to it.
        Frequency(&year, &global, current, &shortlist, month, yearNow);
    }

    // Just "main" in the result means that last year's file has been detached again.
    std::vector<std::string> Attached()
    {
        return Strings(testsupport::FilesOpenOn(year));
    }

    wxSQLite3Database global;
    wxSQLite3Database year;
    wxArrayString shortlist;
};

std::vector<TestMovement> Times(int count, TestMovement row)
{
    return std::vector<TestMovement>(count, row);
}

std::vector<TestMovement> Join(std::initializer_list<std::vector<TestMovement>> parts)
{
    std::vector<TestMovement> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST_F(ShortlistTest, CasesOverRealYearFiles)
{
    // For each case, list is the shortlist in memory, from 3 uses up, and table the stored rows as
    // "name|count", from 10 uses up.
    struct Case
    {
        const char* name;
        const char* folder;
        const char* thisFile;
        const char* lastFile; // "" none
        std::vector<TestMovement> thisRows, lastRows;
        std::vector<std::string> list, table;
    };
    auto tier = [](const char* name, const char* sense = "D", const char* date = "2025-03-10") {
        return TestMovement{U(name), sense, date};
    };
    // With May 2025 as now, last year's candidates start on 2024-05-01. "Old" has 5 uses but its
    // last date is 2024-04-30, so it is left out, while "Recent" gets in with 3. "Florist" is a
    // candidate through this year, so its two January rows of 2024 count too: 2 + 2 = 4. "Gym"
    // reaches 6 + 5 = 11 although last year's rows are credits. "Garage" and "Mix" tie at 10 and
    // stand in name order.
    const std::vector<Case> cases = {
        {"thresholds 3 and 10", "", "Tallora2025.db", "",
         Join({Times(4, tier("Bakery")), Times(10, tier("Garage")), Times(2, tier("Pharmacy")),
               Times(2, tier("Mix")), Times(8, tier("Mix", "C"))}),
         {}, {"Garage", "Mix", "Bakery"}, {"Garage|10", "Mix|10"}},
        {"first entry has 9 uses", "", "Tallora2025.db", "", Times(9, tier("Rent")), {}, {"Rent"}, {}},
        {"credit only is no candidate", "", "Tallora2025.db", "", Times(12, tier("Employer", "C")), {}, {}, {}},
        {"quotes", "", "Tallora2025.db", "", Times(10, tier("L'Atelier d'Anne")), {},
         {"L'Atelier d'Anne"}, {"L'Atelier d'Anne|10"}},
        {"empty third party", "", "Tallora2025.db", "", Times(3, tier("")), {}, {""}, {}},
        {"last year counts from this month back", "", "Tallora2025.db", "Tallora2024.db",
         Times(2, tier("Florist")),
         Join({Times(2, tier("Florist", "D", "2024-01-10")), Times(5, tier("Old", "D", "2024-04-30")),
               Times(3, tier("Recent", "D", "2024-05-01"))}),
         {"Florist", "Recent"}, {}},
        {"two calendar years", "", "Tallora2024-2025.db", "Tallora2023-2024.db", Times(6, tier("Gym")),
         Times(5, tier("Gym", "C", "2024-01-10")), {"Gym"}, {"Gym|11"}},
        {"folder with a year and a hyphen", "2019-2020 copy/", "Tallora2025.db", "Tallora2024.db",
         Times(1, tier("Cinema")), Times(2, tier("Cinema", "D", "2024-07-01")), {"Cinema"}, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // With a shared folder, a case without last year's file could pick up the Tallora2024.db
        // of another case.
        TempDir scratch; // each case in a folder of its own
        const wxString folder = scratch.Path() + test.folder;
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const wxString thisFile = folder + test.thisFile;
        MakeYearFile(thisFile);
        AddMovements(thisFile, test.thisRows);
        wxString lastFile;
        if (*test.lastFile)
        {
            lastFile = folder + test.lastFile;
            MakeYearFile(lastFile);
            AddMovements(lastFile, test.lastRows);
        }
        // Set back to 0, so that the 5 read below must come from this case's rebuild and not from
        // the one before.
        Exec(global, "UPDATE Versions SET LastShortlistUpdateMonth = 0");
        // The rebuild has to clear the list it is given; this name would otherwise show up in the
        // comparison.
        shortlist.Add("stale");
        Rebuild(thisFile, thisFile);
        EXPECT_EQ(Strings(shortlist), test.list);
        EXPECT_EQ(Rows(year, "SELECT Tier, Count FROM MostUsedTiers ORDER BY rowid"), test.table);
        EXPECT_EQ(Scalar(global, "SELECT LastShortlistUpdateMonth FROM Versions"), "5");
        EXPECT_EQ(Attached(), std::vector<std::string>{"main"});
        // "2024-05-00" sorts after 2024-04-30 and before 2024-05-01, so a plain "greater than"
        // takes in the whole of May.
        EXPECT_EQ(Strings(shortlist), Reference(thisFile, lastFile, "2024-05-00", 3));
        // Closed here because scratch, and the file with it, goes away at the end of the pass.
        year.Close();
    }
}

TEST_F(ShortlistTest, AgreesWithAPlainCountAndTwoRebuildsAreEqual)
{
    // The fixed seed gives the same rows on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<TestMovement> thisRows, lastRows;
    for (int i = 0; i < 600; ++i)
    {
        // Over 1200 rows, a plain name can expect about 17 uses and one ending in 's about 3.
        // Names thus fall on both sides of the two limits, and the quotes have to be handled along
        // the way.
        const wxString tier = wxString::Format("Tier %d", static_cast<int>(random() % 60)) +
                              (random() % 7 == 0 ? "'s" : "");
        const wxString sense = random() % 3 == 0 ? "C" : "D";
        const int month = 1 + static_cast<int>(random() % 12);
        thisRows.push_back({tier, sense, wxString::Format("2025-%02d-15", month)});
        lastRows.push_back({tier, sense, wxString::Format("2024-%02d-15", month)});
    }
    const wxString last = MakeYear("Tallora2024.db", lastRows);
    const wxString current = MakeYear("Tallora2025.db", thisRows);
    Rebuild(current, current);
    const std::vector<std::string> first = Strings(shortlist);
    EXPECT_EQ(first, Reference(current, last, "2024-05-00", 3));
    const std::vector<std::string> table = Rows(year, "SELECT Tier FROM MostUsedTiers ORDER BY rowid");
    // The stored table follows the same ranking as the list, only with 10 as the limit.
    EXPECT_EQ(table, Reference(current, last, "2024-05-00", 10));

    // The month is unchanged, yet Frequency must do the full rebuild; whether one is due is not
    // for it to decide. Equal results show that the first run's own table rows do not affect the
    // second.
    Frequency(&year, &global, current, &shortlist, 5, 2025);
    EXPECT_EQ(Strings(shortlist), first);
    EXPECT_EQ(Rows(year, "SELECT Tier FROM MostUsedTiers ORDER BY rowid"), table);
    EXPECT_EQ(Attached(), std::vector<std::string>{"main"});
}

TEST_F(ShortlistTest, OlderYearOpenReadsTheYearBeforeIt)
{
    // Open 2024 while the current year is 2025: 2024's rows count once, and
    // last year is 2023.
    MakeYear("Tallora2023.db", Times(4, {"Baker", "D", "2023-06-01"}));
    const wxString older = MakeYear("Tallora2024.db", Times(6, {"Baker", "D", "2024-02-01"}));
    const wxString current = MakeYear("Tallora2025.db", Times(3, {"Grocer", "D", "2025-02-01"}));
    Rebuild(older, current);
    EXPECT_EQ(Strings(shortlist), std::vector<std::string>{"Baker"});
    // 6 uses in 2024 and 4 in 2023 make 10. Had 2024 been read both as the open year and as last
    // year, the count would differ, and "Grocer" with 3 uses in 2025 would appear if that file
    // were read.
    EXPECT_EQ(Rows(year, "SELECT Tier, Count FROM MostUsedTiers"), std::vector<std::string>{"Baker|10"});
    EXPECT_EQ(Attached(), std::vector<std::string>{"main"});
    // The current year's own list is untouched.
    EXPECT_EQ(Count(current, "SELECT COUNT(*) FROM MostUsedTiers"), 0);
}

TEST_F(ShortlistTest, FailedWriteLeavesNothingAttachedAndTheOldList)
{
    MakeYear("Tallora2024.db", Times(12, {"Garage", "D", "2024-06-01"}));
    const wxString current = MakeYear("Tallora2025.db", Times(12, {"Bakery"}));
    Rebuild(current, current);
    // Both have 12 uses and stand in name order. "Garage" comes from 2024 alone, which shows that
    // last year's file was attached.
    ASSERT_EQ(Strings(shortlist), (std::vector<std::string>{"Bakery", "Garage"}));
    // With 20 uses, "Florist" would lead a new list, so its absence after the failure proves that
    // the old one was kept.
    AddMovements(current, Times(20, {"Florist"}));
    // The trigger makes each insert into the table fail, so the rebuild breaks off while writing
    // its result.
    year.ExecuteUpdate("CREATE TRIGGER forced BEFORE INSERT ON MostUsedTiers BEGIN SELECT RAISE(ABORT, 'forced'); END");
    // A value other than the 5 of the first rebuild and the 6 of the next, so any write of the
    // month would show.
    Exec(global, "UPDATE Versions SET LastShortlistUpdateMonth = 1");
    EXPECT_THROW(Frequency(&year, &global, current, &shortlist, 6, 2025), wxSQLite3Exception);
    EXPECT_EQ(Attached(), std::vector<std::string>{"main"});
    EXPECT_EQ(Strings(shortlist), (std::vector<std::string>{"Bakery", "Garage"}));
    EXPECT_EQ(Rows(year, "SELECT Tier FROM MostUsedTiers ORDER BY rowid"), (std::vector<std::string>{"Bakery", "Garage"}));
    EXPECT_EQ(Scalar(global, "SELECT LastShortlistUpdateMonth FROM Versions"), "1");
    // Auto-commit is on only when no transaction is open, so the failed one must have been ended.
    EXPECT_TRUE(year.GetAutoCommit());
    // Once mended, the next rebuild attaches last year again.
    year.ExecuteUpdate("DROP TRIGGER forced");
    Frequency(&year, &global, current, &shortlist, 6, 2025);
    EXPECT_EQ(Strings(shortlist), (std::vector<std::string>{"Florist", "Bakery", "Garage"}));
}

// Years in folder names are left alone, and in a pair such as 2023-2024 both go back by one. A
// name without a year, or one ending in .txt, gives an empty result, which stands for no previous
// file.
TEST(PreviousYearFile, DerivedFromTheFileNameOnly)
{
    EXPECT_EQ(PreviousYearFile("/home/a/Tallora/Tallora2025.db"), "/home/a/Tallora/Tallora2024.db");
    EXPECT_EQ(PreviousYearFile("/home/a/2019-2020/Tallora2023-2024.db"), "/home/a/2019-2020/Tallora2022-2023.db");
    EXPECT_EQ(PreviousYearFile("/home/a/2025/Tallora.db"), "");
    EXPECT_EQ(PreviousYearFile("/home/a/Tallora2025.txt"), "");
}
