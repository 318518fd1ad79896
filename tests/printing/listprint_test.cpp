// The list printout drawn on an SVG file DC: header, opening and closing
// lines, pages that follow from their number, the font calibration.

#include "messages.h"
#include "printfixture.h"

#include "foundation/amounts.h"
#include "printing/listctrlprint.h"
#include "printing/printsetup.h"

#include <wx/print.h>

using namespace printtest;

namespace
{

class ListPrintTest : public ListFixture
{
protected:
    // The printout of the whole list (or the selection) as the print command builds it.
    std::unique_ptr<ListCtrlPrint> Printout(long long opening, const wxString& type = "Checking", int fontSize = 8,
                                            RowRequest::Kind kind = RowRequest::All, std::vector<long> selected = {})
    {
        snapshot = SnapshotOf(list);
        RowRequest request;
        request.kind = kind;
        request.selected = std::move(selected);
        request.stocks = type == "Stocks";
        request.openingCents = opening;
        request.yearLabel = "2025";
        const RowChoice choice =
            ChooseRows(*snapshot.rows, snapshot.rowCount, LocateColumns(snapshot.captions), request);
        return std::make_unique<ListCtrlPrint>(snapshot, "Home", choice, type, true, fontSize, Paper(), *wxNORMAL_FONT);
    }

    // count rows, each with its own third party "T0000", "T0001", ...
    void FillNumbered(long count)
    {
        std::vector<TransactionRow> rows;
        for (long i = 0; i < count; ++i)
            rows.push_back(Tx(i + 1, wxString::Format("2025-%02ld-%02ld", 1 + i / 28 % 12, 1 + i % 28), 100, 0,
                              wxString::Format("T%04ld", i)));
        Fill(std::move(rows));
    }

    // The first numbered third party drawn on a page.
    static std::string FirstTier(const DrawnPage& page)
    {
        const DrawnText* first = nullptr;
        for (const DrawnText& t : page.texts)
            if (t.text.size() == 5 && t.text[0] == 'T' && (first == nullptr || t.y < first->y))
                first = &t;
        return first != nullptr ? first->text : std::string();
    }

    ListSnapshot snapshot;
};

} // namespace

TEST_F(ListPrintTest, OpeningLineClosingLinesAndTotalsToDateOutOfTheSums)
{
    Fill({Tx(1, "2025-01-05", 1500, 0), Tx(2, "2025-01-09", 0, 4000), Summary("Totals to-date", 1500, 4000),
          Tx(3, "2025-02-01", 2500, 0), Summary("Totals", 4000, 4000), Summary("Net", 0, 0)});
    {
        auto printout = Printout(0);
        const DrawnPage page = DrawPage(*printout, 1, Folder());
        ASSERT_EQ(printout->pageCount, 1);
        const DrawnText* opening = page.First("Opening balance");
        ASSERT_NE(opening, nullptr);
        // 0 shows no amount on the opening line.
        for (const DrawnText& t : page.texts)
            if (t.y == opening->y)
            {
                EXPECT_TRUE(t.text == "Opening balance") << t.text;
            }
        EXPECT_TRUE(page.Has("Account Home 2025"));
        EXPECT_TRUE(page.Has("Page 1/1"));
        EXPECT_FALSE(page.Has("Net"));
        // The to-date line is printed, in italics, and adds nothing.
        const DrawnText* toDate = page.First("Totals to-date");
        ASSERT_NE(toDate, nullptr);
        EXPECT_NE(toDate->attributes.find("italic"), std::string::npos) << toDate->attributes;
        const DrawnText* totals = page.First("Totals");
        ASSERT_NE(totals, nullptr);
        // The row's credit, the to-date credit, and both totals (15 + 25 and
        // 40): the to-date line did not count twice.
        EXPECT_EQ(page.Find("40,00").size(), 4u);
        EXPECT_FALSE(page.Has("55,00"));
        EXPECT_FALSE(page.Has("80,00"));
        const DrawnText* results = page.First("Results");
        const DrawnText* closing = page.First("Closing balance");
        ASSERT_TRUE(results != nullptr && closing != nullptr);
        EXPECT_GT(results->y, totals->y);
        EXPECT_GT(closing->y, results->y);
        // Debits 40,00 (15 + 25), credits 40,00: results without an amount,
        // closing balance 0 + 40 - 40, empty.
        for (const DrawnText& t : page.texts)
            if (t.y == results->y || t.y == closing->y)
            {
                EXPECT_TRUE(t.text == "Results" || t.text == "Closing balance") << t.text;
            }
    }
    {
        auto printout = Printout(-1500);
        const DrawnPage page = DrawPage(*printout, 1, Folder());
        const DrawnText* opening = page.First("Opening balance");
        ASSERT_NE(opening, nullptr);
        const std::vector<const DrawnText*> amounts = page.Find("-15,00");
        ASSERT_FALSE(amounts.empty());
        EXPECT_EQ(amounts.front()->y, opening->y);
        // In the Debit column: its right edge is that of the debit cells.
        const DrawnText* debit = page.First("15,00");
        ASSERT_NE(debit, nullptr);
        EXPECT_LT(amounts.front()->x, debit->x);
        const DrawnText* closing = page.First("Closing balance");
        ASSERT_NE(closing, nullptr);
        EXPECT_EQ(page.Find("-15,00").size(), 2u); // opening and closing: -15 + 40 - 40
    }
}

TEST_F(ListPrintTest, PagesFollowFromTheirNumberAndClosingLinesGetRoom)
{
    FillNumbered(10);
    const int lines = [&] {
        auto probe = Printout(0);
        DrawPage(*probe, 1, Folder());
        return probe->linesPerPage;
    }();
    ASSERT_GT(lines, 5);

    // The opening line takes a slot: linesPerPage rows need two pages.
    FillNumbered(lines);
    EXPECT_EQ(Printout(0)->LayOut(), 2);
    // A full first page leaves no room for the closing lines: a page of their own.
    FillNumbered(lines - 1);
    {
        auto printout = Printout(0);
        ASSERT_EQ(printout->LayOut(), 2);
        const DrawnPage last = DrawPage(*printout, 2, Folder());
        EXPECT_EQ(FirstTier(last), "");
        EXPECT_TRUE(last.Has("Closing balance"));
        EXPECT_TRUE(last.Has("Page 2/2"));
    }
    // Fewer than three slots left on the last page.
    FillNumbered(2 * lines - 3);
    EXPECT_EQ(Printout(0)->LayOut(), 3);
    // A securities list has no balance lines and no opening slot.
    FillNumbered(lines);
    EXPECT_EQ(Printout(0, "Stocks")->LayOut(), 1);

    // Pages 2 and 3 alone, out of order: each starts with its own rows.
    FillNumbered(3 * lines - 10);
    auto printout = Printout(0);
    const DrawnPage third = DrawPage(*printout, 3, Folder());
    const DrawnPage second = DrawPage(*printout, 2, Folder());
    EXPECT_EQ(FirstTier(third), wxString::Format("T%04d", 2 * lines - 1).utf8_string());
    EXPECT_EQ(FirstTier(second), wxString::Format("T%04d", lines - 1).utf8_string());
    EXPECT_TRUE(third.Has("Closing balance"));
    EXPECT_FALSE(second.Has("Closing balance"));
    EXPECT_FALSE(second.Has("Opening balance"));
    // The closing balance counts every printed row, whatever was drawn.
    EXPECT_TRUE(third.Has(MontantToEurosToString(-100L * (3 * lines - 10), true).utf8_string()));
}

TEST_F(ListPrintTest, PreviewDrawsAnyPageAgain)
{
    FillNumbered(200);
    wxPrintData printData;
    wxPageSetupDialogData pageSetup;
    DefaultPaper(printData, pageSetup);
    auto* preview = new wxPrintPreview(Printout(0).release(), nullptr, &printData);
    ASSERT_TRUE(preview->IsOk());
    auto* previewFrame = new wxPreviewFrame(preview, frame, "Preview");
    previewFrame->Initialize();
    previewFrame->Show();
    testsupport::RunPendingEvents();
    // The preview draws a page whenever it shows it, in any order.
    EXPECT_TRUE(preview->SetCurrentPage(3));
    testsupport::RunPendingEvents();
    EXPECT_TRUE(preview->SetCurrentPage(1));
    testsupport::RunPendingEvents();
    auto* laid = dynamic_cast<ListCtrlPrint*>(preview->GetPrintout());
    EXPECT_GE(laid->pageCount, 3);
    EXPECT_EQ(preview->GetMaxPage(), laid->pageCount);
    const DrawnPage first = DrawPage(*preview->GetPrintout(), 1, Folder());
    EXPECT_TRUE(first.Has("Opening balance"));
    EXPECT_EQ(FirstTier(first), "T0000");
    previewFrame->Destroy();
    testsupport::RunPendingEvents();
}

TEST_F(ListPrintTest, FontShrinksFromTwelveAndTextsNoSizeFitsAreCut)
{
    Fill({Tx(1, "2025-01-05", 1500, 0), Tx(2, "2025-01-09", 0, 4000)});
    auto normal = Printout(0, "Checking", 8);
    DrawPage(*normal, 1, Folder());
    EXPECT_LE(normal->fontSize, 12);
    EXPECT_GT(normal->fontSize, 8);
    EXPECT_EQ(normal->headerFontSize, normal->fontSize + 4);

    // One long note makes the whole printout smaller; a note no size fits
    // ends at the smallest size, cut to its column.
    const wxString longNote(wxString::Format("%s", std::string(60, 'W')));
    std::vector<TransactionRow> rows = {Tx(1, "2025-01-05", 1500, 0), Tx(2, "2025-01-09", 0, 4000)};
    rows[1].cells[10] = longNote.Left(28);
    Fill(rows);
    auto smaller = Printout(0, "Checking", 8);
    DrawPage(*smaller, 1, Folder());
    EXPECT_LT(smaller->fontSize, normal->fontSize);

    rows[1].cells[10] = wxString('W', 400);
    Fill(rows);
    auto smallest = Printout(0, "Checking", 8);
    const DrawnPage page = DrawPage(*smallest, 1, Folder());
    EXPECT_EQ(smallest->fontSize, SmallestPrintFontSize);
    bool cut = false;
    for (const DrawnText& t : page.texts)
        if (t.text.size() > 3 && t.text.compare(t.text.size() - 3, 3, "...") == 0 && t.text[0] == 'W')
            cut = true;
    EXPECT_TRUE(cut);
}

TEST_F(ListPrintTest, MarginsLeavingNoLineRefuseWithAMessage)
{
    FillNumbered(3);
    snapshot = SnapshotOf(list);
    RowRequest request;
    const RowChoice choice = ChooseRows(*snapshot.rows, snapshot.rowCount, LocateColumns(snapshot.captions), request);
    ListCtrlPrint printout(snapshot, "Home", choice, "Checking", true, 8, Paper(95), *wxNORMAL_FONT);
    testsupport::SeenMessage seen;
    wxTEST_DIALOG(EXPECT_EQ(printout.LayOut(), 0), testsupport::AnswerMessage(wxOK, &seen));
    EXPECT_TRUE(printout.Refused());
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_TRUE(seen.text.StartsWith("The page is too small"));
}
