// Printing and exporting an account of 50,000 rows: the printout's layout
// (widest texts measured once per column and trial size), one page drawn
// from its number, and the displayed-list export in one buffered write.
//   xvfb-run -a build/bench/bench_printing

#include "benchsupport.h"
#include "foundation/amounts.h"
#include "printing/exportfiles.h"
#include "printing/listctrlprint.h"
#include "printing/listexport.h"
#include "printing/printsetup.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

namespace
{

// Times the layout, the drawing of one page and the text export on a made-up account list, without
// opening a list window. Account fills the caller's rows and returns a snapshot that points at
// them, AllRows turns the snapshot into the choice of rows to print, and Paper supplies the
// default page. The rows must outlive the snapshot and whatever is built from it, so each
// benchmark declares them first. Building the rows is never timed, while choosing them is timed in
// the layout and the export.
ListSnapshot Account(TransactionRows& rows, long count)
{
    rows.Reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i)
    {
        const wxString number = wxString::Format("%ld", i + 1);
        const wxString date = wxString::Format("2025-%02ld-%02ld", 1 + i % 12, 1 + i % 28);
        // Each row has either a debit or a credit, never both: every third one, from i = 0, is a
        // credit starting at 5000, the others are debits. Every seventh row has a note, so that
        // column holds both empty and filled cells.
        rows.Append(TransactionRow({number, date, date, "Home", "Card debit", wxString::Format("Third party %ld", i % 300),
                                    i % 3 ? MontantToEurosToString(1 + i % 100000, true) : wxString(),
                                    i % 3 ? wxString() : MontantToEurosToString(5000 + i, true), "R-03",
                                    "Food:Bread", i % 7 ? wxString() : wxString("A note on the transaction")},
                                   number));
    }
    ListSnapshot list;
    for (const char* caption : {"Ordinal", "Transaction date", "Accounting date", "Account", "Operation",
                                "Third party", "Debit", "Credit", "Rec", "Category", "Note"})
        list.captions.push_back(caption);
    // One width per caption, in the same order. Ordinal, Accounting date and Account get 0.
    list.widths = {0, 90, 0, 0, 110, 160, 80, 80, 40, 150, 200};
    // Only the address is kept, so the snapshot is valid as long as the caller's rows are.
    list.rows = &rows;
    list.rowCount = count;
    return list;
}

// Sets only an opening balance of 1234.56, in cents, and the year label. The rest of the request
// keeps its defaults.
RowChoice AllRows(const ListSnapshot& list)
{
    RowRequest request;
    request.openingCents = 123456;
    request.yearLabel = "2025";
    return ChooseRows(*list.rows, list.rowCount, LocateColumns(list.captions), request);
}

wxPageSetupDialogData Paper()
{
    wxPrintData printData;
    wxPageSetupDialogData pageSetup;
    // Fills both objects, but only the page setup is handed on.
    DefaultPaper(printData, pageSetup);
    return pageSetup;
}

// Choosing the rows and laying the printout out.
void PreparePrintout(benchmark::State& state)
{
    TransactionRows rows;
    const ListSnapshot list = Account(rows, state.range(0));
    for (auto _ : state)
    {
        // A new printout in each pass makes the layout start afresh, with no text widths kept from
        // the pass before.
        ListCtrlPrint printout(list, "Home", AllRows(list), "Checking", true, 8, Paper(), *wxNORMAL_FONT);
        benchmark::DoNotOptimize(printout.LayOut());
    }
}
BENCHMARK(PreparePrintout)->Arg(50000)->Unit(benchmark::kMillisecond);

// Drawing one page in the middle of the printout.
void DrawOnePage(benchmark::State& state)
{
    TransactionRows rows;
    const ListSnapshot list = Account(rows, state.range(0));
    ListCtrlPrint printout(list, "Home", AllRows(list), "Checking", true, 8, Paper(), *wxNORMAL_FONT);
    // The layout has to come before the drawing: it yields the page count from which the middle
    // page is taken.
    const int pages = printout.LayOut();
    // A4 landscape at 96 dots per inch: 297 mm / 25.4 * 96 is about 1123 pixels, and 210 mm gives
    // about 794. The sizes set on the printout below must agree with it.
    wxBitmap bitmap(1123, 794);
    wxMemoryDC dc(bitmap);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.SetPageSizeMM(297, 210);
    printout.SetPageSizePixels(1123, 794);
    printout.SetPaperRectPixels(wxRect(0, 0, 1123, 794));
    printout.SetDC(&dc);
    for (auto _ : state)
        printout.OnPrintPage(pages / 2);
    // The memory DC is declared after the printout and so destroyed before it. Detaching it leaves
    // the printout no pointer to a dead DC.
    printout.SetDC(nullptr);
}
BENCHMARK(DrawOnePage)->Arg(50000)->Unit(benchmark::kMillisecond);

// The displayed-list export: rows, text and one write.
void ExportList(benchmark::State& state)
{
    TransactionRows rows;
    const ListSnapshot list = Account(rows, state.range(0));
    // Creates the file as well as the name. Every pass writes to this same path, and the file is
    // removed after the last one.
    const wxString path = wxFileName::CreateTempFileName("tallora-bench");
    for (auto _ : state)
        WriteExportFile(nullptr, path, DisplayedListText(list, AllRows(list), "Home", false));
    wxRemoveFile(path);
}
BENCHMARK(ExportList)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunBenchmarks(argc, argv);
}
