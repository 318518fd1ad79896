#pragma once
// The printing tests' fixtures: a main-list of the account view's column
// shape (captions, hidden columns of width 0, amounts as displayed), and
// printouts drawn on an SVG file DC whose texts and positions are read back.

#include "harness.h"

#include "printing/listctrlprint.h"
#include "view/transactionlist.h"

#include <wx/frame.h>

#include <string>
#include <vector>

namespace printtest
{

// A current account's columns as the view shows them, with their widths.
wxArrayString CurrentCaptions();
std::vector<int> CurrentWidths();

// A transaction row dated iso (shown in dateMode), its debit or credit in
// cents (0 for none) and a third party.
TransactionRow Tx(long ordinal, const wxString& iso, long debit, long credit, const wxString& tier = "Shop",
                  int dateMode = 0);
// A summary row: its label in the date column and its amounts.
TransactionRow Summary(const wxString& label, long debit, long credit);

// A shown frame holding a transaction list of the current-account shape.
class ListFixture : public testsupport::DataFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    void Fill(std::vector<TransactionRow> rows);
    wxFrame* frame = nullptr;
    TransactionList* list = nullptr;
};

// One text drawn on a page.
struct DrawnText
{
    std::string text;
    int x = 0;
    int y = 0;
    std::string attributes; // of the <text> element (font style, ...)
};
struct DrawnPage
{
    std::vector<DrawnText> texts;
    std::vector<const DrawnText*> Find(const std::string& text) const;
    const DrawnText* First(const std::string& text) const;
    bool Has(const std::string& text) const { return First(text) != nullptr; }
    std::string svg;
};

// Attaches an A4 landscape SVG DC of 96 dots an inch to the printout as the
// print framework attaches its DC, lays it out and draws the page.
DrawnPage DrawPage(wxPrintout& printout, int page, const wxString& folder);

// A4 landscape with 20 mm margins.
wxPageSetupDialogData Paper(int margin = 20);

} // namespace printtest
