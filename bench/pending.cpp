// Pending transactions: booking 5,000 due rows at start-up (half into next
// year's file), a horizon change that moves 5,000 rows of a year of 50,000,
// and a transfer repeated 120 times.

#include "accounts/account_recording.h"
#include "benchsupport.h"
#include "database/globaldb.h"
#include "database/transaction.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "foundation/ordinal.h"
#include "pending/booking.h"
#include "pending/repetitionrecord.h"

#include <benchmark/benchmark.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <stdexcept>

namespace
{

// Times three operations on pending rows, each on year files with a checking and a savings account
// built in a temporary folder. AddAccount throws unless the account is recorded, so no benchmark
// runs on a file that lacks one, and AddRows then fills the table the operation reads. Each
// benchmark has its own way of keeping passes alike: booking restores its files from templates,
// the horizon change alternates its direction, and the repetition replaces its earlier series. A
// wrong count in a pass marks the whole benchmark as failed. The databases are closed before their
// folder is removed.
void AddAccount(wxSQLite3Database* db, const wxString& name, const wxString& type)
{
    accounts::AccountForm form;
    form.name = name;
    form.type = type;
    form.typeChosen = true;
    form.balance = "0";
    form.separatorComma = true;
    form.cardCutoffDay = "25";
    form.bank = "Bank";
    form.debitMonthEnd = true;
    form.statementMonthEnd = true;
    form.rankInstrument = "1";
    form.rankDateOperation = "2";
    form.rankMontant = "3";
    form.monthStart = "1";
    form.monthEnd = "12";
    form.currency = "EUR";
    if (accounts::RecordAccount(db, false, form, accounts::StoredAccount(), accounts::AccountLists(),
                                accounts::ShareCategories())
            .outcome != accounts::RecordOutcome::Recorded)
        throw std::runtime_error("account not recorded");
}

// A year file as the program makes it, with a checking and a savings account.
void MakeYear(wxSQLite3Database& year, const wxString& file)
{
    benchsupport::CreateYear(year, file);
    AddAccount(&year, "Main", "Checking");
    AddAccount(&year, "Savings", "Savings");
}

// Rows of Main into table, numbered from first, dated by date(i).
template <class Date>
void AddRows(wxSQLite3Database& year, const wxString& table, long first, long count, Date date)
{
    // One transaction spans all the rows. Without it SQLite would commit every insert on its own,
    // which would make setting up 50,000 rows very slow.
    DbTransaction transaction(&year);
    for (long i = 0; i < count; ++i)
    {
        // The callback receives the zero-based index, not the ordinal, and its one day fills both
        // date arguments below.
        const wxString day = date(i);
        // Amounts run from 100 to 9099 and start again every 9,000 rows: i = 8999 gives 9099, i =
        // 9000 gives 100.
        year.ExecuteUpdate(CreateSQLMouvement(false, table, wxString::Format("%ld", first + i), "Main", day, day,
                                              "Check", wxString::Format("Party %ld", i % 50), "D",
                                              wxString::Format("%ld", 100 + i % 9000), "Food",
                                              "", wxString::Format("Note %ld", i % 97), "0", "", ""));
    }
    transaction.Commit();
}

// Booking takes the rows out of the pending table, so a second pass on the same files would find
// nothing due. Both year files are therefore prepared once as templates and copied over the
// working pair before each pass.
void BookFiveThousandDueRowsHalfIntoNextYear(benchmark::State& state)
{
    const wxString folder = benchsupport::TempFolder();
    const wxString openTemplate = folder + "open.template";
    const wxString nextTemplate = folder + "next.template";
    {
        wxSQLite3Database year;
        MakeYear(year, openTemplate);
        // Odd indexes fall in December 2025 and even ones in January 2026, 2,500 each: i = 1 gives
        // 2025-12-02, i = 26 gives 2026-01-09. January stops at the 9th, so every row lies before
        // the booking date of 2026-01-10.
        AddRows(year, "MouvementsEnAttente", 1, 5000, [](long i) {
            return i % 2 ? wxString::Format("2025-12-%02ld", 1 + i % 28) : wxString::Format("2026-01-%02ld", 1 + i % 9);
        });
        // Closing frees the object for the second template and leaves no connection on this one
        // when it is copied.
        year.Close();
        MakeYear(year, nextTemplate);
        year.Close();
    }
    const wxString open = folder + "Tallora2025.db";
    const wxString next = folder + "Tallora2026.db";
    wxSQLite3Database globalDb;
    CreateGlobalDB(globalDb, folder + "Tallora.db", 11, "2.2122");
    for (auto _ : state)
    {
        // Restoring and opening the files stays out of the measured time.
        state.PauseTiming();
        wxCopyFile(openTemplate, open, true);
        wxCopyFile(nextTemplate, next, true);
        wxSQLite3Database yearDb;
        yearDb.Open(open);
        state.ResumeTiming();

        // The count must cover both halves: the rows up to 2025-12-31 and those after it, which go
        // to the next year's file.
        if (BookDuePendingRows(&yearDb, &globalDb, {"2026-01-10", "2025-12-31", next}) != 5000)
            state.SkipWithError("not every row booked");

        state.PauseTiming();
        // The working file has to be closed before the next pass copies the template over it.
        yearDb.Close();
        state.ResumeTiming();
    }
    globalDb.Close();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// The result is a mean over two directions: December moved out of the booked rows by the shorter
// horizon, then moved back by the longer one.
void HorizonChangeMovesFiveThousandOfFiftyThousand(benchmark::State& state)
{
    const wxString folder = benchsupport::TempFolder();
    wxSQLite3Database year;
    MakeYear(year, folder + "Tallora2025.db");
    // 45,000 rows up to November, 5,000 in December.
    AddRows(year, "Mouvements", 1, 50000, [](long i) {
        // The first 45,000 rows cycle through months 1 to 11 and the rest stay in December: i =
        // 45000 gives 2025-12-05. Days stop at 28, so every date is valid in February too.
        return i < 45000 ? wxString::Format("2025-%02ld-%02ld", 1 + i % 11, 1 + i % 28)
                         : wxString::Format("2025-12-%02ld", 1 + i % 28);
    });
    // Starts true because AddRows put all rows in Mouvements: December must move out before it can
    // move back.
    bool shorter = true;
    for (auto _ : state)
    {
        // Back and forth: each run moves the 5,000 December rows.
        if (SyncPendingRows(&year, shorter ? "2025-11-30" : "2025-12-31", "2025-12-31") != 5000)
            state.SkipWithError("not 5,000 rows moved");
        // Repeating the same horizon would leave nothing to move, and the check for 5,000 would
        // fail.
        shorter = !shorter;
    }
    year.Close();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// The 20,000 existing rows give the recording a filled table to work in. They are added once,
// since a pass needs no restoring.
void RepeatATransferHundredTwentyTimes(benchmark::State& state)
{
    const wxString folder = benchsupport::TempFolder();
    wxSQLite3Database year, globalDb;
    MakeYear(year, folder + "Tallora2025.db");
    AddRows(year, "Mouvements", 1, 20000, [](long i) { return wxString::Format("2025-%02ld-10", 1 + i % 12); });
    CreateGlobalDB(globalDb, folder + "Tallora.db", 11, "2.2122");
    // A debit of Main with its counterpart, a credit of Savings, in the inner braces.
    const RepeatedTransaction transfer{"Main", "2025-01-10", "2025-01-10", "Savings", "Transfer sent", "100,00",
                                       "D", "Account to account transfer", "Monthly saving",
                                       {"Savings", "Transfer received", "Main", "C", "Account to account transfer"},
                                 wxString()};
    for (auto _ : state)
    {
        // Each run replaces the series of the one before.
        if (RecordRepetition(&year, &globalDb, transfer, 120, 1, "2025-01-01").recorded != 120)
            state.SkipWithError("not 120 copies");
    }
    year.Close();
    globalDb.Close();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace

BENCHMARK(BookFiveThousandDueRowsHalfIntoNextYear)->Unit(benchmark::kMillisecond);
BENCHMARK(HorizonChangeMovesFiveThousandOfFiftyThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatATransferHundredTwentyTimes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Lives until main returns, so wxWidgets stays initialised for as long as the benchmarks use
    // its strings and files.
    wxInitializer initializer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
