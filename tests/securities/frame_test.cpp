// The two report commands of the main window, and the portfolio report's
// printout and page-setup choice.

#include "securitiesentry.h"
#include "viewfixture.h"

#include "app/choixcompte.h"
#include "printing/printsetup.h"
#include "securities/gestiontitres.h"
#include "securities/rapportportefeuille.h"
#include "securities/share_list.h"
#include "securities/sharesaccounthistory.h"

#include <wx/dcsvg.h>
#include <wx/ffile.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/prntbase.h>

using viewtest::ViewTest;

namespace
{

// Runs step on each modal dialog of type T as it opens; answer, when not
// wxID_NONE, is given instead of showing it.
template <class T>
class OnDialog : public wxModalDialogHook
{
public:
    // Registration puts the hook in force at once, so the object must be created before the
    // command that opens the dialog. step runs inside Enter, before the dialog is shown.
    OnDialog(std::function<int(T*)> step) : step(std::move(step)) { Register(); }
    // The toolkit keeps a pointer to each registered hook, so the object has to leave that list
    // before it dies.
    ~OnDialog() override { Unregister(); }
    int seen = 0;

protected:
    // Called as a modal dialog is about to open. Returning wxID_NONE lets it show as usual;
    // another value becomes the result of ShowModal and the dialog never appears.
    int Enter(wxDialog* dialog) override
    {
        // Dialogs of other types, such as message boxes, fail the cast and go on untouched and
        // uncounted.
        if (T* wanted = dynamic_cast<T*>(dialog))
        {
            ++seen;
            return step(wanted);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(T*)> step;
};

} // namespace

// The share has an exchange and a Bloomberg-type code, and its exchange is not Euronext, so the
// empty ISIN code is no obstacle. That leaves the empty currency (Devise) as what must stop the
// command.
TEST_F(ViewTest, PortfolioCommandAsksForCurrenciesFirst)
{
    testsupport::Exec(*frame->globalDb, "INSERT INTO Titres (Nom,CodeISIN,CodeExch,Nombre,NombrePamp,PAMP,Devise,Bourse) "
                                        "VALUES ('Acme','','ACME:US',10,10,12.5,'','NYSE')");
    // If the report did open, wxID_CANCEL would dismiss it without blocking the test, and seen
    // would show that it happened.
    OnDialog<RapportPortefeuille> report([](RapportPortefeuille*) { return wxID_CANCEL; });
    wxCommandEvent menu(wxEVT_MENU, 10039);
    wxTEST_DIALOG(frame->OnMENUITEMRapportPortefeuilleTitresClick(menu),
                  testsupport::ExpectMessage(
                      "Before using this function, please update the shares to include the currency, the exchange,\n"
                      "the Isin code for shares traded on Euronext, or the Bloomberg-type codes for the other shares"));
    EXPECT_EQ(report.seen, 0);
}

// The choice starts as yes in both the frame's field and the Preferences row. The test then
// changes the report's own copy alone, so both of the others can turn to no only if the command
// carries it back.
TEST_F(ViewTest, PortfolioCommandCarriesThePageSetupChoiceBack)
{
    frame->displayPageSetupDialog = true;
    testsupport::Exec(*frame->globalDb, "UPDATE Preferences SET DisplayPageSetupDialog='Y'");
    OnDialog<RapportPortefeuille> report([](RapportPortefeuille* window) {
        // The hook runs before the dialog's event loop starts, so the work is queued and runs once
        // the window is up. It must end with Close, or the command would stay blocked in the modal
        // loop.
        window->CallAfter([window] {
            EXPECT_TRUE(testsupport::RunEventLoopUntil([window] { return window->valued; }, 5000));
            EXPECT_EQ(window->grid->GetCellValue(0, 0), "Totals") << "no held share: the totals row alone";
            window->dtx.DisplayPageSetupDialog = false;
            window->Close();
        });
        return wxID_NONE;
    });
    wxCommandEvent menu(wxEVT_MENU, 10039);
    frame->OnMENUITEMRapportPortefeuilleTitresClick(menu);
    EXPECT_EQ(report.seen, 1);
    EXPECT_FALSE(frame->displayPageSetupDialog);
    EXPECT_EQ(testsupport::Scalar(*frame->globalDb, "SELECT DisplayPageSetupDialog FROM Preferences"), "N");
    // With no share held there is no value worth a history row, even though the valuation
    // completed.
    EXPECT_EQ(testsupport::Count(*frame->globalDb, "SELECT COUNT(*) FROM StatBourse"), 0);
}

// Clicks the print button twice in one report. The first click goes through page setup and the
// question about turning it off; the second must skip both. The print dialog is replaced by a
// function that draws the page into an SVG file, whose text can then be searched.
TEST_F(ViewTest, PrintingAsksOnceToDeactivatePageSetupAndPrintsTheGrid)
{
    testsupport::Exec(*frame->globalDb, "UPDATE Preferences SET DisplayPageSetupDialog='Y'");
    // Printer() gives access to a shared object, so a copy is kept to put back. The functions set
    // below capture this test's locals by reference and must not stay installed after it.
    const PrinterSeam saved = Printer();
    int pageSetups = 0;
    std::string printed;
    // Replaces the page setup dialog: it counts the calls and returns false without showing
    // anything.
    Printer().pageSetup = [&](wxWindow*, wxPageSetupDialogData&) {
        ++pageSetups;
        return false;
    };
    // Does by hand what a printer would: gives the printout its resolution, page size and drawing
    // context, then makes the begin, page and end calls in their usual order for page 1.
    Printer().print = [&](wxPrintout* printout, wxPrintDialogData&) {
        const wxString path = Folder() + "portfolio.svg";
        {
            // The pixel size is landscape A4 at 96 dots per inch: 297 / 25.4 * 96 is about 1123
            // and 210 / 25.4 * 96 about 794. It has to agree with the millimetres and pixels given
            // to the printout. The inner block ends the context's life, and so completes the file,
            // before it is read.
            wxSVGFileDC dc(path, 1123, 794, 96);
            printout->SetPPIScreen(96, 96);
            printout->SetPPIPrinter(96, 96);
            printout->SetPageSizeMM(297, 210);
            printout->SetPageSizePixels(1123, 794);
            printout->SetPaperRectPixels(wxRect(0, 0, 1123, 794));
            printout->SetDC(&dc);
            int minPage = 0, maxPage = 0, from = 0, to = 0;
            printout->GetPageInfo(&minPage, &maxPage, &from, &to);
            printout->OnBeginPrinting();
            printout->OnBeginDocument(1, 1);
            printout->OnPrintPage(1);
            printout->OnEndDocument();
            printout->OnEndPrinting();
            // The context dies at the end of this block, so the printout must not keep its
            // address.
            printout->SetDC(nullptr);
        }
        wxString content;
        wxFFile(path, "rb").ReadAll(&content, wxConvUTF8);
        printed = content.utf8_string();
        return true;
    };
    wxArrayString names, exchanges, isin, codes, currencies, pamp, quotes, dates;
    RapportPortefeuille report(frame);
    report.dtx.GlobalDatabase = frame->globalDb;
    report.dtx.DisplayPageSetupDialog = true;
    report.dtx.Font = *wxNORMAL_FONT;
    report.dtx.PrincipalCurrency = "EUR";
    report.dtx.ShareNames = &names;
    report.dtx.ShareQuotes = &quotes;
    report.dtx.ShareQuoteDates = &dates;
    // Queued before ShowModal, which does not return until the report closes.
    report.CallAfter([&] {
        ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return report.valued; }, 5000));
        wxCommandEvent click(wxEVT_BUTTON, ID_BITMAPBUTTON_PF_PRINT);
        // The expected question is answered with Yes, which must clear the report's flag and, as
        // checked after closing, the stored preference.
        wxTEST_DIALOG(report.OnBITMAPBUTTONPFPrintClick(click),
                      testsupport::ExpectMessage("Deactivate Page Setup button?", "Page Setup Dialog option", wxYES));
        EXPECT_FALSE(report.dtx.DisplayPageSetupDialog);
        // The next printout goes straight to the print dialog.
        wxTEST_DIALOG(report.OnBITMAPBUTTONPFPrintClick(click), testsupport::ExpectNoDialog().Optional());
        report.Close();
    });
    report.ShowModal();
    Printer() = saved;
    // Two clicks, one page setup: the second print found the flag already off.
    EXPECT_EQ(pageSetups, 1);
    EXPECT_EQ(testsupport::Scalar(*frame->globalDb, "SELECT DisplayPageSetupDialog FROM Preferences"), "N");
    EXPECT_NE(printed.find("Totals"), std::string::npos);
    EXPECT_NE(printed.find("Shares portfolio"), std::string::npos);
}

// Titres Anne is a stock account in both year files and must be offered once; Old PEA exists only
// in the 2024 file. With the entry for all accounts, that makes three choices.
TEST_F(ViewTest, SharesHistoryCommandOffersEveryStockAccountOnce)
{
    AddAccount("Courant");
    AddSecurities("Titres Anne", "Courant");
    const wxString older = temp.File("Tallora2024.db");
    testsupport::MakeYearFile(older);
    testsupport::Exec(older, "INSERT INTO TousLesComptes (Compte,Type,Rank) VALUES ('Titres Anne','Stocks',1);"
                             "INSERT INTO TousLesComptes (Compte,Type,Rank) VALUES ('Old PEA','Stocks',2)");
    InsertShare(frame->globalDb, ShareFields{"ACME", "", "ACME:US", "USD", "NYSE"});
    {
        wxSQLite3Database olderDb;
        olderDb.Open(older);
        // A purchase of 10 shares for 1000.00 with 10.00 of fees, amounts being in hundredths. The
        // average cost is (100000 + 1000) / 10 = 10100 hundredths, the 101.000000 expected below.
        RecordSecuritiesEntry(&olderDb, frame->globalDb,
                              testsupport::SecuritiesOperation("Old PEA", "Courant", "2024-05-02", kOperationBuy,
                                                               "ACME", 10, 100000, 1000, "Investment"));
    }
    frame->baseFiles.Clear();
    for (const char* name : {"Tallora2025.db", "Tallora.db", "Tallora2024.db"})
        frame->baseFiles.Add(temp.File(name));
    frame->shareNames.Clear();
    frame->shareNames.Add("ACME");

    wxArrayString offered;
    OnDialog<ChoixCompte> chooser([&](ChoixCompte* dialog) {
        // The list is copied because the dialog is gone by the time the checks run.
        offered = *dialog->dtx.AccountList;
        // The chooser is answered without being shown, so the selection goes straight into its
        // data, where the command reads it after wxID_OK.
        dialog->dtx.SelectedAccount = "Old PEA";
        return wxID_OK;
    });
    std::vector<wxString> pamp;
    OnDialog<SharesAccountHistory> history([&](SharesAccountHistory* dialog) {
        // Filling the window is normally part of showing it. This dialog is never shown, so the
        // grid has to be filled by hand before its rows are read.
        dialog->TransferDataToWindow();
        EXPECT_EQ(dialog->GetTitle(), "Shares history: Old PEA");
        for (int row = 0; row < dialog->grid->GetNumberRows(); ++row)
            pamp.push_back(dialog->grid->GetCellValue(row, 11));
        return wxID_OK;
    });
    wxCommandEvent menu(wxEVT_MENU, 10038);
    frame->OnMENUITEMRapportHistoriqueCompteTitresClick(menu);
    ASSERT_EQ(offered.GetCount(), 3u);
    EXPECT_EQ(offered[0], "All stock accounts");
    EXPECT_EQ(offered[1], "Titres Anne");
    EXPECT_EQ(offered[2], "Old PEA");
    EXPECT_EQ(pamp, std::vector<wxString>{"101.000000"});
    EXPECT_EQ(frame->accountChoices.GetCount(), 3u);
}

TEST_F(ViewTest, SharesDialogReloadsTheFramesSharesHoweverItCloses)
{
    // The list writes each change at once: a share deleted there must be
    // offered nowhere afterwards, whether the list ends with Finished or
    // with its close box.
    for (const bool finished : {false, true})
    {
        SCOPED_TRACE(finished ? "Finished" : "close box");
        // Each round adds a different name, so the second cannot pass on the share left by the
        // first.
        const wxString added = finished ? "ADDED ONE" : "ADDED TWO";
        // The previous round deleted GONE, so it is put back and loaded into the frame. Its later
        // absence then proves a reload.
        InsertShare(frame->globalDb, ShareFields{"GONE", "", "GONE:US", "USD", "NYSE"});
        frame->ReloadShareLists();
        ASSERT_NE(frame->shareNames.Index("GONE"), wxNOT_FOUND);
        OnDialog<GestionTitres> shares([&](GestionTitres* dialog) {
            // The values are captured by copy because this runs after the hook's step has
            // returned, once the dialog is in its event loop.
            dialog->CallAfter([dialog, finished, added] {
                // As its Add and Delete buttons write them.
                InsertShare(dialog->dtx.GlobalDatabase, ShareFields{added, "", "X:US", "USD", "NYSE"});
                DeleteShare(dialog->dtx.GlobalDatabase, "GONE");
                if (finished)
                    testsupport::ClickButton(dialog, ID_BUTTON_GT_TERMINE);
                else
                    dialog->Close();
            });
            return wxID_NONE;
        });
        wxCommandEvent menu(wxEVT_MENU, 10009);
        frame->OnMENUITEMGestionTitresClick(menu);
        EXPECT_EQ(shares.seen, 1);
        EXPECT_NE(frame->shareNames.Index(added), wxNOT_FOUND);
        EXPECT_EQ(frame->shareNames.Index("GONE"), wxNOT_FOUND);
    }
}
