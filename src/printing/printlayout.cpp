/*
 * Does the measuring and page bookkeeping that table printouts build on. LayOut is the centre:
 * reached from RunPrintout, from GetPageInfo or from the start of printing, it runs the subclass's
 * Prepare once and keeps the page count for later calls. Prepare can use PageSize, StretchWidths,
 * FitFontSize and MeasureText to turn paper, margins and texts into widths and sizes. A refusal
 * during layout makes the count 0, and RunPrintout then stops before it calls the printer.
 */
#include "printing/printlayout.h"

#include "printing/printsetup.h"

#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>

#include <algorithm>

wxSize LogicalPageSize(const wxPageSetupDialogData& pageSetup, float unitsPerMm)
{
    const wxSize paper = pageSetup.GetPaperSize();
    // Sorting the sides makes the orientation alone decide: paper given as 210 x 297 or 297 x 210
    // gives the same page.
    const float longSide = static_cast<float>(std::max(paper.x, paper.y));
    const float shortSide = static_cast<float>(std::min(paper.x, paper.y));
    const wxPoint topLeft = pageSetup.GetMarginTopLeft();
    const wxPoint bottomRight = pageSetup.GetMarginBottomRight();
    const float horizontal = static_cast<float>(topLeft.x + bottomRight.x);
    const float vertical = static_cast<float>(topLeft.y + bottomRight.y);
    const bool portrait = pageSetup.GetPrintData().GetOrientation() == wxPORTRAIT;
    const float across = (portrait ? shortSide : longSide) - horizontal;
    const float down = (portrait ? longSide : shortSide) - vertical;
    // Margins that use up the paper give an empty page, which also keeps the divisions below from
    // dividing by 0.
    if (across <= 0 || down <= 0)
        return wxSize(0, 0);
    if (portrait)
    {
        const int width = static_cast<int>(across * unitsPerMm);
        // The height follows from the truncated width, to keep the proportions. An area of 190 x
        // 277 mm at 96 / 25.4 units a millimetre gives 718 x 1046.
        return wxSize(width, static_cast<int>(down / across * static_cast<float>(width)));
    }
    const int height = static_cast<int>(down * unitsPerMm);
    return wxSize(static_cast<int>(across / down * static_cast<float>(height)), height);
}

std::vector<int> StretchWidths(const std::vector<int>& widths, int total)
{
    std::vector<int> result(widths.size(), 0);
    if (widths.empty())
        return result;
    long sum = 0;
    for (int w : widths)
        sum += std::max(w, 0);
    if (sum <= 0)
    {
        std::fill(result.begin(), result.end(), total / static_cast<int>(widths.size()));
        return result;
    }
    for (std::size_t i = 0; i < widths.size(); ++i)
    {
        const float w = static_cast<float>(std::max(widths[i], 0));
        // Widths 50 and 150 stretched to 300 become 75 and 225, and a width of 0 stays 0.
        // Truncation can leave the sum short: three widths of 1 stretched to 100 give 33 each.
        result[i] = static_cast<int>(w + w * static_cast<float>(total - sum) / static_cast<float>(sum));
    }
    return result;
}

std::vector<wxString> LongestTexts(std::size_t count, const std::function<const wxString&(std::size_t)>& text,
                                   std::size_t keep)
{
    // Only pointers are kept until the end, so text must return references that stay valid for the
    // whole call.
    std::vector<const wxString*> longest;
    longest.reserve(keep + 1);
    // The reversed comparison puts the shortest kept text at the front of the heap, so one
    // comparison tells whether a new text belongs among the longest. On equal length the earlier
    // text stays.
    auto longer = [](const wxString* a, const wxString* b) { return a->length() > b->length(); };
    for (std::size_t i = 0; i < count; ++i)
    {
        const wxString& t = text(i);
        if (t.empty())
            continue;
        if (longest.size() < keep)
        {
            longest.push_back(&t);
            std::push_heap(longest.begin(), longest.end(), longer);
        }
        else if (t.length() > longest.front()->length())
        {
            std::pop_heap(longest.begin(), longest.end(), longer);
            longest.back() = &t;
            std::push_heap(longest.begin(), longest.end(), longer);
        }
    }
    std::vector<wxString> result;
    result.reserve(longest.size());
    for (const wxString* t : longest)
        result.push_back(*t);
    return result;
}

int FitFontSize(wxDC& dc, wxFont& font, int start, const std::vector<int>& widths,
                const std::vector<std::vector<wxString>>& candidates)
{
    int size = std::max(start, SmallestPrintFontSize);
    for (;; --size)
    {
        font.SetPointSize(size);
        dc.SetFont(font);
        // The smallest size is accepted without measuring, which ends the loop; texts too wide
        // even then are left for CutToWidth.
        if (size <= SmallestPrintFontSize)
            return size;
        bool fits = true;
        for (std::size_t c = 0; c < widths.size() && c < candidates.size() && fits; ++c)
        {
            if (widths[c] <= 0)
                continue;
            for (const wxString& text : candidates[c])
                if (dc.GetTextExtent(text).x >= widths[c])
                {
                    fits = false;
                    break;
                }
        }
        if (fits)
            return size;
    }
}

wxString CutToWidth(wxDC& dc, const wxString& text, int width)
{
    if (text.empty() || dc.GetTextExtent(text).x < width)
        return text;
    const wxString ellipsis = "...";
    // Longest prefix that fits with the ellipsis, found by halving.
    std::size_t low = 0, high = text.length();
    while (low < high)
    {
        // Rounding up is what ends the loop: with low 3 and high 4, rounding down would give mid 3
        // and low would never move.
        const std::size_t mid = (low + high + 1) / 2;
        if (dc.GetTextExtent(text.Left(mid) + ellipsis).x < width)
            low = mid;
        else
            high = mid - 1;
    }
    // Not even one character fits beside the dots, so the dots stand alone, or nothing when they
    // are too wide as well.
    if (low == 0)
        return dc.GetTextExtent(ellipsis).x < width ? ellipsis : wxString();
    return text.Left(low) + ellipsis;
}

wxString PrintedOnText()
{
    return _("Printed on") + " " + wxDateTime::Now().Format("%d-%m-%Y");
}

int TablePrintout::LayOut()
{
    if (laidOut)
        return laidOutPages;
    // Set before Prepare runs, so a layout that failed is not tried again and its message is not
    // repeated.
    laidOut = true;
    if (GetDC() != nullptr && GetDC()->IsOk())
    {
        measuring = GetDC();
        laidOutPages = Prepare(*measuring);
    }
    else if (GetDC() != nullptr)
        Refuse(_("Printer error"));
    else
    {
        wxBitmap bitmap(1, 1);
        wxMemoryDC screen(bitmap);
        // screen lives only in this block, so measuring is cleared right after it. The tiny bitmap
        // is enough because layout measures text and needs no drawing area.
        measuring = &screen;
        laidOutPages = Prepare(screen);
    }
    measuring = nullptr;
    // A refusal overrides whatever count Prepare returned.
    if (refused)
        laidOutPages = 0;
    return laidOutPages;
}

void TablePrintout::GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo)
{
    const int pages = LayOut();
    *minPage = 1;
    *maxPage = pages;
    *selFrom = 1;
    *selTo = pages;
}

wxSize TablePrintout::PageSize(const wxPageSetupDialogData& pageSetup)
{
    int ppiX = 0, ppiY = 0;
    GetPPIScreen(&ppiX, &ppiY);
    // The printout may have no screen resolution yet when RunPrintout lays it out, so the
    // display's is used, or 96 if that is unknown too.
    if (ppiX <= 0)
        ppiX = wxGetDisplayPPI().x > 0 ? wxGetDisplayPPI().x : 96;
    return LogicalPageSize(pageSetup, static_cast<float>(ppiX) / 25.4f);
}

void TablePrintout::FitDrawing(const wxSize& page, const wxPageSetupDialogData& pageSetup)
{
    if (page.x > 0 && page.y > 0 && GetDC() != nullptr)
        FitThisSizeToPageMargins(page, pageSetup);
}

void TablePrintout::Refuse(const wxString& message)
{
    // The flag also keeps RunPrintout from adding a message of its own.
    refused = true;
    wxMessageBox(message, _("Message"), wxOK | wxCENTRE);
}

TablePrintout::TextHeights TablePrintout::MeasureText(wxDC& dc, wxFont& font, int bodySize)
{
    TextHeights heights;
    font.SetPointSize(bodySize);
    dc.SetFont(font);
    heights.body = dc.GetTextExtent("ABC").y;
    heights.headerSize = bodySize + 4;
    // The header size is set on a copy, so font itself stays at bodySize.
    wxFont header(font);
    header.SetPointSize(heights.headerSize);
    dc.SetFont(header);
    heights.header = dc.GetTextExtent("ABC").y;
    dc.SetFont(font);
    return heights;
}

bool RunPrintout(TablePrintout* printout, const wxPrintData& printData)
{
    // Laying out first catches an empty or refused printout and gives the dialog its last page;
    // the second LayOut call only returns the stored count.
    if (printout->LayOut() == 0)
    {
        if (!printout->Refused())
            wxMessageBox(_("There is nothing to print."), _("Message"), wxOK | wxCENTRE);
        return false;
    }
    wxPrintDialogData dialogData(printData);
    dialogData.SetMinPage(1);
    dialogData.SetMaxPage(printout->LayOut());
    if (Printer().print(printout, dialogData))
        return true;
    if (!printout->Refused())
        wxMessageBox(_("Printing abandoned"), _("Message"), wxOK | wxCENTRE);
    return false;
}
