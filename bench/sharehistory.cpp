// The shares history over 10 year files of 5,000 securities rows each: read,
// averaged, shown in the grid and painted once, as the "Shares history"
// command does.
//   xvfb-run -a build/bench/bench_sharehistory

#include "benchsupport.h"

#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "securities/sharesaccounthistory.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// The ten year files and the parent frame that both benchmarks work on. It is built from inside a
// benchmark, through Shared(), since a wxFrame needs the toolkit running.
struct Fixture
{
    Fixture()
    {
        folder = benchsupport::TempFolder();
        for (int i = 0; i < 50; ++i)
            shares.Add(wxString::Format("Share %02d", i));
        // Ten files of 5,000 rows make the 50,000 that OpenAndPaint expects in the grid.
        for (int year = 2016; year < 2026; ++year)
        {
            const wxString path = folder + wxString::Format("Tallora%d.db", year);
            wxSQLite3Database db;
            benchsupport::CreateYear(db, path);
            db.Begin();
            wxSQLite3Statement insert = db.PrepareStatement(
                "INSERT INTO MouvementsTitres (Compte,DateOperation,Operation,Titre,Nombre,CoutTitres,Frais,Cours,"
                "Categorie,Rapprochement,Note,Dividends) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
            for (int i = 0; i < 5000; ++i)
            {
                // Two purchases to one sale: row 1 buys 10 + 1 = 11, row 2 sells and stores -(5 +
                // 2) = -7.
                const bool buy = i % 3 != 2;
                // Rows alternate between two accounts, so a read of all stock accounts has 2,500
                // rows of each to gather per file.
                insert.Bind(1, i % 2 ? "Titres Anne" : "PEA Bob");
                insert.Bind(2, wxString::Format("%d-%02d-%02d", year, 1 + i % 12, 1 + i % 28));
                insert.Bind(3, buy ? "Buy" : "Sell");
                insert.Bind(4, shares[static_cast<size_t>(i % 50)]);
                insert.Bind(5, buy ? 10 + i % 7 : -(5 + i % 3));
                insert.Bind(6, static_cast<wxLongLong>(100000 + i));
                insert.Bind(7, static_cast<wxLongLong>(i % 5 * 100));
                insert.Bind(8, 100.0 + i % 50);
                insert.Bind(9, "Investment");
                insert.Bind(10, i % 4 ? "R-03" : "");
                insert.Bind(11, i % 9 ? wxString() : wxString("A note on the purchase"));
                insert.BindNull(12);
                insert.ExecuteUpdate();
                insert.Reset();
            }
            db.Commit();
            db.Close();
            files.Add(path);
        }
        frame = new wxFrame(nullptr, wxID_ANY, "Tallora");
    }
    ~Fixture()
    {
        // A top-level window goes through Destroy() rather than delete, which lets the toolkit
        // drop it once its pending events are done.
        frame->Destroy();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
    wxString folder;
    wxArrayString files;
    wxArrayString shares;
    wxFrame* frame = nullptr;
};

Fixture& Shared()
{
    return benchsupport::Shared<Fixture>();
}

void OpenAndPaint(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
    {
        // A new dialog per round, so its construction and destruction are timed too. It borrows
        // the fixture's lists by address, and they must be set before Show(), which reads them.
        SharesAccountHistory dialog(f.frame);
        dialog.dtx.Account = "All stock accounts";
        dialog.dtx.BaseFiles = &f.files;
        dialog.dtx.ShareNames = &f.shares;
        dialog.dtx.RowColour = wxColour(220, 255, 220);
        dialog.dtx.Font = *wxNORMAL_FONT;
        dialog.Show(); // reads the files (TransferDataToWindow) and lays the grid out
        // Update() paints at once; the rounds do not go back to an event loop that would do it
        // later.
        dialog.grid->Update();
        dialog.Update();
        if (dialog.grid->GetNumberRows() != 50000)
            state.SkipWithError("not every row listed");
        dialog.Hide();
    }
}
// Three rounds are fixed here instead of letting the library choose the number.
BENCHMARK(OpenAndPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reads the same files with no window, so the gap to OpenAndPaint is the cost of the dialog, the
// grid and the painting.
void ReadOnly(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ReadSharesHistory(f.files, "Tallora", "All stock accounts", "All stock accounts", f.shares));
}
BENCHMARK(ReadOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunBenchmarks(argc, argv, benchsupport::ReleaseShared<Fixture>);
}
