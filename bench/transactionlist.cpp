// Filling the main transaction list: the rows are prepared once, then the
// virtual list takes them all at once and paints only what is visible.
//   xvfb-run -a build/bench/bench_transactionlist

#include "benchsupport.h"
#include "view/transactionlist.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

namespace
{

TransactionRows PrepareRows(long count)
{
    TransactionRows rows;
    rows.Reserve(static_cast<std::size_t>(count));
    const wxColour lightBlue(220, 255, 255);
    for (long i = 0; i < count; ++i)
    {
        TransactionRow row({wxString::Format("%ld", i + 1), "14-03-2025", "Card debit", "Bakery",
                            wxString::Format("%ld,%02ld", i / 100, i % 100), "Food:Bread", ""},
                           wxString::Format("%ld", i + 1));
        if (i % 2)
            row.background = lightBlue;
        rows.Append(std::move(row));
    }
    return rows;
}

struct Window
{
    Window()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1200, 900));
        list = new TransactionList(frame, 10077, wxDefaultPosition, wxSize(1180, 880));
        for (const char* caption : {"No", "Date", "Instrument", "Third party", "Amount",
                                    "Category", "Rec."})
            list->AppendColumn(caption);
        frame->Show();
    }
    ~Window() { frame->Destroy(); }
    wxFrame* frame;
    TransactionList* list;
};

// Preparing the texts of the rows (the caller's share of the work).
void PrepareTexts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PrepareRows(state.range(0)));
}
BENCHMARK(PrepareTexts)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Handing prepared rows to the list and painting it.
void FillAndPaint(benchmark::State& state)
{
    Window window;
    for (auto _ : state)
    {
        state.PauseTiming();
        TransactionRows rows = PrepareRows(state.range(0));
        window.list->ClearRows();
        state.ResumeTiming();
        window.list->SetRows(std::move(rows));
        window.list->Refresh();
        window.list->Update();
    }
}
BENCHMARK(FillAndPaint)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Appending rows one at a time, as after each new transaction.
void AppendOneByOne(benchmark::State& state)
{
    Window window;
    const TransactionRows rows = PrepareRows(state.range(0));
    for (auto _ : state)
    {
        window.list->ClearRows();
        for (std::size_t i = 0; i < rows.Count(); ++i)
            window.list->AppendRow(rows.Row(i));
        window.list->Update();
    }
}
BENCHMARK(AppendOneByOne)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunBenchmarks(argc, argv);
}
