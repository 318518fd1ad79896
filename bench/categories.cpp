// Categories and VAT over real year files: the VAT report of a year of
// 50,000 debits and a category rename across ten years.

#include "benchsupport.h"
#include "categories/vat.h"
#include "database/renames.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/wxsqlite3.h>

#include <cstdlib>
#include <stdexcept>

namespace
{

// A year file as the program makes it, with `rows` debits over 40
// categories (and their sub-categories) of every class.
void MakeYear(const wxString& file, int rows, const wxString& date)
{
    wxSQLite3Database db;
    benchsupport::CreateYear(db, file);
    // Everything up to Commit is one transaction, which spares a disk commit for each row.
    db.Begin();
    // Each category and its sub-category share a class: i = 7 gives Cat 7 and Cat 7:Sub, both of
    // class 2. The classes run from 0 to 4.
    for (int i = 0; i < 40; ++i)
    {
        db.ExecuteUpdate(wxString::Format("INSERT INTO Categories (Categorie, ClasseTVA) VALUES ('Cat %d', %d)", i, i % 5));
        db.ExecuteUpdate(wxString::Format("INSERT INTO Categories (Categorie, ClasseTVA) VALUES ('Cat %d:Sub', %d)", i, i % 5));
    }
    // SQLite numbers a bare ? one above the highest so far, so after ?2 come 3, 4 and 5. The date
    // is bound once and fills both date columns.
    wxSQLite3Statement insert = db.PrepareStatement(
        "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit,"
        " Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail)"
        " VALUES (?, 'Main', ?2, ?2, 'Check', 'Shop', ?, ?, ?, '', '', '', 0, '')");
    for (int i = 1; i <= rows; ++i)
    {
        // A statement that has been stepped must be reset before SQLite accepts new bindings.
        insert.Reset();
        insert.Bind(1, i);
        insert.Bind(2, date);
        insert.Bind(3, i % 10 == 0 ? "C" : "D");
        insert.Bind(4, 100 + (i * 37) % 90000);
        // 40 is even, so odd rows take only plain categories and even rows only sub-categories:
        // row 7 is in Cat 7, row 8 in Cat 8:Sub. Of 5,000 rows, 125 carry Cat 7.
        insert.Bind(5, wxString::Format(i % 2 ? "Cat %d" : "Cat %d:Sub", i % 40));
        insert.ExecuteUpdate();
    }
    // SQLite does not fully close a connection while one of its statements is alive.
    insert.Finalize();
    db.Commit();
    db.Close();
}

void VatReportOfFiftyThousandDebits(benchmark::State& state)
{
    const wxString folder = benchsupport::TempFolder();
    const wxString file = folder + "Tallora2025.db";
    MakeYear(file, 55556, "2025-06-01"); // 50,000 debits, the rest credits
    wxSQLite3Database db;
    db.Open(file);
    const std::vector<double> rates = {20.0, 10.0, 5.5, 2.1, 0.0};
    for (auto _ : state)
    {
        const vat::Report report = vat::ComputeReport(&db, rates);
        benchmark::DoNotOptimize(report.vat[vat::ClassCount]);
    }
    db.Close();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

void CategoryRenameAcrossTenYears(benchmark::State& state)
{
    const wxString folder = benchsupport::TempFolder();
    wxArrayString files;
    files.Add(folder + "Tallora.db");
    for (int year = 2016; year < 2026; ++year)
    {
        files.Add(folder + wxString::Format("Tallora%d.db", year));
        MakeYear(files.Last(), 5000, wxString::Format("%d-06-01", year));
    }
    bool forth = true;
    for (auto _ : state)
    {
        // Alternating directions let each pass find its old name present and its new name free,
        // without making the files anew.
        const RenameOutcome outcome =
            forth ? RenameInEveryYear(files, "Categories", "Categorie", "Cat 7", "Renamed", "Rename")
                  : RenameInEveryYear(files, "Categories", "Categorie", "Renamed", "Cat 7", "Rename");
        if (outcome != RenameOutcome::Done)
            state.SkipWithError("rename failed");
        forth = !forth;
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace

BENCHMARK(VatReportOfFiftyThousandDebits)->Unit(benchmark::kMillisecond);
BENCHMARK(CategoryRenameAcrossTenYears)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Keeps wx initialised until main returns; nothing here opens a window.
    wxInitializer initializer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
