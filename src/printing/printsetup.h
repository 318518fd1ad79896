#pragma once
// Paper settings of a print run and the one way to the printer. Every print
// starts from A4 landscape with 20 mm margins; the page-setup and print
// dialogs are reached only through PrinterSeam, which tests replace to draw
// the pages on a file DC instead of a printer.

#include <wx/cmndata.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <functional>

class wxPrintout;
class wxWindow;

// A4, landscape, one copy, margins of 20 mm on every side.
void DefaultPaper(wxPrintData& printData, wxPageSetupDialogData& pageSetup);

struct PrinterSeam
{
    // Shows the page-setup dialog on pageSetup (whose print data travels
    // with it); true on OK, pageSetup then holds the user's choice.
    std::function<bool(wxWindow* parent, wxPageSetupDialogData& pageSetup)> pageSetup;
    // Shows the print dialog and prints; false when nothing was printed
    // (cancelled or failed).
    std::function<bool(wxPrintout* printout, wxPrintDialogData& dialogData)> print;
};

// The seam in use; it starts with the toolkit's dialogs and printer.
PrinterSeam& Printer();
// The toolkit's own, to put back after a test.
PrinterSeam SystemPrinter();

// When *display is set: offers the page-setup dialog (its OK replaces the
// run's settings), then asks whether to stop offering it; Yes stores 'N' in
// the preferences and clears *display. Throws wxSQLite3Exception.
void OfferPageSetup(wxWindow* parent, wxSQLite3Database* globalDb, bool* display, wxPrintData& printData,
                    wxPageSetupDialogData& pageSetup);

// The preference PrintFontSize (8 when unset or unusable).
int ReadPrintFontSize(wxSQLite3Database* globalDb);

// The month (1 to 12) of the latest DateOperation of the year, 0 when the
// year holds no transaction.
int LatestTransactionMonth(wxSQLite3Database* db);
