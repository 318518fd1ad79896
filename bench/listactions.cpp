// List actions on an account of 50,000 rows: deleting a transfer near the
// top with its twin in another account and repainting (no reload), and
// totalling 50,000 selected rows.
//   xvfb-run -a build/bench/bench_listactions

#include "app/accounts.h"
#include "benchsupport.h"
#include "database/transaction.h"
#include "listactions/deletion.h"
#include "listactions/moveordeletemovement.h"
#include "reconciliation/shownmarks.h"

#include <wx/app.h>
#include <wx/modalhook.h>

#include <benchmark/benchmark.h>

namespace
{

const long bigRows = 50000;

// One year file and the main window opened on it, shared by the benchmarks below. Building it is
// slow, so each benchmark that deletes must put the rows back for the next.
struct Fixture
{
    Fixture()
    {
        folder = benchsupport::TempFolder();
        yearFile = folder + "Tallora2025.db";
        {
            // This block ends the writing connection before the main window opens the same file.
            wxSQLite3Database year;
            benchsupport::CreateYear(year, yearFile);
            benchsupport::AddAccount(&year, "Big", "Checking", "1000,00", "5", "10");
            benchsupport::AddAccount(&year, "Other", "Checking", "1000,00", "5", "10");
            DbTransaction transaction(&year);
            long ordinal = 1;
            const auto add = [&](const wxString& account, const wxString& date, const wxString& tier,
                                 const wxString& sense, long cents, const wxString& category) {
                benchsupport::AddMovement(year, ordinal++, account, date, "Card debit", tier, sense, cents, category);
            };
            // Months run from 2 to 12, which leaves January to the transfer and the Shop row. For
            // example, i = 0 gives 2025-02-01.
            for (long i = 0; i < bigRows; ++i)
                add("Big", wxString::Format("2025-%02ld-%02ld", 2 + i % 11, 1 + i % 28),
                    wxString::Format("Third party %ld", i % 500), i % 3 ? "D" : "C", 100 + i % 9000, "Food");
            // These share date, third party, sense and category with the twin. Their amounts run
            // from 100 to 2099 cents, so 4242 belongs to the twin alone.
            for (long i = 0; i < 2000; ++i)
                add("Other", "2025-01-01", "Big", "C", 100 + i, "Account to account transfer");
            // The transfer deleted: second row of the list, its twin among look-alikes.
            transferOrdinal = wxString::Format("%ld", ordinal);
            add("Big", "2025-01-01", "Other", "D", 4242, "Account to account transfer");
            add("Other", "2025-01-01", "Big", "C", 4242, "Account to account transfer");
            add("Big", "2025-01-01", "Shop", "D", 1, "Food");
            transaction.Commit();
            year.Close();
        }
        frame = benchsupport::OpenMainWindow(folder, yearFile);
        frame->currentAccounts.Add("Big");
        frame->currentAccounts.Add("Other");
        frame->Show();
        frame->compte = "Big";
        frame->compteType = frame->LoadCompteCourant("Big", frame->baseFile);
        frame->Update();
    }
    ~Fixture()
    {
        benchsupport::CloseMainWindow(frame);
        benchsupport::RemoveFolder(folder);
    }
    // Sets what a real click would leave behind: one selected row, clickedRow and itemRect. The
    // row is looked up by ordinal each time, because the list is reloaded between passes. The old
    // selection is cleared first, or the rows TotalizeEverything selects would still be selected.
    void ClickTransfer()
    {
        TransactionList* list = frame->listCtrlMouvements;
        for (long row : list->SelectedRows())
            list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        frame->clickedRow = static_cast<int>(list->FindOrdinal(transferOrdinal));
        list->SetItemState(frame->clickedRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        list->GetItemRect(frame->clickedRow, frame->itemRect);
    }
    wxString folder;
    wxString yearFile;
    wxString transferOrdinal;
    Accounts* frame = nullptr;
};

Fixture& Shared()
{
    return benchsupport::Shared<Fixture>();
}

// Delete is chosen in the dialog and the message acknowledged at once: the
// deletion and the list's repair are what is timed.
class Answers : public wxModalDialogHook
{
protected:
    // Any answer but wxID_NONE becomes the result of ShowModal, and the dialog is never shown.
    int Enter(wxDialog* dialog) override
    {
        return dynamic_cast<MoveOrDeleteMovement*>(dialog) != nullptr ? int(kResultDelete) : int(wxID_OK);
    }
    void Exit(wxDialog*) override {}
};

// Each pass deletes the same transfer, then restores it and reloads the list with the clock
// stopped.
void DeleteTransferNearTheTop(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
    {
        state.PauseTiming();
        f.ClickTransfer();
        state.ResumeTiming();
        wxCommandEvent event;
        f.frame->OnLISTCTRLMoveDelete(event);
        // Paints now what the deletion invalidated, so that the repaint falls inside the timed
        // part.
        f.frame->listCtrlMouvements->Update();
        state.PauseTiming();
        if (f.frame->listCtrlMouvements->FindOrdinal(f.transferOrdinal) >= 0)
            state.SkipWithError("not deleted");
        // lastDeletion must still hold the deletion just made. The reload then brings the row back
        // into the list, where the next ClickTransfer has to find it.
        RestoreDeletion(f.frame->db, f.frame->globalDb, f.frame->lastDeletion);
        f.frame->LoadCompteCourant("Big", f.frame->baseFile);
        f.frame->Update();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(f.frame->listCtrlMouvements->RowCount());
}
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// the untimed reload of 50,000 rows would be repeated as often.
BENCHMARK(DeleteTransferNearTheTop)->Unit(benchmark::kMillisecond)->Iterations(20);

// The files' share alone: the deletion's statements and commit.
void DeletionWritesAlone(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
    {
        // The window's list is not told of this deletion. It stays in step only because the record
        // is restored before anything reads the list again.
        const DeletionResult result = DeleteTransaction(f.frame->db, f.frame->globalDb, f.transferOrdinal);
        state.PauseTiming();
        RestoreDeletion(f.frame->db, f.frame->globalDb, result.record);
        state.ResumeTiming();
    }
}
BENCHMARK(DeletionWritesAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

void TotalizeEverything(benchmark::State& state)
{
    Fixture& f = Shared();
    TransactionList* list = f.frame->listCtrlMouvements;
    // Every row, as Ctrl+A or a Shift-click selects them.
    list->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    long debits = 0;
    long credits = 0;
    for (auto _ : state)
        f.frame->TotalizeSelectedRows(&debits, &credits);
    state.counters["selected"] = static_cast<double>(list->GetSelectedItemCount());
    benchmark::DoNotOptimize(debits + credits);
}
BENCHMARK(TotalizeEverything)->Unit(benchmark::kMillisecond);

} // namespace

// The hook has to be registered before the first benchmark runs, or the delete dialog would wait
// for a user. It lives until RunBenchmarks returns.
int main(int argc, char** argv)
{
    Answers answers;
    answers.Register();
    return benchsupport::RunBenchmarks(argc, argv, benchsupport::ReleaseShared<Fixture>);
}
