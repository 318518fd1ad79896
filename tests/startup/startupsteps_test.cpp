// The file and base steps of opening a data folder.

#include "harness.h"

#include "app/preferences_store.h"
#include "database/globaldb.h"
#include "database/startupsteps.h"
#include "fixture.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <unistd.h>

#include <functional>

using namespace startup;

namespace
{

// Writes a one-byte file, replacing what was there. The wxFFile is a temporary, so it is flushed
// and closed at the end of the statement and the file is complete on return.
void Touch(const wxString& path)
{
    wxFFile(path, "w").Write("x");
}

// Names are given relative to the folder by cutting its length off each full path, so the folder
// must end with its separator; without it each name would begin with '/'.
Strings FilesIn(const wxString& folder)
{
    wxArrayString names;
    // wxDIR_DIRS makes the listing go down into subfolders and wxDIR_HIDDEN adds dot files, so a
    // purge that went too far in either place would show.
    wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (wxString& name : names)
        name = name.Mid(folder.length());
    // A directory listing has no fixed order. The sort goes by character code, so '.' comes before
    // 'T' and 'T' before 'n', and the expected lists must be written in that order.
    names.Sort();
    return Texts(names);
}

// Gives each test a year base with its tables and a global base whose Ordinals and Versions tables
// start without a row, so tests can check what happens when the row is missing.
class YearAndGlobalTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        year.Open(temp.File("Tallora2025.db"));
        Exec(year, yearTables);
        global.Open(temp.File("Tallora.db"));
        Exec(global, "CREATE TABLE Ordinals (Ordinal INTEGER);"
                     "CREATE TABLE Versions (Version CHAR(6) UNIQUE NOT NULL,"
                     " LastShortlistUpdateMonth INT DEFAULT 0)");
    }
    void TearDown() override
    {
        year.Close();
        global.Close();
    }
    wxSQLite3Database year;
    wxSQLite3Database global;
};

} // namespace

// The purge after a move of the data folder: only what the move copied, as
// it was then, and only when the folder in use holds a copy of each.
TEST(PurgeDatabaseFiles, RemovesOnlyWhatTheMoveCopiedUnchanged)
{
    // One run of copy, change and purge. The kept names are those the report gives, while left is
    // what is really on disk in the former folder afterwards, including files the report does not
    // mention.
    struct Case
    {
        const char* what;
        // Runs between the copy and the purge. Both paths end with a separator, as file names are
        // added to them directly.
        std::function<void(const wxString& former, const wxString& inUse)> after;
        int removed;
        bool copiesMissing;
        Strings kept;
        Strings left;
    };
    // A hidden base, a file that is no base and a base in a subfolder: none belongs to the copy,
    // so they stay in every case.
    const Strings untouched{".hidden.db", "notes.txt", "sub/Tallora2023.db"};
    const Case cases[] = {
        {"complete and unchanged", [](const wxString&, const wxString&) {}, 2, false, {}, untouched},
        {"a copy missing in the folder in use",
         [](const wxString&, const wxString& inUse) { wxRemoveFile(inUse + "Tallora2024.db"); }, 0, true, {},
         {".hidden.db", "Tallora.db", "Tallora2024.db", "notes.txt", "sub/Tallora2023.db"}},
        {"an original changed after the copy",
         [](const wxString& former, const wxString&) {
             // Appending changes the size as well as the time, so the original no longer matches
             // its record. Only Tallora.db goes, hence 1 removed and Tallora2024.db both reported
             // and left.
             wxFFile(former + "Tallora2024.db", "a").Write(wxString("more"));
         },
         1, false, {"Tallora2024.db"}, {".hidden.db", "Tallora2024.db", "notes.txt", "sub/Tallora2023.db"}},
        {"a file made after the copy",
         [](const wxString& former, const wxString& inUse) {
             // The new file is in both folders, yet the record made before the copy does not name
             // it. A namesake in the folder in use is not enough: the two recorded files go and
             // this one is kept.
             Touch(former + "Tallora2025.db");
             Touch(inUse + "Tallora2025.db");
         },
         2, false, {"Tallora2025.db"}, {".hidden.db", "Tallora2025.db", "notes.txt", "sub/Tallora2023.db"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testsupport::TempDir former;
        testsupport::TempDir inUse;
        // Year files as the program makes them: a copy must open as one to count.
        for (const char* name : {"Tallora.db", "Tallora2024.db"})
            testsupport::MakeYearFile(former.File(name));
        for (const char* name : {".hidden.db", "notes.txt"})
            Touch(former.File(name));
        wxMkdir(former.File("sub"));
        Touch(former.File("sub/Tallora2023.db"));
        // The list and its record are taken before the copy and before the case changes anything,
        // so the record describes the originals as they were moved.
        const wxArrayString files = ListBaseFiles(former.Path());
        const wxString record = CopyRecordOf(files);
        // An empty text means the copy succeeded. Without a full copy the counts below would mean
        // nothing, so the test stops here.
        ASSERT_EQ(CopyDatabaseFiles(files, inUse.Path()), "");
        c.after(former.Path(), inUse.Path());

        const PurgeReport report = PurgeDatabaseFiles(former.Path(), inUse.Path(), record);
        EXPECT_EQ(report.removed, c.removed);
        EXPECT_EQ(report.copiesMissing, c.copiesMissing);
        EXPECT_EQ(Texts(report.kept), c.kept);
        EXPECT_EQ(FilesIn(former.Path()), c.left);
    }
    {
        // Files of the same name in both folders prove nothing without a record: none is removed
        // and the file is reported as kept.
        SCOPED_TRACE("no record of a copy");
        testsupport::TempDir former;
        testsupport::TempDir inUse;
        Touch(former.File("Tallora.db"));
        Touch(inUse.File("Tallora.db"));
        const PurgeReport report = PurgeDatabaseFiles(former.Path(), inUse.Path(), wxString());
        EXPECT_EQ(report.removed, 0);
        EXPECT_EQ(Texts(report.kept), (Strings{"Tallora.db"}));
        EXPECT_EQ(FilesIn(former.Path()), (Strings{"Tallora.db"}));
    }
}

TEST(PurgeDatabaseFiles, NeverTheFolderInUse)
{
    testsupport::TempDir inUse;
    Touch(inUse.File("Tallora.db"));
    Touch(inUse.File("Tallora2025.db"));
    // The link is made beside the folder, not in it, so it does not show in the final listing.
    // BeforeLast drops the closing '/', turning "/x/dir/" into "/x/dir-link".
    const wxString link = inUse.Path().BeforeLast('/') + "-link";
    ASSERT_EQ(symlink(inUse.Path().BeforeLast('/').utf8_str().data(), link.utf8_str().data()), 0);

    const wxString plain = inUse.Path().BeforeLast('/');
    // the same folder written in other ways
    for (const wxString& same : {inUse.Path(), plain, plain + "//", plain + "/./", link,
                                 link + "/"})
    {
        SCOPED_TRACE(same.utf8_string());
        // The record passed is that of the folder's own files, so the refusal cannot come from an
        // empty record. The result is -1 for a refusal, as distinct from 0 for nothing removed.
        EXPECT_EQ(PurgeDatabaseFiles(same, inUse.Path(), CopyRecordOf(ListBaseFiles(inUse.Path()))).removed, -1);
    }
    // An empty path and a folder that does not exist are refused in the same way.
    EXPECT_EQ(PurgeDatabaseFiles("", inUse.Path(), wxString()).removed, -1);
    EXPECT_EQ(PurgeDatabaseFiles(inUse.File("missing/"), inUse.Path(), wxString()).removed, -1);
    EXPECT_EQ(FilesIn(inUse.Path()), (Strings{"Tallora.db", "Tallora2025.db"}));
    wxRemoveFile(link);
}

TEST_F(YearAndGlobalTest, CounterIsRaisedAboveEveryNumberOfTheYear)
{
    // The highest number, 1207, is in MouvementsEnAttente, above both the counter and the other
    // two tables, so a maximum taken from Mouvements alone would give 1150 and fail.
    Exec(year, "INSERT INTO Mouvements (Ordinal) VALUES (1150);"
               "INSERT INTO Mouvements (Ordinal) VALUES (998);"
               "INSERT INTO MouvementsEnAttente (Ordinal) VALUES (1207);"
               "INSERT INTO MouvementsTitres (Ordinal) VALUES (1100)");
    Exec(global, "INSERT INTO Ordinals VALUES (1150)");
    EXPECT_EQ(ResyncOrdinalCounter(year, global), 1207);
    EXPECT_EQ(Scalar(global, "SELECT Ordinal FROM Ordinals"), "1207");
    // The existing row must be updated; a second row would leave two counters.
    EXPECT_EQ(Scalar(global, "SELECT COUNT(*) FROM Ordinals"), "1");

    // a counter already ahead stays where it is
    Exec(global, "UPDATE Ordinals SET Ordinal = 1300");
    EXPECT_EQ(ResyncOrdinalCounter(year, global), 1300);
    EXPECT_EQ(Scalar(global, "SELECT Ordinal FROM Ordinals"), "1300");
}

TEST_F(YearAndGlobalTest, CounterRowIsWrittenWhenMissing)
{
    // 3000000000 is above 2147483647, so a counter held in 32 signed bits anywhere on the way
    // would break this.
    Exec(year, "INSERT INTO MouvementsTitres (Ordinal) VALUES (3000000000)");
    EXPECT_EQ(ResyncOrdinalCounter(year, global), 3000000000LL);
    EXPECT_EQ(Scalar(global, "SELECT Ordinal FROM Ordinals"), "3000000000");

    // an empty year leaves a counter at 0 as it is
    Exec(global, "UPDATE Ordinals SET Ordinal = 0");
    Exec(year, "DELETE FROM MouvementsTitres");
    EXPECT_EQ(ResyncOrdinalCounter(year, global), 0);
}

TEST_F(YearAndGlobalTest, StoredTermsInTheLanguageOfTheInterface)
{
    // The rows go in out of order and come back sorted. These terms sort alike in both languages,
    // so the same index gives a term and its translation.
    Exec(year, "INSERT INTO DBTerms VALUES ('Checking', 'Compte courant');"
               "INSERT INTO DBTerms VALUES ('Loan', 'Emprunt');"
               "INSERT INTO DBTerms VALUES ('Advance', 'Avance')");
    wxArrayString english, translated;
    LoadStoredTerms(year, "fr", english, translated);
    EXPECT_EQ(Texts(translated), (Strings{"Avance", "Compte courant", "Emprunt"}));
    EXPECT_EQ(Texts(english), (Strings{"Advance", "Checking", "Loan"}));

    // a language without a column of its own reads the English terms; the
    // language code never reaches the SQL text as it is
    for (const char* language : {"en", "de", "fr FROM DBTerms; DROP TABLE DBTerms; --"})
    {
        SCOPED_TRACE(language);
        // The arrays are used again on each pass, so the loader must replace their content rather
        // than add to it.
        LoadStoredTerms(year, language, english, translated);
        EXPECT_EQ(Texts(translated), (Strings{"Advance", "Checking", "Loan"}));
        EXPECT_EQ(english, translated);
    }
}

TEST_F(YearAndGlobalTest, FirstAccountPrototypesAndBanks)
{
    wxString account = "old", type = "old";
    // With no account the result is false and the old text is cleared, so a caller cannot go on
    // with a stale name.
    EXPECT_FALSE(AccountRankedFirst(year, &account, &type));
    EXPECT_EQ(account, "");
    Exec(year, "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Savings', 'Savings', 1);"
               "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Shares', 'Stocks', 0);"
               "INSERT INTO MouvementsType VALUES ('Shop', 'Check', 'Food', 'B1');"
               "INSERT INTO MouvementsType VALUES ('', 'Check', 'Food', 'B1');"
               "INSERT INTO MouvementsType VALUES ('Edf', 'Direct debit', 'Energy', '');"
               "INSERT INTO Banks VALUES ('Second bank');"
               "INSERT INTO Banks VALUES ('');"
               "INSERT INTO Banks VALUES ('A bank')");
    // Shares has rank 0 and was inserted after Savings with rank 1, so rank decides and not the
    // order of insertion.
    EXPECT_TRUE(AccountRankedFirst(year, &account, &type));
    EXPECT_EQ(account, "Shares");
    EXPECT_EQ(type, "Stocks");

    wxArrayString tiers, instruments, categories, banks;
    tiers.Add("stale");
    // Two runs on lists that begin with a stale entry show that loading clears them first.
    for (int run = 0; run < 2; ++run)
        LoadPrototypes(year, tiers, instruments, categories, banks);
    // The four lists run in parallel, ordered by third party: index 0 is Edf, Direct debit, Energy
    // and no bank. The row without a third party is skipped, but an empty bank is kept to hold its
    // place.
    EXPECT_EQ(Texts(tiers), (Strings{"Edf", "Shop"}));
    EXPECT_EQ(Texts(instruments), (Strings{"Direct debit", "Check"}));
    EXPECT_EQ(Texts(categories), (Strings{"Energy", "Food"}));
    EXPECT_EQ(Texts(banks), (Strings{"", "B1"}));

    wxArrayString bankNames;
    for (int run = 0; run < 2; ++run)
        LoadBanks(year, bankNames);
    EXPECT_EQ(Texts(bankNames), (Strings{"A bank", "Second bank"}));
}

TEST_F(YearAndGlobalTest, MostUsedThirdPartiesOncePerMonth)
{
    struct Case
    {
        bool empty;
        long recorded, current;
        size_t inMemory, tiers;
        ShortlistAction action;
    };
    // An empty shortlist is rebuilt even when the months agree. Otherwise a differing month counts
    // only while fewer names are in memory than the shortlist size: 0 of 10 rebuilds, but 10 of 10
    // and 0 of 0 reload.
    const Case cases[] = {
        {true, 5, 5, 0, 10, ShortlistAction::Rebuild},
        {false, 4, 5, 0, 10, ShortlistAction::RebuildAndTell},
        {false, 0, 5, 0, 10, ShortlistAction::RebuildAndTell},
        {false, 5, 5, 0, 10, ShortlistAction::Reload},
        // later openings in the same run: only when the shortlist is shorter
        {false, 4, 5, 10, 10, ShortlistAction::Reload},
        {false, 4, 5, 0, 0, ShortlistAction::Reload},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseShortlistAction(c.empty, c.recorded, c.current, c.inMemory, c.tiers),
                  c.action);

    // No row in Versions reads as month 0.
    EXPECT_EQ(ReadShortlistMonth(global), 0);
    Exec(global, "INSERT INTO Versions VALUES ('2.2122', 4)");
    EXPECT_EQ(ReadShortlistMonth(global), 4);
    Exec(year, "INSERT INTO MostUsedTiers VALUES ('Shop', 30);"
               "INSERT INTO MostUsedTiers VALUES ('Edf', 12)");
    EXPECT_EQ(Texts(ReadMostUsedTiers(year)), (Strings{"Shop", "Edf"}));
}

TEST(ListMarginsOf, FromTheSystemMetrics)
{
    // The horizontal margin is 42, which leaves 1238 of a width of 1280.
    const ListMargins known = ListMarginsOf(24, 28, 16, 4);
    EXPECT_EQ(known.vertical, 132);
    EXPECT_EQ(1280 - known.horizontal, 1238);
    // A negative first, second or fourth metric gives up the whole calculation: both margins take
    // their fallback values, not just the one concerned.
    for (const ListMargins unknown : {ListMarginsOf(24, -1, 16, 4), ListMarginsOf(-1, 28, 16, 4),
                                      ListMarginsOf(24, 28, 16, -1)})
    {
        EXPECT_EQ(unknown.vertical, 80);
        EXPECT_EQ(unknown.horizontal, 16);
    }
}
