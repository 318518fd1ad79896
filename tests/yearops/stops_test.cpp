// The year operations that write two files (Update, Close books) and the
// one that writes the open year (Generation), stopped at every sync (a
// crash, a power cut) and run out of room at every point: each file is
// wholly as before or wholly as after, and the work's own answer says which.

#include "database/carried.h"
#include "database/closebooks.h"
#include "database/nextyear.h"
#include "database/openingbalances.h"
#include "database/sync.h"
#include "diskfaults.h"
#include "fixture.h"
#include "foundation/dberror.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <functional>

using namespace testsupport;
using namespace yearops;

namespace
{

using Lines = std::vector<std::string>;

class YearOperationStops : public DataFolderTest
{
public: // the operations of the table reach the files

    wxString global = Folder() + "Tallora.db";
    wxString previous = Folder() + "Tallora2024.db";
    wxString open = Folder() + "Tallora2025.db";
    wxString next = Folder() + "Tallora2026.db";
    TempDir pristine;

    void SetUp() override
    {
        MakeGlobalFile(global, 100);
        for (const wxString& file : {previous, open})
        {
            MakeYearFile(file);
            wxSQLite3Database db;
            db.Open(file);
            RecordAccount(db, "Main", file == previous ? "5,00" : "0");
            db.Close();
        }
        // Last year's open card row, which Close books carries over.
        AddRows(previous, "Mouvements",
                {{1, "Main", "2024-12-20", "Card debit", "Shop", "D", 1500, "Food"},
                 {2, "Main", "2024-06-01", "Check", "Shop", "C", 700, "Food", "R-1"}});
        ASSERT_EQ(CreateBaseForNextExercise(next, open, "2025", 1), NextYearCreation::Created);
        // Entered after next year was made: Update moves what is dated in it.
        AddRows(open, "Mouvements",
                {{3, "Main", "2025-03-01", "Check", "Shop", "D", 500, "Food"},
                 {4, "Main", "2026-01-05", "Check", "Shop", "D", 900, "Food"}});
        AddRows(open, "MouvementsEnAttente", {{5, "Main", "2026-02-01", "Check", "Shop", "D", 300, "Food"}});
        for (const wxString& file : Files())
            ASSERT_TRUE(wxCopyFile(file, pristine.File(wxFileName(file).GetFullName())));
    }

    wxArrayString Files() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(Folder(), &files, wxEmptyString, wxDIR_FILES);
        files.Sort();
        return files;
    }

    void Restore()
    {
        for (const wxString& file : Files())
            wxRemoveFile(file);
        wxArrayString kept;
        wxDir::GetAllFiles(pristine.Path(), &kept, wxEmptyString, wxDIR_FILES);
        for (const wxString& file : kept)
            ASSERT_TRUE(wxCopyFile(file, Folder() + wxFileName(file).GetFullName()));
    }

    // Every row of every file, once the next start has opened each (a commit
    // cut short rolled back).
    Lines Snapshot() { return FilesRows({global, previous, open, next}); }

    // What the next start does first: it finishes what a stop cut short.
    void NextStart()
    {
        StartFindings findings;
        FinishYearCreations(Folder(), &findings);
        carried::FinishCarriedBalances(findings.follows);
    }

    // The counter stands above every number a year file holds.
    void ExpectCounterAboveEveryNumber()
    {
        const long counter = Count(global, "SELECT MAX(CAST(Ordinal AS INTEGER)) FROM Ordinals");
        for (const wxString& file : {previous, open, next})
            for (const char* table : {"Mouvements", "MouvementsEnAttente"})
                EXPECT_GE(counter, Count(file, wxString("SELECT IFNULL(MAX(CAST(Ordinal AS INTEGER)), 0) FROM ") + table))
                    << file << " " << table;
    }
};

struct Operation
{
    const char* what;
    // Runs it on connections opened as the frame opens them; true when it
    // says it was done.
    std::function<bool(YearOperationStops&)> run;
};

} // namespace

TEST_F(YearOperationStops, EachFileIsWhollyBeforeOrAfterAtEveryStopAndOnAFullDisk)
{
    const Operation operations[] = {
        {"Update",
         [](YearOperationStops& t) {
             wxSQLite3Database yearDb, globalDb;
             OpenDatabase(yearDb, t.open);
             OpenDatabase(globalDb, t.global);
             NextYearSync result;
             return SynchronizeNextYear(&yearDb, &globalDb, t.next, "2026", 1, &result);
         }},
        {"Close books",
         [](YearOperationStops& t) {
             wxSQLite3Database yearDb;
             OpenDatabase(yearDb, t.open);
             return CloseBooks(&yearDb, t.previous, "2025-01-01") >= 0;
         }},
        {"Generation",
         [](YearOperationStops& t) {
             wxSQLite3Database yearDb, precedingDb;
             OpenDatabase(yearDb, t.open);
             OpenDatabase(precedingDb, t.previous);
             wxString account;
             try
             {
                 return CarryOpeningBalances(&yearDb, &precedingDb, &account) == OpeningBalances::Done;
             }
             catch (const wxSQLite3Exception&)
             {
                 RollbackQuietly(&yearDb);
                 return false;
             }
         }},
    };
    for (const Operation& operation : operations)
    {
        SCOPED_TRACE(operation.what);
        Restore();
        const Lines before = Snapshot();
        Restore();
        ASSERT_TRUE(operation.run(*this));
        const Lines after = Snapshot();
        ASSERT_NE(after, before) << "the operation changes something";

        const int syncs = AtEverySync([&] { Restore(); }, [&] { operation.run(*this); }, [&](int n) {
            NextStart();
            const Lines now = Snapshot();
            EXPECT_TRUE(now == before || now == after) << LinesDifference(now, before, after);
            ExpectCounterAboveEveryNumber();
            if (n == 0)
            {
                EXPECT_EQ(now, after);
            }
        });
        EXPECT_GE(syncs, 3);

        bool failed = false;
        for (long long budget = 0;; budget += 2048)
        {
            SCOPED_TRACE(testing::Message() << "budget " << budget);
            ASSERT_LT(budget, 4 << 20) << "the operation never ended";
            Restore();
            const int done = WithDiskBudget(budget, [&] { return operation.run(*this) ? 1 : 0; });
            ASSERT_GE(done, 0);
            const Lines now = Snapshot();
            EXPECT_EQ(now, done == 1 ? after : before);
            failed = failed || done == 0;
            if (done == 1 || HasFatalFailure())
                break;
        }
        EXPECT_TRUE(failed) << "no budget was short";
    }
}
