// Securities: the recount of share positions and of average prices over ten
// year files of 5,000 securities rows each (200 shares), and one recorded
// purchase in a year of 50,000 transactions.

#include "benchsupport.h"
#include "database/globaldb.h"
#include "database/transaction.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "foundation/ordinal.h"
#include "securities/securities_recording.h"
#include "securities/share_list.h"
#include "securities/share_positions.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/init.h>

#include <stdexcept>

namespace
{

void MakeYear(wxSQLite3Database& year, const wxString& file)
{
    benchsupport::CreateYear(year, file);
}

// The row number wraps at 200, so 3 and 203 both give SHARE 003. MakeGlobal lists the same 200
// names, which keeps each generated row on a share the global base knows.
wxString ShareName(long i)
{
    return wxString::Format("SHARE %03ld", i % 200);
}

void MakeGlobal(wxSQLite3Database& global, const wxString& file)
{
    if (!CreateGlobalDB(global, file, 11, "1"))
        throw std::runtime_error("no global base");
    DbTransaction transaction(&global);
    for (long i = 0; i < 200; ++i)
        InsertShare(&global, ShareFields{ShareName(i), "", "", "EUR", "NYSE"});
    transaction.Commit();
}

// Securities rows as the recording writes them (buys and sales), in bulk.
void AddSecuritiesRows(wxSQLite3Database& year, long first, long count)
{
    DbTransaction transaction(&year);
    // The statement is compiled once; only its values change from row to row.
    wxSQLite3Statement insert = year.PrepareStatement(
        "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, Frais, "
        "Cours, Categorie, Rapprochement, Note, Dividends) VALUES (?,?,?,?,?,?,?,?,?,'Shares','','','')");
    for (long i = 0; i < count; ++i)
    {
        // Three purchases to one sale. As 200 is a multiple of 4, the side goes with the share:
        // SHARE 003 gets sales, SHARE 000 purchases.
        const bool buy = i % 4 != 3;
        // Ordinals run on from first, so callers pick ranges that do not meet: the third year file
        // starts at 10001 and ends at 15000.
        insert.Bind(1, wxLongLong(first + i));
        insert.Bind(2, "Broker");
        // Days stop at 28 so that the date exists in February too: row 13 gives 2024-02-14.
        insert.Bind(3, wxString::Format("2024-%02ld-%02ld", 1 + i % 12, 1 + i % 28));
        insert.Bind(4, buy ? "Buy" : "Sell");
        insert.Bind(5, ShareName(i));
        insert.Bind(6, wxLongLong(buy ? 10 : -5));
        insert.Bind(7, wxLongLong(1000 + i % 500));
        insert.Bind(8, wxLongLong(25));
        insert.Bind(9, "1.0000");
        insert.ExecuteUpdate();
        insert.Reset();
    }
    transaction.Commit();
}

// The files are built before the loop, so the time covers the two recounts and the set-up of their
// result lists.
void RecountTenYearsOfFiveThousandRows(benchmark::State& state)
{
    const wxString folder = benchsupport::TempFolder();
    wxSQLite3Database global;
    MakeGlobal(global, folder + "Tallora.db");
    wxArrayString files;
    files.Add(folder + "Tallora.db");
    for (long y = 0; y < 10; ++y)
    {
        const wxString file = folder + wxString::Format("Tallora%ld.db", 2015 + y);
        wxSQLite3Database year;
        MakeYear(year, file);
        AddSecuritiesRows(year, 1 + y * 5000, 5000);
        year.Close();
        files.Add(file);
    }
    wxArrayString names;
    for (long i = 0; i < 200; ++i)
        names.Add(ShareName(i));
    for (auto _ : state)
    {
        UpdateSharesPositions(global, files, "Tallora");
        // Fresh results in each round, so that nothing piles up from the round before.
        std::vector<long long> quantities, counted;
        wxArrayDouble costs;
        // Starts as a copy of the names to give it one entry per share; taking the address of
        // names[0] needs a list that is not empty.
        wxArrayString averages(names.GetCount(), &names[0]);
        PampPortefeuille(&files, &names, &quantities, &counted, &costs, &averages, "Tallora");
        benchmark::DoNotOptimize(averages);
    }
    global.Close();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// The library may call this function several times while it settles the number of rounds; each
// call builds its own folder and bases.
void RecordABuyInAYearOfFiftyThousand(benchmark::State& state)
{
    const wxString folder = benchsupport::TempFolder();
    wxSQLite3Database global;
    MakeGlobal(global, folder + "Tallora.db");
    wxSQLite3Database year;
    MakeYear(year, folder + "Tallora2024.db");
    {
        // The inner block ends this transaction before AddSecuritiesRows opens its own on the same
        // connection, as SQLite does not nest them.
        DbTransaction transaction(&year);
        for (long i = 1; i <= 50000; ++i)
            year.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", wxString::Format("%ld", i), "Bank",
                                                  "2024-03-02", "2024-03-02", "Check", "Party", "D",
                                                  wxString::Format("%ld", 100 + i % 9000), "Food", "", "Note", 0L,
                                                  "", ""));
        transaction.Commit();
    }
    // Numbering goes on after the 50,000 transactions, so no ordinal is shared between the two
    // tables.
    AddSecuritiesRows(year, 50001, 5000);
    // Counts the rounds to vary the entry: round 13 buys SHARE 013 on 2024-02-14 at a cost of
    // 10013.
    long day = 0;
    for (auto _ : state)
    {
        SecuritiesEntry buy;
        buy.account = "Broker";
        buy.linkedAccount = "Bank";
        buy.date = wxString::Format("2024-%02ld-%02ld", 1 + day % 12, 1 + day % 28);
        buy.operation = "Buy";
        buy.share = ShareName(day);
        buy.quantity = 10;
        buy.cost = 10000 + day;
        buy.fees = 250;
        ++day;
        benchmark::DoNotOptimize(RecordSecuritiesEntry(&year, &global, buy));
    }
    year.Close();
    global.Close();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace

BENCHMARK(RecountTenYearsOfFiveThousandRows)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordABuyInAYearOfFiftyThousand)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Keeps the toolkit initialised until main returns, as the benchmarks use its files and
    // strings.
    wxInitializer initializer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
