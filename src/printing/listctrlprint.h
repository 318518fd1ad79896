#pragma once
// The printout of the displayed transaction list: ruled pages with a header
// (account, period, page, date of printing), the list's captions and cells in
// columns scaled from their widths on screen, and for an account that is not
// a securities account an opening-balance line on page 1 and the totals,
// result and closing balance at the end.
//
// Every page can be drawn alone and again (a page range, the print preview):
// a page's rows follow from its number, and the sums are taken beforehand
// over all printed rows. Pages draw on whatever wxDC is attached.

#include "printing/printlayout.h"
#include "printing/rowchoice.h"

#include <wx/arrstr.h>

#include <vector>

class TransactionList;

// What the printout reads of the list: captions and widths of its columns
// (width 0 for a hidden column) and its prepared rows.
struct ListSnapshot
{
    wxArrayString captions;
    std::vector<int> widths;
    const TransactionRows* rows = nullptr;
    long rowCount = 0;
};
ListSnapshot SnapshotOf(const TransactionList* list);

class ListCtrlPrint : public TablePrintout
{
public:
    ListCtrlPrint(const ListSnapshot& list, const wxString& accountName, const RowChoice& choice,
                  const wxString& accountType, bool separatorComma, int fontSize,
                  const wxPageSetupDialogData& pageSetup, const wxFont& font);

    bool OnPrintPage(int page) override;

    // Fills columnWidths and gives the body font size at which every text
    // of a column fits it.
    int CalibrateColumns();
    long long longAmount(const wxString& text) const { return CellCents(text); }

    ListSnapshot list;
    wxString accountName;
    RowChoice choice;
    wxString accountType;
    bool separatorComma;
    int fontSize;
    wxPageSetupDialogData pageSetup;
    wxFont font;

    int pageCount = 0;
    int linesPerPage = 0;
    int lineSpacing = 0;
    int lineHeight = 0;
    int headerFontSize = 0;
    int headerLineHeight = 0;
    int printWidth = 0;
    int printHeight = 0;
    std::vector<int> columnWidths; // 0 for a column left out
    std::vector<int> columnLeft;
    std::vector<double> columnAlign;

private:
    bool Stocks() const { return accountType == "Stocks"; }
    int OpeningSlots() const { return Stocks() ? 0 : 1; }
    int Prepare(wxDC& dc) override;
    void ClassifyColumns();
    void DrawAmount(wxDC& dc, int column, long long cents, int y);
    void DrawCell(wxDC& dc, int column, const wxString& text, int y);
    ListColumns columns;
};

// Chooses the rows of the list (the selected ones, a month when month is
// 1 to 12, else all), builds the printout and prints it through the printer
// seam. openingCents is the account's SoldeInitial.
void PrintListLines(TransactionList* list, const wxString& accountName, const wxString& accountType,
                    long long openingCents, const wxString& yearLabel, int startMonth, int month,
                    const wxPageSetupDialogData& pageSetup, const wxPrintData& printData,
                    const wxArrayString* monthLabels, bool separatorComma, int dateMode, int printFontSize,
                    const wxFont& font);
