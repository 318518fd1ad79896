// An association's year: the general ledger of 5,000 transactions generated
// and shown (one query, rows prepared in memory, the grid fed from a table
// of its own), and 1,000 members numbered in one transaction.
//   xvfb-run -a build/bench/bench_association

#include "association/grandlivre.h"
#include "association/members.h"
#include "benchsupport.h"
#include "database/globaldb.h"
#include "database/transaction.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "foundation/ordinal.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/dir.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

namespace
{

// The first rows, as many as there are members, are fees, and each payer is also entered in Tiers;
// the rest are ordinary rows. members must not exceed transactions, or some would get no fee row.
// The file is closed on return, so the caller opens it by the returned path.
wxString MakeYear(const wxString& folder, long transactions, long members)
{
    const wxString yearFile = folder + "Tallora2024-2025.db";
    wxSQLite3Database year;
    benchsupport::CreateYear(year, yearFile);
    for (const char* account : {"Bank", "Cash", "Savings"})
        benchsupport::AddAccount(&year, account, "Checking", "0", "5", "10");
    DbTransaction transaction(&year);
    for (long i = 0; i < transactions; ++i)
    {
        // Months run from October 2024 to September 2025: i = 0 gives 2024-10-01, i = 3 gives
        // 2025-01-04 and i = 11 gives 2025-09-12.
        const wxString date = wxString::Format("%ld-%02ld-%02ld", i % 12 < 3 ? 2024L : 2025L, (9 + i % 12) % 12 + 1,
                                               1 + i % 28);
        const bool fee = i < members;
        // Fee rows are all credits and take the category that NumberMembers is later asked for.
        // Beyond them names repeat after 700: i = 1000 is Member 0300 again.
        year.ExecuteUpdate(CreateSQLMouvement(
            false, "Mouvements", wxString::Format("%ld", i + 1), i % 3 ? "Bank" : "Cash", date, date, "Check",
            wxString::Format("Member %04ld", fee ? i : i % 700), fee || i % 4 == 0 ? "C" : "D",
            wxString::Format("%ld", 100 + i % 9000), fee ? FeeCategoryOf(wxString()) : "Fournitures", wxString(),
            wxString::Format("Note %ld", i % 97), i % 50, wxString(), wxString()));
        if (fee)
            year.ExecuteUpdate(
                wxString::Format("INSERT INTO Tiers (Tier, InfoDivers) VALUES ('Member %04ld', '')", i));
    }
    transaction.Commit();
    year.Close();
    return yearFile;
}

// "Generate" pressed on the open fiscal year: read, rows, grid, layout.
void GenerateLedger(benchmark::State& state)
{
    const wxString folder = benchsupport::TempFolder();
    const wxString yearFile = MakeYear(folder, state.range(0), 0);
    GrandLivre dialog(nullptr, ID_GRANDLIVRE, "Grand Livre");
    GrandLivreDTX dtx;
    dtx.DataFolder = folder;
    // The fiscal year must match the dates of MakeYear, October to September, for every row to be
    // listed.
    dtx.ExerciseStartYear = "2024";
    dtx.ExerciseEndYear = "2025";
    dtx.ExerciseStartMonth = 10;
    dtx.ExerciseEndMonth = 9;
    dtx.HeaderText = "October 2024 - September 2025";
    dtx.BaseFile = yearFile;
    dialog.dtxGrandLivre = dtx;
    dialog.Show();
    dialog.TransferDataToWindow();
    wxCommandEvent click(wxEVT_BUTTON, ID_BUTTON_GL_PRODUIRE);
    for (auto _ : state)
    {
        // ProcessWindowEvent runs the handler before returning, so the whole generation is timed.
        // The button is enabled first, so that no state left by the previous pass matters.
        dialog.buttonGLProduire->Enable();
        dialog.ProcessWindowEvent(click);
        dialog.Update();
    }
    // The grid is expected to hold one row more than the transactions, 5,001 for 5,000. Only the
    // result of the last pass is checked.
    if (dialog.gridGL->GetNumberRows() != state.range(0) + 1)
        state.SkipWithError("not every row listed");
    dialog.Destroy();
    wxTheApp->ProcessPendingEvents();
    wxDir::Remove(folder, wxPATH_RMDIR_RECURSIVE);
}
BENCHMARK(GenerateLedger)->Arg(5000)->Unit(benchmark::kMillisecond);

// The numbering at each opening of the member list.
void NumberMembers(benchmark::State& state)
{
    const wxString folder = benchsupport::TempFolder();
    wxSQLite3Database year;
    // For 1,000 members this makes 3,000 rows, the first 1,000 of them fees.
    year.Open(MakeYear(folder, state.range(0) + 2000, state.range(0)));
    // The same file serves every pass, so the later ones run on what the first left in it.
    for (auto _ : state)
        if (association::NumberMembers(&year, "2024", FeeCategoryOf(wxString())).size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("not every member numbered");
    year.Close();
    wxDir::Remove(folder, wxPATH_RMDIR_RECURSIVE);
}
BENCHMARK(NumberMembers)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunBenchmarks(argc, argv);
}
