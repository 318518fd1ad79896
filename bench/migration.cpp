// The global migration with the renumbering of every transaction over ten
// year files (5,000 transactions, 1,000 pending and 1,000 securities rows
// each), and what starting the update check costs the start-up.
//   xvfb-run -a build/bench/bench_migration

#include "benchsupport.h"
#include "database/globaldb.h"
#include "database/yearschema.h"
#include "update/globalmigration.h"
#include "update/versioncheck.h"
#include "update/updatesite.h"

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/wxsqlite3.h>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace
{

// mkdtemp writes the final name over the X's, so the pattern has to be a writable array. The
// closing slash lets callers append file names directly.
wxString TempFolder()
{
    char pattern[] = "/tmp/tallora-bench-XXXXXX";
    return wxString::FromUTF8(mkdtemp(pattern)) + "/";
}

// Writes 7,000 rows with consecutive ordinals from first on: 5,000 transactions, 1,000 pending,
// then 1,000 securities rows.
void Fill(const wxString& file, int year, long long first)
{
    wxSQLite3Database db;
    db.Open(file);
    db.Begin();
    const wxString date = wxString::Format("%d-03-14", year);
    for (const char* table : {"Mouvements", "MouvementsEnAttente"})
    {
        // The table name is pasted in because SQL parameters cannot stand for names. The plain ?
        // takes number 1, and ?2 appears twice, so one bind fills both dates.
        wxSQLite3Statement insert = db.PrepareStatement(
            wxString("INSERT INTO ") + table +
            " (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit,"
            " Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail)"
            " VALUES (?, 'Main', ?2, ?2, 'Check', 'Shop', 'D', 1250, 'Food', '', '', '', 0, '')");
        const int rows = wxString(table) == "Mouvements" ? 5000 : 1000;
        for (int i = 0; i < rows; ++i)
        {
            insert.Bind(1, wxLongLong(first++));
            insert.Bind(2, date);
            insert.ExecuteUpdate();
            insert.Reset();
        }
    }
    wxSQLite3Statement shares = db.PrepareStatement(
        "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre,"
        " CoutTitres, Frais) VALUES (?, 'Shares', ?, 'Buy', 'ACME', 1, 1000, 0)");
    for (int i = 0; i < 1000; ++i)
    {
        shares.Bind(1, wxLongLong(first++));
        shares.Bind(2, date);
        shares.ExecuteUpdate();
        shares.Reset();
    }
    db.Commit();
    db.Close();
}

// The filled files are made once as templates and copied afresh for each pass, since a migration
// changes the files it works on.
void MigrationWithRenumbering(benchmark::State& state)
{
    const wxString templates = TempFolder();
    for (int year = 2016; year < 2026; ++year)
    {
        const wxString file = templates + wxString::Format("Tallora%d.db", year);
        CreateAccountsDB(file);
        // Steps of 7,000 match what Fill writes, so no ordinal repeats between years: 2016 has 1
        // to 7000, 2017 starts at 7001 and 2025 ends at 70000.
        Fill(file, year, (year - 2016) * 7000LL + 1);
    }
    const wxString folder = TempFolder();
    for (auto _ : state)
    {
        state.PauseTiming();
        wxArrayString files;
        for (int year = 2016; year < 2026; ++year)
        {
            const wxString name = wxString::Format("Tallora%d.db", year);
            // The last argument allows overwriting, which replaces the copy migrated in the pass
            // before.
            wxCopyFile(templates + name, folder + name, true);
            files.Add(folder + name);
        }
        // The global base of the pass before is removed, so that CreateGlobalDB starts without a
        // file.
        if (wxFileName::FileExists(folder + "Tallora.db"))
            wxRemoveFile(folder + "Tallora.db");
        wxSQLite3Database global;
        CreateGlobalDB(global, folder + "Tallora.db", 11, "2.2117");
        global.ExecuteUpdate("DROP TABLE Ordinals");
        // The global base goes in front, followed by the years in ascending order.
        files.Insert(folder + "Tallora.db", 0);
        GlobalMigrationSettings settings;
        settings.baseFiles = files;
        settings.globalName = "Tallora";
        state.ResumeTiming();

        const GlobalMigrationOutcome outcome = MigrateGlobalBase(global, settings);
        // The expected next ordinal is 140,010. It depends on ten files of 7,000 rows, so a change
        // to the years or to the counts in Fill must be carried over here.
        if (!outcome.migrated || outcome.nextOrdinal != 70000 + 10 + 70000)
            state.SkipWithError("migration failed");

        state.PauseTiming();
        global.Close();
        state.ResumeTiming();
    }
    wxDir::Remove(templates, wxPATH_RMDIR_RECURSIVE);
    wxDir::Remove(folder, wxPATH_RMDIR_RECURSIVE);
}
BENCHMARK(MigrationWithRenumbering)->Unit(benchmark::kMillisecond)->Iterations(3);

// The hidden window made and its request started, against a local address
// that refuses: what the start-up pays for the check.
void StartingTheCheck(benchmark::State& state)
{
    // With the port left at zero, bind lets the system pick a free one and getsockname reads it
    // back. The socket never listens and is closed, so a connection to that port is refused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    UpdateSite site;
    site.address = wxString::Format("http://127.0.0.1:%d", ntohs(address.sin_port));
    // The site must be set before the first check starts, or the request would not go to the local
    // address.
    SetUpdateSite(site);
    for (auto _ : state)
    {
        auto* check = new VersionCheck("Tallora", ".tar.gz", "2.2122", "en_GB");
        check->CheckNewVersion();
        // Deleting the window and running the idle work are kept off the clock, so that a pass
        // pays only for creating the check and starting its request.
        state.PauseTiming();
        delete check;
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(StartingTheCheck)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

// No release function is passed, since each benchmark here cleans up what it made.
int main(int argc, char** argv)
{
    return benchsupport::RunBenchmarks(argc, argv);
}
