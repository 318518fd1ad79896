// The rebuild of the most-used third parties runs at the first start of
// each month and on demand: over this year's and last year's files of 5,000
// transactions each and 1,000 third parties it must stay well under 50 ms.
//   build/bench/bench_shortlist

#include "database/globaldb.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "foundation/ordinal.h"
#include "thirdparties/shortlist.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

namespace
{

void MakeYear(const wxString& path, int year)
{
    wxSQLite3Database db;
    db.Open(path);
    CreateYearBaseTables(db, CatalogueTranslation);
    YearUpgradeSettings settings;
    settings.yearFile = path;
    settings.principalCurrency = "EUR";
    wxString log;
    UpgradeYearBase(db, settings, log);
    if (!db.IsOpen())
        db.Open(path);
    db.Begin();
    for (int i = 1; i <= 5000; ++i)
    {
        // A few third parties are used often, most rarely.
        const int tier = (i * 7919) % (i % 5 == 0 ? 1000 : 60);
        db.ExecuteUpdate(CreateSQLMouvement(
            false, "Mouvements", wxString::Format("%d", year * 10000 + i), "Compte d'Anne",
            wxString::Format("%d-%02d-%02d", year, 1 + i % 12, 1 + i % 28),
            wxString::Format("%d-%02d-%02d", year, 1 + i % 12, 1 + i % 28), "Check",
            wxString::Format("Tier'%d", tier), i % 3 ? "D" : "C", "1000", "Food", "", "", 0L, "", ""));
    }
    db.Commit();
    db.Close();
}

void ShortlistRebuild(benchmark::State& state)
{
    wxInitializer initializer;
    const wxString folder = wxFileName::CreateTempFileName("tallora-bench");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const wxString current = folder + "/Tallora2025.db";
    MakeYear(folder + "/Tallora2024.db", 2024);
    MakeYear(current, 2025);
    wxSQLite3Database global;
    CreateGlobalDB(global, folder + "/Tallora.db", 11, "2.2122");
    wxSQLite3Database year;
    year.Open(current);
    wxArrayString shortlist;
    for (auto _ : state)
        Frequency(&year, &global, current, &shortlist, 5, 2025);
    state.counters["names"] = static_cast<double>(shortlist.size());
    year.Close();
    global.Close();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace

BENCHMARK(ShortlistRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
