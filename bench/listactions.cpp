// List actions on an account of 50,000 rows: deleting a transfer near the
// top with its twin in another account and repainting (no reload), and
// totalling 50,000 selected rows.
//   xvfb-run -a build/bench/bench_listactions

#include "app/accounts.h"
#include "benchsupport.h"
#include "database/globaldb.h"
#include "database/transaction.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "foundation/ordinal.h"
#include "listactions/deletion.h"
#include "listactions/moveordeletemovement.h"
#include "reconciliation/shownmarks.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

const long bigRows = 50000;

struct Fixture
{
    Fixture()
    {
        folder = benchsupport::TempFolder();
        yearFile = folder + "Tallora2025.db";
        {
            wxSQLite3Database year;
            year.Open(yearFile);
            const auto same = [](const wxString& term) { return term; };
            CreateYearBaseTables(year, same);
            YearUpgradeSettings settings;
            settings.yearFile = yearFile;
            settings.principalCurrency = "EUR";
            settings.translate = same;
            wxString log;
            UpgradeYearBase(year, settings, log);
            benchsupport::AddAccount(&year, "Big", "Checking", "1000,00", "5", "10");
            benchsupport::AddAccount(&year, "Other", "Checking", "1000,00", "5", "10");
            DbTransaction transaction(&year);
            long ordinal = 1;
            const auto add = [&](const wxString& account, const wxString& date, const wxString& tier,
                                 const wxString& sense, long cents, const wxString& category) {
                year.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", wxString::Format("%ld", ordinal++),
                                                      account, date, date, "Card debit", tier, sense,
                                                      wxString::Format("%ld", cents), category, "", "", "0",
                                                      wxString(), wxString()));
            };
            for (long i = 0; i < bigRows; ++i)
                add("Big", wxString::Format("2025-%02ld-%02ld", 2 + i % 11, 1 + i % 28),
                    wxString::Format("Third party %ld", i % 500), i % 3 ? "D" : "C", 100 + i % 9000, "Food");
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
        frame = new Accounts();
        frame->Create(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition, wxSize(1200, 900),
                      wxDEFAULT_FRAME_STYLE);
        frame->timerStart.Stop();
        frame->db->Open(yearFile);
        CreateGlobalDB(*frame->globalDb, folder + "Tallora.db", 11, "2.2122");
        frame->baseFile = frame->exerciseBaseFile = yearFile;
        frame->exerciseLabel = "2025";
        frame->exerciseStartMonth = 1;
        frame->exerciseEndMonth = 12;
        frame->firstRun = true;
        frame->listFont = frame->applicationFont;
        frame->CreateTransactionList();
        wxDateTime today;
        today.ParseISODate("2025-12-31");
        frame->SetToday(today);
        frame->exerciseStartYear = frame->exerciseEndYear = 2025;
        frame->currentAccounts.Add("Big");
        frame->currentAccounts.Add("Other");
        frame->Show();
        frame->compte = "Big";
        frame->compteType = frame->LoadCompteCourant("Big", frame->baseFile);
        frame->Update();
    }
    ~Fixture()
    {
        frame->timerRap.Stop();
        frame->ReleaseResources();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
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

std::unique_ptr<Fixture> shared;

Fixture& Shared()
{
    if (!shared)
        shared.reset(new Fixture);
    return *shared;
}

// Delete is chosen in the dialog and the message acknowledged at once: the
// deletion and the list's repair are what is timed.
class Answers : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        return dynamic_cast<MoveOrDeleteMovement*>(dialog) != nullptr ? int(kResultDelete) : int(wxID_OK);
    }
    void Exit(wxDialog*) override {}
};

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
        f.frame->listCtrlMouvements->Update();
        state.PauseTiming();
        if (f.frame->listCtrlMouvements->FindOrdinal(f.transferOrdinal) >= 0)
            state.SkipWithError("not deleted");
        RestoreDeletion(f.frame->db, f.frame->globalDb, f.frame->lastDeletion);
        f.frame->LoadCompteCourant("Big", f.frame->baseFile);
        f.frame->Update();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(f.frame->listCtrlMouvements->RowCount());
}
BENCHMARK(DeleteTransferNearTheTop)->Unit(benchmark::kMillisecond)->Iterations(20);

// The files' share alone: the deletion's statements and commit.
void DeletionWritesAlone(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
    {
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

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    Answers answers;
    answers.Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.reset();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
