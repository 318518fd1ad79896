// Transaction entry on a large year: the form's set-up over 5,000 third
// parties and 300 categories, one type-ahead key, OK up to the appended line
// on a short and a 50,000-row account, and "Apply to pending transactions"
// over 1,000 copies.
//   xvfb-run -a build/bench/bench_entry

#include "accounts/account_recording.h"
#include "benchsupport.h"
#include "database/globaldb.h"
#include "database/transaction.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "entry/entry_appending.h"
#include "entry/entry_recording.h"
#include "entry/mouvementcc.h"
#include "foundation/ordinal.h"
#include "foundation/typeahead.h"
#include "thirdparties/instrument_lists.h"
#include "view/transactionlist.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/listbox.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// The amount is in cents, 1250 for 12.50. The five parts of the exercise are start year and month,
// end year and month, and label.
entry::NewTransaction Purchase(const wxString& account)
{
    entry::NewTransaction t;
    t.compte = account;
    t.dateOperation = t.dateComptabilisation = "2025-06-10";
    t.instrument = "Check";
    t.tier = "Third party 17";
    t.debitCredit = "D";
    t.montant = "1250";
    t.categorie = "Main 3:Sub 4";
    t.numGrandLivre = "0";
    t.exercise = {2025, 1, 2025, 12, "2025"};
    return t;
}

// One year file, one global base and one parent frame for every benchmark of the program.
// Recordings are not undone, so both accounts grow from one benchmark to the next.
struct Fixture
{
    Fixture()
    {
        folder = benchsupport::TempFolder();
        const wxString yearFile = folder + "Tallora2025.db";
        benchsupport::CreateYear(year, yearFile);
        CreateGlobalDB(global, folder + "Tallora.db", 11, "2.2122");
        benchsupport::AddAccount(&year, "Big", "Checking", "0", "15", "5");
        benchsupport::AddAccount(&year, "Small", "Checking", "0", "15", "5");
        {
            DbTransaction transaction(&year);
            // One counter across both tables: Big takes 1 to 50,000, Small 50,001 to 50,050 and
            // the pending copies 50,051 to 51,050.
            long ordinal = 1;
            const auto add = [&](const wxString& table, const wxString& account, const wxString& date, long i) {
                year.ExecuteUpdate(CreateSQLMouvement(false, table, wxString::Format("%ld", ordinal++), account, date,
                                                      date, "Check", wxString::Format("Third party %ld", i % 5000),
                                                      "D", "1000", "Main 3:Sub 4", "", "note", "0", "", ""));
            };
            for (long i = 0; i < 50000; ++i)
                add("Mouvements", "Big", wxString::Format("2025-%02ld-%02ld", 1 + i % 12, 1 + i % 28), i);
            for (long i = 0; i < 50; ++i)
                add("Mouvements", "Small", "2025-02-02", i);
            // A repeated transaction with 1,000 pending copies.
            for (long i = 0; i < 1000; ++i)
                year.ExecuteUpdate(CreateSQLMouvement(false, "MouvementsEnAttente",
                                                      wxString::Format("%ld", ordinal++), "Small", "2026-01-01",
                                                      "2026-01-01", "Check", "Rent", "D", "50000", "Housing", "",
                                                      "rent", "0", "", ""));
            for (long i = 0; i < 5000; ++i)
            {
                const wxString name = wxString::Format("Third party %ld", i);
                year.ExecuteUpdate("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ('" + name + "', '', '0')");
                tiers.Add(name);
            }
            // 30 × 10 = 300 names, held in memory only; the loop writes none of them to the year
            // file.
            for (long m = 0; m < 30; ++m)
                for (long s = 0; s < 10; ++s)
                    categories.Add(wxString::Format("Main %ld:Sub %ld", m, s));
            transaction.Commit();
            // Moves the global counter to 51,051, past the ordinals written here directly;
            // otherwise recordings could be given numbers already in use.
            global.ExecuteUpdate(wxString::Format("UPDATE Ordinals SET Ordinal = '%ld'", ordinal));
        }
        // Sorted as text, so Third party 10 stands before Third party 2. This comes before
        // mostUsed is filled, which picks by position.
        tiers.Sort();
        categories.Sort();
        const InstrumentLists lists = ReadInstrumentLists(year, "Checking");
        displayed = lists.displayed;
        stored = lists.stored;
        senses = lists.senses;
        for (long i = 0; i < 20; ++i)
            mostUsed.Add(tiers[static_cast<size_t>(i * 7)]);
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1200, 900));
        frame->Show();
    }
    ~Fixture()
    {
        // The frame's deletion is deferred, so it is carried out here, while the databases that
        // its child windows were given are still open.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        year.Close();
        global.Close();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }

    // The form receives addresses of the fixture's databases and lists, not copies, so the fixture
    // must outlive every form. NewTransaction goes with the ordinal -1, as no row exists yet, and
    // the empty list none serves all four prototype lists.
    MouvementCCDTX Dtx()
    {
        MouvementCCDTX d;
        d.AccountType = "Checking";
        d.Database = &year;
        d.GlobalDatabase = &global;
        d.Compte = "Big";
        d.NewTransaction = true;
        d.Ordinal = "-1";
        d.ExerciseLabel = "2025";
        d.ExerciseStartYear = d.ExerciseEndYear = 2025;
        d.MonthStartOfExercise = 1;
        d.MonthEndOfExercise = 12;
        d.ThirdPartyList = &tiers;
        d.MostUsedThirdParties = &mostUsed;
        d.CategoryList = &categories;
        d.InstrumentList = &stored;
        d.InstrumentDisplayList = &displayed;
        d.InstrumentSenseList = &senses;
        d.PrototypeTiers = &none;
        d.PrototypeInstruments = &none;
        d.PrototypeCategories = &none;
        d.PrototypeBanks = &none;
        d.LineHeight = 14;
        d.DisplayWidth = 1280;
        d.SeparatorComma = true;
        return d;
    }

    wxString folder;
    wxSQLite3Database year;
    wxSQLite3Database global;
    wxArrayString tiers, categories, displayed, stored, senses, mostUsed, none;
    wxFrame* frame = nullptr;
};

Fixture& Shared()
{
    return benchsupport::Shared<Fixture>();
}

// The form made and set up: its controls, then both set-up stages.
void FormSetUp(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
    {
        auto* form = new MouvementCC(f.frame, ID_MOUVEMENTCC, "Financial account operation");
        // The data must be in place before TransferDataToWindow, which fills the controls from it.
        form->dtx = f.Dtx();
        form->TransferDataToWindow();
        // The second stage normally waits for the timer. The timer is stopped and its handler
        // called at once, so the waiting is not timed.
        form->timerStart.Stop();
        wxTimerEvent tick(form->timerStart);
        form->OnTimerStart(tick);
        benchmark::DoNotOptimize(form->listBoxMVTiers->GetCount());
        form->Destroy();
        // Deletes the destroyed form; without it the forms would pile up from pass to pass. This
        // cost is within the time.
        wxTheApp->ProcessPendingEvents();
    }
}
BENCHMARK(FormSetUp)->Unit(benchmark::kMillisecond);

// The type-ahead's proposal at each key of a name, the walk over 5,000
// names included.
void TypeAheadKey(benchmark::State& state)
{
    Fixture& f = Shared();
    // 16 characters, so one pass makes 16 calls. The time shown is for the whole name, while the
    // items count, passes × 16, gives the rate per key.
    const wxString typed = "third party 4999";
    for (auto _ : state)
    {
        wxString soFar, proposal;
        for (wxChar c : typed)
        {
            soFar += c;
            proposal = CompletionOf(f.tiers, soFar);
        }
        benchmark::DoNotOptimize(proposal);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(typed.length()));
}
BENCHMARK(TypeAheadKey)->Unit(benchmark::kMicrosecond);

// OK: the recording (two commits, the counter's and the year's) and the
// line appended to a list of that many rows, without reading it again.
void OkToAppendedLine(benchmark::State& state)
{
    Fixture& f = Shared();
    const long rows = state.range(0);
    TransactionList* list = new TransactionList(f.frame, wxID_ANY, wxDefaultPosition, wxSize(1180, 880));
    for (int c = 0; c < 11; ++c)
        list->AppendColumn(wxString::Format("%d", c));
    // The list's rows are dummies of 11 cells, one for each column, and do not come from the
    // database.
    TransactionRows model;
    for (long i = 0; i < rows; ++i)
        model.Append(TransactionRow(std::vector<wxString>(11, "x"), wxString::Format("%ld", i + 1)));
    list->SetRows(std::move(model));
    // Picks the account whose initial size in the database matches the list: Big for 50,000 rows,
    // Small for 50.
    const wxString account = rows > 1000 ? "Big" : "Small";
    for (auto _ : state)
    {
        const entry::CreationResult result = entry::RecordNewTransaction(&f.year, &f.global, Purchase(account));
        // Removal and appending form one update of the list. The removal works on the end of the
        // list and so has to come before the new line is added.
        list->BeginUpdate();
        RemoveTrailingSummaryLines(list);
        TransactionRow line(std::vector<wxString>(11), result.ordinal);
        line.cells[0] = result.ordinal;
        list->AppendRow(std::move(line));
        list->EndUpdate();
        // Scrolls to the new line so that Update really paints it.
        list->EnsureVisible(list->RowCount() - 1);
        list->Update();
    }
    list->Destroy();
}
BENCHMARK(OkToAppendedLine)->Arg(50)->Arg(50000)->Unit(benchmark::kMillisecond);

// "Apply to pending transactions": a new date for a row and its 1,000
// copies, one transaction.
void ApplyToPendingCopies(benchmark::State& state)
{
    Fixture& f = Shared();
    // Apart from the date, the fields equal those of the pending copies: Small, Check, Rent,
    // 50000, Housing and rent.
    entry::NewTransaction n = Purchase("Small");
    n.tier = "Rent";
    n.montant = "50000";
    n.categorie = "Housing";
    n.note = "rent";
    const wxString ordinal = entry::RecordNewTransaction(&f.year, &f.global, n).ordinal;
    // Purchase dates the row 2025-06-10, so the first pass goes forward to 2025-06-11 and the next
    // one back. Each pass must give the date the row has now as the initial one.
    bool forward = true;
    for (auto _ : state)
    {
        entry::ModifiedTransaction t;
        t.ordinal = ordinal;
        t.compte = "Small";
        t.initialDateOperation = forward ? "2025-06-10" : "2025-06-11";
        t.dateOperation = forward ? "2025-06-11" : "2025-06-10";
        // Here and below, old and new values are equal, so the date is the only change.
        t.initialInstrument = t.instrument = "Check";
        t.initialTier = t.tier = "Rent";
        t.initialMontant = t.montant = "50000";
        t.initialCategorie = t.categorie = "Housing";
        t.initialNote = t.note = "rent";
        t.debitCredit = "D";
        t.dateChanged = true;
        t.applyToPending = true;
        t.exercise = {2025, 1, 2025, 12, "2025"};
        entry::RecordModification(&f.year, t);
        forward = !forward;
    }
}
BENCHMARK(ApplyToPendingCopies)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunBenchmarks(argc, argv, benchsupport::ReleaseShared<Fixture>);
}
