// One OK of the transaction form in a year whose later years carry their
// opening balances from it: in the latest year, the year before it and the
// oldest year, over 10 years of 5,000 rows and 20 years of 25,000, every
// later year carried by Generation. The later years' balances follow at the
// commit; the OK in an old year stays within twice the OK in the latest.
//   xvfb-run -a build/bench/bench_carried

#include "benchsupport.h"
#include "database/openingbalances.h"
#include "database/transaction.h"
#include "entry/entry_recording.h"
#include "foundation/dberror.h"

#include <utility>
#include <vector>

namespace
{

struct Chain
{
    Chain(int years, int rows)
    {
        folder = benchsupport::TempFolder();
        CreateGlobalDB(global, folder + "Tallora.db", 11, "2.2122");
        for (int k = 0; k < years; ++k)
        {
            files.push_back(folder + wxString::Format("Tallora%d.db", 2000 + k));
            wxSQLite3Database db;
            benchsupport::CreateYear(db, files.back());
            benchsupport::AddAccount(&db, "Main", "Checking", "0", "15", "5");
            benchsupport::AddAccount(&db, "Livret", "Savings", "0", "15", "5");
            DbTransaction fill(&db);
            for (int i = 0; i < rows; ++i)
                benchsupport::AddMovement(db, 1 + k * rows + i, i % 5 == 0 ? "Livret" : "Main",
                                          wxString::Format("%d-%02d-%02d", 2000 + k, 1 + i % 12, 1 + i % 28), "Check",
                                          "Shop", i % 3 == 0 ? "C" : "D", 1000 + i % 997, "Food");
            fill.Commit();
        }
        ReserveOrdinals(&global, 1, static_cast<long>(years) * rows + 1);
        for (int k = 1; k < years; ++k)
        {
            wxSQLite3Database db, before;
            OpenDatabase(db, files[k]);
            OpenDatabase(before, files[k - 1]);
            wxString blocking;
            if (CarryOpeningBalances(&db, &before, &blocking) != OpeningBalances::Done)
                throw std::runtime_error("not carried");
        }
        for (const wxString& file : files)
        {
            open.push_back(std::make_unique<wxSQLite3Database>());
            OpenDatabase(*open.back(), file);
        }
    }
    ~Chain()
    {
        open.clear();
        global.Close();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }

    wxString folder;
    wxSQLite3Database global;
    std::vector<wxString> files;
    std::vector<std::unique_ptr<wxSQLite3Database>> open;
};

Chain& ChainOf(int years, int rows)
{
    static std::pair<int, int> made;
    static std::unique_ptr<Chain> chain;
    if (!chain || made != std::make_pair(years, rows))
    {
        chain.reset(); // one chain on disk at a time
        chain = std::make_unique<Chain>(years, rows);
        made = {years, rows};
    }
    return *chain;
}

// Arguments: years, rows a year, the year (0 the latest, 1 the one before it,
// 2 the oldest).
void OkInAYear(benchmark::State& state)
{
    const int years = static_cast<int>(state.range(0));
    Chain& chain = ChainOf(years, static_cast<int>(state.range(1)));
    const int k = state.range(2) == 0 ? years - 1 : state.range(2) == 1 ? years - 2 : 0;
    entry::NewTransaction t;
    t.compte = "Main";
    t.dateOperation = t.dateComptabilisation = wxString::Format("%d-06-10", 2000 + k);
    t.instrument = "Check";
    t.tier = "Shop";
    t.debitCredit = "D";
    t.categorie = "Food";
    t.numGrandLivre = "0";
    t.exercise = {2000 + k, 1, 2000 + k, 12, wxString::Format("%d", 2000 + k)};
    long cents = 100;
    for (auto _ : state)
    {
        t.montant = wxString::Format("%ld", ++cents);
        if (entry::RecordNewTransaction(chain.open[k].get(), &chain.global, t).outcome !=
            entry::CreationOutcome::Recorded)
            state.SkipWithError("not recorded");
    }
}
BENCHMARK(OkInAYear)
    ->ArgNames({"years", "rows", "year"})
    ->Args({10, 5000, 0})
    ->Args({10, 5000, 1})
    ->Args({10, 5000, 2})
    ->Args({20, 25000, 0})
    ->Args({20, 25000, 1})
    ->Args({20, 25000, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunBenchmarks(argc, argv);
}
