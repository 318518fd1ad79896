// A bank's QIF file of 50,000 records imported into one account of a year:
// the file read and parsed, then every row written in one transaction.

#include "database/globaldb.h"
#include "database/sqltext.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "qif/qifimport.h"
#include "qif/qifreader.h"

#include <benchmark/benchmark.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/wxsqlite3.h>

#include <cstdlib>

namespace
{

wxString TempFolder()
{
    char pattern[] = "/tmp/tallora-bench-XXXXXX";
    return wxString::FromUTF8(mkdtemp(pattern)) + "/";
}

wxString SameTerm(const wxString& term)
{
    return term;
}

void WriteQif(const wxString& path, int records)
{
    std::string text = "!Type:Bank\r\n";
    char line[256];
    for (int i = 0; i < records; ++i)
    {
        snprintf(line, sizeof line, "D%d/%d'25\r\nT-%d,%03d.%02d\r\nPPayee %d\r\nLCategory %d:Sub\r\nMMemo %d\r\nC*\r\n^\r\n",
                 i % 12 + 1, i % 28 + 1, i % 3, i % 1000, i % 100, i % 500, i % 40, i);
        text += line;
    }
    wxFFile file(path, "wb");
    file.Write(text.data(), text.size());
}

void ImportFiftyThousandRecords(benchmark::State& state)
{
    const wxString folder = TempFolder();
    const wxString qif = folder + "bank.qif";
    WriteQif(qif, 50000);
    wxSQLite3Database global;
    CreateGlobalDB(global, folder + "Tallora.db", 11, "2.2122");
    int run = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const wxString yearFile = folder + wxString::Format("Tallora%d.db", 2000 + run++);
        wxSQLite3Database year;
        year.Open(yearFile);
        CreateYearBaseTables(year, SameTerm);
        YearUpgradeSettings settings;
        settings.yearFile = yearFile;
        settings.translate = SameTerm;
        wxString log;
        UpgradeYearBase(year, settings, log);
        year.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, SoldeInitial, Type) VALUES ('Main', 0, 'Checking')");
        state.ResumeTiming();

        std::vector<wxString> lines;
        LoadQifFile(qif, &lines);
        const QifSection section = FindQifSection(lines);
        QifReader reader;
        reader.Start(section, 2025);
        reader.openingBalancePhrase = "Opening balance";
        reader.transferCategory = "Account to account transfer";
        LoadQifReferences(reader, &year, &year);
        QifImportPlan plan;
        ReadQifTransactions(reader, &plan.records, nullptr);
        plan.account = "Main";
        plan.info = ReadQifAccountInfo(&year, "Main");
        plan.newCategories = reader.newCategories;
        plan.newTiers = reader.newTiers;
        plan.unspecified = "Unspecified";
        int shown = 0;
        const QifImportOutcome outcome = RecordQifImport(&year, &global, plan, [&](int) { ++shown; });
        if (outcome.recorded != 50000)
            state.SkipWithError("rows missing");
        state.counters["progress"] = shown;

        state.PauseTiming();
        year.Close();
        wxRemoveFile(yearFile);
        state.ResumeTiming();
    }
    global.Close();
    wxRemoveFile(qif);
    wxRemoveFile(folder + "Tallora.db");
    wxRmdir(folder);
}

} // namespace

BENCHMARK(ImportFiftyThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    wxInitializer initializer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
