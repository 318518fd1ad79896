// Matching a bank statement of 1,000 lines against an account of 50,000
// transactions, from "Process" to the filled grid, marks written included.
//   xvfb-run -a build-bench/bench/bench_reconciliation

#include "benchsupport.h"
#include "database/transaction.h"
#include "reconciliation/rapprochement.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/grid.h>

#include <benchmark/benchmark.h>

namespace
{

// Fills an account and writes a text statement from the same rows, then times the window's
// matching of the two up to the painted grid. One shared Fixture makes both files, opens the
// window and chooses account, statement and year, in that order and after the window is shown.
// Each pass first clears the marks the previous one wrote, since they are stored in the year file.
// The counters report the marks and grid rows left by the last pass.
const long accountRows = 50000;
const long statementLines = 1000;

struct Fixture
{
    Fixture()
    {
        folder = benchsupport::TempFolder();
        const wxString yearFile = folder + "Tallora2025.db";
        wxString statement = "RELEVE DE COMPTE\nCHEQUES EMIS\n";
        {
            wxSQLite3Database year;
            benchsupport::CreateYear(year, yearFile);
            benchsupport::AddAccount(&year, "Big", "Checking", "1000,00", "5", "10");
            DbTransaction transaction(&year);
            for (long i = 0; i < accountRows; ++i)
            {
                const long month = 1 + i % 12, day = 1 + i % 28, cents = 100 + i % 9000;
                const wxString date = wxString::Format("2025-%02ld-%02ld", month, day);
                benchsupport::AddMovement(year, i + 1, "Big", date, "Check", "Shop", "D", cents, "Food");
                // 50,000 / 1,000 = 50, so every 50th row gets a statement line with its own date
                // and amount. Row i = 50 has month 3, day 23 and 150 cents, which gives "23.03
                // 23.03 CHEQUE 0000050 1,50".
                if (i % (accountRows / statementLines) == 0)
                    statement += wxString::Format("%02ld.%02ld %02ld.%02ld CHEQUE %07ld %ld,%02ld\n", day, month, day,
                                                  month, i, cents / 100, cents % 100);
            }
            transaction.Commit();
            // Closed before the window opens the same file.
            year.Close();
        }
        statementFile = folder + "statement.txt";
        wxFFile file(statementFile, "wb");
        file.Write(statement, wxConvUTF8);
        // Closing writes out what is still buffered, so the window finds the whole statement.
        file.Close();

        window = new Rapprochement(nullptr, ID_RAPPROCHEMENT, "Reconciliation");
        window->dtx.DbFilePrefix = folder + "Tallora";
        window->dtx.DataFolder = folder;
        window->Show(); // showing refills the choices: the account comes after
        window->accountName = "Big";
        window->SetStatementFile(statementFile);
        // Comes last, once account and statement are set. The timed function relies on yearDb
        // being open from here on.
        window->ChooseYear("2025");
    }
    ~Fixture()
    {
        // The connection is closed before the folder with its file is removed.
        window->CloseYearDatabase();
        window->Destroy();
        benchsupport::RemoveFolder(folder);
    }
    wxString folder;
    wxString statementFile;
    Rapprochement* window = nullptr;
};

Fixture& Shared()
{
    return benchsupport::Shared<Fixture>();
}

void ProcessStatement(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
    {
        state.PauseTiming();
        // With the marks of the last pass still in place, the rows would no longer be unreconciled
        // and the passes would not do the same work.
        f.window->yearDb.ExecuteUpdate("UPDATE Mouvements SET Rapprochement = ''");
        state.ResumeTiming();
        f.window->ProcessStatement();
        f.window->Update();
    }
    // Counts the marks in the database itself, so it shows that matches were stored and not just
    // displayed.
    state.counters["ticked"] = static_cast<double>(
        f.window->yearDb.ExecuteScalar("SELECT COUNT(*) FROM Mouvements WHERE Rapprochement = 'r'"));
    state.counters["rows"] = static_cast<double>(f.window->gridRap->GetNumberRows());
}
BENCHMARK(ProcessStatement)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunBenchmarks(argc, argv, benchsupport::ReleaseShared<Fixture>);
}
