// Showing an account of 50,000 rows beside ten others: the load (moves,
// query, fill, balances, first paint) against stepping the same SELECT
// alone, a column click, "Reorder", a search pass without a match and an
// idle tick of the reconciliation refresh timer.
//   xvfb-run -a build/bench/bench_accountview

#include "accounts/account_recording.h"
#include "benchsupport.h"
#include "app/accounts.h"
#include "database/transaction.h"
#include "database/globaldb.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "foundation/ordinal.h"
#include "view/columnsets.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// With ten other accounts the table holds 50,000 + 10 × 2,000 = 70,000 rows, of which a load of
// Big must select its own.
const long bigRows = 50000;
const long otherRows = 2000;

// A year file and a main window left open on Big. The benchmarks act on this one window in turn,
// so the sort order, search text or timer state that one leaves is what the next finds.
struct Fixture
{
    Fixture()
    {
        folder = benchsupport::TempFolder();
        yearFile = folder + "Tallora2025.db";
        {
            // The inner block closes this connection before the window opens the same file through
            // its own.
            wxSQLite3Database year;
            benchsupport::CreateYear(year, yearFile);
            benchsupport::AddAccount(&year, "Big", "Checking Pro", "1000,00", "5", "10");
            for (int a = 0; a < 10; ++a)
                benchsupport::AddAccount(&year, wxString::Format("Other %d", a), "Checking", "1000,00", "5", "10");
            DbTransaction transaction(&year);
            long ordinal = 1;
            // Values cycle with i: i = 13 gives 2025-02-14, a card debit of 113 cents for Third
            // party 13, reconciled as R-01. Days stop at 28, so the date is valid in every month,
            // and each fifth row (i = 0, 5, 10) stays unreconciled.
            const auto add = [&](const wxString& account, long i) {
                benchsupport::AddMovement(year, ordinal++, account,
                                          wxString::Format("2025-%02ld-%02ld", 1 + i % 12, 1 + i % 28),
                                          i % 3 ? "Card debit" : "Transfer received",
                                          wxString::Format("Third party %ld", i % 500), i % 3 ? "D" : "C",
                                          100 + i % 9000, "Food:Bread", i % 5 ? "R-01" : "",
                                          wxString::Format("Note %ld", i % 97));
            };
            for (long i = 0; i < bigRows; ++i)
                add("Big", i);
            for (int a = 0; a < 10; ++a)
                for (long i = 0; i < otherRows; ++i)
                    add(wxString::Format("Other %d", a), i);
            transaction.Commit();
            year.Close();
        }
        frame = benchsupport::OpenMainWindow(folder, yearFile);
        frame->compte = frame->compteType = "";
        frame->Show();
        // The type was cleared above and is filled from what the load returns. Update then paints,
        // so this first paint falls outside every timing.
        frame->compteType = frame->LoadCompteCourant("Big", frame->baseFile);
        frame->Update();
    }
    ~Fixture()
    {
        benchsupport::CloseMainWindow(frame);
        benchsupport::RemoveFolder(folder);
    }
    wxString folder;
    wxString yearFile;
    Accounts* frame = nullptr;
};

std::unique_ptr<Fixture> shared;

Fixture& Shared()
{
    // Built on first use, because the benchmarks are registered before main has started wx and no
    // window can exist then.
    if (!shared)
        shared.reset(new Fixture);
    return *shared;
}

// The list query stepped alone, the floor of any load.
void StepQueryAlone(benchmark::State& state)
{
    Fixture& f = Shared();
    // baseQuery is a template: the account replaces "%" and the cut-off date replaces
    // "LatestDate". Only a sort list is appended, so the template must end where one can follow.
    wxString query = f.frame->baseQuery;
    query.Replace("%", "Big");
    query.Replace("LatestDate", f.frame->cutoffDate);
    query += " DateOperation ASC, Montant ASC";
    for (auto _ : state)
    {
        wxSQLite3ResultSet rows = f.frame->db->ExecuteQuery(query);
        long n = 0;
        while (rows.NextRow())
            ++n;
        rows.Finalize();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(StepQueryAlone)->Unit(benchmark::kMillisecond);

void OpenAccount(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
    {
        f.frame->LoadCompteCourant("Big", f.frame->baseFile);
        // Update paints at once; without it the repaint would wait for an event loop that does not
        // run here.
        f.frame->Update();
    }
    state.counters["rows"] = static_cast<double>(f.frame->listCtrlMouvements->RowCount());
}
BENCHMARK(OpenAccount)->Unit(benchmark::kMillisecond);

void ColumnClick(benchmark::State& state)
{
    Fixture& f = Shared();
    wxListEvent click(wxEVT_LIST_COL_CLICK, ID_LISTCTRL_MOUVEMENTS);
    click.m_col = colTier;
    for (auto _ : state)
    {
        f.frame->OnLISTCTRLColClick(click);
        f.frame->Update();
    }
}
BENCHMARK(ColumnClick)->Unit(benchmark::kMillisecond);

// "Reorder" after a column click: back to date order without a query. Only
// the press is timed.
void Reorder(benchmark::State& state)
{
    Fixture& f = Shared();
    wxListEvent click(wxEVT_LIST_COL_CLICK, ID_LISTCTRL_MOUVEMENTS);
    click.m_col = colTier;
    wxCommandEvent press(wxEVT_BUTTON);
    for (auto _ : state)
    {
        state.PauseTiming();
        // Sorts by another column again; from the second pass on, the press would otherwise find
        // the list already in date order.
        f.frame->OnLISTCTRLColClick(click);
        f.frame->Update();
        state.ResumeTiming();
        f.frame->OnBUTTONOrdonnerClick(press);
        f.frame->Update();
    }
}
BENCHMARK(Reorder)->Unit(benchmark::kMillisecond);

void SearchWithoutMatch(benchmark::State& state)
{
    Fixture& f = Shared();
    f.frame->comboBoxSearch->ChangeValue("nowhere to be found");
    for (auto _ : state)
    {
        f.frame->buttonSearch->SetLabel("Search");
        f.frame->Search("nowhere to be found");
    }
}
BENCHMARK(SearchWithoutMatch)->Unit(benchmark::kMillisecond);

void IdleTick(benchmark::State& state)
{
    Fixture& f = Shared();
    f.frame->refreshFolder = f.folder;
    f.frame->UpdateRefreshTimer();
    // The real timer is stopped after its set-up, so the only ticks are those handed to the
    // handler in the loop.
    f.frame->timerRap.Stop();
    wxTimerEvent tick(f.frame->timerRap);
    for (auto _ : state)
        f.frame->OnTimerRap(tick);
}
BENCHMARK(IdleTick)->Unit(benchmark::kMicrosecond);

// The search's "not found" question is answered No at once: the pass is
// what is timed.
class AnswerNo : public wxModalDialogHook
{
protected:
    // Any value but wxID_NONE keeps the dialog from being shown and becomes the result of
    // ShowModal. This holds for every modal dialog while the hook is registered, not just the
    // search's.
    int Enter(wxDialog*) override { return wxID_NO; }
    void Exit(wxDialog*) override {}
};

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    AnswerNo answerNo;
    answerNo.Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Must come before OnExit and wxEntryCleanup: the fixture's destructor still needs wxTheApp
    // and a live window. Left to static destruction, it would run after both.
    shared.reset();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
