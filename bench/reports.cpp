// Run under Xvfb: xvfb-run -a build-bench/bench/bench_reports
// Reports and budgets over a real year file: a year of 5,000 transactions
// over 300 categories and 1,000 third parties. Each report's figures, a
// row's drill-down, and a budget generated from that year as last year's
// results. The global report's first pass: what 50 accounts sharing 5,000
// transactions are worth.

#include "budget/budget_edits.h"
#include "budget/budgetmanagement.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "reports/detaildesoperations.h"
#include "reports/global_values.h"
#include "reports/report_data.h"
#include "view/transactionlist.h"

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/wxsqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// Times reports, drill-downs and budget generation on year files filled with made-up rows. TheYear
// and FiftyAccounts each build their data at the first call and keep it, with its connection open,
// for the benchmarks that follow, so building is never part of a measured pass. The first set has
// one account with many categories, the second many accounts with composite amounts. The budget
// benchmark with the editor writes to a copy of the first file, while the budget report stores its
// budget in that file itself.
struct Year {
  wxString folder;
  wxString file;
  wxSQLite3Database db;
};

Year &TheYear() {
  // The library may call a benchmark function several times while it settles on a number of
  // passes; a static keeps the data from being built again each time.
  static std::unique_ptr<Year> year;
  if (!year) {
    year = std::make_unique<Year>();
    Year &made = *year;
    made.folder = benchsupport::TempFolder();
    made.file = made.folder + "Tallora2025.db";
    benchsupport::CreateYear(made.db, made.file);
    benchsupport::AddAccount(&made.db, "Bank", "Checking", "0", "25", "5");
    // A single transaction for the 5,000 inserts, so SQLite does not commit each one.
    made.db.Begin();
    // ?2 fills both date columns from one value. A plain ? takes the next number after the highest
    // used so far, so the ones after it are 3 to 6.
    wxSQLite3Statement insert = made.db.PrepareStatement(
        "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, "
        "DateOperation, Instrument, Tier,"
        " DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, "
        "NumGrandLivre, NoteDetail)"
        " VALUES (?, 'Bank', ?2, ?2, 'Card', ?, ?, ?, ?, '', '', '', 0, '')");
    for (int i = 1; i <= 5000; ++i) {
      // A statement that has run must be reset before SQLite accepts new values for it.
      insert.Reset();
      insert.Bind(1, i);
      insert.Bind(2,
                  wxString::Format("2025-%02d-%02d", i % 12 + 1, i % 28 + 1));
      insert.Bind(3, wxString::Format("Tier %d", i % 1000));
      // Every seventh row is a credit, 714 of the 5,000.
      insert.Bind(4, i % 7 == 0 ? "C" : "D");
      insert.Bind(5, 100 + i % 9000);
      // 100 main categories, each with two sub-categories.
      const int category = i % 300;
      // Numbers below 100 are main categories and the others add a sub-category to the same
      // hundred: 42 gives "Cat 042", 142 gives "Cat 042:Sub 1" and 242 gives "Cat 042:Sub 2".
      insert.Bind(6, category < 100
                         ? wxString::Format("Cat %03d", category)
                         : wxString::Format("Cat %03d:Sub %d", category % 100,
                                            category / 100));
      insert.ExecuteUpdate();
    }
    made.db.Commit();
  }
  return *year;
}

// A request for the single year 2025. The budget account is set whatever the kind, so one helper
// serves all the reports.
report::Request RequestOf(report::Kind kind) {
  report::Request request;
  request.kind = kind;
  request.startYear = request.endYear = 2025;
  request.budgetAccount = "Bank";
  return request;
}

void BM_ReportByCategory(benchmark::State &state) {
  Year &year = TheYear();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        report::Generate(&year.db, RequestOf(report::Kind::ByCategory)));
}
BENCHMARK(BM_ReportByCategory)->Unit(benchmark::kMillisecond);

// The 1,000 third parties have five rows each, so this report has far more groups than the one by
// category, with less in each.
void BM_ReportByThirdParty(benchmark::State &state) {
  Year &year = TheYear();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        report::Generate(&year.db, RequestOf(report::Kind::ByThirdParty)));
}
BENCHMARK(BM_ReportByThirdParty)->Unit(benchmark::kMillisecond);

// A budget generated from last year's results and shown in the editor.
void BM_BudgetFromLastYearInTheEditor(benchmark::State &state) {
  // Also catches database errors raised outside the loop, such as a failure to open the copy, and
  // reports them as this benchmark's error so that the others still run.
  try {
    Year &year = TheYear();
    // This year's file stands as last year's for a budget of the next one.
    const wxString next = year.folder + "Tallora2026.db";
    // A copy of the year file: the program's own schema, for the budget.
    if (!wxFileExists(next))
      wxCopyFile(year.file, next);
    // The budget is written here, while last year's figures are read from the other file by its
    // path. The copy is made only once, so a repeated call of this function opens the same file
    // again.
    wxSQLite3Database db;
    db.Open(next);
    wxArrayString categories;
    for (auto _ : state) {
      try {
        budget::GenerateFromLastYear(&db, year.file, "Bank");
      } catch (const wxSQLite3Exception &e) {
        // The library requires the loop to be left after an error is reported, hence the return.
        state.SkipWithError(e.GetMessage().utf8_str().data());
        return;
      }
      // A new editor for each pass, so creating and destroying the window count in the time.
      BudgetManagement editor(nullptr, ID_BUDGETMANAGEMENT, "Bank");
      BudgetManagementDTX data;
      data.Database = &db;
      data.Compte = "Bank";
      data.Indent = "   ";
      data.MainRowColour = wxColour(220, 255, 220);
      data.CategoryList = &categories;
      // The data must be in place before TransferDataToWindow, which fills the window from it.
      editor.dtxBudgetManagement = data;
      editor.TransferDataToWindow();
      editor.Show();
      editor.Update();
      benchmark::DoNotOptimize(editor.gridBudget->GetNumberRows());
    }
    // Read back from the database after the passes, to show how many budget lines the figure
    // stands for.
    state.counters["lines"] =
        static_cast<double>(budget::LoadBudget(&db, "Bank").size());
  } catch (const wxSQLite3Exception &e) {
    state.SkipWithError(e.GetMessage().utf8_str().data());
  }
}
BENCHMARK(BM_BudgetFromLastYearInTheEditor)->Unit(benchmark::kMillisecond);

void BM_ReportBudget(benchmark::State &state) {
  Year &year = TheYear();
  // The report needs a budget to work on. The year is shared and outlives this call, so the budget
  // is generated only if an earlier call has not left one.
  if (budget::LoadBudget(&year.db, "Bank").empty()) {
    const wxString last = year.folder + "copy.db";
    // The copy plays last year, so figures are read from one file and the budget is written to
    // another.
    wxCopyFile(year.file, last);
    budget::GenerateFromLastYear(&year.db, last, "Bank");
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(
        report::Generate(&year.db, RequestOf(report::Kind::Budget)));
}
BENCHMARK(BM_ReportBudget)->Unit(benchmark::kMillisecond);

void BM_RowDrillDown(benchmark::State &state) {
  Year &year = TheYear();
  const report::Request request = RequestOf(report::Kind::ByCategory);
  for (auto _ : state) {
    // Prepared anew in every pass, as each drill-down would do, so preparing the statement is part
    // of the time.
    wxSQLite3Statement statement =
        report::Prepare(&year.db, report::DrillDown(request, "Cat 042", 0));
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    int count = 0;
    // SQLite finds rows as they are asked for, so all of them must be read to measure the whole
    // query.
    while (rows.NextRow())
      ++count;
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_RowDrillDown)->Unit(benchmark::kMillisecond);

// The same drill-down as the user sees it: the details window's list filled.
void BM_RowDrillDownListed(benchmark::State &state) {
  Year &year = TheYear();
  const report::Request request = RequestOf(report::Kind::ByCategory);
  // The same query as in the benchmark above, handed to the window as text and values. The
  // difference between the two times is mainly the cost of the list.
  const report::Bound bound = report::DrillDown(request, "Cat 042", 0);
  wxArrayString all(1, "__AllAccounts__");
  // Never shown, so the time covers reading the rows and filling the list but no painting.
  DetailDesOperations window(nullptr);
  window.dtx.Database = &year.db;
  window.dtx.ListKind = "Detail of report element";
  window.dtx.Title = "Transaction details for '*' during $ ?";
  window.dtx.CategoryLabel = "Cat 042";
  // Only the address is passed. The array is declared before the window and so outlives it.
  window.dtx.AccountList = &all;
  window.dtx.ListQuery = bound.sql;
  window.dtx.QueryValues = bound.values;
  window.TransferDataToWindow();
  for (auto _ : state) {
    window.FillList();
    benchmark::DoNotOptimize(window.listCtrlMouvments->RowCount());
  }
}
BENCHMARK(BM_RowDrillDownListed)->Unit(benchmark::kMillisecond);

// 50 accounts, 100 transactions each, with composite amounts (a bank line
// and its two elements) among them.
Year &FiftyAccounts() {
  static std::unique_ptr<Year> year;
  if (!year) {
    year = std::make_unique<Year>();
    Year &made = *year;
    made.folder = benchsupport::TempFolder();
    made.file = made.folder + "Tallora2025.db";
    benchsupport::CreateYear(made.db, made.file);
    for (int a = 0; a < 50; ++a)
      benchsupport::AddAccount(&made.db, wxString::Format("Account %02d", a),
                               "Checking", "1000,00", "25", "5");
    made.db.Begin();
    // ?3 serves both dates, so the plain marks after it count from 4 to 8, the last two being Note
    // and Nature.
    wxSQLite3Statement insert = made.db.PrepareStatement(
        "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, "
        "DateOperation, Instrument, Tier,"
        " DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, "
        "NumGrandLivre, NoteDetail)"
        " VALUES (?, ?, ?3, ?3, 'Card', ?, ?, ?, 'Food', '', ?, ?, 0, '')");
    for (int i = 1; i <= 5000; ++i) {
      insert.Reset();
      insert.Bind(1, i);
      // The remainder runs from 0 to 49 and must give the names created above. Each account gets
      // 100 rows.
      insert.Bind(2, wxString::Format("Account %02d", i % 50));
      insert.Bind(3,
                  wxString::Format("2025-%02d-%02d", i % 12 + 1, i % 28 + 1));
      insert.Bind(4, wxString::Format("Tier %d", i % 1000));
      insert.Bind(5, i % 7 == 0 ? "C" : "D");
      insert.Bind(6, 100 + i % 9000);
      // Every tenth row a bank line, its two neighbours its elements.
      const int place = i % 10;
      // The shared note ties a bank line to its elements: rows 10, 11 and 12 all get G1, with
      // Global for the first and Detail for the other two, while row 13 gets neither note nor
      // nature.
      insert.Bind(7, place <= 2 ? wxString::Format("G%d", i / 10) : "");
      insert.Bind(8, place == 0 ? "Global" : place <= 2 ? "Detail" : "");
      insert.ExecuteUpdate();
    }
    made.db.Commit();
  }
  return *year;
}

// The end passed in sorts after every date in the file, as no day goes beyond the 28th, so no row
// is left out for being too late.
void BM_GlobalReportFirstPass(benchmark::State &state) {
  Year &year = FiftyAccounts();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        globalreport::AccountValues(&year.db, "2025-12-31T23:59:59"));
}
BENCHMARK(BM_GlobalReportFirstPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  // Runs first so that the library takes its own options out of the arguments before wxWidgets
  // sees them.
  benchmark::Initialize(&argc, argv);
  // The application object must be set before wxEntryStart, which then uses it. The windows of the
  // budget and drill-down benchmarks need it.
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv))
    return 1;
  // Runs the application's start-up without entering its event loop. OnExit and wxEntryCleanup
  // below undo these steps in reverse order.
  wxTheApp->CallOnInit();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
