/*
 * Sets the paper of a print run, reaches the page-setup and print dialogs through one replaceable
 * pair of functions, and reads two values from the databases. DefaultPaper fills the settings,
 * which OfferPageSetup then lets the user replace through Printer(). The two readers fall back to
 * a fixed value, 8 or 0, when the database gives nothing usable.
 */
#include "printing/printsetup.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

void DefaultPaper(wxPrintData& printData, wxPageSetupDialogData& pageSetup)
{
    printData.SetPaperId(wxPAPER_A4);
    printData.SetOrientation(wxLANDSCAPE);
    printData.SetPrintMode(wxPRINT_MODE_PRINTER);
    printData.SetNoCopies(1);
    // The assignment replaces the whole object, so it comes after the print data is complete and
    // before the margins are set.
    pageSetup = wxPageSetupDialogData(printData);
    pageSetup.SetMarginTopLeft(wxPoint(20, 20));
    pageSetup.SetMarginBottomRight(wxPoint(20, 20));
}

PrinterSeam SystemPrinter()
{
    PrinterSeam seam;
    seam.pageSetup = [](wxWindow* parent, wxPageSetupDialogData& pageSetup) {
        wxPageSetupDialog dialog(parent, &pageSetup);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        pageSetup = dialog.GetPageSetupDialogData();
        return true;
    };
    seam.print = [](wxPrintout* printout, wxPrintDialogData& dialogData) {
        wxPrinter printer(&dialogData);
        return printer.Print(nullptr, printout, true);
    };
    return seam;
}

PrinterSeam& Printer()
{
    // Made at the first call; the returned reference lets a caller assign another seam, which
    // later calls then use.
    static PrinterSeam seam = SystemPrinter();
    return seam;
}

void OfferPageSetup(wxWindow* parent, wxSQLite3Database* globalDb, bool* display, wxPrintData& printData,
                    wxPageSetupDialogData& pageSetup)
{
    if (display == nullptr || !*display)
        return;
    // The dialog works on a copy, so Cancel leaves both of the caller's objects as they were.
    wxPageSetupDialogData chosen(pageSetup);
    chosen.SetPrintData(printData);
    if (Printer().pageSetup(parent, chosen))
    {
        pageSetup = chosen;
        printData = chosen.GetPrintData();
    }
    // Asked after Cancel as well as after OK.
    if (wxMessageBox(_("Deactivate Page Setup button?"), _("Page Setup Dialog option"), wxYES_NO | wxCENTRE,
                     parent) == wxYES)
    {
        globalDb->ExecuteUpdate("UPDATE Preferences SET DisplayPageSetupDialog='N'");
        *display = false;
    }
}

int ReadPrintFontSize(wxSQLite3Database* globalDb)
{
    wxSQLite3ResultSet rows = globalDb->ExecuteQuery("SELECT PrintFontSize FROM Preferences");
    int size = rows.NextRow() ? rows.GetInt(0, 8) : 8;
    // A size the calibration could not start from falls back to the seed.
    return size > 0 && size <= 72 ? size : 8;
}

int LatestTransactionMonth(wxSQLite3Database* db)
{
    wxSQLite3ResultSet rows = db->ExecuteQuery("SELECT MAX(DateOperation) FROM Mouvements");
    if (!rows.NextRow())
        return 0;
    const wxString date = rows.GetAsString(0);
    long month = 0;
    // MAX over an empty table still gives one row, holding NULL, which ends here. "2025-03-14"
    // gives "03", so 3.
    if (date.length() < 7 || !date.Mid(5, 2).ToLong(&month) || month < 1 || month > 12)
        return 0;
    return static_cast<int>(month);
}
