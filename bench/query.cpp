// The query dialog over ten year files of 5,000 transactions each: an
// "All years" query matching all 50,000 rows, from OK to the first paint of
// the results list, against the engine alone (bound statement per file,
// merge by date) and the fill alone; then a header click, sorted in memory.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/bench_query

#include "benchsupport.h"
#include "database/transaction.h"
#include "query/interro.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <benchmark/benchmark.h>

namespace
{

// Builds one file per year from 2016 to 2025, opens the query dialog on them and times one query
// at several depths: the engine alone, the list fill alone, the OK handler with its painting, and
// a sort by header click. A single Fixture, made by the first benchmark that asks for it, serves
// them all. AllRowsWhere repeats in code the choice the Fixture makes in the dialog, so the
// figures can be compared. No event loop runs, so handlers are called directly and Update forces
// the painting.
const int firstYear = 2016;
const int yearCount = 10;
const long rowsPerYear = 5000;

// The counter belongs to the caller and runs on from file to file, so ordinals go from 1 to 50,000
// without a repeat between years.
void MakeYear(const wxString& file, int year, long* ordinal)
{
    wxSQLite3Database db;
    benchsupport::CreateYear(db, file);
    benchsupport::AddAccount(&db, "Main", "Checking", "0", "5", "10");
    benchsupport::AddAccount(&db, "Savings", "Checking", "0", "5", "10");
    // All inserts of a year share one transaction, which spares a commit for each row.
    DbTransaction transaction(&db);
    for (long i = 0; i < rowsPerYear; ++i)
    {
        const wxString date = wxString::Format("%d-%02ld-%02ld", year, 1 + i % 12, 1 + i % 28);
        // Every fourth row belongs to Savings and every third is a credit by check: i = 0 is a
        // Savings credit of 100 with no reconciliation mark, i = 1 a Main debit of 101 marked
        // R-01.
        benchsupport::AddMovement(db, (*ordinal)++, i % 4 ? "Main" : "Savings", date,
                                  i % 3 ? "Card debit" : "Check", wxString::Format("Third party %ld", i % 400),
                                  i % 3 ? "D" : "C", 100 + i % 9000, "Food:Bread", i % 5 ? "R-01" : "",
                                  wxString::Format("Note %ld", i % 97));
    }
    transaction.Commit();
    db.Close();
}

struct Fixture
{
    Fixture()
    {
        folder = benchsupport::TempFolder();
        wxSQLite3Database global;
        CreateGlobalDB(global, folder + "Tallora.db", 11, "2.2122");
        global.Close();
        long ordinal = 1;
        for (int y = firstYear; y < firstYear + yearCount; ++y)
            MakeYear(folder + wxString::Format("Tallora%d.db", y), y, &ordinal);
        files = ListBaseFiles(folder);
        // The names differ only in the year, so alphabetical order is also the order of the years.
        files.Sort();

        // With "All" at index 0, each month's index equals its number.
        months.Add("All");
        for (const char* m : {"January", "February", "March", "April", "May", "June", "July", "August",
                              "September", "October", "November", "December"})
            months.Add(m);
        for (const char* c : {"Ordinal", "Transaction date", "Accounting date", "Account", "Operation",
                              "Third party", "Debit", "Credit", "Rec", "Category", "Note"})
            captions.Add(wxGetTranslation(c));
        // Runs parallel to the captions above, index by index. Montant stands twice because Debit
        // and Credit both come from that one column.
        for (const char* c : {"Ordinal", "DateOperation", "DateComptabilisation", "Compte", "Instrument", "Tier",
                              "Montant", "Montant", "Rapprochement", "Categorie", "Note"})
            sqlNames.Add(c);

        frame = new wxFrame(nullptr, wxID_ANY, "Tallora", wxDefaultPosition, wxSize(1200, 900));
        frame->Show();
        dialog = new Interro(frame, ID_INTERRO, "Query");
        InterroDTX& data = dialog->dtxInterro;
        // The dialog receives the addresses of the Fixture's own arrays, so these must stay alive
        // and in place for as long as the dialog is used.
        data.YearDatabases = &files;
        data.ColumnCaptionsTranslated = &captions;
        data.ColumnSqlNames = &sqlNames;
        data.MonthStartOfExercise = 1;
        data.MonthEndOfExercise = 12;
        data.MonthLabels = &months;
        data.SeparatorComma = true;
        data.Font = *wxNORMAL_FONT;
        data.ListFont = *wxNORMAL_FONT;
        data.FrameWidth = 1200;
        data.FrameHeight = 900;
        // 2016 + 10 - 1 = 2025, the last file made.
        const int last = firstYear + yearCount - 1;
        data.ExerciseStartYear = data.ExerciseEndYear = last;
        data.ExerciseLabel = data.CurrentYearCaption = wxString::Format("%d", last);
        data.BaseFilePrefix = folder + "Tallora";
        data.LatestMonth = 12;
        data.LightBlue = wxColour(220, 255, 255);
        data.DarkBlue = wxColour(145, 215, 250);
        data.LightGreen = wxColour(220, 255, 220);
        data.DarkGreen = wxColour(140, 240, 140);
        dialog->Show();
        dialog->TransferDataToWindow();
        // The start-up work waits on a timer. It is stopped and its handler run here, so that this
        // work is complete before any pass and cannot fall into a measured one.
        dialog->timerStart.Stop();
        wxTimerEvent tick(dialog->timerStart);
        dialog->OnTimerStart(tick);

        // "All years", and a note matching every row.
        dialog->radioButtonAllYears->SetValue(true);
        // Setting a radio button from code sends no event, so the dialog learns of the choice
        // through this direct call.
        wxCommandEvent choose(wxEVT_RADIOBUTTON, ID_RADIOBUTTON_ALL_YEARS);
        dialog->OnRADIO_BUTTONAllYearsSelected(choose);
        dialog->textCtrlQueryNote->SetValue("Note*");
        dialog->Update();
    }
    ~Fixture()
    {
        // The dialog goes before the frame that is its parent, and the folder after both.
        dialog->Destroy();
        frame->Destroy();
        benchsupport::RemoveFolder(folder);
    }
    wxString folder;
    wxArrayString files, months, captions, sqlNames;
    wxFrame* frame = nullptr;
    Interro* dialog = nullptr;
};

// The first call builds the files and the dialog. The benchmarks call it ahead of their loops, so
// that cost is not measured.
Fixture& Shared()
{
    return benchsupport::Shared<Fixture>();
}

query::BoundWhere AllRowsWhere(const Fixture& f)
{
    query::Criteria criteria;
    // The same pattern as the one typed into the dialog. Every note begins with "Note ", so it
    // keeps all rows.
    criteria.note = "Note*";
    query::BoundWhere where;
    query::BuildWhere(criteria, query::AllYearsPeriod(f.files, 1, 12), &where);
    return where;
}

// The engine alone: ten read-only connections, one bound statement each,
// rows merged by date.
void EngineAllYears(benchmark::State& state)
{
    Fixture& f = Shared();
    // Built once outside the loop: only running the query is timed, not composing its condition.
    const query::BoundWhere where = AllRowsWhere(f);
    std::size_t rows = 0;
    for (auto _ : state)
    {
        const Movements found = query::RunQuery(f.files, where, true);
        rows = found.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(EngineAllYears)->Unit(benchmark::kMillisecond);

// The fill alone: 50,000 records into the virtual list's prepared rows.
void FillAllYears(benchmark::State& state)
{
    Fixture& f = Shared();
    // The query runs once, untimed, and the same records are then filled in again in every pass.
    const Movements found = query::RunQuery(f.files, AllRowsWhere(f), true);
    FillRequest request;
    request.comma = true;
    request.listMode = true;
    bool greyed = false;
    FillOutputs out;
    // The fill reports through this pointer, so the flag has to outlive the loop.
    out.greyedShown = &greyed;
    for (auto _ : state)
        FillTransactionList(f.dialog->listCtrlResults, found, request, out);
}
BENCHMARK(FillAllYears)->Unit(benchmark::kMillisecond);

// What the user waits for: OK pressed until the list is painted.
void OkToFirstPaint(benchmark::State& state)
{
    Fixture& f = Shared();
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    for (auto _ : state)
    {
        f.dialog->OnOkClick(ok);
        // Without this the painting would wait for an event loop that never runs, and the time
        // would cover only the query and the fill.
        f.dialog->Update();
    }
    state.counters["rows"] = static_cast<double>(f.dialog->results.size());
}
BENCHMARK(OkToFirstPaint)->Unit(benchmark::kMillisecond);

// A header click on the 50,000 rows: sorted in memory, refilled, painted.
void HeaderClick(benchmark::State& state)
{
    Fixture& f = Shared();
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    // When this benchmark is run by itself, no earlier one has filled the results, so the query is
    // run here, before timing starts.
    if (f.dialog->results.empty())
        f.dialog->OnOkClick(ok);
    wxListEvent click(wxEVT_LIST_COL_CLICK, ID_LISTCTRL_RESULTS);
    // The handler takes the clicked column from the event, here the third party.
    click.m_col = colTier;
    for (auto _ : state)
    {
        f.dialog->OnLISTCTRLColClick(click);
        f.dialog->Update();
    }
    state.counters["rows"] = static_cast<double>(f.dialog->listCtrlResults->RowCount());
}
BENCHMARK(HeaderClick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunBenchmarks(argc, argv, benchsupport::ReleaseShared<Fixture>);
}
