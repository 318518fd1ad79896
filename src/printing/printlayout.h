#pragma once
// What the list printout and the grid printout share: the logical page
// inside the paper's margins, column widths stretched to it, one body font
// size at which every text fits its column, and texts cut to a column when
// even the smallest size is too wide.

#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/prntbase.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

// Below this size a printout stops shrinking its font and cuts texts instead.
constexpr int SmallestPrintFontSize = 5;

// Logical page width and height for the paper and margins of pageSetup, at
// unitsPerMm drawing units a millimetre, in the page-setup's orientation.
wxSize LogicalPageSize(const wxPageSetupDialogData& pageSetup, float unitsPerMm);

// Each width w becomes w + w * (total - sum) / sum, so that they fill total.
// Widths summing to 0 share total equally.
std::vector<int> StretchWidths(const std::vector<int>& widths, int total);

// Up to keep of the longest texts among count texts (empty ones left out):
// the widest text in any font is nearly always among them.
std::vector<wxString> LongestTexts(std::size_t count, const std::function<const wxString&(std::size_t)>& text,
                                   std::size_t keep = 24);

// The largest size from start down to SmallestPrintFontSize at which every
// candidate text of a column is narrower than the column (columns of width
// 0 are not measured); font and dc are left at that size.
int FitFontSize(wxDC& dc, wxFont& font, int start, const std::vector<int>& widths,
                const std::vector<std::vector<wxString>>& candidates);

// The text, cut and ended with "..." when it is as wide as width or wider.
wxString CutToWidth(wxDC& dc, const wxString& text, int width);

// "Printed on" and today's date as DD-MM-YYYY.
wxString PrintedOnText();

// A printout laid out once, on the attached DC or, before the framework
// attaches one (the page range is asked first; the preview attaches a new DC
// for every page), on a screen memory DC: the layout is in logical units that
// FitThisSizeToPageMargins maps onto any paper. It may refuse to print (page
// too small, printer unusable) after telling the user why.
class TablePrintout : public wxPrintout
{
public:
    explicit TablePrintout(const wxString& title) : wxPrintout(title) {}
    bool Refused() const { return refused; }
    // Lays the pages out when not done yet and gives the page count.
    int LayOut();

    // Pages 1 to the page count, laid out on first use.
    void GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) override;
    void OnBeginPrinting() override { LayOut(); }
    void OnEndPrinting() override {}
    bool HasPage(int page) override { return page >= 1 && page <= laidOutPages; }

protected:
    // Fills the layout, measuring on dc; gives the page count.
    virtual int Prepare(wxDC& dc) = 0;
    // Logical page size for the paper of pageSetup at the screen's resolution.
    wxSize PageSize(const wxPageSetupDialogData& pageSetup);
    // Maps the laid-out page onto the attached DC inside the margins.
    void FitDrawing(const wxSize& page, const wxPageSetupDialogData& pageSetup);
    // Shows message (caption "Message") and marks the printout refused.
    void Refuse(const wxString& message);
    // The height of a text line in font at bodySize, and in the header font
    // (four points larger); font and dc are left at bodySize.
    struct TextHeights
    {
        int body = 0;
        int headerSize = 0;
        int header = 0;
    };
    TextHeights MeasureText(wxDC& dc, wxFont& font, int bodySize);
    bool laidOut = false;
    int laidOutPages = 0;
    wxDC* measuring = nullptr; // while Prepare runs

private:
    bool refused = false;
};

// Runs the printout through the printer seam; when nothing was printed and
// the printout did not already say why, shows "Printing abandoned".
bool RunPrintout(TablePrintout* printout, const wxPrintData& printData);
