// The transaction-details window outside the pending list: the header line
// each opener's pattern gives, the rows of a drill-down (names bound, both
// tables, composite elements shown), header sorting, and the card use.

#include "answer.h"
#include "../pending/fixture.h"
#include "../pending/seegroup.h"

#include "foundation/amounts.h"
#include "messages.h"
#include "reports/detail_queries.h"
#include "composite/compositeamount.h"
#include "reports/detaildesoperations.h"
#include "reports/global_values.h"
#include "securities/securities_recording.h"
#include "securities/share_list.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/utils.h>

using pending::RecordAccount;
using pending::RecordRow;
using pending::Row;

namespace
{

// Works on the plain data structure, with no window or database. In the patterns, * takes the
// subject, $ the period, % the year, Start and End the dates, and ? the account wording; the
// pending list's pattern is left as it is.
TEST(DetailHeader, EachOpenersPattern)
{
    // The cases keep pointers to these lists, so they have to live as long as the cases do.
    wxArrayString all(1, "__AllAccounts__"), one(1, "Bank");
    struct Case
    {
        const char* name;
        DetailDesOperationsDTX dtx;
        const char* expected;
    };
    auto make = [](const char* kind, const char* title) {
        DetailDesOperationsDTX dtx;
        dtx.ListKind = kind;
        dtx.Title = title;
        return dtx;
    };
    // The settings below reach the cases by index, so a new case belongs at the end, or the
    // numbers have to follow.
    Case cases[] = {
        {"pending", make("Pending transactions", "Right-click * ?"), "Right-click * ?"},
        {"card", make("Card limit check", "Card usage Between Start and End"),
         "Card usage Between 2025-02-12 and 2025-03-14"},
        {"third party, all accounts", make("Detail of report element", "Transaction details for '*' during $ ?"),
         "Transaction details for 'Bakery' during March for all accounts"},
        {"category, one account", make("Detail of report element", "Transaction details for '*' during $ ?"),
         "Transaction details for 'Car' during March for account 'Bank'"},
        {"category wins the list, the third party the header",
         make("Detail of report element", "Transaction details for '*' during $ ?"),
         "Transaction details for 'Bakery' during March for all accounts"},
        {"share", make("Detail of report element", "Transaction details for '*' (CD) during % ?"),
         "Transaction details for 'ACME' "},
        {"share, no (CD)", make("Detail of report element", "Details of '*'"), "Details of 'ACME'"},
        {"account", make("", "Details of account * %?"), "Details of account Bank 2025"},
    };
    cases[1].dtx.StartDate = "2025-02-12";
    cases[1].dtx.EndDate = "2025-03-14";
    // Case 2 has a third party alone; case 4 has a category clause as well, and its header still
    // names Bakery.
    for (int c : {2, 4})
    {
        cases[c].dtx.ThirdParty = "Bakery";
        cases[c].dtx.AccountList = &all;
    }
    cases[4].dtx.CategoryClause = "Categorie = 'Car'";
    cases[3].dtx.CategoryClause = "Categorie = 'Car'";
    // The header shows this label, not the SQL clause. With a single account in the list, the
    // ending names that account instead of saying "for all accounts".
    cases[3].dtx.CategoryLabel = "Car";
    cases[3].dtx.AccountList = &one;
    cases[3].dtx.TitleSubject = "Bank";
    // Set on all cases: a pattern without $ simply does not show it.
    for (Case& c : cases)
        c.dtx.PeriodLabel = "March";
    // For a share the header ends before "(CD)", so the period and account marks behind it vanish
    // and the space in front stays. A pattern without "(CD)" is kept whole.
    for (int c : {5, 6})
    {
        cases[c].dtx.Titre = "ACME";
        cases[c].dtx.ShareDetail = "TRUE";
    }
    cases[7].dtx.TitleSubject = "Bank";
    // The pattern "* %?" becomes "Bank 2025": the ? leaves nothing behind when no account list is
    // given.
    cases[7].dtx.YearText = "2025";
    for (const Case& c : cases)
        EXPECT_EQ(DetailHeaderLine(c.dtx), c.expected) << c.name;
}

// Ledger for the window tests: one third party over two accounts, in a plain row, in an element of
// a composite and in a pending row. Account and third party both contain a quote, so a query that
// pasted names into its text would break. The composite's bank line of 1600 equals its elements,
// 1200 + 400.
class DetailWindow : public pending::PendingTest
{
protected:
    void SetUp() override
    {
        PendingTest::SetUp();
        RecordAccount(db, "A'x");
        RecordAccount(db, "B");
        const std::vector<Row> rows = {
            {"A'x", "2025-03-01", "Card", "O'Neil", "D", 1000, "Car:Fuel"},
            {"B", "2025-03-02", "Card", "O'Neil", "D", 2000, "Car:Fuel"},
            {"A'x", "2025-03-03", "Card", "Shop", "D", 500, "Food"},
            {"A'x", "2025-03-05", "Card", "Grouped debits", "D", 1600, "Grouped debits", "G1", "Global"},
            {"A'x", "2025-03-05", "Card", "O'Neil", "D", 1200, "Car:Fuel", "G1", "Detail"},
            {"A'x", "2025-03-05", "Card", "Shop", "D", 400, "Food", "G1", "Detail"},
        };
        for (const Row& row : rows)
            RecordRow(db, global, "Mouvements", row);
        // The pending row sits in a table of its own and is listed only when a test asks for it.
        RecordRow(db, global, "MouvementsEnAttente", {"A'x", "2025-03-04", "Check", "O'Neil", "D", 700, "Car:Fuel"});
    }
    // The request a report makes for one third party. Tests add the pending rows or a category
    // clause afterwards. The account list is kept as a pointer, so it must outlive the window.
    DetailDesOperationsDTX DrillDown(wxArrayString* accounts)
    {
        DetailDesOperationsDTX dtx;
        dtx.Database = &db;
        dtx.ListKind = "Detail of report element";
        dtx.Title = "Transaction details for '*' during $ ?";
        dtx.ThirdParty = "O'Neil";
        dtx.AccountList = accounts;
        dtx.TitleSubject = accounts->Item(0);
        dtx.PeriodLabel = "March";
        dtx.SeparatorComma = true;
        return dtx;
    }
    // The transactions listed, as "date amount" (debit or credit).
    static std::vector<std::string> Listed(DetailDesOperations& window)
    {
        std::vector<std::string> lines;
        TransactionList* list = window.listCtrlMouvments;
        for (long row = 0; row < list->RowCount(); ++row)
            if (!list->RowOrdinal(row).empty())
                lines.push_back((list->Cell(row, colDate) + " " + list->Cell(row, colDebit) +
                                 list->Cell(row, colCredit))
                                    .ToStdString());
        return lines;
    }
    // Hands the event straight to the list's handler, so the sort has been done when the call
    // returns and no mouse or visible window is needed.
    static void ClickHeader(DetailDesOperations& window, int column)
    {
        wxListEvent click(wxEVT_LIST_COL_CLICK, ID_LISTCTRL_MOUVMENTS);
        click.SetEventObject(window.listCtrlMouvments);
        click.m_col = column;
        window.listCtrlMouvments->GetEventHandler()->ProcessEvent(click);
    }
    wxArrayString all = wxArrayString(1, "__AllAccounts__");
    wxArrayString ax = wxArrayString(1, "A'x");
};

// The elements are listed here and their bank line is not: it has "Grouped debits" as third party
// and category, so 12,00 appears and 16,00 does not, and no amount is listed twice.
TEST_F(DetailWindow, DrillDownRowsBoundOverOneOrBothTables)
{
    struct Case
    {
        const char* name;
        wxArrayString* accounts;
        bool pending;
        const char* categoryClause;
        std::vector<std::string> listed;
    };
    // The pending 7,00 falls between the booked rows by date, not after them. In the last case
    // O'Neil is still set as third party, yet the rows are Shop's, because the category clause
    // decides.
    const Case cases[] = {
        {"every account, elements listed", &all, false, "",
         {"2025-03-01 10,00", "2025-03-02 20,00", "2025-03-05 12,00"}},
        {"one account with its pending rows", &ax, true, "",
         {"2025-03-01 10,00", "2025-03-04 7,00", "2025-03-05 12,00"}},
        {"the category wins over the third party", &ax, false, "Categorie = 'Food'",
         {"2025-03-03 5,00", "2025-03-05 4,00"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DetailDesOperations window(nullptr);
        window.dtx = DrillDown(c.accounts);
        window.dtx.IncludePending = c.pending;
        window.dtx.CategoryClause = c.categoryClause;
        // An empty result would raise a message, so this also catches a query that finds nothing.
        testsupport::FailOnAnyDialog noMessage;
        window.TransferDataToWindow();
        window.FillList();
        EXPECT_EQ(Listed(window), c.listed);
        // The list is virtual, with cells asked for on demand, so the tests read them through the
        // list's own Cell and RowCount.
        EXPECT_TRUE(window.listCtrlMouvments->HasFlag(wxLC_VIRTUAL));
        EXPECT_EQ(window.listCtrlMouvments->GetColumnCount(), 11);
        window.Show();
        testsupport::ExpectNothingCutOff(&window);
        // Off unless the variable is set. The condition that is never true keeps the event loop
        // running for its full time, so the window is painted before the screen is captured.
        if (getenv("REPORT_SHOTS") != nullptr)
        {
            testsupport::RunEventLoopUntil([] { return false; }, 300);
            wxExecute("import -window root /tmp/details.png", wxEXEC_SYNC);
        }
        window.Hide();
    }
}

// Sorting is checked over both tables together: the pending row moves among the booked ones.
TEST_F(DetailWindow, HeaderClicksSortAndReverse)
{
    DetailDesOperations window(nullptr);
    window.dtx = DrillDown(&ax);
    window.dtx.IncludePending = true;
    window.TransferDataToWindow();
    window.FillList();
    ClickHeader(window, colDebit);
    // Sorted as amounts: as text, "10,00" would come before "7,00".
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"2025-03-04 7,00", "2025-03-01 10,00", "2025-03-05 12,00"}));
    ClickHeader(window, colDebit);
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"2025-03-05 12,00", "2025-03-01 10,00", "2025-03-04 7,00"}));
    ClickHeader(window, colOrdinal); // hidden: the order stays
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"2025-03-05 12,00", "2025-03-01 10,00", "2025-03-04 7,00"}));
    // A newly clicked column starts in ascending order, even though the debit column was last left
    // descending.
    ClickHeader(window, colDate);
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"2025-03-01 10,00", "2025-03-04 7,00", "2025-03-05 12,00"}));

    // A list of one row is not re-sorted.
    wxArrayString b(1, "B");
    DetailDesOperations single(nullptr);
    single.dtx = DrillDown(&b);
    single.TransferDataToWindow();
    single.FillList();
    ClickHeader(single, colDebit);
    // The query for a sorted list stays empty, which shows that the click was ignored and not
    // merely without visible effect.
    EXPECT_TRUE(single.sortedQuery.empty());
    EXPECT_EQ(Listed(single), std::vector<std::string>{"2025-03-02 20,00"});
}

// FillList itself raises the message and ends the dialog, so the expectation wraps that call and
// the return code can be read right after it.
TEST_F(DetailWindow, NoRowSaysSoAndCloses)
{
    wxArrayString nobody(1, "Nobody");
    DetailDesOperations window(nullptr);
    window.dtx = DrillDown(&nobody);
    window.TransferDataToWindow();
    wxTEST_DIALOG(window.FillList(), testsupport::ExpectMessage("No data for this query"));
    // A drill-down without rows ends with 5101; an account's details without rows end with 5100,
    // as tested further down.
    EXPECT_EQ(window.GetReturnCode(), 5101);
}

// For the card check the caller runs the query and passes the result. The window only reads it, so
// the result set must outlive the window, and an empty one is a normal answer, not a reason for a
// message.
TEST_F(DetailWindow, CardUseWithNothingToListIsQuietAndARightClickDoesNothing)
{
    wxSQLite3ResultSet none = db.ExecuteQuery("SELECT * FROM Mouvements WHERE Compte = 'Nobody'");
    DetailDesOperations window(nullptr);
    window.dtx.Database = &db;
    window.dtx.ListKind = "Card limit check";
    window.dtx.Title = "Card usage Between Start and End";
    window.dtx.StartDate = "2025-02-12";
    window.dtx.EndDate = "2025-03-14";
    window.dtx.CardResultSet = &none;
    testsupport::FailOnAnyDialog noMessage;
    window.TransferDataToWindow();
    window.FillList();
    // The window's title is the kind of list, while the header line comes from the pattern with
    // both dates put in.
    EXPECT_EQ(window.GetTitle(), "Card limit check");
    EXPECT_EQ(window.headerLine->GetLabel(), "Card usage Between 2025-02-12 and 2025-03-14");
    EXPECT_EQ(window.listCtrlMouvments->RowCount(), 0);

    // Outside the pending list a right click changes nothing.
    DetailDesOperations drill(nullptr);
    drill.dtx = DrillDown(&all);
    drill.TransferDataToWindow();
    drill.FillList();
    wxListEvent click(wxEVT_LIST_ITEM_RIGHT_CLICK, ID_LISTCTRL_MOUVMENTS);
    click.SetEventObject(drill.listCtrlMouvments);
    click.m_itemIndex = 0;
    drill.listCtrlMouvments->GetEventHandler()->ProcessEvent(click);
    // The five plain or element rows and the bank line are all still there. The pending row is in
    // the other table and is not counted.
    EXPECT_EQ(testsupport::Count(YearFile(), "SELECT COUNT(*) FROM Mouvements"), 6);
}

// One share over every year file: read, never created, and totalled
// beyond what 32 bits hold.
TEST_F(DetailWindow, ShareOverEveryYearWithItsTotals)
{
    InsertShare(&global, ShareFields{"ACME", "", "", "EUR", "NYSE"});
    wxSQLite3Database next;
    // Opened on its own connection, since db covers only the first year.
    testsupport::OpenNewYearBase(next, NextYearFile());
    SecuritiesEntry buy;
    buy.account = "Broker's";
    buy.linkedAccount = "A'x";
    buy.operation = kOperationBuy;
    buy.share = "ACME";
    buy.quantity = 10;
    // Already above the 2147483647 of a signed 32-bit number, and the two costs together,
    // 6000000000 cents, exceed an unsigned one as well.
    buy.cost = 3000000000; // 30 million
    buy.fees = 1000;
    buy.category = "Buy";
    buy.date = "2025-06-01";
    RecordSecuritiesEntry(&db, &global, buy);
    // Only the date differs from the first entry, so each total must be exactly twice a single
    // purchase.
    buy.date = "2026-02-01";
    RecordSecuritiesEntry(&next, &global, buy);
    // The window is given file names, not connections, so the test's own connection is closed
    // before the window reads the file.
    next.Close();

    wxArrayString files;
    // The list also holds the global file, which adds no line, and a year that does not exist,
    // which must be passed over: a plain SQLite open would create it.
    for (const wxString& file : {GlobalFile(), YearFile(), NextYearFile(), temp.File("Tallora2030.db")})
        files.Add(file);
    DetailDesOperations window(nullptr);
    window.dtx.Database = &db;
    window.dtx.Titre = "ACME";
    window.dtx.ShareDetail = "TRUE";
    window.dtx.Title = "Transaction details for '*' (CD) during % ?";
    window.dtx.ListKind = "Detail of report element";
    window.dtx.AccountList = &all;
    window.dtx.YearFiles = &files;
    testsupport::FailOnAnyDialog noMessage;
    window.TransferDataToWindow();
    window.FillList();
    TransactionList* list = window.listCtrlMouvments;
    // A share's list has a layout of its own, 13 columns instead of 11, so its cells are read by
    // number and not by the column names used elsewhere.
    ASSERT_EQ(list->GetColumnCount(), 13);
    // Two purchases, then the line of totals.
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->Cell(0, 1), "2025-06-01");
    EXPECT_EQ(list->Cell(1, 1), "2026-02-01");
    EXPECT_EQ(list->Cell(1, 2), "Broker's");
    EXPECT_EQ(list->Cell(2, 1), "Totals");
    // 10 + 10 = 20 shares, 2 x 30000000,00 of cost and 2 x 10,00 of fees.
    EXPECT_EQ(list->Cell(2, 4), "20");
    EXPECT_EQ(list->Cell(2, 7), "60000000,00");
    EXPECT_EQ(list->Cell(2, 8), "20,00");
    EXPECT_FALSE(wxFileExists(temp.File("Tallora2030.db"))) << "a missing year is not created";
}

// The window as an account's details: the query comes ready made from the global report, and the
// window adds the opening line, the running balance and the closing line.
TEST_F(DetailWindow, AccountFromItsOpeningBalanceToItsValue)
{
    struct Case
    {
        const char* account;
        long opening;
        std::vector<std::string> balances; // the balance column, top to bottom
    };
    // 100,00 - 10,00 = 90,00, - 5,00 = 85,00, - 16,00 = 69,00. The composite counts once, through
    // its bank line, and the pending 7,00 is not included. A line without a balance comes before
    // the closing one.
    const Case cases[] = {
        {"A'x", 10000, {"100,00", "90,00", "85,00", "69,00", "", "69,00"}},
        {"Nobody", 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.account);
        // The last day of the year takes in all of the account's rows, whatever today's date is.
        const report::Bound rows = globalreport::ValueRows(c.account, "2025-12-31T00:00:00");
        DetailDesOperations window(nullptr);
        window.dtx.Database = &db;
        window.dtx.Title = wxString("Details of account ") + c.account;
        window.dtx.TitleSubject = c.account;
        window.dtx.AccountQuery = rows.sql;
        // The values belong to the placeholders of this query, so the two must always be passed
        // together.
        window.dtx.QueryValues = rows.values;
        // The query returns movements only; the running balance needs its starting point from
        // here.
        window.dtx.OpeningBalance = c.opening;
        window.dtx.SeparatorComma = true;
        window.TransferDataToWindow();
        if (c.balances.empty())
        {
            wxTEST_DIALOG(window.FillList(),
                          testsupport::ExpectMessage("No transactions recorded for the period\n\n "));
            // The message has closed the window, so there are no lines to read and the rest of the
            // loop is skipped.
            EXPECT_EQ(window.GetReturnCode(), 5100);
            continue;
        }
        window.FillList();
        std::vector<std::string> balances;
        for (long row = 0; row < window.listCtrlMouvments->RowCount(); ++row)
            balances.push_back(window.listCtrlMouvments->Cell(row, colNote + 1).ToStdString());
        EXPECT_EQ(balances, c.balances);
        EXPECT_EQ(window.listCtrlMouvments->Cell(0, colDate), "Start of year:");

        // A double click on the composite amount's bank line shows its
        // elements; on any other line it does nothing.
        auto activate = [&](long row) {
            wxListEvent click(wxEVT_LIST_ITEM_ACTIVATED, ID_LISTCTRL_MOUVMENTS);
            click.SetEventObject(window.listCtrlMouvments);
            click.m_itemIndex = row;
            window.listCtrlMouvments->GetEventHandler()->ProcessEvent(click);
        };
        CompositeAmountDTX seen;
        wxTEST_DIALOG(activate(3), SeeGroup(&seen));
        // From this window the composite can be looked at but not edited; the note G1 and the
        // table are what identify its elements.
        EXPECT_EQ(seen.Mode, "DisplayOnly");
        EXPECT_EQ(seen.Note, "G1");
        EXPECT_EQ(seen.TableName, "Mouvements");
        {
            testsupport::FailOnAnyDialog noDialog;
            // The opening line, an ordinary card row and the line without a balance: none of them
            // has elements to show.
            for (long row : {0L, 1L, 4L})
                activate(row);
        }
        window.Show();
        testsupport::ExpectNothingCutOff(&window);
        if (getenv("REPORT_SHOTS") != nullptr)
        {
            testsupport::RunEventLoopUntil([] { return false; }, 300);
            wxExecute("import -window root /tmp/account-details.png", wxEXEC_SYNC);
        }
        window.Hide();
    }
}

// What a report's drill-down window lists adds up to the figure clicked,
// composite elements included.
TEST_F(DetailWindow, ReportDrillDownListsWhatItsFigureAddsUp)
{
    report::Request request;
    request.startYear = request.endYear = 2025;
    const report::Data data = report::Generate(&db, request);
    // Guards against a report with too few rows, where the loops would check next to nothing and
    // still pass.
    ASSERT_GE(data.rows.size(), 2u);
    wxArrayString all(1, "__AllAccounts__");
    for (size_t r = 0; r < data.rows.size(); ++r)
        for (int month : {0, 3})
        {
            SCOPED_TRACE(data.rows[r] + wxString::Format(" month %d", month));
            const report::Bound bound = report::DrillDown(request, data.rows[r], month);
            DetailDesOperations window(nullptr);
            window.dtx.Database = &db;
            window.dtx.ListKind = "Detail of report element";
            window.dtx.Title = "Transaction details for '*' during $ ?";
            window.dtx.CategoryLabel = data.rows[r];
            window.dtx.AccountList = &all;
            // The query and its values come from the same request as the report, so both apply the
            // same choice of rows.
            window.dtx.ListQuery = bound.sql;
            window.dtx.QueryValues = bound.values;
            window.dtx.SeparatorComma = true;
            testsupport::FailOnAnyDialog noMessage;
            window.TransferDataToWindow();
            window.FillList();
            long long listed = 0;
            TransactionList* list = window.listCtrlMouvments;
            for (long row = 0; row < list->RowCount(); ++row)
                if (!list->RowOrdinal(row).empty())
                    listed += EurosToLong(list->Cell(row, colCredit)) - EurosToLong(list->Cell(row, colDebit));
            EXPECT_EQ(listed, data.amounts[r][static_cast<size_t>(month)]);
        }
}

} // namespace
