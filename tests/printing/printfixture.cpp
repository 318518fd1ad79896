/*
 * Supplies the printing tests with rows, a list window and paper, and turns a printed page back
 * into texts with positions. Tx and Summary build rows in the column order of CurrentCaptions, and
 * Fill hands them to the list that SetUp created. DrawPage takes a printout through the print
 * callbacks on an SVG DC, closes the file, then parses its text elements into a DrawnPage. Find
 * and First search that result by exact text.
 */
#include "printfixture.h"

#include "foundation/amounts.h"
#include "printing/printsetup.h"

#include <wx/dcsvg.h>
#include <wx/ffile.h>

#include <regex>

namespace printtest
{

wxArrayString CurrentCaptions()
{
    wxArrayString captions;
    for (const char* caption : {"Ordinal", "Transaction date", "Accounting date", "Account", "Operation",
                                "Third party", "Debit", "Credit", "Rec", "Category", "Note"})
        captions.push_back(caption);
    return captions;
}

// One width per caption, in the same order, because SetUp indexes both with one counter.
std::vector<int> CurrentWidths()
{
    return {0, 90, 0, 0, 110, 160, 80, 80, 40, 150, 200};
}

TransactionRow Tx(long ordinal, const wxString& iso, long debit, long credit, const wxString& tier, int dateMode)
{
    // The slices expect yyyy-mm-dd: "2025-01-09" becomes "09-01-2025" in mode 1 and "01-09-2025"
    // in mode 2. The third cell keeps the ISO date in every mode.
    wxString shown = iso;
    if (dateMode == 1)
        shown = iso.Mid(8, 2) + "-" + iso.Mid(5, 2) + "-" + iso.Left(4);
    else if (dateMode == 2)
        shown = iso.Mid(5, 2) + "-" + iso.Mid(8, 2) + "-" + iso.Left(4);
    const wxString number = wxString::Format("%ld", ordinal);
    return TransactionRow({number, shown, iso, "Home", "Card debit", tier, MontantToEurosToString(debit, true),
                           MontantToEurosToString(credit, true), "", "Food", ""},
                          number);
}

TransactionRow Summary(const wxString& label, long debit, long credit)
{
    return TransactionRow({"", label, "", "", "", "", MontantToEurosToString(debit, true),
                           MontantToEurosToString(credit, true), "", "", ""});
}

void ListFixture::SetUp()
{
    DataFolderTest::SetUp();
    frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(1100, 600));
    list = new TransactionList(frame, 10077, wxDefaultPosition, wxSize(1080, 580));
    const wxArrayString captions = CurrentCaptions();
    const std::vector<int> widths = CurrentWidths();
    for (std::size_t c = 0; c < captions.size(); ++c)
        list->AppendColumn(captions[c], wxLIST_FORMAT_LEFT, widths[c]);
    frame->Show();
}

void ListFixture::TearDown()
{
    // The list is the frame's child and goes with it. Destroying a top-level window is deferred,
    // so pending events run before the base class cleans up.
    frame->Destroy();
    testsupport::RunPendingEvents();
    DataFolderTest::TearDown();
}

void ListFixture::Fill(std::vector<TransactionRow> rows)
{
    TransactionRows model;
    for (TransactionRow& row : rows)
        model.Append(std::move(row));
    list->SetRows(std::move(model));
}

// The pointers refer into texts, so they are valid only while this page exists and its texts stay
// unchanged.
std::vector<const DrawnText*> DrawnPage::Find(const std::string& text) const
{
    std::vector<const DrawnText*> found;
    for (const DrawnText& t : texts)
        if (t.text == text)
            found.push_back(&t);
    return found;
}

const DrawnText* DrawnPage::First(const std::string& text) const
{
    for (const DrawnText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

wxPageSetupDialogData Paper(int margin)
{
    wxPrintData printData;
    wxPageSetupDialogData pageSetup;
    DefaultPaper(printData, pageSetup);
    // Set after DefaultPaper so that these margins, in millimetres, are the ones that hold.
    pageSetup.SetMarginTopLeft(wxPoint(margin, margin));
    pageSetup.SetMarginBottomRight(wxPoint(margin, margin));
    return pageSetup;
}

namespace
{

std::string Unescape(std::string text)
{
    // The ampersand entity comes last: "&amp;lt;" must become the literal "&lt;", and decoding it
    // first would turn that into "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::char_traits<char>::length(from), to);
    return text;
}

} // namespace

DrawnPage DrawPage(wxPrintout& printout, int page, const wxString& folder)
{
    const int ppi = 96;
    // Multiplying before dividing keeps the integer result: 297 mm gives 1122 pixels and 210 mm
    // gives 793.
    const int width = 297 * ppi * 10 / 254, height = 210 * ppi * 10 / 254;
    const wxString path = folder + wxString::Format("page%d.svg", page);
    DrawnPage drawn;
    {
        // The inner block ends the DC's life, which completes the file before it is read below.
        // The DC and page sizes are set before the callbacks, which use them, and the printout is
        // detached before the DC goes.
        wxSVGFileDC dc(path, width, height, ppi);
        printout.SetPPIScreen(ppi, ppi);
        printout.SetPPIPrinter(ppi, ppi);
        printout.SetPageSizeMM(297, 210);
        printout.SetPageSizePixels(width, height);
        printout.SetPaperRectPixels(wxRect(0, 0, width, height));
        printout.SetDC(&dc);
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        printout.OnBeginPrinting();
        printout.OnBeginDocument(page, page);
        printout.OnPrintPage(page);
        printout.OnEndDocument();
        printout.OnEndPrinting();
        printout.SetDC(nullptr);
    }
    wxFFile file(path, "rb");
    wxString content;
    file.ReadAll(&content, wxConvUTF8);
    drawn.svg = content.utf8_string();
    const std::regex element(R"re(<text([^>]*)>([^<]*)</text>)re");
    const std::regex x(R"re(\bx="(-?[0-9.]+)")re"), y(R"re(\by="(-?[0-9.]+)")re");
    for (auto it = std::sregex_iterator(drawn.svg.begin(), drawn.svg.end(), element); it != std::sregex_iterator();
         ++it)
    {
        const std::string attributes = (*it)[1].str();
        std::smatch mx, my;
        if (!std::regex_search(attributes, mx, x) || !std::regex_search(attributes, my, y))
            continue;
        // Coordinates lose their fraction, so 71.9 is stored as 71. The raw attributes are kept
        // for checks such as italics.
        drawn.texts.push_back({Unescape((*it)[2].str()), static_cast<int>(std::stod(mx[1].str())),
                               static_cast<int>(std::stod(my[1].str())), attributes});
    }
    return drawn;
}

} // namespace printtest
