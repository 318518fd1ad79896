// Next year's file made from the open year's file.

#include "database/nextyear.h"
#include "diskfaults.h"
#include "fixture.h"
#include "recorder.h"
#include "foundation/dberror.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <map>

using namespace testsupport;
using namespace yearops;

namespace
{

class NextYearFile : public DataFolderTest
{
protected:
    wxString source, target;

    void Fill(const wxString& label)
    {
        source = Folder() + "Tallora" + label + ".db";
        MakeYearFile(source);
        Exec(source,
             "INSERT INTO TousLesComptes VALUES ('Main','Checking',0,'EUR');"
             "INSERT INTO TousLesComptes VALUES ('L''Atelier','Checking Pro',1,'EUR');"
             "INSERT INTO TousLesComptes VALUES ('Livret','Savings',2,'EUR');"
             "INSERT INTO ComptesCourants (Compte,SoldeInitial,SoldeReel,Type) VALUES ('Main',500,'Y','Checking');"
             "INSERT INTO ComptesCourants (Compte,SoldeInitial,SoldeReel,Type) VALUES ('L''Atelier',700,'Y','Checking Pro');"
             "INSERT INTO ComptesCourants (Compte,SoldeInitial,SoldeReel,Type) VALUES ('Livret',300,'Y','Savings');"
             "INSERT INTO Tiers VALUES ('Club','member','2024-17');"
             "INSERT INTO MouvementsTitres (Ordinal,Compte,Titre) VALUES (9,'PEA','ACME')");
        AddRows(source, "Mouvements",
                {{1, "Main", "2025-03-01", "Check", "Shop", "D", 1250, "Food"},
                 {2, "L'Atelier", "2025-04-01", "Check", "Bank", "C", 90, "Fees"}});
        AddRows(source, "MouvementsEnAttente",
                {{3, "Main", "2025-12-20", "Check", "Rent", "D", 800, "Home"},
                 {4, "Main", "2026-01-20", "Check", "Rent", "D", 800, "Home"},
                 {5, "Main", "2025-08-31", "Check", "Rent", "D", 800, "Home"}});
        target = Folder() + "Tallora" + FollowingLabel(label) + ".db";
    }

    // The 2025 year as the program records it: two accounts, a row of the
    // year, and next year's rows (a rent, a transfer), pending.
    void Record()
    {
        source = Folder() + "Tallora2025.db";
        target = Folder() + "Tallora2026.db";
        wxSQLite3Database globalDb, yearDb;
        OpenNewGlobalBase(globalDb, Folder() + "Tallora.db");
        OpenNewYearBase(yearDb, source);
        RecordTestAccount(yearDb, "Main");
        RecordTestAccount(yearDb, "Livret", "Savings");
        YearRecorder year(yearDb, globalDb, 2025);
        year.Row("Main", "2025-03-01", "Check", "Shop", "D", 1250, "Food");
        year.Row("Main", "2026-01-20", "Direct debit", "Rent", "D", 800, "Home");
        year.Transfer("Main", "Livret", "2026-01-10", 5000, "Account to account transfer");
        yearDb.Close();
        globalDb.Close();
    }

    static wxString FollowingLabel(const wxString& label)
    {
        return label == "2025" ? "2026" : "2025-2026";
    }
};

} // namespace

TEST_F(NextYearFile, EmptiesTheYearAndMovesThePendingRows)
{
    // Only the pending rows dated in the new year move: a year starting in
    // September (2025-2026 from 2025-09-01) takes the December row too, a
    // calendar year (2026) only the January one.
    using Texts = std::vector<std::string>;
    struct Case
    {
        const char* label;
        const char* memberCard; // in the new file
        Texts moved, kept;
    };
    for (const Case& c : {Case{"2025", "2024-17", {"4"}, {"3", "5"}}, Case{"2024-2025", "", {"3", "4"}, {"5"}}})
    {
        SCOPED_TRACE(c.label);
        Fill(c.label);
        ASSERT_EQ(CreateBaseForNextExercise(target, source, c.label, 9), NextYearCreation::Created);

        EXPECT_EQ(Count(target, "SELECT COUNT(*) FROM Mouvements"), 0);
        EXPECT_EQ(Count(target, "SELECT COUNT(*) FROM MouvementsTitres"), 0);
        // None of them is carried yet: each is provisional until Generation.
        EXPECT_EQ(Rows(target, "SELECT Compte,SoldeInitial,SoldeReel FROM ComptesCourants ORDER BY Compte"),
                  (std::vector<std::string>{"L'Atelier|0|N", "Livret|300|N", "Main|0|N"}));
        // What the report says of the opening balances is what the file holds.
        const wxString report = NextYearCreationReport(FollowingLabel(c.label), c.label, false);
        EXPECT_TRUE(report.Contains("In " + FollowingLabel(c.label) +
                                    ", the checking accounts start from an initial balance of 0; the other "
                                    "accounts keep the initial balance they had in " + c.label + "."))
            << report;
        EXPECT_EQ(Scalar(target, "SELECT NCarte FROM Tiers"), c.memberCard);
        EXPECT_EQ(Rows(target, "SELECT Ordinal FROM MouvementsEnAttente ORDER BY Ordinal"), c.moved);

        // The source keeps its year and loses only the pending rows that moved.
        EXPECT_EQ(Count(source, "SELECT COUNT(*) FROM Mouvements"), 2);
        EXPECT_EQ(Rows(source, "SELECT Ordinal FROM MouvementsEnAttente ORDER BY Ordinal"), c.kept);
        EXPECT_EQ(Scalar(source, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Main'"), "500");
        EXPECT_FALSE(wxFileName::Exists(target + ".creating"));
    }
}

TEST_F(NextYearFile, AnExistingFileIsLeftAlone)
{
    Fill("2025");
    MakeYearFile(target);
    Exec(target, "INSERT INTO Tiers (Tier) VALUES ('Kept')");

    EXPECT_EQ(CreateBaseForNextExercise(target, source, "2025", 1), NextYearCreation::AlreadyExists);
    EXPECT_EQ(Rows(target, "SELECT Tier FROM Tiers"), std::vector<std::string>{"Kept"});
    EXPECT_EQ(Count(source, "SELECT COUNT(*) FROM MouvementsEnAttente"), 3);
}

TEST_F(NextYearFile, AFailureLeavesNoFileAndTheSourceUnchanged)
{
    Fill("2025");
    {
        SCOPED_TRACE("a statement fails on the copy");
        Exec(source, "DROP TABLE MouvementsTitres");
        EXPECT_EQ(CreateBaseForNextExercise(target, source, "2025", 1), NextYearCreation::Failed);
        EXPECT_FALSE(wxFileName::Exists(target));
        EXPECT_FALSE(wxFileName::Exists(target + ".creating"));
        EXPECT_EQ(Count(source, "SELECT COUNT(*) FROM MouvementsEnAttente"), 3);
        Exec(source, "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY)");
    }
    {
        SCOPED_TRACE("the source cannot commit: a reader holds it");
        {
            HeldReader reader(source, "Mouvements");
            EXPECT_EQ(CreateBaseForNextExercise(target, source, "2025", 1), NextYearCreation::Failed);
        }
        EXPECT_FALSE(wxFileName::Exists(target));
        EXPECT_EQ(Count(source, "SELECT COUNT(*) FROM MouvementsEnAttente"), 3);
    }
    {
        SCOPED_TRACE("missing source");
        EXPECT_EQ(CreateBaseForNextExercise(target, Folder() + "Tallora2019.db", "2019", 1),
                  NextYearCreation::Failed);
        EXPECT_FALSE(wxFileName::Exists(Folder() + "Tallora2019.db"));
    }
    // Once the obstacles are gone the same call works.
    EXPECT_EQ(CreateBaseForNextExercise(target, source, "2025", 1), NextYearCreation::Created);
    EXPECT_EQ(Count(target, "SELECT COUNT(*) FROM MouvementsEnAttente"), 1);
}

namespace
{

// A year file's transaction rows and accounts as lines, or "absent".
std::vector<std::string> Dump(const wxString& file)
{
    if (!wxFileName::FileExists(file))
        return {"absent"};
    wxSQLite3Database db;
    db.Open(file);
    std::vector<std::string> lines = Tables(db);
    for (const char* sql : {"SELECT 'booked', * FROM Mouvements ORDER BY Ordinal",
                            "SELECT 'pending', * FROM MouvementsEnAttente ORDER BY Ordinal",
                            "SELECT * FROM ComptesCourants ORDER BY Compte", "SELECT * FROM Tiers ORDER BY Tier"})
        for (const std::string& row : Rows(db, sql))
            lines.push_back(row);
    db.Close();
    return lines;
}

// The files of the folder but SQLite's own journals (a journal left by a stop
// before it was complete is no hot journal, and SQLite ignores it).
wxArrayString FilesIn(const wxString& folder, bool withJournals = false)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
    wxArrayString kept;
    for (const wxString& file : files)
        if (withJournals || !file.EndsWith(".db-journal"))
            kept.Add(file);
    kept.Sort();
    return kept;
}

} // namespace

// A stop at any point where the creation relies on the disk (a power cut, a
// crash), then the next start's recovery: the two files are as they were
// before the creation, or as a whole creation leaves them, never with next
// year's rows in both.
TEST_F(NextYearFile, AStopAtAnySyncLeavesTheFilesWhollyBeforeOrWhollyAfter)
{
    const auto prepare = [&] {
        for (const wxString& file : FilesIn(Folder(), true))
            wxRemoveFile(file);
        Fill("2025");
        // A booked row of next year moves too.
        AddRows(source, "Mouvements", {{6, "Main", "2026-01-03", "Check", "Shop", "D", 40, "Food"}});
    };
    const auto work = [&] { CreateBaseForNextExercise(target, source, "2025", 1); };
    prepare();
    const auto sourceBefore = Dump(source);
    work();
    const auto sourceAfter = Dump(source);
    const auto targetAfter = Dump(target);
    ASSERT_NE(sourceBefore, sourceAfter);
    ASSERT_NE(targetAfter, std::vector<std::string>{"absent"});

    int before = 0, after = 0;
    const int syncs = AtEverySync(prepare, work, [&](int n) {
        SCOPED_TRACE(n);
        FinishYearCreations(Folder()); // what the next start runs first
        const auto source_ = Dump(source);
        const auto target_ = Dump(target);
        if (target_ == std::vector<std::string>{"absent"})
        {
            ++before;
            EXPECT_EQ(source_, sourceBefore);
            EXPECT_NE(n, 0);
        }
        else
        {
            ++after;
            EXPECT_EQ(source_, sourceAfter);
            EXPECT_EQ(target_, targetAfter);
        }
        // Nothing left beside the two files.
        EXPECT_EQ(FilesIn(Folder()).GetCount(), target_.size() == 1 ? 1u : 2u) << wxJoin(FilesIn(Folder()), ' ');
    });
    EXPECT_GT(syncs, 3);
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 1);
}

// A full disk at any point, or a sync that fails: once the new file has its
// name the creation has happened and says so; without its name, the source
// having let go of next year's rows, it says the next start finishes it,
// which it does; else nothing changed and it says it failed.
TEST_F(NextYearFile, AFullDiskOrAFailedSyncIsToldAsItIs)
{
    const auto prepare = [&] {
        for (const wxString& file : FilesIn(Folder(), true))
            wxRemoveFile(file);
        Record();
    };
    const auto work = [&] { return static_cast<int>(CreateBaseForNextExercise(target, source, "2025", 1)); };
    prepare();
    const auto sourceBefore = Dump(source);
    work();
    const auto targetAfter = Dump(target);
    std::map<int, int> seen;
    const auto check = [&](int outcome) {
        ++seen[outcome];
        const bool named = wxFileName::FileExists(target);
        const bool untouched = Dump(source) == sourceBefore;
        if (named)
            EXPECT_EQ(outcome, static_cast<int>(NextYearCreation::Created));
        else if (untouched)
            EXPECT_EQ(outcome, static_cast<int>(NextYearCreation::Failed));
        else
            EXPECT_EQ(outcome, static_cast<int>(NextYearCreation::Unfinished));
        StartFindings findings;
        FinishYearCreations(Folder(), &findings); // the next start
        EXPECT_TRUE(findings.unfinished.IsEmpty()) << wxJoin(findings.unfinished, '\n');
        EXPECT_EQ(Dump(target), untouched && !named ? std::vector<std::string>{"absent"} : targetAfter);
    };
    for (long long budget = 0;; budget += 1024)
    {
        SCOPED_TRACE(testing::Message() << "budget " << budget);
        ASSERT_LT(budget, 4 << 20) << "the creation never ended";
        prepare();
        const int outcome = WithDiskBudget(budget, work);
        check(outcome);
        if (outcome == static_cast<int>(NextYearCreation::Created) && wxFileName::FileExists(target) &&
            !wxFileName::FileExists(target + ".creating"))
            break;
    }
    for (int n = 1;; ++n)
    {
        SCOPED_TRACE(testing::Message() << "sync " << n << " fails");
        ASSERT_LT(n, 200);
        prepare();
        const int before = SyncsSoFar();
        const int outcome = WithFailedSync(n, work);
        check(outcome);
        if (outcome == static_cast<int>(NextYearCreation::Created) && n > 40)
            break;
        (void)before;
    }
    // The source let go of the rows, and the new file cannot take its name:
    // told as unfinished, and given by the next start.
    {
        SCOPED_TRACE("the new file cannot take its name");
        prepare();
        int outcome = 0;
        {
            RefusedName refused(target.utf8_string());
            outcome = work();
        }
        check(outcome);
    }
    EXPECT_GT(seen[static_cast<int>(NextYearCreation::Failed)], 0);
    EXPECT_GT(seen[static_cast<int>(NextYearCreation::Created)], 0);
    EXPECT_GT(seen[static_cast<int>(NextYearCreation::Unfinished)], 0);
}

// A creation whose source let go of next year's rows, but whose new file is
// gone before it took its name, is named at every start: its rows are out
// of sight.
TEST_F(NextYearFile, ACreationTheStartCannotFinishIsNamed)
{
    // Stopped past the source's commit, before the new file has its name.
    for (int n = 1;; ++n)
    {
        ASSERT_LT(n, 200) << "no stop between the commit and the name";
        for (const wxString& file : FilesIn(Folder(), true))
            wxRemoveFile(file);
        Record();
        StopsAtSync(n, [&] { CreateBaseForNextExercise(target, source, "2025", 1); });
        wxSQLite3Database db; // read-write: a commit cut short rolls back first
        OpenDatabase(db, source);
        const long pending = Count(db, "SELECT COUNT(*) FROM MouvementsEnAttente");
        db.Close();
        if (!wxFileName::FileExists(target) && pending == 0)
            break;
    }
    ASSERT_TRUE(wxFileName::FileExists(target + ".creating"));
    // Something took the new file away.
    wxRemoveFile(target + ".creating");
    for (int start = 0; start < 2; ++start)
    {
        StartFindings findings;
        FinishYearCreations(Folder(), &findings);
        EXPECT_EQ(wxJoin(findings.unfinished, '\n'), "Tallora2026.db: its new file is missing");
    }
}

namespace
{

// The rows of a file dated from the first day of 2026 on, in both tables
// (0 for a file that is not there).
long NextYearRows(const wxString& file)
{
    if (!wxFileName::FileExists(file))
        return 0;
    return Count(file, "SELECT (SELECT COUNT(*) FROM Mouvements WHERE DateOperation >= '2026-01-01') + "
                       "(SELECT COUNT(*) FROM MouvementsEnAttente WHERE DateOperation >= '2026-01-01')");
}

} // namespace

// Once the source has let go of next year's rows, the temporary file of an
// unfinished creation is their only copy: the Year menu, the QIF import and
// the start, which all make the file again while it is missing, finish it or
// say why not, and never remove it.
TEST_F(NextYearFile, ACreationWaitingForItsNameIsNeverMadeAgain)
{
    const wxString temporary = Folder() + "Tallora2026.db.creating";
    for (const bool byTheStart : {false, true})
    {
        SCOPED_TRACE(byTheStart ? "finished by the start" : "finished by the creation made again");
        for (const wxString& file : FilesIn(Folder(), true))
            wxRemoveFile(file);
        Record(); // the rent and both sides of a transfer, in January 2026
        ASSERT_EQ(NextYearRows(source), 3);
        {
            RefusedName refused(target.utf8_string());
            ASSERT_EQ(CreateBaseForNextExercise(target, source, "2025", 1), NextYearCreation::Unfinished);
            ASSERT_EQ(NextYearRows(source), 0);
            ASSERT_EQ(NextYearRows(temporary), 3);
            for (int again = 0; again < 2; ++again)
            {
                SCOPED_TRACE(again);
                EXPECT_EQ(CreateBaseForNextExercise(target, source, "2025", 1), NextYearCreation::EarlierUnfinished);
                EXPECT_EQ(NextYearRows(temporary), 3);
                // The start names it once, as waiting for its name.
                StartFindings findings;
                FinishYearCreations(Folder(), &findings);
                EXPECT_EQ(wxJoin(findings.unfinished, '\n'), "Tallora2026.db: its new file could not take its name");
                EXPECT_EQ(wxJoin(findings.waiting, '\n'), target);
                EXPECT_EQ(NextYearRows(temporary), 3);
                EXPECT_FALSE(wxFileName::Exists(target));
            }
            EXPECT_EQ(NextYearCreationTrouble(NextYearCreation::EarlierUnfinished, "2026"),
                      "The base for 2026 was made earlier, but its file still cannot take its name; nothing was made "
                      "again and nothing was removed. The next start tries again; until then, the transactions it "
                      "took from the year before are out of sight.");
        }
        if (byTheStart)
        {
            StartFindings findings;
            FinishYearCreations(Folder(), &findings);
            EXPECT_TRUE(findings.unfinished.IsEmpty()) << wxJoin(findings.unfinished, '\n');
            EXPECT_TRUE(findings.waiting.IsEmpty());
        }
        else
            EXPECT_EQ(CreateBaseForNextExercise(target, source, "2025", 1), NextYearCreation::Created);
        EXPECT_EQ(NextYearRows(target), 3);
        EXPECT_EQ(NextYearRows(source), 0);
        EXPECT_FALSE(wxFileName::Exists(temporary));
        ExpectLinkedRowsWhole(source, target);
        // Once finished, nothing is made again.
        EXPECT_EQ(CreateBaseForNextExercise(target, source, "2025", 1), NextYearCreation::AlreadyExists);
        EXPECT_EQ(NextYearRows(target), 3);
    }
}

TEST(NextYearReport, NamesBothYears)
{
    const wxString report = NextYearCreationReport("2026", "2025", false);
    EXPECT_TRUE(report.StartsWith("A new base - Tallora2026.db - was created\n"));
    EXPECT_TRUE(report.Contains("categories used in 2025."));
    EXPECT_TRUE(report.Contains("Pending transactions (generated through the 'Repeat' mechanism) were ported"));
    EXPECT_FALSE(report.Contains("*"));
    EXPECT_FALSE(report.Contains("%"));
    EXPECT_TRUE(NextYearCreationReport("2026", "2025", true).EndsWith("Create the base for 2026 ? "));
}
