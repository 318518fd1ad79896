// Composite amounts: a bank line of 1,000 elements (each with a member
// card) recorded as the transaction form records it, and read back as the
// composite dialog reopens it.

#include "benchsupport.h"
#include "composite/composite_store.h"
#include "database/globaldb.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "entry/entry_recording.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/init.h>

namespace
{

constexpr int kElements = 1000;

// Two databases held open for one benchmark run. folder has an initializer and so is set before
// the constructor body, which builds both paths from it.
struct Files
{
    wxString folder = benchsupport::TempFolder();
    wxSQLite3Database year, global;
    Files()
    {
        const wxString file = folder + "Tallora2025.db";
        benchsupport::CreateYear(year, file);
        benchsupport::AddAccount(&year, "Main", "Checking", "0", "15", "5");
        CreateGlobalDB(global, folder + "Tallora.db", 11, "2.2122");
    }
    ~Files()
    {
        // Both connections are closed before their files are removed with the folder.
        year.Close();
        global.Close();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
};

// The reference is stored twice, as the note of the bank line and as the group's reference;
// ReadElements is later given the same text to find the elements.
entry::NewTransaction Composite(const wxString& reference)
{
    entry::NewTransaction t;
    t.compte = "Main";
    t.dateOperation = t.dateComptabilisation = "2025-03-15";
    t.instrument = "Deposit Check or Cash";
    t.tier = "Bank";
    t.debitCredit = "C";
    t.note = reference;
    t.numGrandLivre = "0";
    t.categorie = "0 Grouped  Cotisations";
    t.exercise.startYear = t.exercise.endYear = 2025;
    for (int i = 0; i < kElements; ++i)
    {
        composite::Element e;
        // The elements take the date day first and the amount with a comma, whereas the bank line
        // has an ISO date. i = 57 gives Member 57, the amount 17,57 and card 058.
        e.date = "15-03-2025";
        e.tier = wxString::Format("Member %d", i);
        e.instrument = "Check";
        e.amount = wxString::Format("%d,%02d", 10 + i % 50, i % 100);
        e.category = "0 Cotisation";
        e.nature = "Detail";
        e.card = wxString::Format("%03d", i + 1);
        t.elements.push_back(e);
    }
    // Copied last, once the fields of t are set; a field set on t afterwards would not reach the
    // group.
    t.group.compte = t.compte;
    t.group.debitCredit = t.debitCredit;
    t.group.reference = reference;
    t.group.groupCategory = t.categorie;
    t.group.dateOperation = t.dateOperation;
    t.group.exercise = t.exercise;
    return t;
}

void RecordACompositeOfAThousandElements(benchmark::State& state)
{
    Files files;
    int n = 0;
    for (auto _ : state)
    {
        // Building the 1,000 elements is left out of the time. The counter gives each pass its own
        // reference, REM-1, REM-2 and so on, so composites of different passes are not mixed.
        state.PauseTiming();
        const entry::NewTransaction t = Composite(wxString::Format("REM-%d", ++n));
        state.ResumeTiming();
        if (entry::RecordNewTransaction(&files.year, &files.global, t).outcome != entry::CreationOutcome::Recorded)
            state.SkipWithError("not recorded");
    }
}

void ReopenACompositeOfAThousandElements(benchmark::State& state)
{
    Files files;
    entry::RecordNewTransaction(&files.year, &files.global, Composite("REM"));
    for (auto _ : state)
    {
        // Read and laid into a grid's table as the dialog shows them.
        wxGridStringTable table(0, composite::ElementColumns);
        for (const composite::Element& e : composite::ReadElements(files.year, "REM"))
        {
            table.AppendRows(1);
            const int row = table.GetNumberRows() - 1;
            // In column order. The array has 11 values, so ElementColumns must not be more than
            // 11, or the loop below would read past its end.
            const wxString cells[] = {e.date, e.tier, e.instrument, e.amount, e.category, e.note,
                                      e.editedNote, e.nature, e.card, e.ledger, e.ordinal};
            for (int c = 0; c < composite::ElementColumns; ++c)
                table.SetValue(row, c, cells[c]);
        }
        // Also shows a recording that failed during the set-up.
        if (table.GetNumberRows() != kElements)
            state.SkipWithError("elements missing");
    }
}

} // namespace

BENCHMARK(RecordACompositeOfAThousandElements)->Unit(benchmark::kMillisecond);
BENCHMARK(ReopenACompositeOfAThousandElements)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    wxInitializer initializer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
