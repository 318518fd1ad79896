// The shares list: its rules on real files, and the dialog's actions.

#include "fixture.h"
#include "fetchfixture.h"
#include "httpserver.h"

#include "securities/quote_pages.h"

#include "securities/gestiontitres.h"
#include "securities/securities_recording.h"
#include "securities/share_positions.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace securitiestest;
using testsupport::ClickButton;
using testsupport::ExpectMessage;
using testsupport::ExpectNothingCutOff;
using testsupport::RunEventLoopUntil;
using testsupport::TypeInto;
using Strings = std::vector<std::string>;

namespace
{

// Points the quote and rate addresses at a local server, so that adding a share in the dialog
// fetches a page prepared by the test.
class SharesListTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        // Read before the addresses are replaced, so that TearDown can restore them.
        saved = CurrentQuoteSites();
        QuoteSites sites = saved;
        // One server plays all three sites; the prefixes /fr, /intl and /fx keep their pages
        // apart.
        sites.euronext = wxString(server.Address()) + "/fr";
        sites.international = wxString(server.Address()) + "/intl";
        sites.rates = wxString(server.Address()) + "/fx";
        SetQuoteSites(sites);
    }
    void TearDown() override
    {
        // The addresses are shared by the whole program, and the server ends with the test, so
        // they must not go on pointing to it.
        SetQuoteSites(saved);
        RecordingTest::TearDown();
    }
    // The shares list over the fixture's files.
    void Fill(GestionTitres& dialog, wxArrayString* files, wxArrayString* currencies)
    {
        // The dialog is given pointers to the lists and to the global database, so these must
        // outlive it. The tests declare both lists before the dialog for that reason.
        GestionTitresDTX d;
        d.BaseFileList = files;
        d.CurrencyList = currencies;
        d.Font = *wxNORMAL_FONT;
        d.GlobalDatabase = &global;
        d.OddRowColour = wxColour(220, 255, 255);
        d.EvenRowColour = wxColour(255, 220, 220);
        dialog.dtx = d;
    }
    // A member, so it already exists when SetUp asks for its address and lasts for the whole test.
    updatetest::HttpServer server;
    QuoteSites saved;
    wxArrayString Files()
    {
        wxArrayString files;
        // The list mixes the global file with the year files, as the functions that receive it
        // must expect.
        files.Add(GlobalPath());
        files.Add(YearPath());
        return files;
    }
    // Gives the share one transaction, after which it can be neither renamed nor deleted.
    void Buy(const wxString& share)
    {
        SecuritiesEntry buy;
        buy.account = "Broker";
        buy.linkedAccount = "Bank";
        buy.date = "2026-03-02";
        buy.operation = "Buy";
        buy.share = share;
        buy.quantity = 3;
        buy.cost = 300;
        RecordSecuritiesEntry(&year, &global, buy);
    }
    // Looks the share up by its present name at the time of the call, so it also works after a
    // renaming. Gives an empty text if there is none.
    std::string RowOf(const wxString& name)
    {
        for (const ListedShare& share : ListShares(&global))
            if (share.fields.name == name)
                return share.rowid.utf8_string();
        return "";
    }
};

// A name is the link between a share and its transactions. It may change while no year file uses
// it, and must differ from the other shares' names. Names are put in upper case before they are
// compared, so "l'air" counts as unchanged.
TEST_F(SharesListTest, ASharesNameStaysUpperCaseAndATradedShareKeepsIt)
{
    Buy("L'AIR");
    const wxArrayString files = Files();
    // A share without transactions takes the new name, in upper case.
    EXPECT_EQ(ModifyShare(&global, RowOf("ACME"), ShareFields{"acme corp", "us1", "AC:US", "USD", "NYSE"}, files,
                          "Tallora"),
              ShareChange::changed);
    // The ISIN is put in upper case too: "us1" is stored as US1.
    EXPECT_EQ(Rows(global, "SELECT Nom, CodeISIN, CodeExch, Devise, Bourse FROM Titres WHERE Nom LIKE 'ACME%'"),
              (Strings{"ACME CORP|US1|AC:US|USD|NYSE"}));
    // A traded share keeps its name: its rows and cash notes name it.
    EXPECT_EQ(ModifyShare(&global, RowOf("L'AIR"), ShareFields{"AIR", "", "", "EUR", "NYSE"}, files, "Tallora"),
              ShareChange::nameInUse);
    EXPECT_EQ(ModifyShare(&global, RowOf("L'AIR"), ShareFields{"l'air", "FR1", "", "EUR", "Euronext"}, files,
                          "Tallora"),
              ShareChange::changed) << "the same name, other fields";
    // A name another share has is refused, not lost.
    EXPECT_EQ(ModifyShare(&global, RowOf("ACME CORP"), ShareFields{"L'AIR", "", "", "EUR", "NYSE"}, files,
                          "Tallora"),
              ShareChange::nameTaken);
    // Both shares are still there after the refusals, with neither merged into the other.
    EXPECT_EQ(Rows(global, "SELECT Nom FROM Titres ORDER BY Nom"), (Strings{"ACME CORP", "L'AIR"}));
    EXPECT_TRUE(ShareHasTransactions(files, "Tallora", "L'AIR"));
    EXPECT_FALSE(ShareHasTransactions(files, "Tallora", "ACME CORP"));
}

TEST_F(SharesListTest, CurrenciesAreAddedOnceWhateverTheirCase)
{
    // EUR is already in the list, so the lower-case spelling is a duplicate.
    EXPECT_FALSE(AddCurrency(&global, "eur"));
    EXPECT_TRUE(AddCurrency(&global, "chf"));
    EXPECT_FALSE(AddCurrency(&global, "CHF"));
    // Index compares case here, so this also shows that "chf" was stored as CHF; position 0 puts
    // it ahead of EUR.
    EXPECT_EQ(ListCurrencies(&global).Index("CHF"), 0);
}

// Goes through one session of the dialog. Each step starts from the rows and fields left by the
// step before, so their order matters.
TEST_F(SharesListTest, TheDialogAddsModifiesAndDeletes)
{
    Buy("L'AIR");
    wxArrayString files = Files();
    wxArrayString currencies = ListCurrencies(&global);
    // NYSE is not the French site's exchange, so the page is asked for by code under /intl. It
    // must be ready before Add is clicked, because a share without a readable quote is not added.
    server.Serve("/intl/quote/B:US", quotetest::Page("COMPANY INFO\n12.5\nAs of 06/02/2025"));
    GestionTitres dialog(nullptr, ID_GESTIONTITRES, "Shares");
    Fill(dialog, &files, &currencies);
    // ShowModal does not return until the dialog closes, so the steps are queued beforehand and
    // run inside its event loop.
    dialog.CallAfter([&] {
        EXPECT_EQ(dialog.grid->GetNumberRows(), 2);
        EXPECT_FALSE(dialog.buttonGTAdd->IsEnabled());
        ExpectNothingCutOff(&dialog);

        // Add: a name typed in lower case is stored in upper case.
        TypeInto(dialog.textCtrlGTTitre, "bic");
        dialog.comboBoxGTExchange->SetValue("NYSE");
        dialog.comboBoxCurrency->SetSelection(dialog.comboBoxCurrency->FindString("EUR"));
        TypeInto(dialog.textCtrlGTCodeExch, "B:US");
        EXPECT_TRUE(dialog.buttonGTAdd->IsEnabled());
        ExpectNothingCutOff(&dialog);
        // The page arrives through the event loop, so the loop is run until the third row appears,
        // for ten seconds at most. The "Added" box is answered while this block runs.
        wxTEST_DIALOG(
            {
                ClickButton(&dialog, ID_BUTTON_GT_ADD);
                ASSERT_TRUE(RunEventLoopUntil([&] { return dialog.grid->GetNumberRows() == 3; }, 10000));
            },
            ExpectMessage("Added"));
        // The rows are in order of name: BIC goes between ACME and L'AIR and moves the latter to
        // row 2, which has the even colour.
        EXPECT_EQ(dialog.grid->GetCellValue(1, 0), "BIC");
        EXPECT_EQ(dialog.grid->GetCellBackgroundColour(2, 4), wxColour(255, 220, 220));

        // The same name again, in another case.
        TypeInto(dialog.textCtrlGTTitre, "Bic");
        // The name is compared in upper case, so "Bic" meets the BIC just added.
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_GT_ADD), ExpectMessage("Share already in base"));

        // A traded share cannot be deleted.
        wxGridEvent click(dialog.grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, dialog.grid, 2, 0);
        // A click event is sent straight to the grid; its row selects the share and fills the
        // fields. L'AIR has been bought, so Delete is enabled but ends in a refusal.
        dialog.grid->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(dialog.textCtrlGTTitre->GetValue(), "L'AIR");
        EXPECT_TRUE(dialog.buttonGTDelete->IsEnabled());
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_GT_DELETE),
                      ExpectMessage("Share 'L'AIR' cannot be deleted since the base contains transactions for it"));

        // The first row deleted: those below take the colour of their new place.
        wxGridEvent first(dialog.grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, dialog.grid, 0, 3);
        dialog.grid->GetEventHandler()->ProcessEvent(first);
        // The confirmation is answered with Yes, otherwise the share would stay.
        wxTEST_DIALOG(ClickButton(&dialog, ID_BUTTON_GT_DELETE),
                      ExpectMessage("Please confirm the suppression of share 'ACME'", "Message", wxYES));
        EXPECT_EQ(dialog.grid->GetNumberRows(), 2);
        // BIC moves from row 1 to row 0 and must change from the odd to the even colour; L'AIR
        // goes the other way.
        EXPECT_EQ(dialog.grid->GetCellBackgroundColour(0, 4), wxColour(255, 220, 220));
        EXPECT_EQ(dialog.grid->GetCellBackgroundColour(1, 4), wxColour(220, 255, 255));

        // Modify the new share: upper case again.
        wxGridEvent bic(dialog.grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, dialog.grid, 0, 0);
        dialog.grid->GetEventHandler()->ProcessEvent(bic);
        dialog.textCtrlGTTitre->SetValue("bic sa");
        EXPECT_TRUE(dialog.buttonGTModify->IsEnabled());
        ClickButton(&dialog, ID_BUTTON_GT_MODIFY);
        // Read straight after the click, without waiting for a page.
        EXPECT_EQ(dialog.grid->GetCellValue(0, 0), "BIC SA");
        // Closes the dialog; without it ShowModal would not return.
        ClickButton(&dialog, ID_BUTTON_GT_TERMINE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(Rows(global, "SELECT Nom, CodeExch, Devise, Bourse FROM Titres ORDER BY Nom"),
              (Strings{"BIC SA|B:US|EUR|NYSE", "L'AIR||EUR|NYSE"}));
}

// Two failures are told apart by their messages: a page that arrives without a number, and a
// server that does not answer. Neither may leave a row behind.
TEST_F(SharesListTest, AShareWhosePageCannotBeReadIsNotAdded)
{
    struct Case
    {
        const char* code;
        const char* message;
    };
    server.Serve("/intl/quote/NAN:US", quotetest::Page("COMPANY INFO\nN/A\nAs of 06/02/2025"));
    server.Serve("/intl/quote/STALL:US", "", updatetest::HttpServer::Mode::Stall);
    const Case cases[] = {
        {"NAN:US", "No quote found for this share: it was not added"},
        {"STALL:US", "No response from share quotes website.\nPlease try again later."},
    };
    QuoteSites quick = CurrentQuoteSites();
    // Shorter than the default of 15000, so that the stalled request gives up within the seven
    // seconds for which the loop is run below. TearDown restores the former value.
    quick.stallTimeoutMs = 4000;
    SetQuoteSites(quick);
    wxArrayString files = Files();
    wxArrayString currencies = ListCurrencies(&global);
    for (const Case& c : cases)
    {
        GestionTitres dialog(nullptr, ID_GESTIONTITRES, "Shares");
        Fill(dialog, &files, &currencies);
        dialog.CallAfter([&] {
            TypeInto(dialog.textCtrlGTTitre, "New");
            dialog.comboBoxGTExchange->SetValue("NYSE");
            dialog.comboBoxCurrency->SetSelection(dialog.comboBoxCurrency->FindString("USD"));
            TypeInto(dialog.textCtrlGTCodeExch, c.code);
            const wxLongLong start = wxGetLocalTimeMillis();
            wxTEST_DIALOG(
                {
                    ClickButton(&dialog, ID_BUTTON_GT_ADD);
                    RunEventLoopUntil([] { return false; }, 7000); // the box is answered meanwhile
                },
                ExpectMessage(c.message));
            // The loop above runs for its full seven seconds, as its condition stays false. The
            // limit leaves room for that but catches a dialog that hangs.
            EXPECT_LT((wxGetLocalTimeMillis() - start).ToLong(), 15000);
            ClickButton(&dialog, ID_BUTTON_GT_TERMINE);
        });
        dialog.ShowModal();
        // Searched in upper case, the form in which "New" would have been stored.
        EXPECT_EQ(Count(global, "SELECT COUNT(*) FROM Titres WHERE Nom='NEW'"), 0) << c.code;
    }
}

// Compares three ways of reaching a position: adding up while recording, recounting from the year
// files, and computing over a list of files.
TEST_F(SharesListTest, CountsAndAveragesOverManyYearFilesInEitherOrder)
{
    // Twelve years, more than SQLite attaches at once.
    wxArrayString files;
    files.Add(GlobalPath());
    for (int i = 0; i < 12; ++i)
    {
        const wxString path = temp.File(wxString::Format("Tallora%d.db", 2010 + i));
        wxSQLite3Database y;
        testsupport::OpenNewYearBase(y, path);
        SecuritiesEntry buy;
        buy.account = "Broker";
        buy.linkedAccount = "Bank";
        buy.date = wxString::Format("%d-03-02", 2010 + i);
        // Every third year sells: eight purchases and four sales of 10 shares leave 80 - 40 = 40.
        buy.operation = i % 3 == 2 ? "Sell" : "Buy";
        buy.share = "ACME";
        buy.quantity = 10;
        // The cost rises from year to year, so the average depends on the order in which the years
        // are taken: 1.00 after the first purchase, 1.50 after the second.
        buy.cost = 1000 * (i + 1);
        RecordSecuritiesEntry(&y, &global, buy);
        // Closed before its path goes into the list, since the functions below open the files
        // themselves.
        y.Close();
        files.Add(path);
    }
    const std::string counted = Position("ACME");
    // Spoils the stored count, so that the comparison below holds only if the recount really
    // writes it.
    Exec(global, "UPDATE Titres SET Nombre = 0");
    UpdateSharesPositions(global, files, "Tallora");
    EXPECT_EQ(Position("ACME"), counted) << "the recount gives what the recordings wrote";
    EXPECT_EQ(Scalar(global, "SELECT Nombre FROM Titres WHERE Nom='ACME'"), "40");

    wxArrayString names;
    names.Add("ACME");
    names.Add("L'AIR");
    // The years must be taken in order of time whatever the order of the list; taken backwards,
    // the calculation would begin with the sale of the last year.
    for (bool reversed : {false, true})
    {
        wxArrayString order = files;
        if (reversed)
            std::reverse(order.begin(), order.end());
        // Passed in empty and read by index afterwards, so the call has to give them one place for
        // each name. The averages, in contrast, are filled beforehand with a "0" for each.
        std::vector<long long> quantities, inAverage;
        wxArrayDouble costs;
        wxArrayString averages;
        averages.Add("0");
        averages.Add("0");
        PampPortefeuille(&order, &names, &quantities, &inAverage, &costs, &averages, "Tallora");
        EXPECT_EQ(quantities[0], 40);
        EXPECT_EQ(inAverage[0], 40);
        // The average comes back as text with six decimals, so the stored one is formatted the
        // same way before comparing.
        EXPECT_EQ(averages[0], Scalar(global, "SELECT printf('%.6f', PAMP) FROM Titres WHERE Nom='ACME'"));
        EXPECT_EQ(quantities[1], 0);
    }

    // The situation of one account over a list of years.
    std::vector<long long> held(2, 0);
    // Here the caller sizes the result, with one zero for each name.
    StockAccountSituation(&files, "Broker", &names, &held, "Tallora");
    EXPECT_EQ(held[0], 40);
    std::vector<long long> none(2, 0);
    // An account without transactions leaves the zeros as they were.
    StockAccountSituation(&files, "Other", &names, &none, "Tallora");
    EXPECT_EQ(none[0], 0);
}

} // namespace
