#pragma once
// The main transaction list (id 10077): a virtual report list that paints
// the prepared rows of its TransactionRows model. Code that fills, edits or
// reads the list works on rows through the functions below; the control's own
// item functions that would bypass the model are redirected to it.

#include "view/transactionrows.h"

#include <wx/listctrl.h>

#include <vector>

class TransactionList : public wxListCtrl
{
public:
    // wxLC_REPORT and wxLC_VIRTUAL are always added to style.
    TransactionList(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_VRULES,
                    const wxValidator& validator = wxDefaultValidator,
                    const wxString& name = wxASCII_STR(wxListCtrlNameStr));

    const TransactionRows& Rows() const { return rows; }
    long RowCount() const { return static_cast<long>(rows.Count()); }

    // Replaces every row at once (the usual way to fill the list).
    void SetRows(TransactionRows newRows);
    // Removes every row; the columns stay.
    void ClearRows();
    // Removes every row and hands them over (to reuse their memory).
    std::vector<TransactionRow> TakeRows();
    // A refill builds its rows in the storage of the fill before last, whose
    // pages are already in use: a fresh block of that size costs a page fault
    // per page. TakeStorage gives it (empty), KeepStorage takes it back.
    std::vector<TransactionRow> TakeStorage();
    void KeepStorage(std::vector<TransactionRow> storage);
    // Adds a row at the end and gives its number.
    long AppendRow(TransactionRow row);
    // Inserts before row `at`; selected rows below keep their selection.
    void InsertRow(long at, TransactionRow row);
    void ReplaceRow(long at, TransactionRow row);
    void RemoveRow(long at);
    void RemoveRows(long from, long count);

    wxString Cell(long row, long column) const;
    void SetCell(long row, long column, const wxString& text);
    void SetCells(long row, std::vector<wxString> texts);
    wxString RowOrdinal(long row) const;
    void SetRowOrdinal(long row, const wxString& ordinal);
    // The first row from `from` on showing this transaction number, or -1.
    long FindOrdinal(const wxString& ordinal, long from = 0) const;

    void SetRowColours(long row, const wxColour& background, const wxColour& foreground);
    void SetRowBackground(long row, const wxColour& background);
    void SetRowForeground(long row, const wxColour& foreground);
    void SetRowFont(long row, const wxFont& font);

    // Selected rows, top to bottom.
    std::vector<long> SelectedRows() const;

    // Sizes a column to its widest text (caption included) in the list's font
    // and gives the width. Measures only the longest texts, so it stays quick
    // on long lists.
    int FitColumn(int column);

    // While updates are batched, row changes leave the control alone; the end
    // of the outermost batch brings its count and painting up to date.
    void BeginUpdate() { ++batchDepth; }
    void EndUpdate();
    class Batch
    {
    public:
        explicit Batch(TransactionList* list) : list(list) { list->BeginUpdate(); }
        ~Batch() { list->EndUpdate(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TransactionList* list;
    };

    // The control's item functions, kept working through the model.
    bool DeleteAllItems();
    bool DeleteItem(long item);
    bool SetItemBackgroundColour(long item, const wxColour& colour);
    bool SetItemTextColour(long item, const wxColour& colour);
    wxColour GetItemBackgroundColour(long item) const;
    wxColour GetItemTextColour(long item) const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    void Sync();
    bool ValidRow(long row) const { return row >= 0 && row < RowCount(); }

    TransactionRows rows;
    std::vector<TransactionRow> storage;
    mutable wxItemAttr attr;
    int batchDepth = 0;
};
