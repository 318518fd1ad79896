// The year-base upgrade runs at every start; on a base already current it
// must only look, not work row by row.
//   build/bench/bench_initdb

#include "database/yearschema.h"
#include "database/yearupgrade.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

// A current base with 10,000 transactions and 1,000 securities rows.
wxString MakeBase()
{
    // CreateTempFileName makes an empty file to reserve the name. Only the name is wanted, as the
    // stem of the .db path, so the file is removed at once.
    const wxString stem = wxFileName::CreateTempFileName("tallora-bench");
    wxRemoveFile(stem);
    const wxString path = stem + ".db";
    wxSQLite3Database db;
    db.Open(path);
    CreateYearBaseTables(db, CatalogueTranslation);
    wxString log;
    YearUpgradeSettings settings;
    settings.yearFile = path;
    settings.principalCurrency = "EUR";
    // Upgrading once here means the timed loop meets a base that has already been through the
    // upgrade.
    UpgradeYearBase(db, settings, log);
    db.Open(path);
    // One transaction holds all the inserts; otherwise SQLite would commit each row separately.
    db.Begin();
    db.ExecuteUpdate("INSERT INTO ComptesCourants (Compte,Type,JourReleve,Currency) "
                     "VALUES ('Compte d''Anne','Checking','15','EUR')");
    db.ExecuteUpdate("INSERT INTO TousLesComptes VALUES ('Compte d''Anne','Checking',0,'EUR')");
    for (int i = 0; i < 200; ++i)
    {
        // Makes Tier 0 to Tier 199, the same names the transactions below take through i % 200.
        db.ExecuteUpdate(wxString::Format("INSERT INTO Tiers VALUES ('Tier %d','','')", i));
        db.ExecuteUpdate(
            wxString::Format("INSERT INTO MouvementsType VALUES ('Tier %d','Check','Food','')", i));
    }
    wxSQLite3Statement row = db.PrepareStatement(
        "INSERT INTO Mouvements VALUES (?,'Compte d''Anne',?,?,?,?,?,?,'Food:Bread','R-1',"
        "'note','','','')");
    const char* instruments[] = {"Card debit", "Check", "Transfer sent", "Direct debit"};
    for (int i = 1; i <= 10000; ++i)
    {
        // Days stop at 28, so each date exists in its month: i = 10000 gives 2025-05-05.
        const wxString date = wxString::Format("2025-%02d-%02d", 1 + i % 12, 1 + i % 28);
        row.Bind(1, i);
        row.Bind(2, date);
        row.Bind(3, date);
        row.Bind(4, instruments[i % 4]);
        row.Bind(5, wxString::Format("Tier %d", i % 200));
        row.Bind(6, i % 3 ? "D" : "C");
        row.Bind(7, 100 + i);
        row.ExecuteUpdate();
        row.Reset();
    }
    wxSQLite3Statement share = db.PrepareStatement(
        "INSERT INTO MouvementsTitres VALUES (?,'Titres',?,'Buy',?,10,123400,500,123.4,'','','',"
        "NULL)");
    for (int i = 0; i < 1000; ++i)
    {
        // Ordinals 20000 to 20999 stay clear of the transactions' 1 to 10000.
        share.Bind(1, 20000 + i);
        share.Bind(2, wxString::Format("2025-%02d-15", 1 + i % 12));
        share.Bind(3, wxString::Format("SHARE %d", i % 40));
        share.ExecuteUpdate();
        share.Reset();
    }
    db.Commit();
    db.Close();
    return path;
}

// The library may call this function several times while it settles the number of passes, and each
// call builds and removes its own base. That work stands outside the loop and is not timed.
void InitDbOnCurrentBase(benchmark::State& state)
{
    wxInitializer initializer;
    const wxString path = MakeBase();
    YearUpgradeSettings settings;
    settings.yearFile = path;
    settings.principalCurrency = "EUR";
    settings.latestYear = true;
    wxSQLite3Database db;
    wxString log;
    for (auto _ : state)
    {
        if (!OpenYearBase(db, settings, "Tallora", log))
            state.SkipWithError("upgrade failed");
    }
    // Closed first, so that the file is no longer open when it is removed.
    db.Close();
    std::remove(path.utf8_string().c_str());
}

} // namespace

BENCHMARK(InitDbOnCurrentBase)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
