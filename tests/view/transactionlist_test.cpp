// The transaction list's row model and the virtual list painted from it.

#include "harness.h"

#include "view/transactionlist.h"

#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <memory>

using namespace testsupport;

namespace
{

TransactionRow MakeRow(const wxString& ordinal, const wxString& date, const wxString& tier,
                       const wxString& amount)
{
    return TransactionRow({ordinal, date, tier, amount}, ordinal);
}

// A shown frame holding one list with four columns.
class ListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(800, 600));
        list = new TransactionList(frame, 10077, wxDefaultPosition, wxSize(780, 580));
        for (const char* caption : {"No", "Date", "Third party", "Amount"})
            list->AppendColumn(caption);
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }

    std::vector<wxString> Column(int column) const
    {
        std::vector<wxString> texts;
        for (long i = 0; i < list->GetItemCount(); ++i)
            texts.push_back(list->GetItemText(i, column));
        return texts;
    }

    wxFrame* frame = nullptr;
    TransactionList* list = nullptr;
};

} // namespace

TEST(TransactionRows, EditsKeepRowsInOrder)
{
    TransactionRows rows;
    rows.Append(MakeRow("1", "2025-01-02", "Edf", "10,00"));
    rows.Append(MakeRow("3", "2025-01-05", "Shop", "5,00"));
    rows.Insert(1, MakeRow("2", "2025-01-03", "Bakery", "1,20"));
    rows.Insert(3, TransactionRow({"", "", "Total", "16,20"}));
    ASSERT_EQ(rows.Count(), 4u);
    EXPECT_EQ(rows.Cell(1, 2), "Bakery");
    EXPECT_EQ(rows.Ordinal(2), "3");
    EXPECT_EQ(rows.FindOrdinal("3"), 2);
    EXPECT_EQ(rows.FindOrdinal("3", 3), -1);
    // a total row has no number and is never found by an empty one
    EXPECT_EQ(rows.FindOrdinal(""), -1);

    // cells beyond a row's texts read empty; writing there lengthens the row
    EXPECT_EQ(rows.Cell(3, 9), "");
    rows.SetCell(3, 5, "note");
    EXPECT_EQ(rows.Cell(3, 5), "note");
    EXPECT_EQ(rows.Cell(3, 4), "");

    rows.SetCells(0, {"1", "2025-01-02", "Edf", "12,00"});
    EXPECT_EQ(rows.Ordinal(0), "1");
    EXPECT_EQ(rows.Cell(0, 3), "12,00");

    rows.Remove(1);
    EXPECT_EQ(rows.Cell(1, 2), "Shop");
    // a range running past the end stops there
    rows.RemoveRange(1, 10);
    ASSERT_EQ(rows.Count(), 1u);
    EXPECT_EQ(rows.Cell(0, 2), "Edf");
    EXPECT_THROW(rows.Remove(1), std::out_of_range);
    EXPECT_THROW(rows.Insert(3, TransactionRow()), std::out_of_range);
}

TEST_F(ListTest, IsVirtualAndPaintsTheModel)
{
    EXPECT_TRUE(list->HasFlag(wxLC_VIRTUAL));
    EXPECT_TRUE(list->HasFlag(wxLC_REPORT));

    list->AppendRow(MakeRow("1", "2025-01-02", "Edf", "10,00"));
    list->AppendRow(MakeRow("3", "2025-01-05", "Shop", "5,00"));
    list->InsertRow(1, MakeRow("2", "2025-01-03", "Bakery", "1,20"));
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(Column(2), (std::vector<wxString>{"Edf", "Bakery", "Shop"}));

    list->SetCell(1, 3, "1,25");
    EXPECT_EQ(list->GetItemText(1, 3), "1,25");
    list->ReplaceRow(0, MakeRow("7", "2025-01-01", "Bank", "2,00"));
    EXPECT_EQ(list->GetItemText(0, 2), "Bank");
    EXPECT_EQ(list->RowOrdinal(0), "7");

    list->RemoveRow(0);
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(Column(0), (std::vector<wxString>{"2", "3"}));

    // the control's own item functions stay in step with the model
    EXPECT_TRUE(list->DeleteItem(0));
    EXPECT_EQ(list->RowCount(), 1);
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_TRUE(list->DeleteAllItems());
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetColumnCount(), 4);
}

TEST_F(ListTest, SelectionFollowsItsRowsAcrossInsertAndRemove)
{
    for (int i = 0; i < 6; ++i)
        list->AppendRow(MakeRow(wxString::Format("%d", i), "2025-01-02", "T", "1,00"));
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->SetItemState(4, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

    list->InsertRow(2, MakeRow("new", "2025-01-03", "T", "2,00"));
    std::vector<long> selected = list->SelectedRows();
    ASSERT_EQ(selected, (std::vector<long>{1, 5}));
    EXPECT_EQ(list->RowOrdinal(5), "4");

    list->RemoveRows(0, 3);
    selected = list->SelectedRows();
    ASSERT_EQ(selected, (std::vector<long>{2}));
    EXPECT_EQ(list->RowOrdinal(2), "4");
}

TEST_F(ListTest, RowColoursReachThePainter)
{
    list->AppendRow(MakeRow("1", "2025-01-02", "Edf", "10,00"));
    list->AppendRow(MakeRow("2", "2025-01-03", "Shop", "5,00"));
    const wxColour lightBlue(220, 255, 255);
    list->SetRowColours(1, lightBlue, *wxRED);
    // read back the way the control paints: through its own item attributes
    wxListCtrl* control = list;
    EXPECT_EQ(control->GetItemBackgroundColour(1), lightBlue);
    EXPECT_EQ(control->GetItemTextColour(1), *wxRED);
    EXPECT_NE(control->GetItemBackgroundColour(0), lightBlue);
}

TEST_F(ListTest, FitColumnTakesTheWidestText)
{
    list->AppendRow(MakeRow("1", "2025-01-02", "A", "1,00"));
    list->AppendRow(MakeRow("2", "2025-01-02", "A much longer third party name", "1,00"));
    const int wide = list->FitColumn(2);
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    EXPECT_GE(wide, dc.GetTextExtent("A much longer third party name").x);
    EXPECT_EQ(list->GetColumnWidth(2), wide);
}

// A year of a busy account must fill at once: a list that creates its items
// one by one takes seconds here.
TEST_F(ListTest, FiftyThousandRowsFillInMilliseconds)
{
    const long count = 50000;
    wxStopWatch prepareWatch;
    TransactionRows rows;
    rows.Reserve(count);
    const wxColour lightBlue(220, 255, 255);
    for (long i = 0; i < count; ++i)
    {
        TransactionRow row(MakeRow(wxString::Format("%ld", i + 1), "2025-03-14", "Bakery",
                                   wxString::Format("%ld,%02ld", i / 100, i % 100)));
        if (i % 2)
            row.background = lightBlue;
        rows.Append(std::move(row));
    }
    const long prepared = prepareWatch.Time();

    wxStopWatch fillWatch;
    list->SetRows(std::move(rows));
    list->Refresh();
    list->Update();
    const long filled = fillWatch.Time();
    std::printf("50000 rows: texts prepared in %ld ms, list filled and painted in %ld ms\n",
                prepared, filled);
    EXPECT_EQ(list->GetItemCount(), count);
    EXPECT_EQ(list->GetItemText(count - 1, 0), "50000");
    // about a millisecond here; the bound leaves room for a loaded machine and
    // still fails a list that creates its items (seconds)
    EXPECT_LT(filled, 1000);

    // appending one by one, as the entry dialogs do, stays cheap too
    wxStopWatch appendWatch;
    for (long i = 0; i < 5000; ++i)
        list->AppendRow(MakeRow("x", "2025-03-15", "Shop", "1,00"));
    EXPECT_EQ(list->GetItemCount(), count + 5000);
    EXPECT_LT(appendWatch.Time(), 3000);
}

TEST_F(ListTest, ScrollingToTheEndOfALongListPaintsItAFewTimesNotForEveryFrameOfAFade)
{
    TransactionRows rows;
    for (int i = 0; i < 5000; ++i)
        rows.Append(MakeRow(wxString::Format("%d", i), "2025-01-02", "Shop", "1,00"));
    list->SetRows(std::move(rows));
    RunEventLoopUntil([] { return false; }, 500);

    // Every paint of the list's windows (rows and column headers) from here.
    int paints = 0;
    for (wxWindow* part : list->GetChildren())
        part->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
    list->EnsureVisible(list->RowCount() - 1);
    // Scroll bars that fade out repaint at every frame for over a second.
    RunEventLoopUntil([] { return false; }, 2000);
    EXPECT_GT(paints, 0);
    EXPECT_LE(paints, 10);
}
