// What the global report says each account is worth: every amount once (a
// composite through its bank line, whatever its elements are called), rows
// up to today, a life insurance by its latest recorded value; the rows its
// details list add up to that value; conversions cut to the cent without the
// binary error of the product.

#include "answer.h"
#include "../pending/fixture.h"

#include "foundation/amounts.h"
#include "accounts/account_recording.h"
#include "httpserver.h"
#include "securities/quote_pages.h"

#include "messages.h"
#include "reports/detaildesoperations.h"
#include "reports/global_values.h"
#include "reports/globalreport.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/grid.h>
#include <wx/stattext.h>

using pending::RecordAccount;
using pending::RecordRow;
using pending::Row;
using testsupport::AnswerMessage;
using testsupport::SeenMessage;

namespace
{

// Shared ledger for the report tests. O'Neil mixes plain rows, one dated after the chosen moment,
// and a composite of a bank line (Global) with its elements (Detail and Multi), whose 1000 + 2000
// repeat the bank line's 3000. Life has no real movements, just dated notes that carry its value.
// Changing an amount here changes the expected figures of the tests below.
class GlobalValues : public pending::PendingTest
{
protected:
    void SetUp() override
    {
        PendingTest::SetUp();
        RecordAccount(db, "O'Neil");
        RecordAccount(db, "Life", "Life Insurance");
        // The account opens at 100,00, so a value that forgot the opening balance would show. The
        // statement is plain SQL text, hence the doubled quote in the name.
        db.ExecuteUpdate("UPDATE ComptesCourants SET SoldeInitial = 10000 WHERE Compte = 'O''Neil'");
        const std::vector<Row> rows = {
            {"O'Neil", "2025-03-01", "Transfer", "Acme", "C", 50000, "Salary"},
            {"O'Neil", "2025-03-12", "Card", "Shop", "D", 1234, "Food"},
            {"O'Neil", "2025-03-13", "Card", "Shop", "D", 999999, "Food"}, // tomorrow
            {"O'Neil", "2025-03-05", "Card", "Grouped debits", "D", 3000, "Food", "G1", "Global"},
            {"O'Neil", "2025-03-05", "Card", "Market", "D", 1000, "Food", "G1", "Detail"},
            {"O'Neil", "2025-03-05", "Card", "Bistro", "D", 2000, "Food", "G1", "Multi"},
            {"Life", "2025-01-31", "Update value", "", "C", 0, "Update value", "Recorded value: 1200,50"},
            {"Life", "2025-02-28", "Update value", "", "C", 0, "Update value", "Recorded value: 1250,75"},
            {"Life", "2025-04-30", "Update value", "", "C", 0, "Update value", "Recorded value: 9999,99"},
        };
        // The bank line and its elements are tied by the shared note G1; only the last field tells
        // them apart.
        for (const Row& row : rows)
            RecordRow(db, global, "Mouvements", row);
    }
    // Midday of the 12th: the Shop row dated that same day already counts, the one dated the 13th
    // does not.
    const wxString moment = "2025-03-12T12:00:00";
};

// Checks the single-account value twice: against a sum written out by hand, then against the rows
// the details would list.
TEST_F(GlobalValues, EachAmountOnceUpToTheMoment)
{
    // 10000 + 50000 - 1234 - 3000 = 55766 cents. The three transactions are the salary, the card
    // row of the 12th and the bank line; the opening balance is not one of them, nor are the
    // elements.
    const globalreport::AccountValue value = globalreport::ValueOf(&db, "O'Neil", "Checking", "EUR", moment);
    EXPECT_EQ(value.cents, 10000 + 50000 - 1234 - 3000);
    EXPECT_EQ(value.transactions, 3);

    // The details list what the value counts: after the opening balance
    // they end on it.
    wxSQLite3Statement statement = report::Prepare(&db, globalreport::ValueRows("O'Neil", moment));
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    // The rows do not include the opening balance, so the running sum has to start from it.
    long long balance = globalreport::OpeningBalance(&db, "O'Neil");
    int listed = 0;
    while (rows.NextRow())
    {
        const long long cents = rows.GetInt64("Montant").GetValue();
        // Amounts are stored without a sign; the D or C beside them decides whether they lower or
        // raise the balance.
        balance += rows.GetAsString("DebitCredit") == "D" ? -cents : cents;
        ++listed;
    }
    EXPECT_EQ(balance, value.cents);
    // The count is compared as well as the sum, because a missing row and an extra one could
    // cancel out in the balance.
    EXPECT_EQ(listed, value.transactions);
}

// A life insurance is not a sum of rows: its value is read from the text of the last note dated up
// to the moment.
TEST_F(GlobalValues, LifeInsuranceIsItsLatestRecordedValue)
{
    // January's 1200,50 is replaced by February's 1250,75, giving 125075 cents; April's 9999,99
    // lies after the moment and is ignored.
    EXPECT_EQ(globalreport::ValueOf(&db, "Life", "Life Insurance", "EUR", moment).cents, 125075);
    // Before the first recorded value the account is worth 0.
    EXPECT_EQ(globalreport::ValueOf(&db, "Life", "Life Insurance", "EUR", "2025-01-01T00:00:00").cents, 0);
    // A Consolidation is worth 0 here, and asking for a name that was not recorded is no error.
    EXPECT_EQ(globalreport::ValueOf(&db, "Anything", "Consolidation", "EUR", moment).cents, 0);
    const std::vector<globalreport::AccountValue> all = globalreport::AccountValues(&db, moment);
    // O'Neil comes before Life, which is the order they were recorded in and not the alphabetical
    // one. The dialog tests rely on the same order for their row numbers.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].account, "O'Neil");
    EXPECT_EQ(all[1].cents, 125075);
}

// With every account in the main currency and no shares, this dialog can be filled without a rate
// or a quote page.
TEST_F(GlobalValues, DialogShowsEachAccountAndTheTotal)
{
    GlobalReport dialog(nullptr);
    GlobalReportDTX data;
    data.Database = &db;
    data.GlobalDatabase = &global;
    data.PrincipalCurrency = "EUR";
    // The data has to be in place before TransferDataToWindow, which works from it.
    dialog.dtxGlobalReport = data;
    dialog.TransferDataToWindow();
    dialog.Show();
    // The grid is not ready as soon as Show returns; its cells are read only once it is visible.
    ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return dialog.gridAccounts->IsShown(); }));
    // Expected values are computed at the dialog's own reportTime, not at the fixture's moment. On
    // a later date the row of the 13th and April's insurance value count too, so fixed figures
    // would not hold.
    const long long oneil = globalreport::ValueOf(&db, "O'Neil", "Checking", "EUR", dialog.reportTime).cents;
    const long long life = globalreport::ValueOf(&db, "Life", "Life Insurance", "EUR", dialog.reportTime).cents;
    // Two account rows and the total. Without shares there is no liquidity subtotal.
    ASSERT_EQ(dialog.gridAccounts->GetNumberRows(), 3);
    EXPECT_EQ(dialog.gridAccounts->GetCellValue(0, 0), "O'Neil");
    EXPECT_EQ(dialog.gridAccounts->GetCellValue(0, 1), MontantToEurosToString(static_cast<long>(oneil), true));
    EXPECT_EQ(dialog.gridAccounts->GetCellValue(2, 0), "Total value (EUR)");
    EXPECT_EQ(dialog.gridAccounts->GetCellValue(2, 1), MontantToEurosToString(static_cast<long>(oneil + life), true));
    testsupport::ExpectNothingCutOff(&dialog);

    // An account row lists its rows; the total row opens nothing.
    wxGridEvent onAccount(ID_GRID_ACCOUNTS, wxEVT_GRID_CELL_LEFT_CLICK, dialog.gridAccounts, 0, 0);
    // The click must open the details window: the expectation fails if no such window appears, and
    // otherwise answers it with Cancel.
    wxTEST_DIALOG(dialog.OnCellLeftClick(onAccount), CloseWith<DetailDesOperations>(wxID_CANCEL));
    // Declared after the first click, which has to open a window; from here to the end of the test
    // any dialog is a failure.
    testsupport::FailOnAnyDialog noDialog;
    wxGridEvent onTotal(ID_GRID_ACCOUNTS, wxEVT_GRID_CELL_LEFT_CLICK, dialog.gridAccounts, 2, 0);
    dialog.OnCellLeftClick(onTotal);
    dialog.Hide();
}

// Wraps text in the smallest page a web engine will show. The charset is needed for the accented
// letter in the French quote, and the pre element keeps the line breaks between a label and its
// number. The text is inserted unescaped, so it must hold no markup.
std::string Page(const std::string& text)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><pre>" + text + "</pre></body></html>";
}

// The report over a foreign account and shares in two currencies, quotes
// and rates read from pages of a local server.
class GlobalOnPages : public GlobalValues
{
protected:
    void SetUp() override
    {
        GlobalValues::SetUp();
        RecordForeignAccount("Dollars", "USD", 10000);
        // The quote sites are a setting shared by the whole program. The old ones are kept here
        // for TearDown to put back.
        saved = CurrentQuoteSites();
        QuoteSites sites = saved;
        sites.euronext = wxString(server.Address()) + "/fr";
        sites.international = wxString(server.Address()) + "/intl";
        sites.rates = wxString(server.Address()) + "/fx";
        // Pages that answer get the program's own patience: a web engine
        // starting on a loaded machine may take seconds before its first page.
        sites.stallTimeoutMs = DefaultQuoteSites().stallTimeoutMs;
        SetQuoteSites(sites);
        // The share lists are parallel: index 0 is one ABC TECH on Euronext, found by its ISIN
        // code and priced in EUR; index 1 is ten Xyz on LSE, found by XYZ:LN and priced in GBP.
        // Each list needs an entry for both shares, blank where there is nothing to say.
        for (const char* name : {"ABC TECH", "Xyz"})
            names.Add(name);
        exchanges.Add("Euronext");
        exchanges.Add("LSE");
        isin.Add("FR0000000001");
        isin.Add("");
        codes.Add("");
        codes.Add("XYZ:LN");
        currencies.Add("EUR");
        currencies.Add("GBP");
        quantities.push_back(1);
        quantities.push_back(10);
        // No quote is known beforehand, so a share value in the grid can come only from a served
        // page.
        quotes.Add("");
        quotes.Add("");
        dates = quotes;
    }
    void TearDown() override
    {
        // Without this, later tests would go on asking a server that ends with this fixture.
        SetQuoteSites(saved);
        GlobalValues::TearDown();
    }
    // A checking account in another currency, recorded by the account form's
    // code, with one salary of cents.
    void RecordForeignAccount(const wxString& name, const wxString& currency, long cents)
    {
        accounts::AccountForm form;
        form.name = name;
        form.type = "Checking";
        form.typeChosen = true;
        // With an opening balance of 0, the account is worth exactly its one salary: 10000 cents
        // make the 100,00 seen in the grid.
        form.balance = "0";
        form.separatorComma = true;
        form.cardCutoffDay = "25";
        form.bank = "Bank";
        form.debitMonthEnd = form.statementMonthEnd = true;
        form.rankInstrument = "1";
        form.rankDateOperation = "2";
        form.rankMontant = "3";
        form.monthStart = "1";
        form.monthEnd = "12";
        form.currency = currency;
        // The form has to be accepted before a row is booked on the account; if it is refused, the
        // helper stops here and the test fails.
        ASSERT_EQ(accounts::RecordAccount(&db, false, form, accounts::StoredAccount(), accounts::AccountLists(), {})
                      .outcome,
                  accounts::RecordOutcome::Recorded);
        RecordRow(db, global, "Mouvements", {name, "2025-02-01", "Transfer", "Acme", "C", cents, "Salary"});
    }
    // Fills and shows the dialog. The share lists are handed over as pointers to the fixture's
    // members, which outlive a dialog local to the test. Without shares those pointers are not
    // set, and the report has no share rows.
    void Open(GlobalReport& dialog, bool withShares)
    {
        GlobalReportDTX data;
        data.Database = &db;
        data.GlobalDatabase = &global;
        data.PrincipalCurrency = "EUR";
        if (withShares)
        {
            data.ShareNames = &names;
            data.ShareExchanges = &exchanges;
            data.ShareIsinCodes = &isin;
            data.ShareExchangeCodes = &codes;
            data.ShareCurrencies = &currencies;
            data.ShareQuantities = &quantities;
            data.LatestQuotes = &quotes;
            data.QuoteDates = &dates;
        }
        dialog.dtxGlobalReport = data;
        // Copied at this point, so ShortStall has an effect only when called before Open.
        dialog.giveUpTicks = giveUpTicks;
        dialog.TransferDataToWindow();
        dialog.Show();
    }
    // Silent pages: the request gives up after a short stall.
    void ShortStall()
    {
        QuoteSites sites = CurrentQuoteSites();
        sites.stallTimeoutMs = 1500;
        SetQuoteSites(sites);
        giveUpTicks = 60; // twelve seconds
    }
    // A tick is a fifth of a second: 300 of them make the minute, 60 the twelve seconds of
    // ShortStall.
    int giveUpTicks = 300; // a minute
    // One grid column from top to bottom, so that a test can compare labels or values with a whole
    // expected list, row count and order included.
    std::vector<wxString> Column(GlobalReport& dialog, int column)
    {
        std::vector<wxString> cells;
        for (int row = 0; row < dialog.gridAccounts->GetNumberRows(); ++row)
            cells.push_back(dialog.gridAccounts->GetCellValue(row, column));
        return cells;
    }
    updatetest::HttpServer server;
    QuoteSites saved;
    wxArrayString names, exchanges, isin, codes, currencies, quotes, dates;
    std::vector<long long> quantities;
};

// Each page must be served at the exact address the dialog builds: the share's name in lower case
// with a hyphen plus its ISIN code for Euronext, the exchange code for the other site, and a
// currency pair for the rates.
TEST_F(GlobalOnPages, ForeignAccountAndSharesInTwoCurrencies)
{
    server.Serve("/fr/actions/cours/abc-tech-FR0000000001,FR.html",
                 Page("Cotation du 13/12/2024 à 17:35\nVar +0,52% 1,15 EUR"));
    server.Serve("/intl/quote/XYZ:LN", Page("COMPANY INFO\n7.5\nAs of 06/02/2025"));
    server.Serve("/fx/quote/USDEUR:CUR", Page("USD-EUR X-RATE: 0.9 EUR"));
    server.Serve("/fx/quote/GBPEUR:CUR", Page("GBP-EUR X-RATE: 1.2 EUR"));
    GlobalReport dialog(nullptr);
    Open(dialog, true);
    // Values arrive page by page; the grid is final only once combined is set.
    ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return dialog.combined; }, 90000));
    const long long oneil = globalreport::ValueOf(&db, "O'Neil", "Checking", "EUR", dialog.reportTime).cents;
    const long long life = globalreport::ValueOf(&db, "Life", "Life Insurance", "EUR", dialog.reportTime).cents;
    const auto text = [](long long cents) { return MontantToEurosToString(static_cast<long>(cents), true); };
    // Labels carry the amount in its own currency, the second column the same amount in EUR. With
    // shares, the accounts get their own subtotal before the share rows.
    EXPECT_EQ(Column(dialog, 0),
              (std::vector<wxString>{"O'Neil", "Life", "Dollars 100,00 (USD)", "Total liquidity (EUR)",
                                     "Share values 1,15 (EUR)", "Share values 75,00 (GBP)", "Total shares (EUR)",
                                     "Total value (EUR)"}));
    // Dollars: 100,00 x 0.9 = 90,00. ABC TECH: 1 x 1,15 = 1,15. Xyz: 10 x 7.5 = 75,00 GBP, x 1.2 =
    // 90,00. The shares give 91,15, and the last row adds that to the liquidity.
    EXPECT_EQ(Column(dialog, 1),
              (std::vector<wxString>{text(oneil), text(life), "90,00", text(oneil + life + 9000), "1,15", "90,00",
                                     "91,15", text(oneil + life + 9000 + 115 + 9000)}));
    testsupport::ExpectNothingCutOff(&dialog);
    dialog.Hide();
}

// One failed rate must not discard the others. The dollar rate is written with a comma here and
// with a point in the test above; both have to be read as 0.9.
TEST_F(GlobalOnPages, EveryRateThatCameInCountsWhenAnotherPageFails)
{
    // Pounds too: its rate page is not found (a 404).
    RecordForeignAccount("Pounds", "GBP", 5000);
    QuoteSites sites = CurrentQuoteSites();
    sites.markerGraceMs = 500;
    SetQuoteSites(sites);
    server.Serve("/fx/quote/USDEUR:CUR", Page("USD-EUR X-RATE: 0,9 EUR"));
    GlobalReport dialog(nullptr);
    // A page that is not found is reported in the grid alone, with no message box, unlike the
    // silent pages below.
    testsupport::FailOnAnyDialog noMessage;
    Open(dialog, false);
    ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return dialog.combined; }, 90000));
    const long long oneil = globalreport::ValueOf(&db, "O'Neil", "Checking", "EUR", dialog.reportTime).cents;
    const long long life = globalreport::ValueOf(&db, "Life", "Life Insurance", "EUR", dialog.reportTime).cents;
    // The Pounds row stays, with its own 50,00 but an empty value, and the total's label says that
    // something is left out. The 9000 cents from the dollars still count.
    EXPECT_EQ(Column(dialog, 0), (std::vector<wxString>{"O'Neil", "Life", "Dollars 100,00 (USD)", "Pounds 50,00 (GBP)",
                                                        "Total value (EUR), without the values not available"}));
    EXPECT_EQ(Column(dialog, 1),
              (std::vector<wxString>{MontantToEurosToString(static_cast<long>(oneil), true),
                                     MontantToEurosToString(static_cast<long>(life), true), "90,00", "",
                                     MontantToEurosToString(static_cast<long>(oneil + life + 9000), true)}));
    testsupport::ExpectNothingCutOff(&dialog);
    dialog.Hide();
}

// Servers that accept the request and never answer must not leave the report waiting, with or
// without share quotes on top of the rates.
TEST_F(GlobalOnPages, SilentPagesGiveUpInTime)
{
    ShortStall();
    for (bool withShares : {false, true})
    {
        SCOPED_TRACE(withShares ? "with shares" : "without shares");
        server.Serve("/fx/quote/USDEUR:CUR", "", updatetest::HttpServer::Mode::Stall);
        server.Serve("/fx/quote/GBPEUR:CUR", "", updatetest::HttpServer::Mode::Stall);
        server.Serve("/fr/actions/cours/abc-tech-FR0000000001,FR.html", "", updatetest::HttpServer::Mode::Stall);
        server.Serve("/intl/quote/XYZ:LN", "", updatetest::HttpServer::Mode::Stall);
        GlobalReport dialog(nullptr);
        SeenMessage seen;
        // The message appears while the event loop runs, so opening and waiting both happen inside
        // the expectation. The pending events are run before it ends, so that a message still
        // queued is counted too.
        wxTEST_DIALOG(
            {
                Open(dialog, withShares);
                EXPECT_TRUE(testsupport::RunEventLoopUntil([&] { return dialog.combined; }, 30000));
                testsupport::RunPendingEvents();
            },
            AnswerMessage(wxOK, &seen));
        // One message in all, however many pages stayed silent.
        EXPECT_EQ(seen.count, 1);
        const long long oneil = globalreport::ValueOf(&db, "O'Neil", "Checking", "EUR", dialog.reportTime).cents;
        const long long life = globalreport::ValueOf(&db, "Life", "Life Insurance", "EUR", dialog.reportTime).cents;
        // Nothing unvalued counts; the total is what is known.
        EXPECT_EQ(dialog.gridAccounts->GetCellValue(2, 1), "");
        // The total's row depends on whether share rows precede it, so the dialog is asked for its
        // position.
        EXPECT_EQ(dialog.gridAccounts->GetCellValue(dialog.totalValueRow, 1),
                  MontantToEurosToString(static_cast<long>(oneil + life), true));
        dialog.Hide();
    }
}

// Reads the lines of an account's details, then closes the window.
class ReadAccountDetails : public wxExpectModalBase<DetailDesOperations, ReadAccountDetails>
{
public:
    // The lines go out through a pointer because OnInvoked is const; the vector belongs to the
    // caller and must outlive the dialog call.
    explicit ReadAccountDetails(std::vector<std::vector<wxString>>* lines) : lines(lines) {}

protected:
    int OnInvoked(DetailDesOperations* window) const override
    {
        window->TransferDataToWindow();
        window->FillList();
        TransactionList* list = window->listCtrlMouvments;
        for (long row = 0; row < list->RowCount(); ++row)
        {
            std::vector<wxString> cells;
            for (int c = 0; c < list->GetColumnCount(); ++c)
                cells.push_back(list->Cell(row, c));
            // The row's ordinal is added as an extra last cell. It is empty on lines that are not
            // transactions, such as the opening and closing balance, which lets the test tell them
            // apart.
            cells.push_back(list->RowOrdinal(row));
            lines->push_back(cells);
        }
        return wxID_CANCEL;
    }

private:
    std::vector<std::vector<wxString>>* lines;
};

// Clicks an account's row and follows its details from the opening line to the closing one, which
// must end on the value the grid gave.
TEST_F(GlobalOnPages, DetailsEndOnTheRowsValue)
{
    server.Serve("/fx/quote/USDEUR:CUR", Page("USD-EUR X-RATE: 0.9 EUR"));
    GlobalReport dialog(nullptr);
    Open(dialog, false);
    ASSERT_TRUE(testsupport::RunEventLoopUntil([&] { return dialog.combined; }, 90000));
    ASSERT_EQ(dialog.gridAccounts->GetCellValue(2, 0), "Dollars 100,00 (USD)");
    struct Case
    {
        int row;
        wxString start, value; // the value in the account's own currency
        size_t transactions;
    };
    // Taken at the dialog's moment for the same reason as the amounts: the row of the 13th counts
    // once that day has come.
    const size_t oneil = static_cast<size_t>(
        globalreport::ValueOf(&db, "O'Neil", "Checking", "EUR", dialog.reportTime).transactions);
    // O'Neil opens at 100,00. Dollars opens at 0, shown as an empty cell, and closes on 100,00 in
    // USD, not on the 90,00 EUR of the grid's second column.
    const Case cases[] = {{0, "100,00", dialog.gridAccounts->GetCellValue(0, 1), oneil}, {2, "", "100,00", 1}};
    // The running balance stands in the column just after the note.
    const int balance = colNote + 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(dialog.gridAccounts->GetCellValue(c.row, 0));
        std::vector<std::vector<wxString>> lines;
        wxGridEvent click(ID_GRID_ACCOUNTS, wxEVT_GRID_CELL_LEFT_CLICK, dialog.gridAccounts, c.row, 0);
        wxTEST_DIALOG(dialog.OnCellLeftClick(click), ReadAccountDetails(&lines));
        // The opening and closing lines must both exist before front and back are read.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.front()[colDate], "Start of year:");
        EXPECT_EQ(lines.front()[balance], c.start);
        EXPECT_EQ(lines.back()[colDate], "Balance: ");
        EXPECT_EQ(lines.back()[balance], c.value);
        size_t transactions = 0;
        for (const std::vector<wxString>& line : lines)
            if (!line.back().empty())
            {
                ++transactions;
                EXPECT_NE(line[colTier], "Bistro") << "a 'Multi' element is in its bank line";
                EXPECT_NE(line[balance], "") << "every transaction shows the balance after it";
            }
        EXPECT_EQ(transactions, c.transactions);
    }
    dialog.Hide();
}

// Conversion drops fractions of a cent but must not lose a whole cent to binary arithmetic.
TEST(GlobalConversion, CutToTheCentWithoutTheProductsError)
{
    struct Case
    {
        long long cents;
        double rate;
        long long expected;
    };
    // In doubles 100 x 1.15 is 114.99999999999999 and 100 x 0.29 is 28.999999999999996, which a
    // plain cut would turn into 114 and 28. Real fractions are still dropped: 12345 x 0.5 = 6172.5
    // gives 6172, and 1 x 0.999 gives 0. The negative case is cut to the same size as the positive
    // one.
    const Case cases[] = {
        {100, 1.15, 115}, {100, 0.29, 29}, {1000, 1.0, 1000}, {-100, 1.15, -115}, {12345, 0.5, 6172}, {1, 0.999, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(globalreport::Convert(c.cents, c.rate), c.expected) << c.cents << " x " << c.rate;
}

} // namespace
