/*
 * Keeps a virtual list control in step with its row model. A change goes to the model first; then,
 * unless updates are batched, the control is given the new count or asked to repaint. The control
 * stores no texts and asks for them through OnGetItemText and OnGetItemAttr while painting. It
 * does keep selection and focus by row number, so inserting and removing carry the selected
 * numbers across the shift. Inside a batch the model alone changes, and the outermost EndUpdate
 * catches up through Sync.
 */
#include "view/transactionlist.h"

#include "foundation/gtkcalls.h"

#include <wx/dcclient.h>

#include <algorithm>

TransactionList::TransactionList(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style, const wxValidator& validator,
                                 const wxString& name)
    : wxListCtrl(parent, id, pos, size, style | wxLC_REPORT | wxLC_VIRTUAL, validator, name)
{
    // Classic scroll bars for the rows: the toolkit's overlay ones fade in
    // and out over a second after each scroll, and every frame of the fade
    // paints the list again, column headers included (sixty paints instead
    // of one for each account shown).
    gtk::ClassicScrollBars(this);
}

void TransactionList::Sync()
{
    if (batchDepth > 0)
        return;
    // The count is set only when it differs; rows that changed under the same count are covered by
    // the Refresh at the end.
    if (GetItemCount() != RowCount())
        SetItemCount(RowCount());
    // Without a current row the list ignores Home and the arrows, and an
    // earlier selection stays: the first selected row, else the first, is it.
    if (RowCount() > 0 && GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) < 0)
    {
        // GetNextItem gives -1 when nothing is selected, which max turns into row 0.
        const long selected = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        SetItemState(std::max(selected, 0L), wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    }
    Refresh();
}

void TransactionList::EndUpdate()
{
    // The depth is tested before it is lowered, so an unmatched call cannot take it below zero.
    if (batchDepth > 0 && --batchDepth == 0)
        Sync();
}

void TransactionList::SetRows(TransactionRows newRows)
{
    rows = std::move(newRows);
    // Selection goes by row number and would otherwise stay on whatever rows now have those
    // numbers; -1 addresses all rows at once.
    if (batchDepth == 0 && GetSelectedItemCount() > 0)
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    Sync();
}

void TransactionList::ClearRows()
{
    rows.Clear();
    Sync();
}

std::vector<TransactionRow> TransactionList::TakeStorage()
{
    std::vector<TransactionRow> taken;
    taken.swap(storage);
    return taken;
}

void TransactionList::KeepStorage(std::vector<TransactionRow> kept)
{
    // Clearing destroys the rows but keeps the vector's capacity, which is what the next
    // TakeStorage is for. The storage held before is freed with the parameter.
    kept.clear();
    storage.swap(kept);
}

std::vector<TransactionRow> TransactionList::TakeRows()
{
    std::vector<TransactionRow> taken = rows.Take();
    Sync();
    return taken;
}

long TransactionList::AppendRow(TransactionRow row)
{
    const long at = static_cast<long>(rows.Append(std::move(row)));
    // A row added at the end moves no other, so a new count and one repaint do in place of a full
    // Sync.
    if (batchDepth == 0)
    {
        SetItemCount(RowCount());
        RefreshItem(at);
    }
    return at;
}

void TransactionList::InsertRow(long at, TransactionRow row)
{
    if (at < 0 || at > RowCount())
        at = RowCount();
    // The selected numbers are read before the rows shift and put back after Sync, when the
    // control's count covers the highest of them. Inserting at 3 with 2 and 5 selected gives 2 and
    // 6.
    std::vector<long> selected = batchDepth == 0 ? SelectedRows() : std::vector<long>();
    if (!selected.empty())
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    rows.Insert(static_cast<std::size_t>(at), std::move(row));
    Sync();
    for (long s : selected)
        SetItemState(s >= at ? s + 1 : s, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void TransactionList::ReplaceRow(long at, TransactionRow row)
{
    if (!ValidRow(at))
        return;
    rows.Replace(static_cast<std::size_t>(at), std::move(row));
    if (batchDepth == 0)
        RefreshItem(at);
}

void TransactionList::RemoveRow(long at)
{
    RemoveRows(at, 1);
}

void TransactionList::RemoveRows(long from, long count)
{
    if (!ValidRow(from) || count <= 0)
        return;
    // Cut to the rows that exist: 5 rows from row 8 of 10 become 2. The selection shift below
    // relies on this real count.
    count = std::min(count, RowCount() - from);
    std::vector<long> selected = batchDepth == 0 ? SelectedRows() : std::vector<long>();
    if (!selected.empty())
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    rows.RemoveRange(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    Sync();
    // Removed rows drop out of the selection and later ones move up: removing 2 rows from row 3
    // with 1, 4 and 7 selected leaves 1 and 5.
    for (long s : selected)
    {
        if (s < from)
            SetItemState(s, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        else if (s >= from + count)
            SetItemState(s - count, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
}

wxString TransactionList::Cell(long row, long column) const
{
    // Checked before the casts, as a negative number would become a huge unsigned one.
    if (!ValidRow(row) || column < 0)
        return wxString();
    return rows.Cell(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
}

void TransactionList::SetCell(long row, long column, const wxString& text)
{
    if (!ValidRow(row) || column < 0)
        return;
    rows.SetCell(static_cast<std::size_t>(row), static_cast<std::size_t>(column), text);
    if (batchDepth == 0)
        RefreshItem(row);
}

void TransactionList::SetCells(long row, std::vector<wxString> texts)
{
    if (!ValidRow(row))
        return;
    rows.SetCells(static_cast<std::size_t>(row), std::move(texts));
    if (batchDepth == 0)
        RefreshItem(row);
}

wxString TransactionList::RowOrdinal(long row) const
{
    return ValidRow(row) ? rows.Ordinal(static_cast<std::size_t>(row)) : wxString();
}

void TransactionList::SetRowOrdinal(long row, const wxString& ordinal)
{
    // No repaint is asked for: the transaction number is held apart from the cells.
    if (ValidRow(row))
        rows.SetOrdinal(static_cast<std::size_t>(row), ordinal);
}

long TransactionList::FindOrdinal(const wxString& ordinal, long from) const
{
    return rows.FindOrdinal(ordinal, static_cast<std::size_t>(std::max(from, 0L)));
}

void TransactionList::SetRowColours(long row, const wxColour& background,
                                    const wxColour& foreground)
{
    if (!ValidRow(row))
        return;
    rows.SetColours(static_cast<std::size_t>(row), background, foreground);
    if (batchDepth == 0)
        RefreshItem(row);
}

void TransactionList::SetRowBackground(long row, const wxColour& background)
{
    if (!ValidRow(row))
        return;
    rows.SetBackground(static_cast<std::size_t>(row), background);
    if (batchDepth == 0)
        RefreshItem(row);
}

void TransactionList::SetRowForeground(long row, const wxColour& foreground)
{
    if (!ValidRow(row))
        return;
    rows.SetForeground(static_cast<std::size_t>(row), foreground);
    if (batchDepth == 0)
        RefreshItem(row);
}

void TransactionList::SetRowFont(long row, const wxFont& font)
{
    if (!ValidRow(row))
        return;
    rows.SetFont(static_cast<std::size_t>(row), font);
    if (batchDepth == 0)
        RefreshItem(row);
}

std::vector<long> TransactionList::SelectedRows() const
{
    std::vector<long> selected;
    if (GetSelectedItemCount() == 0)
        return selected;
    // Starting at -1 lets the search include row 0; each call then looks below the row last found,
    // which gives ascending order.
    long item = -1;
    while ((item = GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1)
        selected.push_back(item);
    return selected;
}

int TransactionList::FitColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return 0;
    // The widest text is nearly always among the longest ones.
    const std::vector<wxString> longest = rows.LongestCells(static_cast<std::size_t>(column), rows.Count(), 40);
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    wxListItem header;
    // GetColumn fills in only the parts named by the mask, so the mask must be set first.
    header.SetMask(wxLIST_MASK_TEXT);
    GetColumn(column, header);
    // The caption is the starting width, so a column without texts still fits its header.
    int width = dc.GetTextExtent(header.GetText()).x;
    for (const wxString& text : longest)
        width = std::max(width, dc.GetTextExtent(text).x);
    // room for the cell's margins and the column rule
    width += 16;
    SetColumnWidth(column, width);
    return width;
}

bool TransactionList::DeleteAllItems()
{
    ClearRows();
    return true;
}

bool TransactionList::DeleteItem(long item)
{
    if (!ValidRow(item))
        return false;
    RemoveRow(item);
    return true;
}

bool TransactionList::SetItemBackgroundColour(long item, const wxColour& colour)
{
    if (!ValidRow(item))
        return false;
    SetRowBackground(item, colour);
    return true;
}

bool TransactionList::SetItemTextColour(long item, const wxColour& colour)
{
    if (!ValidRow(item))
        return false;
    SetRowForeground(item, colour);
    return true;
}

wxColour TransactionList::GetItemBackgroundColour(long item) const
{
    return ValidRow(item) ? wxColour(rows.Row(static_cast<std::size_t>(item)).background) : wxColour();
}

wxColour TransactionList::GetItemTextColour(long item) const
{
    return ValidRow(item) ? wxColour(rows.Row(static_cast<std::size_t>(item)).foreground) : wxColour();
}

wxString TransactionList::OnGetItemText(long item, long column) const
{
    return Cell(item, column);
}

wxItemAttr* TransactionList::OnGetItemAttr(long item) const
{
    if (!ValidRow(item))
        return nullptr;
    const TransactionRow& row = rows.Row(static_cast<std::size_t>(item));
    // Null makes the control paint the row in its default look.
    if (!row.background.IsOk() && !row.foreground.IsOk() && !row.font.IsOk())
        return nullptr;
    // The control reads the attribute after this returns, so it lives in a member; the next call
    // for a styled row overwrites it.
    attr = wxItemAttr(row.foreground, row.background, row.font);
    return &attr;
}
