// The value chart's layout at a given size, and the window over real
// history rows.

#include "dbhelpers.h"
#include "harness.h"
#include "messages.h"

#include "securities/valeurbourse.h"
#include "securities/valuation.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

// The frame's height times 0.9, divided by the maximum, gives the scale, and the maximum line
// stays at 100. A narrow span is stretched, a wide one is left as it is.
TEST(ChartLayout, StretchBelowTheMaximumLine)
{
    // Values 900 and 1000 in a 1000-pixel frame: stretched so that the minimum line lies 100 + 90 below.
    const ChartScale close = ComputeChartScale(1000, 900, 1000);
    EXPECT_DOUBLE_EQ(close.scale, 0.9);
    // The span of 100 at scale 0.9 covers 90 pixels. Multiplied by 100 / 90 + 1 it covers 190,
    // which puts the minimum line at 100 + 190 = 290.
    EXPECT_DOUBLE_EQ(close.stretch, 100.0 / 90 + 1);
    EXPECT_EQ(close.yOfMax, 100);
    EXPECT_EQ(close.yOfMin, 290);

    // Here the scale is 0.45, so the span of 1000 already covers 450 pixels and needs no stretch.
    // The value 1500 lies 500 below the maximum, at 100 + 225 = 325.
    const ChartScale apart = ComputeChartScale(2000, 1000, 1000);
    EXPECT_DOUBLE_EQ(apart.stretch, 1);
    EXPECT_EQ(apart.yOfMax, 100);
    EXPECT_EQ(ChartY(apart, 2000, 1500), 325);
    EXPECT_EQ(apart.yOfMin, 550);

    EXPECT_EQ(ComputeChartScale(500, 500, 1000).stretch, 1) << "one value: no span to stretch";
    // A maximum of 0 leaves nothing to divide by, so the result is marked as not drawable.
    EXPECT_FALSE(ComputeChartScale(0, -10, 1000).drawable);
}

TEST(ChartLayout, BucketsOfEachPeriod)
{
    const wxDateTime today(15, wxDateTime::Mar, 2025, 10, 30);
    struct Case
    {
        ChartPeriod period;
        int count;
        const char *start, *firstLabel, *firstKey, *lastLabel;
        int xStep;
    };
    // The first and last points stand 40 pixels from the edges, so the steps share 1080 - 80
    // pixels, cut to whole ones: 166, 34, 90 and 19. A week's key is its Monday: 2024-03-23 is a
    // Saturday, so its bucket is keyed 2024-03-18.
    const Case cases[] = {
        {ChartPeriod::Days7, 7, "2025-03-09", "09/03", "2025-03-09", "15/03", (1080 - 80) / 6},
        {ChartPeriod::Days30, 30, "2025-02-14", "14/02", "2025-02-14", "15/03", (1080 - 80) / 29},
        {ChartPeriod::Months12, 12, "2024-04-15", "04/2024", "2024-04", "03/2025", (1080 - 80) / 11},
        {ChartPeriod::Weeks52, 52, "2024-03-23", "12", "2024-03-18", "11", (1080 - 80) / 51},
    };
    for (const Case& c : cases)
    {
        const ChartBuckets b = BuildChartBuckets(c.period, today, 1080);
        EXPECT_EQ(b.count, c.count);
        EXPECT_EQ(b.start, c.start);
        EXPECT_EQ(b.end, "2025-03-15");
        EXPECT_EQ(b.xStep, c.xStep);
        // Buckets are numbered from 1 to count, and the arrays have one more slot at either end.
        ASSERT_EQ(b.x.size(), static_cast<size_t>(c.count + 2));
        EXPECT_EQ(b.x[1], 40);
        EXPECT_EQ(b.x[2], 40 + c.xStep);
        EXPECT_EQ(b.labels[1], c.firstLabel) << c.start;
        EXPECT_EQ(b.keys[1], c.firstKey) << c.start;
        EXPECT_EQ(b.labels[static_cast<size_t>(c.count)], c.lastLabel) << c.start;
        EXPECT_EQ(BucketOfDate(b, "2025-03-15"), c.count) << "today is the last bucket drawn";
    }
    const ChartBuckets months = BuildChartBuckets(ChartPeriod::Months12, today, 1080);
    // April 2024 is bucket 1, so any day of May falls in bucket 2. May 2023 is not found, because
    // the key holds the year as well as the month.
    EXPECT_EQ(BucketOfDate(months, "2024-05-31"), 2);
    EXPECT_EQ(BucketOfDate(months, "2023-05-31"), -1);

    // A year of 53 weeks: week 53 has its own bucket and label, and the
    // weeks after it keep their own numbers.
    const ChartBuckets weeks = BuildChartBuckets(ChartPeriod::Weeks52, wxDateTime(20, wxDateTime::Jan, 2021), 1080);
    // The ISO week of 2020-12-31 runs from Monday 28 December to Sunday 3 January and is number
    // 53. The next one, from 4 to 10 January, is number 01.
    const int week53 = BucketOfDate(weeks, "2020-12-31");
    ASSERT_GT(week53, 0);
    EXPECT_EQ(weeks.labels[static_cast<size_t>(week53)], "53");
    EXPECT_EQ(weeks.labels[static_cast<size_t>(week53 + 1)], "01");
    EXPECT_EQ(BucketOfDate(weeks, "2021-01-04"), week53 + 1);
    EXPECT_EQ(BucketOfDate(weeks, "2021-01-10"), week53 + 1);
    EXPECT_EQ(ChartPeriodOf("Last 52 weeks"), ChartPeriod::Weeks52);
    // An unknown text gives None and not some default period.
    EXPECT_EQ(ChartPeriodOf("Something else"), ChartPeriod::None);
}

namespace
{

class ChartWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
        parent = new wxFrame(nullptr, wxID_ANY, "report");
    }
    void TearDown() override
    {
        parent->Destroy();
        global.Close();
    }
    // Stores the value under a text stamp such as "2025-03-15 10:00", made from the day and the
    // given time.
    void Record(const wxDateTime& day, const char* time, double value)
    {
        RecordPortfolioHistory(&global, day.Format("%Y-%m-%d ") + time, value);
    }
    testsupport::TempDir temp;
    wxSQLite3Database global;
    wxFrame* parent = nullptr;
};

} // namespace

TEST_F(ChartWindowTest, DrawsEveryRowOfThePeriodOnEveryPaint)
{
    const wxDateTime today = wxDateTime::Today();
    Record(today - wxDateSpan::Days(6), "10:00", 500); // on the start date: not read
    // Two rows on one day, to check that their bucket keeps a minimum and a maximum.
    Record(today - wxDateSpan::Days(2), "10:00", 900);
    Record(today - wxDateSpan::Days(2), "17:35", 950);
    Record(today, "10:00", 1000);
    ValeurBourse chart(parent, ID_VALEURBOURSE, "Valeur Bourse", wxDefaultPosition, wxSize(800, 600));
    chart.dtx.GlobalDatabase = &global;
    chart.dtx.Period = "Last 7 days";
    // A size of 1000 with values from 900 to 1000 repeats the first case of the layout test, hence
    // the minimum line at 290.
    chart.chartSize = wxSize(1000, 1000);
    // Queued before ShowModal blocks, so the checks run inside its event loop, once the window has
    // read its rows.
    chart.CallAfter([&] {
        EXPECT_EQ(chart.GetTitle(), "Valeur Bourse Last 7 days");
        EXPECT_EQ(chart.values.GetCount(), 3u);
        EXPECT_EQ(chart.maxValue, 1000);
        EXPECT_EQ(chart.minValue, 900);
        EXPECT_EQ(chart.scale.yOfMin, 290);
        // The second paint must count 3 points again, not 6, so the counter has to start afresh
        // and the values have to remain.
        for (int paint = 0; paint < 2; ++paint)
        {
            wxBitmap bitmap(1100, 1100);
            wxMemoryDC dc(bitmap);
            chart.Draw(dc);
            EXPECT_EQ(chart.pointsDrawn, 3) << "paint " << paint;
            dc.SelectObject(wxNullBitmap);
        }
        // The day with two rows keeps both extremes.
        const size_t day = static_cast<size_t>(BucketOfDate(chart.buckets, chart.valueDates[0]));
        EXPECT_EQ(chart.bucketMin[day], 900);
        EXPECT_EQ(chart.bucketMax[day], 950);
        const int before = chart.paints;
        chart.Refresh();
        chart.Update();
        // A paint request may be served later, so the loop runs until the counter moves or 2000 ms
        // have passed.
        testsupport::RunEventLoopUntil([&] { return chart.paints > before; }, 2000);
        EXPECT_TRUE(chart.readyToPaint) << "a later paint still draws";
        // Without this call ShowModal would never return.
        chart.EndModal(wxID_OK);
    });
    chart.ShowModal();
}

TEST_F(ChartWindowTest, TooFewRowsSayNoEvolutionAndEndTheWindowOnce)
{
    Record(wxDateTime::Today(), "10:00", 1000);
    // Made on the heap because Destroy deletes it.
    ValeurBourse* chart = new ValeurBourse(parent);
    chart->dtx.GlobalDatabase = &global;
    chart->dtx.Period = "Last 30 days";
    // Has to exist before ShowModal, as the message appears while that call runs.
    testsupport::MessageCatcher caught("No evolution to display");
    chart->ShowModal();
    EXPECT_EQ(caught.caught, 1);
    chart->Destroy(); // the opener alone destroys it
    // wxWidgets puts off deleting a destroyed top-level window, so the pending events are run
    // before the fixture closes the base.
    testsupport::RunPendingEvents();
}
