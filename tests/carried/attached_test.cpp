// The writers that write a year file (or the global file) through an ATTACH
// to another year's connection, each stopped at every sync in turn (a crash,
// a power cut that loses what was not synced) and cut by a power cut once it
// said done: after the next start every file is wholly as before or wholly
// as after, and wholly as after once the work ended. An attached file is as
// durable as one opened on a connection of its own. Over the three carried
// years of the chain, for a January-December and a September-August year.

#include "chain.h"

#include "database/carried.h"
#include "database/nextyear.h"
#include "dbhelpers.h"
#include "diskfaults.h"
#include "foundation/dberror.h"
#include "listactions/deletion.h"
#include "pending/booking.h"
#include "pending/pendingactions.h"
#include "recorder.h"
#include "securities/securities_recording.h"
#include "securitiesentry.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testsupport;
using namespace carriedtests;

namespace
{

using Lines = std::vector<std::string>;

class Attached : public Chain
{
public:
    // Every row of every file, once the next start has opened each (a commit
    // cut short rolled back, a follow cut short finished); numbers reserved
    // are never given back, so the counter is left out.
    Lines Snapshot()
    {
        NextStart();
        return FilesRows({global, files[0], files[1], files[2]});
    }

    void NextStart()
    {
        StartFindings findings;
        FinishYearCreations(Folder(), &findings);
        carried::FinishCarriedBalances(findings.follows);
    }

    wxArrayString AllFiles() const
    {
        wxArrayString all;
        all.Add(global);
        for (const wxString& file : files)
            all.Add(file);
        return all;
    }

    // The files as the write finds them, kept beside.
    void Keep()
    {
        for (const wxString& file : AllFiles())
            ASSERT_TRUE(wxCopyFile(file, file + ".kept"));
    }
    void BackToKept()
    {
        wxArrayString left;
        wxDir::GetAllFiles(Folder(), &left, wxEmptyString, wxDIR_FILES);
        for (const wxString& file : left)
            if (!file.EndsWith(".kept"))
                wxRemoveFile(file);
        for (const wxString& file : AllFiles())
            wxCopyFile(file + ".kept", file);
    }
};

struct AttachedWrite
{
    const char* what;
    // Brings the files to where the write starts.
    std::function<void(Chain&)> before;
    // The write, as the program makes it, through an attach.
    std::function<void(Chain&)> write;
    Typed typed = {};
};

std::vector<AttachedWrite> AllWrites()
{
    const auto deletion = std::make_shared<DeletionRecord>();
    const auto deleteRent = [deletion](Chain& c) {
        c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
            const DeletionResult deleted = DeleteTransaction(&db, &g, c.rent[0]);
            ASSERT_EQ(deleted.outcome, DeletionOutcome::Deleted);
            *deletion = deleted.record;
        });
    };
    const auto undo = [deletion](Chain& c) {
        c.In(1, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
            if (RestoreDeletion(&db, &g, *deletion) != RestoreOutcome::Restored)
                throw wxSQLite3Exception(WXSQLITE_ERROR, "not restored");
        });
    };
    const auto purchase = std::make_shared<wxString>();
    return {
        // The year before is attached to the next one's connection.
        {"Undo from the next year of a row deleted the year before", deleteRent, undo},
        // The same when the next year's balance is typed: the year before
        // is the only file the Undo writes.
        {"Undo from the next year, its balance typed, of a row deleted the year before",
         [deleteRent](Chain& c) {
             c.In(1, [&](wxSQLite3Database& db, wxSQLite3Database&) { Chain::TypeBalance(db, "Main", 70000); });
             deleteRent(c);
         },
         undo,
         {{{1, "Main"}, 70000}}},
        // Copies dated in the next year only: that year's file alone is written.
        {"a repetition into the next year",
         [](Chain&) {},
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 YearRecorder(db, g, 2024, c.month)
                     .Repeat("Livret", c.Day(0, 11, 20), "Bank", "C", 1700, "Interest", 2, c.Day(0, 11, 1));
             });
         }},
        {"the pending list's new amount for copies in both years",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 YearRecorder(db, g, 2024, c.month)
                     .Repeat("Livret", c.Day(0, 10, 20), "Bank", "C", 1700, "Interest", 3, c.Day(0, 10, 1));
             });
         },
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database&) {
                 const wxString first = Scalar(db, "SELECT MIN(Ordinal) FROM MouvementsEnAttente WHERE Montant = 1700");
                 ModifyPendingAmount(&db, ReadPendingRow(&db, first), false, "1800");
             });
         }},
        // A row of the next year left pending in this year's file, booked
        // at the start into the next year's file.
        {"the start's booking of a row into the next year's file",
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 YearRecorder(db, g, 2024, c.month).Row("Main", c.Day(1, 0, 4), "Check", "Shop", "D", 4321, "Food");
             });
             ASSERT_EQ(Count(c.files[0], "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Montant = 4321"), 1);
         },
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 DueBooking booking;
                 booking.cutoff = c.Day(1, 0, 10);
                 booking.lastDayOfYear = c.LastDay(0);
                 booking.nextYearFile = c.files[1];
                 BookDuePendingRows(&db, &g, booking);
             });
         }},
        // The global file is attached to the year's connection.
        {"a share bought", [](Chain&) {},
         [](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 RecordSecuritiesEntry(&db, &g,
                                       SecuritiesOperation("Titres", "Main", c.Day(0, 3, 2), "Buy", "ACME", 10, 51000, 0,
                                                           "Buy"));
             });
         }},
        {"a share purchase deleted",
         [purchase](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 *purchase = RecordSecuritiesEntry(&db, &g,
                                                   SecuritiesOperation("Titres", "Main", c.Day(0, 3, 2), "Buy", "ACME",
                                                                       10, 51000, 0, "Buy"))
                                 .ordinal;
             });
         },
         [purchase](Chain& c) {
             c.In(0, [&](wxSQLite3Database& db, wxSQLite3Database& g) {
                 if (DeleteSecuritiesTransaction(&db, &g, *purchase).outcome != DeletionOutcome::Deleted)
                     throw wxSQLite3Exception(WXSQLITE_ERROR, "not deleted");
             });
         }},
    };
}

TEST_P(Attached, EveryWriteThroughAnAttachIsWholeAtEveryStopAndLastsOnceDone)
{
    for (const AttachedWrite& write : AllWrites())
    {
        SCOPED_TRACE(write.what);
        MakeAgain();
        write.before(*this);
        Keep();
        const Lines before = Snapshot();
        BackToKept();
        write.write(*this);
        const Lines after = Snapshot();
        ASSERT_NE(after, before) << "the write changes something";
        ExpectCarriedBalancesFollow(write.typed);

        const int syncs = AtEverySync([&] { BackToKept(); }, [&] { write.write(*this); }, [&](int n) {
            const Lines now = Snapshot();
            EXPECT_TRUE(now == before || now == after) << LinesDifference(now, before, after);
            if (n == 0)
            {
                EXPECT_EQ(now, after) << "done, then a power cut:\n" << LinesDifference(now, before, after);
            }
        });
        EXPECT_GE(syncs, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(FiscalYears, Attached, ::testing::Values(1L, 9L),
                         [](const ::testing::TestParamInfo<long>& info) {
                             return info.param == 1 ? "JanuaryDecember" : "SeptemberAugust";
                         });

} // namespace
