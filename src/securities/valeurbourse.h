#pragma once
// The chart of the portfolio's value history over the last 7 days, 30 days,
// 12 months or 52 weeks: each history row a point above its day, month or
// week, lines at the period's highest and lowest values, and the extremes
// of each bucket written beside their points. The layout is computed by
// free functions of the chart size, so that any size can be checked.

#include "securities/valeursboursedtx.h"

#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/dynarray.h>

#include <vector>

class wxDC;

enum ValeurBourseIds
{
    ID_VALEURBOURSE = 10469,
};

enum class ChartPeriod
{
    None,
    Days7,
    Days30,
    Months12,
    Weeks52,
};

// The period named by a translated choice text; None for any other text.
ChartPeriod ChartPeriodOf(const wxString& text);

// Buckets 1 to N + 1 (entry 0 a placeholder): x, label and key of each. A
// week's key is the ISO date of its Monday and its label its ISO week
// number, 53 included.
struct ChartBuckets
{
    ChartPeriod period = ChartPeriod::None;
    int count = 0;      // N
    wxString start;     // ISO date: rows strictly after it are read
    wxString end;       // today
    int xStep = 0;
    std::vector<int> x;
    std::vector<wxString> labels;
    std::vector<wxString> keys;
};
ChartBuckets BuildChartBuckets(ChartPeriod period, const wxDateTime& today, int width);

// The bucket of a row dated date (ISO), or -1.
int BucketOfDate(const ChartBuckets& buckets, const wxString& date);

// Vertical placement: maxValue 100 pixels below the top of a frame of the
// given height, the part below stretched when the values lie close.
struct ChartScale
{
    bool drawable = false; // maxValue above 0
    double scale = 0;
    double stretch = 1;
    int yOfMax = 0;
    int yOfMin = 0;
};
ChartScale ComputeChartScale(int maxValue, int minValue, int height);
int ChartY(const ChartScale& scale, int maxValue, int value);

class ValeurBourse : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ValeurBourse);
    wxDECLARE_EVENT_TABLE();

public:
    ValeurBourse();
    ValeurBourse(wxWindow* parent, wxWindowID id = ID_VALEURBOURSE, const wxString& caption = "Valeur Bourse",
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~ValeurBourse() override;

    void CreateControls();
    bool TransferDataToWindow() override;

    // Reads the rows of the period; false (and the message shown, the
    // dialog ended) when fewer than two.
    bool LoadRows();
    void OnPaintValeursBourse(wxPaintEvent& event);
    // Draws the whole chart; every paint does.
    void Draw(wxDC& dc);
    void Etiquette(wxDC& dc, int value, const wxPoint& point, bool centred, bool below);

    ValeursBourseDTX dtx;
    wxSQLite3Database* database = nullptr;
    wxArrayString valueDates;
    wxArrayInt values;
    bool readyToPaint = false;
    int maxValue = 0;
    int minValue = 0;
    int chartWidth = 0;
    int chartHeight = 0;
    int frameLeft = 10;
    int margin = 40;
    wxString query;
    ChartBuckets buckets;
    ChartScale scale;
    // Extremes of each bucket as drawn.
    wxArrayInt bucketMin, bucketMax, bucketMinY, bucketMaxY;
    // A size other than the display's, for checking the layout; and today.
    wxSize chartSize;
    wxDateTime today;
    int pointsDrawn = 0;
    int paints = 0;
};
