/*
 * Plots the stored portfolio values of a chosen period as red circles over dated columns, directly
 * on the dialog. TransferDataToWindow fixes the chart size and calls LoadRows, which builds the
 * buckets, reads the rows and derives the scale. Only then is readyToPaint set, and each paint
 * redraws the chart from those members. BuildChartBuckets and BucketOfDate must form their keys
 * alike, or rows would find no column.
 */
#include "securities/valeurbourse.h"

#include "foundation/dberror.h"
#include "foundation/keyboard.h"
#include "foundation/uihelpers.h"
#include "securities/valuation.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(ValeurBourse, wxDialog);

wxBEGIN_EVENT_TABLE(ValeurBourse, wxDialog)
    EVT_PAINT(ValeurBourse::OnPaintValeursBourse)
wxEND_EVENT_TABLE()

namespace
{

// Starting minimum of a bucket without points; Draw writes a minimum only once a smaller value has
// replaced it.
const int unset = 1000000;

wxString Iso(const wxDateTime& date)
{
    return date.Format("%Y-%m-%d");
}

wxDateTime MondayOf(const wxDateTime& date)
{
    wxDateTime monday = date;
    // wxDateTime counts Sunday as 0, so the shift makes Monday 0 and Sunday 6: a Sunday goes back
    // six days, to the Monday that began its week.
    const int weekday = (date.GetWeekDay() + 6) % 7; // Monday 0
    monday.Subtract(wxDateSpan::Days(weekday));
    return monday;
}

} // namespace

ChartPeriod ChartPeriodOf(const wxString& text)
{
    // The comparison uses the translations in force now, so the text must have been produced under
    // the same language.
    if (text == _("Last 7 days"))
        return ChartPeriod::Days7;
    if (text == _("Last 30 days"))
        return ChartPeriod::Days30;
    if (text == _("Last 12 months"))
        return ChartPeriod::Months12;
    if (text == _("Last 52 weeks"))
        return ChartPeriod::Weeks52;
    return ChartPeriod::None;
}

ChartBuckets BuildChartBuckets(ChartPeriod period, const wxDateTime& today, int width)
{
    ChartBuckets buckets;
    buckets.period = period;
    // The placeholder keeps the three vectors in step and lets bucket numbers start at 1. For
    // ChartPeriod::None it is the sole entry, with count 0.
    buckets.x.push_back(0);
    buckets.labels.emplace_back();
    buckets.keys.emplace_back();
    const wxDateTime day = today.GetDateOnly();
    wxDateTime start = day;
    switch (period)
    {
    case ChartPeriod::Days7:
        buckets.count = 7;
        // Today is itself a bucket, so the start lies one unit less than the count back: 6 days
        // for 7 buckets. The other periods do the same.
        start = day - wxDateSpan::Days(6);
        break;
    case ChartPeriod::Days30:
        buckets.count = 30;
        start = day - wxDateSpan::Days(29);
        break;
    case ChartPeriod::Months12:
        buckets.count = 12;
        start = day - wxDateSpan::Months(11);
        break;
    case ChartPeriod::Weeks52:
        buckets.count = 52;
        start = day - wxDateSpan::Weeks(51);
        break;
    case ChartPeriod::None:
        return buckets;
    }
    buckets.start = Iso(start);
    buckets.end = Iso(day);
    // Leaves 40 pixels at each side, and integer division drops the rest. With width 1000 and 7
    // buckets the step is 920 / 6 = 153, so the columns run from x = 40 to x = 958.
    buckets.xStep = (width - 80) / (buckets.count - 1);
    // The extra bucket N + 1 lies after today, so no row dated up to end falls into it.
    for (int i = 1; i <= buckets.count + 1; ++i)
    {
        buckets.x.push_back((i - 1) * buckets.xStep + 40);
        // Each date is reckoned from start, not from the previous bucket. wxDateSpan moves a day
        // that a short month lacks to that month's end, and this way the shift does not carry into
        // later months.
        wxDateTime at = start;
        switch (period)
        {
        case ChartPeriod::Days7:
        case ChartPeriod::Days30:
            at = start + wxDateSpan::Days(i - 1);
            buckets.labels.push_back(at.Format("%d/%m"));
            buckets.keys.push_back(Iso(at));
            break;
        case ChartPeriod::Months12:
            at = start + wxDateSpan::Months(i - 1);
            buckets.labels.push_back(at.Format("%m/%Y"));
            buckets.keys.push_back(Iso(at).substr(0, 7));
            break;
        default:
            at = start + wxDateSpan::Weeks(i - 1);
            buckets.labels.push_back(wxString::Format("%02d", static_cast<int>(at.GetWeekOfYear())));
            // All seven days of a week share this key, whatever weekday start falls on.
            buckets.keys.push_back(Iso(MondayOf(at)));
            break;
        }
    }
    return buckets;
}

int BucketOfDate(const ChartBuckets& buckets, const wxString& date)
{
    // The date is brought to the form of the period's keys: unchanged for days, year and month for
    // months, the week's Monday for weeks. Only weeks need the date parsed; in the other periods a
    // malformed date simply matches no key.
    wxString key = date;
    if (buckets.period == ChartPeriod::Months12)
        key = date.substr(0, 7);
    else if (buckets.period == ChartPeriod::Weeks52)
    {
        wxDateTime parsed;
        if (!parsed.ParseISODate(date))
            return -1;
        key = Iso(MondayOf(parsed));
    }
    for (size_t i = 1; i < buckets.keys.size(); ++i)
        if (buckets.keys[i] == key)
            return static_cast<int>(i);
    return -1;
}

ChartScale ComputeChartScale(int maxValue, int minValue, int height)
{
    ChartScale result;
    // Returns before the division below, which a maximum of 0 would break; drawable stays false.
    if (maxValue <= 0)
        return result;
    result.drawable = true;
    result.scale = static_cast<double>(height - 100) / maxValue;
    const double span = WithoutBinaryError((maxValue - minValue) * result.scale);
    // Values less than 100 pixels apart are spread to their distance plus 100. With height 600,
    // maximum 1000 and minimum 900, the scale is 0.5 and the span 50, so the stretch is 3 and the
    // minimum lies 150 pixels under the maximum. Equal values keep stretch 1, which avoids
    // dividing by zero.
    result.stretch = span > 0 && span < 100 ? 100 / span + 1 : 1;
    result.yOfMax = height - static_cast<int>(std::trunc(WithoutBinaryError(maxValue * result.scale)));
    // Must come last, because ChartY reads the scale, stretch and yOfMax set above.
    result.yOfMin = ChartY(result, maxValue, minValue);
    return result;
}

int ChartY(const ChartScale& scale, int maxValue, int value)
{
    // Pixels grow downwards: maxValue lands on yOfMax and smaller values below it.
    return static_cast<int>(std::trunc(WithoutBinaryError((maxValue - value) * (scale.scale * scale.stretch)))) +
           scale.yOfMax;
}

// Creates no window; wxWidgets needs this constructor to make the class by name.
ValeurBourse::ValeurBourse() = default;

ValeurBourse::ValeurBourse(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    PrepareKeyboard(this);
    LayOutNeverBelowMinimum(this);
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    SetSize(size);
    Centre(wxBOTH);
}

ValeurBourse::~ValeurBourse() = default;

void ValeurBourse::CreateControls()
{
    // The sizer stays empty, because the chart is painted on the dialog itself.
    SetSizer(new wxBoxSizer(wxVERTICAL));
    SetBackgroundColour(*wxWHITE);
}

bool ValeurBourse::TransferDataToWindow()
{
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, false);
    const wxRect display = wxDisplay(this).GetGeometry();
    SetSize(wxSize(display.GetWidth(), display.GetHeight() - 40));
    Centre(wxBOTH);
    SetTitle(GetTitle() + " " + dtx.Period);
    // A default wxSize is 0 by 0 and counts as fully specified, hence the additional test of the
    // width.
    if (chartSize.IsFullySpecified() && chartSize.GetWidth() > 0)
    {
        chartWidth = chartSize.GetWidth();
        chartHeight = chartSize.GetHeight();
    }
    else
    {
        chartWidth = display.GetWidth();
        chartHeight = display.GetHeight() - 80;
    }
    // Needs chartWidth and chartHeight from above. Its result can be ignored, since on failure it
    // queues the message and the closing itself.
    LoadRows();
    return wxDialog::TransferDataToWindow();
}

bool ValeurBourse::LoadRows()
{
    database = dtx.GlobalDatabase;
    // Cleared before the data is, so that a paint arriving meanwhile or after a failed load draws
    // nothing.
    readyToPaint = false;
    valueDates.Clear();
    values.Clear();
    if (!today.IsValid())
        today = wxDateTime::Now();
    buckets = BuildChartBuckets(ChartPeriodOf(dtx.Period), today, chartWidth);
    if (buckets.period != ChartPeriod::None && database)
    {
        // ISO dates sort as text in date order, so plain string comparison selects the period.
        query = "SELECT * FROM StatBourse WHERE DateValeur > 'S*tart' AND DateValeur <= 'E*nd' ORDER BY Valeur ASC";
        query.Replace("S*tart", buckets.start);
        query.Replace("E*nd", buckets.end);
        GuardDatabase(this, {}, [&] {
            wxSQLite3ResultSet rows = database->ExecuteQuery(query);
            while (rows.NextRow())
            {
                valueDates.Add(rows.GetAsString("DateValeur"));
                values.Add(rows.GetInt("Valeur"));
            }
        });
    }
    // An unknown period or a null database also ends here, as both leave the list empty. Past this
    // test values[0] exists.
    if (values.GetCount() < 2)
    {
        // Shown once the modal loop runs; the opener alone destroys the window.
        CallAfter([this] {
            wxMessageBox(_("No evolution to display"), _("Message"), wxOK | wxCENTRE, this);
            if (IsModal())
                EndModal(wxID_CANCEL);
        });
        return false;
    }
    maxValue = values[0];
    minValue = values[0];
    for (int value : values)
    {
        maxValue = std::max(maxValue, value);
        minValue = std::min(minValue, value);
    }
    scale = ComputeChartScale(maxValue, minValue, chartHeight);
    readyToPaint = true;
    Refresh();
    return true;
}

void ValeurBourse::OnPaintValeursBourse(wxPaintEvent&)
{
    // A paint handler must create its wxPaintDC even when nothing is drawn; otherwise Windows
    // keeps the area invalid and goes on sending paint events.
    wxPaintDC dc(this);
    ++paints;
    if (readyToPaint)
        Draw(dc);
}

void ValeurBourse::Draw(wxDC& dc)
{
    if (dtx.Font.IsOk())
        dc.SetFont(dtx.Font);
    else
        dc.SetFont(GetFont());
    const int H = chartHeight;
    dc.SetPen(wxPen(wxColour(0, 0, 255), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(frameLeft, 0, chartWidth, H);
    pointsDrawn = 0;
    const size_t slots = buckets.x.size();
    // The extremes are rebuilt at each paint, one entry per bucket including the placeholder, so
    // bucket numbers index them directly.
    bucketMin.assign(slots, unset);
    bucketMax.assign(slots, 0);
    bucketMinY.assign(slots, 0);
    bucketMaxY.assign(slots, 0);
    // When the highest value is not above 0, only the empty frame is shown.
    if (!scale.drawable || buckets.count == 0)
        return;

    const int w999 = dc.GetTextExtent("999").GetWidth();
    const int right = buckets.count;
    dc.DrawLine(buckets.x[1], scale.yOfMax, buckets.x[right], scale.yOfMax);
    Etiquette(dc, maxValue, wxPoint(13, scale.yOfMax - w999 / 2), false, false);
    // Etiquette leaves a white pen in the dc, so the blue one must be set again before each line
    // that follows a label.
    dc.SetPen(wxPen(wxColour(0, 0, 255), 1, wxPENSTYLE_SOLID));
    dc.DrawLine(buckets.x[1], scale.yOfMin, buckets.x[right], scale.yOfMin);
    Etiquette(dc, minValue, wxPoint(13, scale.yOfMin - w999 / 2), false, false);
    for (int i = 1; i <= right; ++i)
    {
        dc.SetPen(wxPen(wxColour(0, 0, 255), 1, wxPENSTYLE_SOLID));
        const wxSize label = dc.GetTextExtent(buckets.labels[static_cast<size_t>(i)]);
        const int x = buckets.x[static_cast<size_t>(i)];
        dc.DrawLine(x, H - label.GetHeight() - 2, x, scale.yOfMax);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(buckets.labels[static_cast<size_t>(i)], x - label.GetWidth() / 2, H - label.GetHeight() - 1);
    }

    for (size_t u = 0; u < values.GetCount(); ++u)
    {
        const int bucket = BucketOfDate(buckets, valueDates[u]);
        if (bucket < 1)
            continue;
        const int value = values[u];
        const int y = ChartY(scale, maxValue, value);
        const int x = buckets.x[static_cast<size_t>(bucket)];
        dc.SetPen(wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawEllipse(x - 5, y - 5, 10, 10);
        ++pointsDrawn;
        // Two separate tests, not an else, because the first positive value of a bucket below the
        // starting minimum is both its minimum and its maximum.
        if (value < bucketMin[bucket])
        {
            bucketMin[bucket] = value;
            bucketMinY[bucket] = y;
        }
        if (value > bucketMax[bucket])
        {
            bucketMax[bucket] = value;
            bucketMaxY[bucket] = y;
        }
    }
    for (size_t i = 1; i < slots; ++i)
    {
        const int x = buckets.x[i];
        // The period's extremes are already written at the left. With extremes 400 and 900, a
        // bucket holding 500 and 700 gets 700 above and 500 below; a bucket with a single value
        // gets just the upper label. A bucketMaxY of 0 marks a bucket without a recorded maximum.
        if (bucketMaxY[i] > 0 && bucketMax[i] != maxValue && bucketMax[i] != minValue)
            Etiquette(dc, bucketMax[i], wxPoint(x, bucketMaxY[i]), true, false);
        if (bucketMin[i] < unset && bucketMin[i] != bucketMax[i] && bucketMin[i] != minValue)
            Etiquette(dc, bucketMin[i], wxPoint(x, bucketMinY[i]), true, true);
    }
}

void ValeurBourse::Etiquette(wxDC& dc, int value, const wxPoint& point, bool centred, bool below)
{
    const wxString text = wxString::Format("%d", value);
    const wxSize size = dc.GetTextExtent(text);
    wxPoint at = point;
    if (centred)
    {
        // A centred label is placed around its data point, 4 pixels above or below it; otherwise
        // point is the text's top left corner.
        at.x = point.x - size.GetWidth() / 2;
        at.y = below ? point.y + 4 : point.y - size.GetHeight() - 4;
    }
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    // The white box hides lines and circles behind the figure, so it must be drawn before the
    // text.
    dc.DrawRectangle(at, size);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(text, at);
}
