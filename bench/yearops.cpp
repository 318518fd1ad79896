// Work over fiscal-year files: a third-party rename across ten years and the
// synchronisation of next year's file.

#include "database/renames.h"
#include "database/sync.h"

#include <benchmark/benchmark.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/wxsqlite3.h>

#include <cstdlib>

namespace
{

// MakeYear runs these in order on an empty file. The last one inserts the account 'Main' that the
// generated rows name, so it has to stay after the creation of ComptesCourants.
const char* const schema[] = {
    "CREATE TABLE Categories (Categorie TEXT UNIQUE NOT NULL, ClasseTVA INT DEFAULT '0')",
    "CREATE TABLE CompositeCategories (CompositeCategorie TEXT UNIQUE NOT NULL)",
    "CREATE TABLE CompositeTiers (CompositeTier TEXT UNIQUE NOT NULL)",
    "CREATE TABLE ComptesCourants (Compte TEXT UNIQUE NOT NULL, SoldeInitial INT, CardCutoffDay TEXT,"
    " CardDebitDay TEXT, RANK INT, Type TEXT, Etablissement TEXT, NumeroDeCompte TEXT, SoldeReel TEXT,"
    " Modifiable TEXT, Matched TEXT)",
    "CREATE TABLE ComptesTitres (Compte TEXT UNIQUE NOT NULL, Type TEXT)",
    "CREATE TABLE Instruments (Instrument TEXT UNIQUE NOT NULL, Sens TEXT)",
    "CREATE TABLE Budget (Categorie TEXT, Montant INT, DebitCredit TEXT, Compte TEXT DEFAULT '')",
    "CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte CHAR(32), DateComptabilisation DATE,"
    " DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT,"
    " Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT)",
    "CREATE TABLE MouvementsEnAttente (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateComptabilisation DATE,"
    " DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT,"
    " Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT)",
    "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, Categorie TEXT)",
    "CREATE TABLE MouvementsType (Tier TEXT, Instrument TEXT, Categorie TEXT, Banque TEXT)",
    "CREATE TABLE Tiers (Tier TEXT UNIQUE NOT NULL, InfoDivers TEXT, NCarte INT DEFAULT '')",
    "INSERT INTO ComptesCourants (Compte, SoldeInitial, Type) VALUES ('Main', 0, 'Checking')",
};

wxString TempFolder()
{
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array and not
    // a pointer to a literal. The slash added below lets callers append a file name directly.
    char pattern[] = "/tmp/tallora-bench-XXXXXX";
    return wxString::FromUTF8(mkdtemp(pattern)) + "/";
}

// A year file with `rows` rows in `table`, spread over 50 third parties.
void MakeYear(const wxString& file, const char* table, int rows, const wxString& date)
{
    wxSQLite3Database db;
    db.Open(file);
    // Schema, parties and rows share one transaction; a commit per insert would make the set-up
    // far slower.
    db.Begin();
    for (const char* sql : schema)
        db.ExecuteUpdate(sql);
    for (int i = 0; i < 50; ++i)
        db.ExecuteUpdate(wxString::Format("INSERT INTO Tiers (Tier) VALUES ('Party %d')", i));
    // SQL cannot bind a table name, so it is joined into the text. The first ? is parameter 1, ?2
    // fills both dates, and the last ? takes the next number, 3: three values serve four places.
    wxSQLite3Statement insert = db.PrepareStatement(
        wxString("INSERT INTO ") + table +
        " (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant,"
        " Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail)"
        " VALUES (?, 'Main', ?2, ?2, 'Check', ?, 'D', 1250, 'Food', '', '', '', 0, '')");
    // With rows at 0 the file gets its tables and parties only. With 5,000, each of the 50 parties
    // gets 100 rows; row 50 wraps to Party 0.
    for (int i = 1; i <= rows; ++i)
    {
        insert.Reset();
        insert.Bind(1, i);
        insert.Bind(2, date);
        insert.Bind(3, wxString::Format("Party %d", i % 50));
        insert.ExecuteUpdate();
    }
    // The statement is released before the connection it belongs to is closed.
    insert.Finalize();
    db.Commit();
    db.Close();
}

void ThirdPartyRenameAcrossTenYears(benchmark::State& state)
{
    const wxString folder = TempFolder();
    wxArrayString files;
    files.Add(folder + "Tallora.db");
    for (int year = 2016; year < 2026; ++year)
    {
        files.Add(folder + wxString::Format("Tallora%d.db", year));
        // Party 7 has 100 rows in each file (7, 57, up to 4957), so a rename has 1,000
        // transactions to change over the ten years.
        MakeYear(files.Last(), "Mouvements", 5000, wxString::Format("%d-06-01", year));
    }
    // The direction flips after each round. The first turns Party 7 into Renamed and the second
    // turns it back; renaming one way only would leave the second round no Party 7 to find.
    bool forth = true;
    for (auto _ : state)
    {
        const RenameOutcome outcome = forth ? RenameInEveryYear(files, "Tiers", "Tier", "Party 7", "Renamed", "")
                                            : RenameInEveryYear(files, "Tiers", "Tier", "Renamed", "Party 7", "");
        if (outcome != RenameOutcome::Done)
            state.SkipWithError("rename failed");
        forth = !forth;
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// The synchronisation moves the pending rows out of the open year, so a round cannot reuse the
// files of the one before. Two templates are built once and copied over the working files each
// time.
void SynchroniseThousandPendingRows(benchmark::State& state)
{
    const wxString folder = TempFolder();
    const wxString openTemplate = folder + "open.template";
    const wxString nextTemplate = folder + "next.template";
    MakeYear(openTemplate, "MouvementsEnAttente", 1000, "2026-03-01");
    MakeYear(nextTemplate, "MouvementsEnAttente", 0, "2026-03-01");
    const wxString open = folder + "Tallora2025.db";
    const wxString next = folder + "Tallora2026.db";
    const wxString global = folder + "Tallora.db";
    {
        wxSQLite3Database db;
        db.Open(global);
        db.ExecuteUpdate("CREATE TABLE Ordinals (Ordinal INTEGER)");
        // The stored ordinal starts above the 1 to 1000 that the pending rows use. This base is
        // made once and serves all the rounds.
        db.ExecuteUpdate("INSERT INTO Ordinals VALUES (2000)");
        db.Close();
    }
    for (auto _ : state)
    {
        // Copying and opening the files stay out of the measured time.
        state.PauseTiming();
        // The last argument allows overwriting the copy left by the round before, which was closed
        // at the end of that round.
        wxCopyFile(openTemplate, open, true);
        wxCopyFile(nextTemplate, next, true);
        wxSQLite3Database yearDb, globalDb;
        yearDb.Open(open);
        globalDb.Open(global);
        state.ResumeTiming();

        NextYearSync result;
        // The count is looked at only after a success, and has to equal the 1,000 rows put into
        // the open template.
        if (!SynchronizeNextYear(&yearDb, &globalDb, next, "2026", 1, &result) || result.pendingMoved != 1000)
            state.SkipWithError("synchronisation failed");

        state.PauseTiming();
        yearDb.Close();
        globalDb.Close();
        // The timer must be running again when the round ends, because the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace

BENCHMARK(ThirdPartyRenameAcrossTenYears)->Unit(benchmark::kMillisecond);
BENCHMARK(SynchroniseThousandPendingRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Lives until main returns, so the toolkit stays initialised for the whole run.
    wxInitializer initializer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
